#!/usr/bin/env bash
# Soak: random keys held in the real window for SOAK_SECONDS (25 by default): digits, letters,
# arrows, Ctrl, Enter, Page Up and Page Down, one to three at a time, never Escape. The game must
# still run at the end and then end with status 0 on Escape.
#
# The keys come from bash's random numbers seeded with SOAK_SEED (printed, taken from the clock when
# unset); SOAK_SEED=n replays the same keys. Every step is written to $E2E_OUT/keys.log.
source "$(dirname "$0")/lib.sh"
E2E_SCREEN_SIZE=1280x1024
e2e_init "$@"

seconds="${SOAK_SECONDS:-25}"
seed="${SOAK_SEED:-$(($(date +%s) % 100000))}"
echo "soak of ${seconds}s with SOAK_SEED=$seed"
RANDOM="$seed"

KEYS=(0 1 2 3 4 5 6 7 8 9
  a b c d e f g h i j k l m n o p q r s t u v w x y z
  Up Down Left Right Control_L Control_R Return Page_Up Page_Down)
# The game's own keys come up more often than the other letters.
GAME_KEYS=(1 2 3 4 5 6 a b c d e f i l o r s v w Up Down Left Right Control_L Return)
LOG="$E2E_OUT/keys.log"
: >"$LOG"

fail() { e2e_fail "$* (SOAK_SEED=$seed, step $step; the last keys are in $LOG)"; }

e2e_start
start=$SECONDS
step=0
while [ $((SECONDS - start)) -lt "$seconds" ]; do
  step=$((step + 1))
  n=$((RANDOM % 3 + 1))
  held=()
  for _ in $(seq 1 "$n"); do
    if [ $((RANDOM % 2)) = 0 ]; then
      held+=("${GAME_KEYS[RANDOM % ${#GAME_KEYS[@]}]}")
    else
      held+=("${KEYS[RANDOM % ${#KEYS[@]}]}")
    fi
  done
  # From two frames to a dozen.
  hold="$(printf '0.%03d' $((RANDOM % 241 + 60)))"
  echo "$step $hold ${held[*]}" >>"$LOG"
  xdotool keydown --delay 0 "${held[@]}" sleep "$hold" keyup --delay 0 "${held[@]}" 2>/dev/null
  e2e_running || fail "the game ended"
  # A mode change makes the X server drop the window's held keys and its focus.
  if [[ " ${held[*]} " == *" Page_"* ]] || [ $((step % 20)) = 0 ]; then
    sleep 0.2
    e2e_focus
  fi
done
echo "$step steps"

sleep 0.5
e2e_running || fail "the game ended"
e2e_focus
e2e_shot end
[ -n "$(e2e_window_size)" ] || fail "the game's window is gone"
e2e_quit
[ "$E2E_STATUS" = 0 ] || fail "exit status $E2E_STATUS after Escape"
echo "ok"
