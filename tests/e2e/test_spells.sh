#!/usr/bin/env bash
# In a battle, on the fourth member's turn: S, then 1 with Enter, then 1 casts "Firespark" on foe [1];
# the panel previews the cost during the cast and the member's MP falls by 5.
source "$(dirname "$0")/lib.sh"
E2E_SCREEN_SIZE=800x600
e2e_init "$@"

in_battle() {
  e2e_shot now
  [ "$(e2e_pixel now 400 100)" = "40,24,24" ]
}

e2e_start
e2e_shot start
e2e_text_shown start sfont.pcx 480 456 "127,127,255" "MP: 20/20" || e2e_fail "the fourth member does not start at MP 20/20"
e2e_text_shown start sfont.pcx 480 456 "127,127,255" "MP: 15/20" && e2e_fail "the text reader accepts a wrong text"

# Up and Down together step off the town cell and back in one frame, rolling twice for foes.
for step in $(seq 1 60); do
  e2e_hold 0.2 Up Down
  in_battle && break
done
in_battle || e2e_fail "no encounter in 60 tries"

# Every other member defends until the fourth member's turn comes.
cast=0
for t in $(seq 1 40); do
  who="$(e2e_turn_of)"
  if [ "$who" = 3 ]; then
    e2e_press s
    sleep 0.15
    e2e_shot menu
    e2e_text_shown menu sfont.pcx 555 480 "255,255,255" "[(1-9)+ENTER] Cast spell" || e2e_fail "S did not open the spell menu"
    e2e_hold 0.1 1 Return
    sleep 0.3
    e2e_shot target
    e2e_text_shown target sfont.pcx 555 480 "255,255,255" "[1-6] Cast on foe" || e2e_fail "Enter did not ask for a foe"
    xdotool keydown 1
    sleep 0.12
    e2e_shot casting
    xdotool keyup 1
    e2e_text_shown casting sfont.pcx 480 456 "192,192,255" "MP: 20/20 (-5)" ||
      e2e_fail "the panel does not preview the cost of 5 during the cast"
    sleep 1.2
    e2e_shot after
    e2e_text_shown after sfont.pcx 480 456 "127,127,255" "MP: 15/20" || e2e_fail "the MP did not fall from 20 to 15"
    cast=1
    break
  elif [ -n "$who" ]; then
    e2e_press d
  fi
  in_battle || e2e_fail "the battle ended before the fourth member's turn"
  sleep 0.2
done
[ "$cast" = 1 ] || e2e_fail "the fourth member's turn never came"
e2e_running || e2e_fail "the game ended during the cast"
e2e_quit
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
echo "ok"
