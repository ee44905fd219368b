#!/usr/bin/env bash
# Walks off the town until foes appear, checks the battle screen, attacks foe [1] with A and 1,
# flees with F at the next turn (unless the fight was won first) and checks the way back to the map.
source "$(dirname "$0")/lib.sh"
E2E_SCREEN_SIZE=800x600
e2e_init "$@"
e2e_start

on_map() { e2e_has_colour "$1" 229 100 229 100 "80,80,80"; }
in_battle() { e2e_has_colour "$1" 10 60 10 60 "40,24,24"; }
# The command menu is the only battle state with a sixth help line ("[F]lee").
command_menu() { e2e_has_colour "$1" 555 580 700 598 "255,255,255"; }
attack_target() {
  e2e_has_colour "$1" 555 500 700 518 "255,255,255" && ! e2e_has_colour "$1" 555 520 790 598 "255,255,255"
}

e2e_shot start
on_map start || e2e_fail "the game did not open on the map"

# Step right and back left between the town and the land east of it; each step rolls 1 in 4.
found=""
for i in $(seq 1 120); do
  if [ $((i % 2)) = 1 ]; then e2e_hold 0.1 Right; else e2e_hold 0.1 Left; fi
  e2e_shot walk
  if in_battle walk; then
    found=1
    break
  fi
  on_map walk || e2e_fail "left the map without a battle (step $i)"
done
[ -n "$found" ] || e2e_fail "no battle started in 120 steps"
cp "$E2E_OUT/walk.png" "$E2E_OUT/battle.png"

# The battle area, its frame and caption, slot [1]'s bar and the clock ring.
e2e_expect_pixel battle 10 60 "40,24,24"
e2e_expect_pixel battle 1 100 "128,32,32"
e2e_expect_pixel battle 400 5 "128,32,32"
e2e_has_colour battle 330 30 470 56 "255,0,0" || e2e_fail "no \"BATTLE SCENE\" caption"
e2e_has_colour battle 20 140 58 166 "128,128,128" || e2e_fail "no [1] slot number"
e2e_expect_pixel battle 60 168 "164,16,16"
ring=0
for p in "400 380" "310 290" "490 290" "336 226" "464 226" "336 353" "464 353" "354 212" "446 212"; do
  set -- $p
  # Points of the white ring of radius 90 about (400,290); markers may cover a few.
  e2e_has_colour battle $(($1 - 1)) $(($2 - 1)) $(($1 + 1)) $(($2 + 1)) "255,255,255" && ring=$((ring + 1))
done
[ "$ring" -ge 5 ] || e2e_fail "the clock ring shows at only $ring of 9 places"

# Waits up to $1 seconds for a state test ($2); leaves the last picture in $E2E_OUT/wait.png.
wait_for() {
  local i
  for i in $(seq 1 $(($1 * 5))); do
    e2e_shot wait
    "$2" wait && return 0
    on_map wait && return 2
    sleep 0.1
  done
  return 1
}

wait_for 30 command_menu
case $? in
  0) ;;
  2) e2e_fail "the battle ended before any member's turn" ;;
  *) e2e_fail "no member got a turn within 30 seconds" ;;
esac
e2e_hold 0.1 a
e2e_shot target
attack_target target || e2e_fail "A did not open the choice of a foe"

# The attack logs its run-up and then its hit or miss in red; a death note and the next turn may
# follow at once, so the red line is one of the three newest. The red encounter line was at most
# the second newest before the attack, so the two new lines have pushed it out of those three.
xdotool keydown 1
sleep 0.1
xdotool keyup 1
attacked=""
for i in $(seq 1 12); do
  e2e_shot attack
  if e2e_has_colour attack 10 542 540 598 "255,0,0"; then
    attacked=1
    break
  fi
  sleep 0.05
done
[ -n "$attacked" ] || e2e_fail "no hit or miss was logged after A and 1"

wait_for 30 command_menu
case $? in
  0)
    e2e_hold 0.1 f
    sleep 0.3
    e2e_shot fled
    on_map fled || e2e_fail "F did not bring the party back to the map"
    ;;
  2) echo "the battle was won before the next turn" ;;
  *) e2e_fail "no second turn and no victory within 30 seconds" ;;
esac

# Back on the map the party can walk again.
e2e_shot back
on_map back || e2e_fail "not on the map after the battle"
e2e_running || e2e_fail "the game ended during the battle"
e2e_quit
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
echo "ok"
