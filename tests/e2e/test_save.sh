#!/usr/bin/env bash
# On the town cell S writes 1.cfg into the working folder with every section and key; after a
# walk away and back, L brings the saved party back on the town cell. A save that can't be
# written leaves no file and the game plays on.
source "$(dirname "$0")/lib.sh"
E2E_SCREEN_SIZE=800x600
e2e_init "$@"
save="$E2E_DIR/1.cfg"

# The map box's frame shows only while the map is on screen (a step can start a battle).
on_map() { [ "$(e2e_pixel "$1" 229 95)" = "80,80,80" ] && [ "$(e2e_pixel "$1" 229 295)" = "80,80,80" ]; }
# The fifth help line, "[ESC] Quit ", is there only on the town cell.
on_town() { e2e_has_colour "$1" 555 562 700 577 "255,255,255"; }
# Whether log line k (0 the oldest, 5 the newest) holds text of colour "r,g,b".
log_line_has() { e2e_has_colour "$1" 10 $((482 + 20 * $2)) 540 $((497 + 20 * $2)) "$3"; }
# A checksum of a back-buffer rectangle of a screenshot.
region_sum() {
  convert "$E2E_OUT/$1.png" -crop "$(($4 - $2 + 1))x$(($5 - $3 + 1))+$2+$(($3 - 5))" +repage rgb:- | md5sum
}

# Without the bouncing balls two pictures of the same place are the same pixel for pixel. B
# switches them every fourth frame while it is held, so a press is checked and repeated if need be.
hide_balls() {
  local i
  for i in 1 2 3 4; do
    e2e_hold 0.06 b
    sleep 0.2
    e2e_shot still1
    sleep 0.2
    e2e_shot still2
    [ "$(region_sum still1 0 5 799 390)" = "$(region_sum still2 0 5 799 390)" ] && return 0
  done
  e2e_fail "B did not hide the balls"
}

# The keys of a member's section, in the order the game writes them.
member_keys() {
  printf '%s\n' Name Class classnum HP CurrentHP MaxHP MP MaxMP AC DAM Hit Evade EnAdj Str Vit Wis \
    Cou Agi Exp Level StatPoints SkillPoints RHand LHand Head Torso Jewelry Misc Energy
  local j
  for j in $(seq 0 17); do printf 'Magic%s\nMlv%s\nMcasts%s\n' "$j" "$j" "$j"; done
}

check_save_file() {
  [ -f "$save" ] || e2e_fail "S wrote no 1.cfg into the working folder"
  [ -e "$save.tmp" ] && e2e_fail "the temporary file was left behind"
  [ "$(grep '^\[' "$save" | tr '\n' ' ')" = "[Globals] [0] [1] [2] [3] " ] ||
    e2e_fail "the sections are $(grep '^\[' "$save" | tr '\n' ' ')"
  local globals
  globals="$(awk '/^\[Globals\]/ {s=1; next} /^\[/ {s=0} s && NF' "$save")"
  [ "$(echo "$globals" | head -n 3 | tr '\n' ' ')" = "PartyGold = 0 wmx = 13 wmy = 8 " ] ||
    e2e_fail "gold and position are $(echo "$globals" | head -n 3 | tr '\n' ' ')"
  [ "$(echo "$globals" | tail -n +4 | cut -d' ' -f1 | tr -d '\n')" = "ABCDEFGHIJKLMNOPQRSTUVWX" ] ||
    e2e_fail "the inventory keys are not A to X in order"
  [ "$(echo "$globals" | sed -n '4p;21p;22p' | tr '\n' ' ')" = "A = 104 R = 100 S = 0 " ] ||
    e2e_fail "the starting inventory is not in the file"
  local m names=(Duro Varno Mesi Tolvar)
  for m in 0 1 2 3; do
    local section
    section="$(awk -v h="[$m]" '$0 == h {s=1; next} /^\[/ {s=0} s && NF' "$save")"
    [ "$(echo "$section" | cut -d' ' -f1)" = "$(member_keys)" ] || e2e_fail "section $m lacks keys or has them out of order"
    grep -qx "Name = ${names[$m]}" <<<"$section" || e2e_fail "section $m does not name ${names[$m]}"
    grep -Eqx 'Energy = [0-9]+\.[0-9]{6}' <<<"$section" || e2e_fail "section $m's Energy is not written with six decimals"
  done
}

# One try of the walk: a step that starts a battle spoils it, and the run starts again.
try_walk() {
  rm -f "$save"
  e2e_start
  sleep 0.5
  hide_balls
  e2e_shot start
  on_map start && on_town start || e2e_fail "the game did not open on the town cell"

  e2e_hold 0.1 s
  check_save_file
  local saved
  saved="$(md5sum <"$save")"
  e2e_shot saved
  log_line_has saved 5 "255,255,255" || e2e_fail "no white line in the log after S"

  sleep 0.3  # the save holds the next step back for ten frames
  e2e_hold 0.1 Right
  e2e_shot away
  on_map away || return 2
  on_town away && e2e_fail "the step right did not leave the town cell"
  e2e_hold 0.1 Left
  e2e_shot back
  on_map back || return 2
  on_town back || e2e_fail "the step left did not come back to the town cell"

  e2e_hold 0.1 l
  e2e_shot loaded
  on_map loaded && on_town loaded || e2e_fail "after L the party is not on the town cell"
  log_line_has loaded 5 "255,255,255" || e2e_fail "no white line for the load"
  log_line_has loaded 4 "255,255,255" || e2e_fail "the load's line did not follow the save's"
  log_line_has loaded 3 "34,139,34" || e2e_fail "the log did not scroll by one line for the load"
  [ "$(region_sum start 5 391 795 478)" = "$(region_sum loaded 5 391 795 478)" ] ||
    e2e_fail "the party panel differs from the one that was saved"
  [ "$(region_sum start 0 5 799 390)" = "$(region_sum loaded 0 5 799 390)" ] ||
    e2e_fail "the map, the caption or the gold line differ from the saved ones"
  [ "$(md5sum <"$save")" = "$saved" ] || e2e_fail "loading changed 1.cfg"

  sleep 0.3
  e2e_hold 0.1 s
  [ "$(md5sum <"$save")" = "$saved" ] || e2e_fail "saving the same party again gave another file"
  return 0
}

result=2
for attempt in $(seq 1 12); do
  try_walk
  result=$?
  e2e_quit
  [ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
  [ "$result" = 0 ] && break
  echo "try $attempt met foes on the way; again"
done
[ "$result" = 0 ] || e2e_fail "every walk met foes"

# A save that can't be written: the temporary name is taken by a folder.
rm -f "$save"
mkdir "$save.tmp"
e2e_start
sleep 0.5
e2e_hold 0.1 s
e2e_shot refused
[ -e "$save" ] && e2e_fail "a save that could not be written left a 1.cfg"
log_line_has refused 5 "255,255,255" || e2e_fail "the failed save logged no white line"
e2e_running || e2e_fail "the game ended after a failed save"
e2e_quit
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
echo "ok"
