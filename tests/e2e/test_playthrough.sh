#!/usr/bin/env bash
# A whole game as a player plays it: save on the town, visit the town, the character setup, the
# status screen of every member and the inventory (equip, sort); walk until foes come and fight them
# with Attack, Defend, Consider, a healing and an attack spell until they are beaten (or, past the
# time limit, flee); walk back to the town, load the save and find the party as it was saved.
# Every screen passed is kept as a screenshot in $E2E_OUT and checked at the places it is drawn.
source "$(dirname "$0")/lib.sh"
E2E_SCREEN_SIZE=800x600
E2E_FRAMEBUFFER=1
e2e_init "$@"

WHITE="255,255,255"
GREY="200,200,200"
BATTLE_SECONDS="${BATTLE_SECONDS:-120}"

# --- What a screenshot shows --------------------------------------------------------------------
on_map() { e2e_has_colour "$1" 229 100 229 100 "80,80,80"; }
in_battle() { e2e_has_colour "$1" 10 60 10 60 "40,24,24"; }
# The town cell's map menu has a fifth line ("[ESC] Quit "); off the town there are two.
on_town() { on_map "$1" && e2e_has_colour "$1" 555 560 700 578 "$WHITE"; }
# The command menu is the only battle state with a sixth help line ("[F]lee").
command_menu() { in_battle "$1" && e2e_has_colour "$1" 555 580 700 598 "$WHITE"; }
menu_line() { e2e_text_shown "$1" sfont.pcx 555 $((480 + 20 * $2)) "$WHITE" "$3"; }
log_starts() { e2e_log_starts "$@"; }
log_newest() { e2e_text_shown "$1" sfont.pcx 10 580 "$2" "$3"; }
# Member m's MP text on the party panel.
panel_mp() { e2e_text_shown "$1" sfont.pcx 480 $((396 + 20 * $2)) "127,127,255" "$3"; }

# Takes screenshot $2 until test $3 (with the shot and the further arguments) holds, for up to $1 s.
until_shown() { e2e_wait_for "$@"; }
phase() { echo "[${SECONDS}s] $1"; }
# Holds a key for about six frames, so that a busy machine still shows it to the game; every key
# this test presses acts once however long it is held that long.
press() { e2e_hold 0.15 "$@"; }
# The inventory row under the cursor blinks grey (128,128,128) three frames of six, and a
# screenshot can keep catching the same phase: either colour shows the row.
cursor_row_shown() {
  e2e_text_shown "$1" esfont.pcx 10 "$2" "$3" "$4" || e2e_text_shown "$1" esfont.pcx 10 "$2" "128,128,128" "$4"
}
expect_shown() {
  local what="$1"
  shift
  until_shown "$@" || e2e_fail "$what"
}

# --- The map at the start -------------------------------------------------------------------------
e2e_start
e2e_shot map
e2e_expect_pixel map 229 200 "80,80,80"
e2e_expect_pixel map 228 200 "48,48,48"
e2e_expect_pixel map 227 200 "24,24,24"
e2e_text_shown map font.pcx 395 20 "192,192,255" "Gravelmoor World Map" centre || e2e_fail "map: no caption"
e2e_text_shown map fixed.pcx 385 185 "139,90,43" "@" || e2e_fail "map: no \"@\" at the centre"
e2e_expect_pixel map 381 200 "34,139,34"
e2e_expect_pixel map 232 70 "0,0,164"
e2e_text_shown map sfont.pcx 570 345 "238,201,0" "0 gold " right || e2e_fail "map: the party does not start with 0 gold"
for l in "0 [E]nter Town" "1 [C]har. Setup" "2 [S]ave Game" "3 [L]oad Game" "4 [ESC] Quit "; do
  menu_line map "${l%% *}" "${l#* }" || e2e_fail "map: no menu line \"${l#* }\""
done
e2e_expect_pixel map 400 420 "24,24,48"
e2e_expect_pixel map 4 420 "96,96,164"
panel_mp map 2 "MP: 24/24" || e2e_fail "map: the third member does not start at MP 24/24"
panel_mp map 3 "MP: 20/20" || e2e_fail "map: the fourth member does not start at MP 20/20"

# --- Save on the town cell --------------------------------------------------------------------------
phase "save"
press s
expect_shown "S did not save" 5 saved log_newest "$WHITE" "Game successfully saved in slot 1."
[ -f "$E2E_DIR/1.cfg" ] || e2e_fail "no 1.cfg after saving"
grep -qx "wmx = 13" "$E2E_DIR/1.cfg" && grep -qx "wmy = 8" "$E2E_DIR/1.cfg" ||
  e2e_fail "1.cfg does not hold the town cell: $(grep '^wm' "$E2E_DIR/1.cfg" | tr '\n' ' ')"
cp "$E2E_DIR/1.cfg" "$E2E_OUT/1.cfg"

# --- The town: enter and leave ----------------------------------------------------------------------
phase "town"
sleep 0.3
press e
expect_shown "E did not enter the town" 5 town menu_line 0 "[L]eave Town "
e2e_expect_pixel town 400 300 "0,48,0"
e2e_expect_pixel town 80 200 "34,139,34"
e2e_expect_pixel town 79 200 "48,192,48"
e2e_text_shown town font.pcx 395 20 "192,192,255" "Welcome to Vured!" centre || e2e_fail "town: no caption"
e2e_text_shown town sfont.pcx 83 65 "$WHITE" "[R]est at the Inn (20g)" || e2e_fail "town: no inn entry"
press l
expect_shown "L did not leave the town" 5 left menu_line 0 "[E]nter Town"
on_town left || e2e_fail "left the town, but not onto the town cell's map menu"

# --- Character setup, the status of all four members -----------------------------------------------
phase "character setup and status"
press c
expect_shown "C did not open the character setup" 5 charsetup menu_line 0 "[S]tatus"
menu_line charsetup 1 "[I]nventory" || e2e_fail "character setup: no \"[I]nventory\""
menu_line charsetup 2 "[R]eturn to map menu" || e2e_fail "character setup: no \"[R]eturn to map menu\""
on_map charsetup || e2e_fail "character setup: the map box is gone"
e2e_text_shown charsetup fixed.pcx 385 185 "139,90,43" "@" || e2e_fail "character setup: no map view"

press s
expect_shown "S did not open the status screen" 5 status menu_line 0 "[->] Next character"
e2e_expect_pixel status 402 100 "32,32,96"
e2e_expect_pixel status 4 100 "96,96,164"
e2e_expect_pixel status 200 230 "48,48,112"
e2e_expect_pixel status 790 380 "48,48,112"
e2e_text_shown status sfont.pcx 10 120 "$WHITE" "Attribute" || e2e_fail "status: no table header"
e2e_text_shown status sfont.pcx 408 20 "$WHITE" "Sec. Attributes" || e2e_fail "status: no secondary panel"
e2e_text_shown status esfont.pcx 10 265 "$GREY" "RHand: " || e2e_fail "status: the first member does not start bare-handed"
member=0
for who in "1 Duro Soldier" "2 Varno Thief" "3 Mesi Priest" "4 Tolvar Wizard" "1 Duro Soldier"; do
  set -- $who
  shot="status-$member"
  expect_shown "status: member $1 ($2) is not shown" 5 "$shot" e2e_text_shown sfont.pcx 10 20 "$WHITE" "[$1] $2"
  e2e_text_shown "$shot" sfont.pcx 10 40 "$WHITE" "Level 1 $3" || e2e_fail "status: $2 is not \"Level 1 $3\""
  member=$((member + 1))
  [ "$member" = 5 ] && break
  sleep 0.2
  press Right
done

# --- The inventory: equip row [1] on the first member, then sort ---------------------------------
phase "inventory"
press i
expect_shown "I did not open the inventory" 5 inventory menu_line 0 "[Up/Down] Scroll"
e2e_expect_pixel inventory 4 200 "96,96,164"
e2e_expect_pixel inventory 560 38 "32,32,96"
e2e_expect_pixel inventory 560 53 "48,48,112"
e2e_text_shown inventory sfont.pcx 10 12 "$WHITE" "Items" || e2e_fail "inventory: no header"
e2e_text_shown inventory esfont.pcx 10 61 "255,200,200" "[3] Poison Dagger" || e2e_fail "inventory: row [3] is not the dagger"
e2e_text_shown inventory esfont.pcx 10 271 "$GREY" "[17] Old Healing Herb" || e2e_fail "inventory: row [17] is not the herb"
expect_shown "inventory: row [1] is not the dagger" 6 inventory-row1 cursor_row_shown 31 "255,200,200" "[1] Poison Dagger"

press Return
expect_shown "Enter did not ask whom to equip" 5 equip-ask log_newest "$WHITE" "Equip Poison Dagger on whom? (1-4 or C to cancel)"
sleep 0.2
press 1
expect_shown "1 did not equip the dagger on the first member" 5 equipped log_newest "164,164,164" "Duro equips Poison Dagger."
expect_shown "row [1] still holds the dagger" 6 equipped cursor_row_shown 31 "$GREY" "[1] "

sleep 0.3
press o
# Sorted by item id: the herb (1) first, the knife (100) next, the boots (600) last in row [17].
expect_shown "O did not sort the bag" 6 sorted cursor_row_shown 31 "$GREY" "[1] Old Healing Herb"
e2e_text_shown sorted esfont.pcx 10 46 "255,200,200" "[2] Plastic Knife" || e2e_fail "sorted: row [2] is not the knife"
e2e_text_shown sorted esfont.pcx 10 271 "255,200,120" "[17] Speed Boots" || e2e_fail "sorted: row [17] is not the boots"
e2e_text_shown sorted esfont.pcx 10 286 "$GREY" "[18] " || e2e_fail "sorted: row [18] is not empty"

# Back to the character setup and the map.
press r
expect_shown "R did not return to the character setup" 5 back-charsetup menu_line 0 "[S]tatus"
sleep 0.4
press r
expect_shown "R did not return to the map menu" 5 back-map menu_line 0 "[E]nter Town"

# --- Walking and fighting -----------------------------------------------------------------------
# Up and Down held together step off the town cell and straight back in one frame, rolling twice for
# foes; the foes met on the town are "Adventurer Vulk"s, whom every command can be tried on.
# The hold is shorter than the 6 frames to the next step, so that no step sees one key alone.
walk_on_town() {
  xdotool keydown --delay 0 Up Down sleep 0.1 keyup --delay 0 Up Down
  sleep 0.1
}

# Where the town's "0" shows in the map view of shot $1, as "dx dy" from the party's cell (within 3
# cells); nothing when it is out of that sight or under the party.
town_offset() {
  local dx dy
  for dy in 0 -1 1 -2 2 -3 3; do
    for dx in 0 -1 1 -2 2 -3 3; do
      [ "$dx$dy" = 00 ] && continue
      if E2E_TEXT_MARGIN=10 e2e_text_shown "$1" fixed.pcx $((386 + 30 * dx)) $((183 + 25 * dy)) "48,192,48" "0"; then
        echo "$dx $dy"
        return 0
      fi
    done
  done
  return 1
}

# Walks back onto the town cell by the map view, towards the "0", fleeing from any foes met on the way.
walk_home() {
  local step offset
  for step in $(seq 1 20); do
    e2e_shot here
    if in_battle here; then
      until_shown 30 flee command_menu || e2e_fail "no command menu to flee from"
      press f
      until_shown 5 here on_map || e2e_fail "F did not end the battle"
    fi
    on_town here && return 0
    offset="$(town_offset here)" || e2e_fail "the town is out of sight of the map view"
    echo "  the town is $offset cells away"
    set -- $offset
    if [ "$1" -lt 0 ]; then e2e_hold 0.1 Left
    elif [ "$1" -gt 0 ]; then e2e_hold 0.1 Right
    elif [ "$2" -lt 0 ]; then e2e_hold 0.1 Up
    else e2e_hold 0.1 Down
    fi
    sleep 0.1
  done
  return 1
}

SLOT_X=(0 20 280 540 20 280 540)
# The foe slots whose true hit points are above 0, from shot $1: the bright red part of a slot's bar,
# at rows y+29 to y+32 below its number, reaches past x+40.
living_foes() {
  local row
  for row in 80 140; do
    convert "$E2E_OUT/$1.png" -crop "800x4+0+$((row + 29 - 5))" +repage -depth 8 txt:- 2>/dev/null |
      awk -F'[,:]' -v row="$row" -v x1="${SLOT_X[1]}" -v x2="${SLOT_X[2]}" -v x3="${SLOT_X[3]}" '
        index($0, "(200,24,24)") {
          for (c = 1; c <= 3; c++) {
            x = (c == 1) ? x1 : (c == 2) ? x2 : x3
            if ($1 > x + 40 && $1 <= x + 160) alive[c + (row == 80 ? 3 : 0)] = 1
          }
        }
        END { for (k in alive) print k }'
  done | sort -n
}
living_foe() {
  local k
  k="$(living_foes "$1" | head -n 1)"
  [ -n "$k" ] && echo "$k"
}

NAMES=(Duro Varno Mesi Tolvar)
USED=" "
used() { [[ "$USED" == *" $1 "* ]]; }
mark() { used "$1" || USED="$USED$1 "; echo "  [${SECONDS}s] $2"; }
BATTLE_SHOT=""
SPELL_SHOT=""

# Takes screenshots for up to $1 seconds until the log shows a line starting with text $3 in colour
# $2; the shot that shows it is "logged".
until_logged() { until_shown "$1" logged log_starts "$2" "$3"; }

attack_logged() { e2e_attack_logged "$@"; }

attack() {
  local who="$1" k
  e2e_shot foes
  k="$(living_foe foes)" || { defend "$who"; return; }
  press a
  until_shown 5 target menu_line 0 "[1-6] Attack foe" || return 0
  press "$k"
  until_shown 8 logged attack_done "${NAMES[who]}" "$k" && mark attack "${NAMES[who]} attacks foe [$k]"
}
# The hit or the miss of member $2 on foe $3 shows in the log of shot $1; after the last foe's death
# the victory's lines may have pushed it out, and the victory line stands for it.
attack_done() {
  attack_logged "$@" || { on_map "$1" && log_starts "$1" "0,0,255" "Your party has defeated the enemies."; }
}

defend() {
  local who="$1"
  press d
  until_logged 2 "128,128,128" "${NAMES[who]} defends and recovers " && mark defend "${NAMES[who]} defends"
}

consider() {
  local who="$1" k
  e2e_shot foes
  k="$(living_foe foes)" || { defend "$who"; return; }
  press c
  until_shown 5 target menu_line 0 "[1-6] Consider foe" || return 0
  press "$k"
  until_logged 6 "164,164,164" "${NAMES[who]} considers [$k] " && mark consider "${NAMES[who]} considers foe [$k]"
}

# Member $1 casts the spell of slot 1 on target digit $2: S, 1 with Enter, then the target.
cast() {
  local who="$1" target="$2" prompt="$3" spell="$4" mp="$5" description="$6"
  press s
  until_shown 5 spells menu_line 0 "[(1-9)+ENTER] Cast spell" || return 0
  # While 1 is held the first row is lit and its description shows.
  xdotool keydown 1
  sleep 0.15
  e2e_shot spellmenu-held
  local shown=""
  e2e_text_shown spellmenu-held sfont.pcx 150 222 "$WHITE" "${NAMES[who]} - Magic Page #1" centre &&
    e2e_text_shown spellmenu-held esfont.pcx 49 240 "92,92,255" "Lv0 $spell [0/8]" &&
    e2e_text_shown spellmenu-held eesfont.pcx 149 197 "$WHITE" "$description" centre && shown=1
  # Enter while 1 is held; 1 is let go at once, before the target state takes it as a target.
  local i
  for i in 1 2 3; do
    [ "$i" = 1 ] || { xdotool keydown 1; sleep 0.1; }
    xdotool keydown Return sleep 0.1 keyup Return keyup 1
    until_shown 3 cast-target menu_line 0 "$prompt" && break
  done
  menu_line cast-target 0 "$prompt" || e2e_fail "${NAMES[who]}: Enter on $spell did not ask for a target"
  if [ -n "$shown" ] && [ -z "$SPELL_SHOT" ]; then
    SPELL_SHOT=1
    cp "$E2E_OUT/spellmenu-held.png" "$E2E_OUT/spellmenu.png"
    # The menu panel, the description box and the second row.
    e2e_expect_pixel spellmenu 25 300 "128,128,128"
    e2e_expect_pixel spellmenu 260 380 "24,24,24"
    e2e_expect_pixel spellmenu 4 210 "128,128,128"
    e2e_expect_pixel spellmenu 297 210 "128,128,128"
    e2e_text_shown spellmenu esfont.pcx 29 240 "164,164,164" "1)" || e2e_fail "spell menu: no row number 1)"
    e2e_text_shown spellmenu sfont.pcx 555 500 "$WHITE" "[CTRL] Page #2" || e2e_fail "spell menu: no page help"
  fi
  [ -n "$shown" ] || e2e_fail "${NAMES[who]}'s spell menu does not show \"Lv0 $spell [0/8]\" lit and described"
  # The target's digits act once the 9 frames after Enter are over.
  sleep 0.35
  for i in 1 2 3 4 5; do
    press "$target"
    until_shown 2 cast-done menu_line_gone "$prompt" && break
  done
  until_logged 8 "92,92,255" "${NAMES[who]} casts Lv0 $spell on " || e2e_fail "${NAMES[who]}'s cast of $spell was not logged"
  expect_shown "${NAMES[who]}'s MP did not fall to $mp" 8 cast-paid panel_mp "$who" "$mp"
}
menu_line_gone() { ! menu_line "$1" 0 "$2"; }

# Mesi heals the first member who stands (a fallen one would not be healed).
heal() {
  local m=0
  while [ "$m" -lt 3 ] && fallen turn-now "$m"; do m=$((m + 1)); done
  cast 2 $((m + 1)) "[1-4] Cast on ally" MiniCure "MP: 19/24" "Restores 6-12HP to one ally [5MP]"
  until_logged 8 "0,255,0" "${NAMES[m]} restores " || e2e_fail "MiniCure logged no healing"
  mark heal "Mesi heals ${NAMES[m]} with MiniCure"
}

firespark() {
  local k
  e2e_shot foes
  k="$(living_foe foes)" || { defend 3; return; }
  cast 3 "$k" "[1-6] Cast on foe" Firespark "MP: 15/20" "Inflicts 6-12 fire damage to one foe [5MP]"
  mark firespark "Tolvar casts Firespark on foe [$k]"
}

# Whether member $2 has fallen, read from shot $1's panel: "HP: 0/".
fallen() {
  E2E_TEXT_MARGIN=0 e2e_text_shown "$1" sfont.pcx 310 $((396 + 20 * $2)) "255,127,127" "HP: 0/"
}

# The turn of member $1: the commands not yet used come first, the harmless ones before the two that
# can end the battle (the attack spell and Attack), so that every command gets its turn.
take_turn() {
  local who="$1"
  local mesi_can=1 tolvar_can=1
  if ! used heal || ! used firespark; then
    e2e_shot turn-now
    fallen turn-now 2 && mesi_can=""
    fallen turn-now 3 && tolvar_can=""
  fi
  if [ "$who" = 2 ] && ! used heal; then heal
  elif [ "$who" = 3 ] && ! used firespark && used consider && used defend && { used heal || [ -z "$mesi_can" ]; }; then
    firespark
  elif ! used consider; then consider "$who"
  elif ! used defend; then defend "$who"
  elif { ! used heal && [ -n "$mesi_can" ]; } || { ! used firespark && [ -n "$tolvar_can" ]; }; then defend "$who"
  else attack "$who"
  fi
}

# Plays the battle on screen until it is over; flees at the first command menu after $1 seconds.
# Sets FLED when the party ran away.
fight() {
  local end=$((SECONDS + $1)) who stuck=0
  FLED=""
  while :; do
    e2e_running || e2e_fail "the game ended during the battle"
    e2e_shot now
    in_battle now || break
    if e2e_has_colour now 555 580 700 598 "$WHITE"; then
      if [ -z "$BATTLE_SHOT" ]; then
        BATTLE_SHOT=1
        cp "$E2E_OUT/now.png" "$E2E_OUT/battle.png"
      fi
      if [ "$SECONDS" -ge "$end" ]; then
        echo "  time is up: flee"
        press f
        FLED=1
        sleep 0.3
        continue
      fi
      who="$(e2e_turn_of)"
      [ -n "$who" ] && take_turn "$who"
    elif e2e_has_colour now 555 480 795 498 "$WHITE"; then
      # A target or spell menu that an action left open: back towards the command menu.
      stuck=$((stuck + 1))
      [ "$stuck" -ge 3 ] && { press r; stuck=0; }
    else
      stuck=0
      sleep 0.1
    fi
    [ "$SECONDS" -lt $((end + 60)) ] || e2e_fail "the battle went on for $1 s and no command menu came to flee from"
  done
  until_shown 5 after-battle on_map || e2e_fail "the battle ended, but not on the map"
}

check_battle_screen() {
  local shot="$1" ring=0 p
  e2e_expect_pixel "$shot" 10 60 "40,24,24"
  e2e_expect_pixel "$shot" 1 100 "128,32,32"
  e2e_expect_pixel "$shot" 400 5 "128,32,32"
  e2e_text_shown "$shot" font.pcx 399 30 "255,0,0" "BATTLE SCENE" centre || e2e_fail "$shot: no caption"
  e2e_text_shown "$shot" font.pcx 20 140 "128,128,128" "[1]" || e2e_fail "$shot: no slot [1]"
  e2e_expect_pixel "$shot" 60 168 "164,16,16"
  e2e_text_shown "$shot" font.pcx 400 275 "$WHITE" "ATB" centre || e2e_fail "$shot: no \"ATB\" in the clock"
  # The mark at 12 o'clock, below where the markers of a full or empty gauge stand.
  e2e_expect_pixel "$shot" 400 214 "255,255,255"
  e2e_expect_pixel "$shot" 399 214 "128,128,128"
  # Points of the white ring of radius 90 about (400,290); markers may cover a few.
  for p in "400 380" "310 290" "490 290" "336 226" "464 226" "336 353" "464 353" "354 212" "446 212"; do
    set -- $p
    e2e_has_colour "$shot" $(($1 - 1)) $(($2 - 1)) $(($1 + 1)) $(($2 + 1)) "$WHITE" && ring=$((ring + 1))
  done
  [ "$ring" -ge 5 ] || e2e_fail "$shot: the clock ring shows at only $ring of 9 places"
  local line=0
  for p in "[A]ttack" "[D]efend" "[C]onsider" "[S]pells" "[I]tem" "[F]lee"; do
    menu_line "$shot" "$line" "$p" || e2e_fail "$shot: no command line \"$p\""
    line=$((line + 1))
  done
}

phase "walk and fight"
WON=""
for battle in 1 2 3; do
  found=""
  for step in $(seq 1 60); do
    walk_on_town
    e2e_shot walked
    if in_battle walked; then
      found=1
      break
    fi
    on_map walked || e2e_fail "left the map without a battle"
    on_town walked || walk_home || e2e_fail "the party strayed from the town cell and did not find it again"
  done
  [ -n "$found" ] || e2e_fail "no battle started in 60 tries"
  echo "battle $battle, after $step tries"
  fight "$BATTLE_SECONDS"
  [ "$battle" = 1 ] && check_battle_screen battle
  if [ -z "$FLED" ]; then
    WON=1
    echo "  won"
  fi
  used attack && used defend && used consider && used heal && used firespark && break
done
for c in attack defend consider heal firespark; do
  used "$c" || e2e_fail "in three battles the command \"$c\" never got its turn"
done
e2e_shot after-battle
on_map after-battle || e2e_fail "not on the map after the battle"
if [ -n "$WON" ]; then
  e2e_text_shown after-battle sfont.pcx 570 345 "238,201,0" "0 gold " right && e2e_fail "a won battle brought no gold"
fi

# --- Back to the town and load -----------------------------------------------------------------
phase "back to the town and load"
# A step east, then home by the map view.
for step in 1 2 3; do
  e2e_hold 0.1 Right
  e2e_shot here
  on_town here || break
done
walk_home || e2e_fail "the party did not get back to the town cell"
sleep 0.3
press l
expect_shown "L did not load the game" 5 loaded log_newest "$WHITE" "Game successfully loaded from slot 1."
on_town loaded || e2e_fail "loaded: not on the town cell"
menu_line loaded 0 "[E]nter Town" || e2e_fail "loaded: no \"[E]nter Town\""
menu_line loaded 3 "[L]oad Game" || e2e_fail "loaded: no \"[L]oad Game\""
e2e_text_shown loaded fixed.pcx 385 185 "139,90,43" "@" || e2e_fail "loaded: no \"@\" at the centre"
e2e_expect_pixel loaded 232 70 "0,0,164"
e2e_expect_pixel loaded 502 70 "34,139,34"
e2e_text_shown loaded sfont.pcx 570 345 "238,201,0" "0 gold " right || e2e_fail "loaded: the gold is not back at 0"
panel_mp loaded 2 "MP: 24/24" || e2e_fail "loaded: the third member's MP is not back at 24/24"
panel_mp loaded 3 "MP: 20/20" || e2e_fail "loaded: the fourth member's MP is not back at 20/20"
# The bag as it was saved: unsorted, the dagger in row [1].
press c
expect_shown "C did not open the character setup after loading" 5 loaded-charsetup menu_line 0 "[S]tatus"
press i
expect_shown "the loaded bag does not hold the dagger in row [1]" 6 loaded-inventory \
  cursor_row_shown 31 "255,200,200" "[1] Poison Dagger"
e2e_text_shown loaded-inventory esfont.pcx 10 271 "$GREY" "[17] Old Healing Herb" || e2e_fail "loaded: row [17] is not the herb"

e2e_running || e2e_fail "the game ended during the play-through"
e2e_quit
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
echo "ok"
