#!/usr/bin/env bash
# The window opens at 800x600, the display-mode keys resize it and switch to full-screen and back,
# and Escape ends the game with status 0.
source "$(dirname "$0")/lib.sh"
E2E_SCREEN_SIZE=800x600
e2e_init "$@"
e2e_start

[ "$(e2e_window_size)" = "800x600" ] || e2e_fail "the window opened at $(e2e_window_size)"
e2e_shot start
# The party panel's fill and frame at their back-buffer rows.
e2e_expect_pixel start 400 420 "24,24,48"
e2e_expect_pixel start 400 391 "96,96,164"
e2e_expect_pixel start 4 540 "164,164,164"
e2e_expect_pixel start 300 540 "48,48,48"
# Every member's line shows its white name and its pink hit points.
for i in 0 1 2 3; do
  y=$((396 + 20 * i))
  e2e_has_colour start 10 "$y" 120 $((y + 15)) "255,255,255" || e2e_fail "member $i has no name on the panel"
  e2e_has_colour start 310 "$y" 470 $((y + 15)) "255,127,127" || e2e_fail "member $i shows no hit points"
done

# Full-screen: an override-redirect window covers the screen while the named window is unmapped.
fullscreen_shown() {
  local w
  for w in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
    xwininfo -id "$w" | grep -q 'Map State: IsViewable' || continue
    xwininfo -id "$w" | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}
e2e_hold 0.05 Alt_L Return
sleep 0.3
fullscreen_shown || e2e_fail "Alt+Enter did not switch to full-screen"
e2e_shot fullscreen
e2e_expect_pixel fullscreen 400 420 "24,24,48"
e2e_hold 0.05 Alt_L Return
sleep 0.3
fullscreen_shown && e2e_fail "the second Alt+Enter stayed in full-screen"
[ "$(e2e_window_size)" = "800x600" ] || e2e_fail "after full-screen the window is $(e2e_window_size)"
e2e_running || e2e_fail "the game ended while switching modes"
e2e_quit
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
echo "ok"
