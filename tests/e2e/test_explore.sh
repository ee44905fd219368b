#!/usr/bin/env bash
# The world map from the start: the map box with the town under "@", E enters the town, L leaves
# it, and the arrow keys walk the party (each step may meet foes instead).
source "$(dirname "$0")/lib.sh"
E2E_SCREEN_SIZE=800x600
e2e_init "$@"
e2e_start

LAND="34,139,34"
SEA="0,0,164"
WHITE="255,255,255"

# Whether the menu column's line k (0-5) holds white text.
menu_line() { e2e_has_colour "$1" 552 $((480 + 20 * $2)) 795 $((499 + 20 * $2)) "$WHITE"; }

expect_map_on_town() {
  local shot="$1"
  e2e_expect_pixel "$shot" 229 200 "80,80,80"
  e2e_expect_pixel "$shot" 228 200 "48,48,48"
  e2e_has_colour "$shot" 300 15 500 45 "192,192,255" || e2e_fail "$shot: no map caption"
  e2e_has_colour "$shot" 480 345 570 365 "238,201,0" || e2e_fail "$shot: no gold line"
  # The party's cell: land under a brown "@".
  e2e_expect_pixel "$shot" 381 200 "$LAND"
  e2e_has_colour "$shot" 385 186 409 210 "139,90,43" || e2e_fail "$shot: no \"@\" on the party's cell"
  # The view of the start: map rows 3-13 of columns 8-18 (cell (9,0) is the northern tip).
  e2e_expect_pixel "$shot" 232 70 "$SEA"
  e2e_expect_pixel "$shot" 502 70 "$LAND"
  # On the town the map menu has five lines, the last "[ESC] Quit ".
  menu_line "$shot" 0 || e2e_fail "$shot: no first menu line"
  menu_line "$shot" 4 || e2e_fail "$shot: the town's fifth menu line is missing"
  menu_line "$shot" 5 && e2e_fail "$shot: a sixth menu line"
  return 0
}

e2e_shot start
expect_map_on_town start

# E on the town cell: the town and its inn.
e2e_press e
e2e_wait_for 5 town e2e_pixel_is 400 300 "0,48,0" || e2e_fail "E did not show the town"
e2e_expect_pixel town 400 300 "0,48,0"
e2e_expect_pixel town 79 200 "48,192,48"
e2e_expect_pixel town 80 200 "34,139,34"
e2e_has_colour town 300 15 500 45 "192,192,255" || e2e_fail "town: no caption"
e2e_has_colour town 83 65 300 82 "$WHITE" || e2e_fail "town: no inn entry"
menu_line town 0 || e2e_fail "town: no \"[L]eave Town\" line"
menu_line town 1 && e2e_fail "town: more than one menu line"

# L leaves for the map menu, still on the town cell.
e2e_press l
e2e_wait_for 5 left e2e_pixel_is 229 200 "80,80,80" || e2e_fail "L did not bring back the map"
sleep 0.3
e2e_shot left
expect_map_on_town left
e2e_has_colour left 80 61 226 336 "0,48,0" && e2e_fail "left: the town panel is still shown"

# Walk: up from the town, then left and down. A step either shifts the view or meets foes.
battle_started() { e2e_has_colour "$1" 5 480 549 599 "255,0,0"; }
steps=0
# The cell that changes colour with each step, and its colour after the step.
step_shown() {
  battle_started "$1" && return 0
  case "$2" in
    Up) e2e_pixel_is "$1" 502 70 "$SEA" ;;
    Left) e2e_pixel_is "$1" 502 95 "$SEA" ;;
    Down) e2e_pixel_is "$1" 532 70 "$LAND" ;;
  esac
}
for k in Up Left Down; do
  e2e_press "$k"
  e2e_wait_for 5 "step_$k" step_shown "$k" || e2e_fail "step $k: neither the view moved nor foes came"
  if battle_started "step_$k"; then
    echo "foes met on the step $k"
    break
  fi
  case "$k" in
    # From (13,8) up to (13,7): the view's top row is map row 2, all sea; the town is below "@".
    Up)
      e2e_expect_pixel step_Up 502 70 "$SEA"
      e2e_expect_pixel step_Up 502 95 "$LAND"
      ;;
    # To (12,7): cell (9,1) is now map (16,3), sea; cell (10,1) map (17,3), the tip.
    Left)
      e2e_expect_pixel step_Left 502 95 "$SEA"
      e2e_expect_pixel step_Left 532 95 "$LAND"
      ;;
    # To (12,8): the view of rows 3-13 again, shifted one column: the tip is at cell (10,0).
    Down)
      e2e_expect_pixel step_Down 532 70 "$LAND"
      e2e_expect_pixel step_Down 502 70 "$SEA"
      ;;
  esac
  menu_line "step_$k" 2 && e2e_fail "step $k: the town's menu lines off the town"
  steps=$((steps + 1))
done
echo "steps walked without foes: $steps"

e2e_running || e2e_fail "the game ended during the walk"
e2e_quit
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
echo "ok"
