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

# A member's turn, or the map after a victory.
turn_or_map() { command_menu "$1" || on_map "$1"; }
NAMES=(Duro Varno Mesi Tolvar)

e2e_wait_for 30 wait turn_or_map || e2e_fail "no member got a turn within 30 seconds"
on_map wait && e2e_fail "the battle ended before any member's turn"
# Nothing is logged while the command menu is open, so the turn's own line is the newest.
name=""
for n in "${NAMES[@]}"; do
  e2e_text_shown wait sfont.pcx 10 580 "255,255,255" "$n's turn. Enter a command." && name="$n"
done
[ -n "$name" ] || e2e_fail "the command menu is open but the newest log line names no member's turn"
# Keys are held for about six frames, so that a busy machine still shows them to the game.
e2e_hold 0.15 a
e2e_wait_for 5 target attack_target || e2e_fail "A did not open the choice of a foe"

# The attack logs its hit or miss in red; should it have won the fight, the map is back.
attack_done() { e2e_attack_logged "$1" "$2" 1 || on_map "$1"; }
e2e_hold 0.15 1
e2e_wait_for 10 attack attack_done "$name" || e2e_fail "no hit or miss of $name was logged after A and 1"

e2e_wait_for 30 wait turn_or_map || e2e_fail "no second turn and no victory within 30 seconds"
if on_map wait; then
  echo "the battle was won before the next turn"
else
  e2e_hold 0.15 f
  e2e_wait_for 5 fled on_map || e2e_fail "F did not bring the party back to the map"
fi

# Back on the map the party can walk again.
e2e_shot back
on_map back || e2e_fail "not on the map after the battle"
e2e_running || e2e_fail "the game ended during the battle"
e2e_quit
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
echo "ok"
