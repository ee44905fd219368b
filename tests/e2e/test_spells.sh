#!/usr/bin/env bash
# In a battle, on the fourth member's turn: S, then 1 with Enter, then 1 casts "Firespark" on foe [1];
# the panel previews the cost during the cast and the member's MP falls by 5.
source "$(dirname "$0")/lib.sh"
E2E_SCREEN_SIZE=800x600
e2e_init "$@"

# Whether `text`, drawn by the game in font image $2 at back-buffer (x, y) in colour "r,g,b", shows in
# screenshot $1: the glyphs are cut from the font image as Allegro's grid loader cuts them, and every
# pixel of the text's box (with a margin) must be lit exactly where a glyph pixel is.
e2e_text_shown() {
  local shot="$1" fontfile="$2" x="$3" y="$4" rgb="$5" text="$6"
  local fontdump="$E2E_DIR/font.txt" crop="$E2E_DIR/crop.txt"
  convert "$E2E_FONTS/$fontfile" -depth 8 txt:- >"$fontdump" 2>/dev/null || e2e_fail "cannot read $fontfile"
  convert "$E2E_OUT/$shot.png" -crop "360x40+$((x - 4))+$((y - 5))" +repage -depth 8 txt:- >"$crop" 2>/dev/null ||
    e2e_fail "cannot crop $shot"
  awk -v text="$text" -v want="($rgb)" '
    function px(a, b) { return ((a, b) in F) ? F[a, b] : "" }
    FILENAME == ARGV[1] {
      if (FNR == 1) next
      split($1, p, /[,:]/); F[p[1], p[2]] = $3
      if (p[1] + 1 > W) W = p[1] + 1
      if (p[2] + 1 > H) H = p[2] + 1
      next
    }
    FNR == 1 {
      # Glyphs 32..126 from the grid: a box corner in the border colour of pixel (0,0).
      c = F[0, 0]; gx = 0; gy = 0; w = 1; h = 1
      for (ch = 32; ch <= 126; ch++) {
        if (w > 0 && h > 0) {
          while (px(gx, gy) != c || px(gx + 1, gy) != c || px(gx, gy + 1) != c || px(gx + 1, gy + 1) == c) {
            gx++
            if (gx >= W) { gx = 0; gy++; if (gy >= H) { w = 0; h = 0; break } }
          }
          if (w > 0) {
            w = 0; while (px(gx + w + 1, gy) == c && px(gx + w + 1, gy + 1) != c && gx + w + 1 <= W) w++
            h = 0; while (px(gx, gy + h + 1) == c && px(gx + 1, gy + h + 1) != c && gy + h + 1 <= H) h++
          }
        }
        GX[ch] = gx + 1; GY[ch] = gy + 1; GW[ch] = (w > 0 && h > 0) ? w : 8; GH[ch] = (w > 0 && h > 0) ? h : 0
        if (w > 0 && h > 0) gx += w
      }
      for (i = 32; i < 127; i++) ORD[sprintf("%c", i)] = i
      # The expected picture, 4 pixels in from the left edge of the crop.
      ox = 4; tw = 0; th = 0
      for (k = 1; k <= length(text); k++) {
        ch = ORD[substr(text, k, 1)]
        for (j = 0; j < GH[ch]; j++)
          for (i = 0; i < GW[ch]; i++)
            if (F[GX[ch] + i, GY[ch] + j] != "#000000" && F[GX[ch] + i, GY[ch] + j] != c) L[ox + tw + i, j] = 1
        tw += GW[ch]; if (GH[ch] > th) th = GH[ch]
      }
    }
    {
      split($1, p, /[,:]/); cx = p[1]; cy = p[2]
      if (cy >= th || cx >= ox + tw + 20) next
      lit = (index($2, want) == 1)
      if (lit != ((cx, cy) in L)) bad++
      if (lit) seen++
    }
    END { exit !(bad == 0 && seen > 0) }
  ' "$fontdump" <(tail -n +2 "$crop" | sed 's/^\([0-9]*,[0-9]*:\) (\([0-9]*\),\([0-9]*\),\([0-9]*\)[^)]*)/\1 (\2,\3,\4)/')
}

# Whose command menu is open: the number of the member whose panel line blinks, "" for none.
turn_of() {
  local n i y
  for n in 1 2 3 4 5 6 7 8; do
    e2e_shot turn
    e2e_has_colour turn 555 480 795 500 "255,255,255" || { sleep 0.05; continue; }
    for i in 0 1 2 3; do
      y=$((396 + 20 * i))
      e2e_has_colour turn 10 "$y" 120 $((y + 15)) "200,200,200" && { echo "$i"; return 0; }
    done
    sleep 0.03
  done
  echo ""
}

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
  who="$(turn_of)"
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
