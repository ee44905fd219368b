#!/usr/bin/env bash
# Page Up grows the window by 80x60 a frame up to the desktop's size, Page Down shrinks it down to
# 80x60 and no further, and the game keeps running at every size.
source "$(dirname "$0")/lib.sh"
E2E_SCREEN_SIZE=1280x1024
e2e_init "$@"
e2e_start

e2e_hold 0.03 Page_Up
size="$(e2e_window_size)"
w="${size%x*}"
h="${size#*x}"
# A short hold covers one frame, or two on a busy machine; each frame is one 80x60 step.
steps=$(((w - 800) / 80))
[ "$steps" -ge 1 ] && [ "$steps" -le 3 ] && [ "$w" = $((800 + 80 * steps)) ] && [ "$h" = $((600 + 60 * steps)) ] ||
  e2e_fail "Page Up gave a $size window"
e2e_shot larger
e2e_expect_pixel larger 10 $(((420 * h / 600) + 5)) "24,24,48"

# A mode change makes the X server drop the held key, so each step is a press of its own.
press_times() {
  local i
  for i in $(seq 1 "$1"); do
    e2e_focus
    e2e_hold 0.05 "$2"
  done
}
# Far more than enough steps to shrink from there down to the smallest window.
press_times 15 Page_Down
[ "$(e2e_window_size)" = "80x60" ] || e2e_fail "Page Down ended at $(e2e_window_size), not 80x60"
e2e_running || e2e_fail "the game ended at the smallest window"

# More steps than the desktop has room for: the window stops at the last step that fits.
press_times 20 Page_Up
[ "$(e2e_window_size)" = "1280x960" ] || e2e_fail "Page Up ended at $(e2e_window_size) on a 1280x1024 desktop"
e2e_running || e2e_fail "the game ended at the largest window"
e2e_quit
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
echo "ok"
