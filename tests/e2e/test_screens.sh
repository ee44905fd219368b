#!/usr/bin/env bash
# The character screens in the real window: Ctrl+S on the status screen spends nothing when the
# member has no points, and equipping the Poison Dagger from the inventory on the first member
# shows on the status screen as "RHand: Poison Dagger" and "Weapon Class: 9".
#
# Texts are read by comparing the pixel masks of two places that must show the same text: the
# game's own drawing of a known text serves as the reference, so no font data is needed here.
source "$(dirname "$0")/lib.sh"
E2E_SCREEN_SIZE=800x600
e2e_init "$@"

GREY="200,200,200"      # the status screen's values, descriptions and equipment rows
DAGGER="255,200,200"    # an inventory row holding an item of ids 100-199

# Writes a black-and-white mask of the back-buffer rectangle (x, y, w, h) of screenshot $1:
# white where the pixel has colour $6.
mask() {
  local shot="$1" x="$2" y="$3" w="$4" h="$5" rgb="$6" out="$7"
  convert "$E2E_OUT/$shot.png" -crop "${w}x${h}+${x}+$((y - 5))" +repage \
    -fill black +opaque "rgb($rgb)" -fill white -opaque "rgb($rgb)" "$E2E_OUT/$out.png" ||
    e2e_fail "mask $out failed"
}

# The number of pixels in which two masks (or crops "name[WxH+X+Y]") differ.
differ() {
  convert "$E2E_OUT/$1.png${3:-}" +repage "$E2E_OUT/differ-a.png" &&
    convert "$E2E_OUT/$2.png${4:-}" +repage "$E2E_OUT/differ-b.png" || e2e_fail "crops of $1 and $2 failed"
  compare -metric AE "$E2E_OUT/differ-a.png" "$E2E_OUT/differ-b.png" null: 2>&1
}

# The ink's column range of a mask into INK_LEFT and INK_WIDTH (the rows stay whole).
ink_columns() {
  convert "$E2E_OUT/$1.png" -format "%[fx:mean]" info: | grep -qv '^0$' || e2e_fail "mask $1 is empty"
  local box
  box="$(convert "$E2E_OUT/$1.png" -bordercolor black -border 0x1 -format "%@" info:)"
  [[ "$box" =~ ^([0-9]+)x[0-9]+\+([0-9]+)\+[0-9]+$ ]] || e2e_fail "mask $1 has no ink box: $box"
  INK_WIDTH="${BASH_REMATCH[1]}"
  INK_LEFT="${BASH_REMATCH[2]}"
}

expect_same() {
  local d
  d="$(differ "$@")"
  [ "$d" = 0 ] || e2e_fail "$1${3:-} and $2${4:-} differ in $d pixels"
}

# The status screen shows member 1's Str and Vit (both 12) and its Stat and Skill Points (both 0)
# alike; a spent point on Str would make them differ.
check_unspent() {
  local shot="$1"
  e2e_expect_pixel "$shot" 402 100 "32,32,96"
  e2e_expect_pixel "$shot" 790 380 "48,48,112"
  mask "$shot" 120 140 60 15 "$GREY" "$shot-str"
  mask "$shot" 120 160 60 15 "$GREY" "$shot-vit"
  ink_columns "$shot-str"
  expect_same "$shot-str" "$shot-vit"
  mask "$shot" 300 60 40 15 "$GREY" "$shot-stat"
  mask "$shot" 298 80 40 15 "$GREY" "$shot-skill"
  ink_columns "$shot-stat"
  expect_same "$shot-stat" "$shot-skill"
}

e2e_start

# Map menu on the town cell: C opens character setup, S the status screen of member 1.
e2e_press c
e2e_press s
sleep 0.3
e2e_shot status-before
check_unspent status-before
e2e_hold 0.3 Control_L s
sleep 0.2
e2e_shot status-ctrl-s
check_unspent status-ctrl-s
expect_same status-before-str status-ctrl-s-str

# Back to character setup, then the inventory: its first row holds the Poison Dagger.
e2e_press r
sleep 0.3
e2e_press i
sleep 0.3
e2e_shot inventory-before
# Row [3] holds a second Poison Dagger and isn't the cursor row: the reference for its texts.
mask inventory-before 10 61 205 14 "$DAGGER" ref-name
mask inventory-before 220 61 355 14 "$DAGGER" ref-desc
mask inventory-before 580 61 215 14 "$DAGGER" ref-mods
ink_columns ref-name

e2e_press Return
sleep 0.2
e2e_press 1
sleep 0.3
e2e_shot inventory-after
# The dagger left row [1] for the member's right hand, and the slot was empty: the row is empty.
e2e_has_colour inventory-after 10 31 215 44 "$DAGGER" && e2e_fail "row [1] still holds the dagger"
e2e_has_colour inventory-after 10 61 215 74 "$DAGGER" || e2e_fail "row [3] lost its dagger"

e2e_press s
sleep 0.3
e2e_shot status-after
e2e_running || e2e_fail "the game ended on the screens"

# "RHand: Poison Dagger": the label as before equipping, the name ending as row [3]'s
# "[3] Poison Dagger" ends, and the dagger's description and modifiers beside it.
mask status-before 10 265 205 14 "$GREY" rhand-before
mask status-after 10 265 205 14 "$GREY" rhand-after
ink_columns rhand-before; bl=$INK_LEFT; bw=$INK_WIDTH
ink_columns rhand-after; al=$INK_LEFT; aw=$INK_WIDTH
ink_columns ref-name; rl=$INK_LEFT; rw=$INK_WIDTH
[ "$aw" -gt $((bw + 60)) ] || e2e_fail "the RHand row shows no item name"
expect_same rhand-before rhand-after "[$((bl + bw))x14+0+0]" "[$((bl + bw))x14+0+0]"
expect_same rhand-after ref-name "[60x14+$((al + aw - 60))+0]" "[60x14+$((rl + rw - 60))+0]"
mask status-after 220 265 355 14 "$GREY" desc-after
mask status-after 580 265 215 14 "$GREY" mods-after
expect_same desc-after ref-desc
expect_same mods-after ref-mods

# "Weapon Class: 9": before equipping the line ended as "Armor Class: 0" ends ("lass: 0", read
# against the armour line); afterwards its start up to the digit is unchanged, the digit stands
# where the 0 stood and has the glyph of the member's Agi value, which is 9.
mask status-before 408 40 190 15 "$GREY" wc-before
mask status-before 408 60 190 15 "$GREY" ac-before
mask status-after 408 40 190 15 "$GREY" wc-after
mask status-after 120 220 40 15 "$GREY" nine
mask status-after 300 60 40 15 "$GREY" zero
ink_columns wc-before; bl=$INK_LEFT; bw=$INK_WIDTH
ink_columns ac-before; cl=$INK_LEFT; cw=$INK_WIDTH
ink_columns wc-after; wl=$INK_LEFT; ww=$INK_WIDTH
ink_columns nine; nl=$INK_LEFT; nw=$INK_WIDTH
ink_columns zero; zl=$INK_LEFT; zw=$INK_WIDTH
expect_same wc-before ac-before "[50x15+$((bl + bw - 50))+0]" "[50x15+$((cl + cw - 50))+0]"
zero_at=$((bl + bw - zw))
nine_at=$((wl + ww - nw))
expect_same wc-before zero "[${zw}x15+${zero_at}+0]" "[${zw}x15+${zl}+0]"
expect_same wc-after nine "[${nw}x15+${nine_at}+0]" "[${nw}x15+${nl}+0]"
[ $((nine_at - nl)) = $((zero_at - zl)) ] || e2e_fail "the weapon class digit moved from $zero_at to $nine_at"
expect_same wc-before wc-after "[$((zero_at - 1))x15+0+0]" "[$((zero_at - 1))x15+0+0]"

e2e_quit
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
echo "ok"
