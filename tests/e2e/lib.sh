#!/usr/bin/env bash
# Shared helpers of the end-to-end tests: a private X server, the game in a fresh folder with its
# fonts, held keys, screenshots and pixels.
#
# Usage in a test script:
#   source "$(dirname "$0")/lib.sh"
#   e2e_init "$@"          # $1 = the game executable, $2 = the fonts folder
#   e2e_start              # starts the game and waits for its window
#   e2e_hold 0.1 Page_Up   # holds keys (xdotool names) together for the given seconds
#   e2e_shot map           # screenshot into $E2E_OUT/map.png
#   e2e_pixel map 10 391   # prints "r,g,b" of a window pixel
#   e2e_text_shown map sfont.pcx 555 480 "255,255,255" "[E]nter Town"   # reads a text
#   e2e_wait_for 5 town e2e_pixel_is 400 300 "0,48,0"   # shots until a test holds (a key's effect)
#   e2e_log_starts map "255,255,255" "Game successfully"  # reads the start of a log line
#   e2e_turn_of            # in a battle: the member (0-3) whose command menu is open
#   e2e_quit               # Escape, then waits; E2E_STATUS holds the exit status
set -uo pipefail

E2E_GAME=""
E2E_FONTS=""
E2E_DIR=""
E2E_OUT=""
E2E_XVFB_PID=""
E2E_GAME_PID=""
E2E_WINDOW=""
E2E_STATUS=""
E2E_SCREEN_SIZE="${E2E_SCREEN_SIZE:-1280x1024}"

e2e_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

e2e_cleanup() {
  [ -n "$E2E_GAME_PID" ] && kill "$E2E_GAME_PID" 2>/dev/null
  [ -n "$E2E_XVFB_PID" ] && kill "$E2E_XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  [ -n "$E2E_DIR" ] && rm -rf "$E2E_DIR"
}

# Starts a private X server on a free display number.
e2e_init() {
  E2E_GAME="$(readlink -f "$1")"
  E2E_FONTS="$(readlink -f "$2")"
  local name
  name="$(basename "$0" .sh)"
  E2E_OUT="$(dirname "$E2E_GAME")/e2e-output/$name"
  rm -rf "$E2E_OUT"
  mkdir -p "$E2E_OUT"
  E2E_DIR="$(mktemp -d)"
  trap e2e_cleanup EXIT
  # Xvfb picks a free display itself and writes its number to the pipe, so tests never race.
  local fifo="$E2E_DIR/displayfd"
  mkfifo "$fifo"
  # With E2E_FRAMEBUFFER set, the X server keeps its screen in a file that screenshots read
  # without stopping the server (import grabs it, which holds up the game while it draws).
  local fbdir=()
  [ -n "${E2E_FRAMEBUFFER:-}" ] && fbdir=(-fbdir "$E2E_DIR")
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN_SIZE}x24" "${fbdir[@]}" -nolisten tcp 3>"$fifo" >"$E2E_OUT/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  local n=""
  read -r -t 20 n <"$fifo"
  if [ -n "$n" ]; then
    export DISPLAY=":$n"
    # The number comes as soon as the server listens; wait until it answers a client too.
    local i
    for i in $(seq 1 50); do
      xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
      sleep 0.1
    done
  fi
  e2e_fail "no X server could be started"
}

# Copies the game and its fonts into the fresh folder and starts it there.
e2e_start() {
  cp "$E2E_GAME" "$E2E_DIR/"
  cp "$E2E_FONTS"/*.pcx "$E2E_DIR/"
  (cd "$E2E_DIR" && exec ./"$(basename "$E2E_GAME")" >"$E2E_OUT/game.out" 2>"$E2E_OUT/game.err") &
  E2E_GAME_PID=$!
  local i
  for i in $(seq 1 100); do
    E2E_WINDOW="$(xdotool search --pid "$E2E_GAME_PID" 2>/dev/null | tail -n 1)"
    [ -z "$E2E_WINDOW" ] && E2E_WINDOW="$(xdotool search --name gravelmoor 2>/dev/null | tail -n 1)"
    if [ -n "$E2E_WINDOW" ]; then
      sleep 0.5
      e2e_focus
      return 0
    fi
    kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game ended before its window opened: $(cat "$E2E_OUT/game.err")"
    sleep 0.1
  done
  e2e_fail "the game's window did not open"
}

e2e_focus() {
  E2E_WINDOW="$(xdotool search --name gravelmoor 2>/dev/null | tail -n 1)"
  [ -n "$E2E_WINDOW" ] && xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null
  return 0
}

# Holds the given keys together for the given seconds (at least two frames), then releases them.
e2e_hold() {
  local seconds="$1"
  shift
  local k
  for k in "$@"; do xdotool keydown "$k"; done
  sleep "$seconds"
  for k in "$@"; do xdotool keyup "$k"; done
  sleep 0.1
}

# Presses keys one after another, each held for two to three frames.
e2e_press() {
  local k
  for k in "$@"; do e2e_hold 0.08 "$k"; done
}

e2e_running() { kill -0 "$E2E_GAME_PID" 2>/dev/null; }

# The game's window size, "WxH".
e2e_window_size() {
  e2e_focus
  xdotool getwindowgeometry "$E2E_WINDOW" 2>/dev/null | awk '/Geometry/ {print $2}'
}

# Screenshot of the whole X screen (the window sits at the top left).
e2e_shot() {
  if [ -f "$E2E_DIR/Xvfb_screen0" ]; then
    convert "xwd:$E2E_DIR/Xvfb_screen0" "$E2E_OUT/$1.png" 2>/dev/null || e2e_fail "screenshot $1 failed"
  else
    import -window root "$E2E_OUT/$1.png" 2>/dev/null || e2e_fail "screenshot $1 failed"
  fi
}

# Prints "r,g,b" of the pixel at window (x, y) of screenshot $1.
e2e_pixel() {
  convert "$E2E_OUT/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Checks that back-buffer pixel (x, y) of screenshot $1 has colour "r,g,b".
e2e_expect_pixel() {
  local got
  got="$(e2e_pixel "$1" "$2" "$(($3 - 5))")"
  [ "$got" = "$4" ] || e2e_fail "$1: back-buffer pixel ($2,$3) is $got, expected $4"
}

# Whether back-buffer pixel (x, y) of screenshot $1 has colour "r,g,b".
e2e_pixel_is() { [ "$(e2e_pixel "$1" "$2" "$(($3 - 5))")" = "$4" ]; }

# Takes screenshot $2 until the test ($3, given the shot's name and the rest) holds, for up to $1
# seconds: a busy machine may show a key's effect some frames later than usual.
e2e_wait_for() {
  local seconds="$1" shot="$2" test="$3"
  shift 3
  local end=$((SECONDS + seconds))
  while :; do
    e2e_shot "$shot"
    "$test" "$shot" "$@" && return 0
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.1
  done
}

# Whether the back-buffer rectangle (x1,y1)-(x2,y2) of screenshot $1 holds colour "r,g,b".
e2e_has_colour() {
  local shot="$1" x1="$2" y1="$3" x2="$4" y2="$5" rgb="$6"
  local pixels
  pixels="$(convert "$E2E_OUT/$shot.png" -crop "$((x2 - x1 + 1))x$((y2 - y1 + 1))+${x1}+$((y1 - 5))" +repage \
    -depth 8 txt:- 2>/dev/null)"
  [[ "$pixels" == *"($rgb)"* ]]
}

# The back-buffer rows of the rectangle (x1,y1)-(x2,y2) of screenshot $1 in which colour "r,g,b"
# shows, one per line, top to bottom.
e2e_colour_rows() {
  local shot="$1" x1="$2" y1="$3" x2="$4" y2="$5" rgb="$6"
  # A mask of the colour squeezed to one column: a row is lit where any of its pixels was.
  convert "$E2E_OUT/$shot.png" -crop "$((x2 - x1 + 1))x$((y2 - y1 + 1))+${x1}+$((y1 - 5))" +repage \
    -fill black +opaque "rgb($rgb)" -fill white -opaque "rgb($rgb)" -scale "1x$((y2 - y1 + 1))!" \
    -depth 16 txt:- 2>/dev/null | awk -F'[,:() ]+' -v y1="$y1" 'NR > 1 && $4 > 0 { print y1 + $2 }'
}

# Holds Escape and waits for the game to end; E2E_STATUS gets its exit status.
e2e_quit() {
  e2e_focus
  xdotool keydown Escape
  local i
  for i in $(seq 1 50); do
    e2e_running || break
    sleep 0.1
  done
  xdotool keyup Escape 2>/dev/null
  if e2e_running; then
    kill "$E2E_GAME_PID"
    e2e_fail "the game did not end on Escape"
  fi
  wait "$E2E_GAME_PID"
  E2E_STATUS=$?
  E2E_GAME_PID=""
}

# The glyphs of font image $1, cut as Allegro's grid loader cuts them and kept for the run: one line
# per glyph 32..126, "code width height bits", the bits row by row, 1 where the glyph is lit.
e2e_font_glyphs() {
  local glyphs="$E2E_DIR/glyphs-$1.txt"
  if [ ! -s "$glyphs" ]; then
    convert "$E2E_FONTS/$1" -depth 8 txt:- 2>/dev/null | awk '
      function px(a, b) { return ((a, b) in F) ? F[a, b] : "" }
      NR > 1 {
        split($1, p, /[,:]/); F[p[1], p[2]] = $3
        if (p[1] + 1 > W) W = p[1] + 1
        if (p[2] + 1 > H) H = p[2] + 1
      }
      END {
        if (W == 0) exit 1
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
          gw = (w > 0 && h > 0) ? w : 8; gh = (w > 0 && h > 0) ? h : 0
          bits = ""
          for (j = 0; j < gh; j++)
            for (i = 0; i < gw; i++) {
              v = F[gx + 1 + i, gy + 1 + j]
              bits = bits ((v != "#000000" && v != c) ? "1" : "0")
            }
          print ch, gw, gh, (bits == "" ? "-" : bits)
          if (w > 0 && h > 0) gx += w
        }
      }' >"$glyphs" || { rm -f "$glyphs"; e2e_fail "cannot read the font image $1"; }
  fi
  echo "$glyphs"
}

# The width and height in pixels ("W H") of `text` ($2) in font image $1, as the game measures it.
e2e_text_size() {
  local glyphs
  glyphs="$(e2e_font_glyphs "$1")" || exit 1
  awk -v text="$2" '
    { GW[$1] = $2; GH[$1] = $3 }
    END {
      for (i = 32; i < 127; i++) ORD[sprintf("%c", i)] = i
      for (k = 1; k <= length(text); k++) { ch = ORD[substr(text, k, 1)]; tw += GW[ch]; if (GH[ch] > th) th = GH[ch] }
      print tw + 0, th + 0
    }' "$glyphs"
}

# Whether `text`, drawn by the game in font image $2 at back-buffer (x, y) in colour "r,g,b", shows in
# screenshot $1: every pixel of the text's box (and of a margin of 20 pixels after it, and of 4
# before it) must be lit exactly where a glyph pixel is. With $7 "centre" or "right", x is where the
# game centred or right-aligned the text. E2E_TEXT_MARGIN=0 reads `text` as the start of a longer line.
e2e_text_shown() {
  local shot="$1" fontfile="$2" x="$3" y="$4" rgb="$5" text="$6" align="${7:-left}"
  local margin="${E2E_TEXT_MARGIN:-20}" glyphs size tw th
  glyphs="$(e2e_font_glyphs "$fontfile")" || exit 1
  size="$(e2e_text_size "$fontfile" "$text")" || exit 1
  tw="${size% *}"
  th="${size#* }"
  [ "$th" -gt 0 ] || return 1
  case "$align" in
    centre) x=$((x - tw / 2)) ;;
    right) x=$((x - tw)) ;;
  esac
  convert "$E2E_OUT/$shot.png" -crop "$((tw + margin + 4))x${th}+$((x - 4))+$((y - 5))" +repage -depth 8 txt:- \
    2>/dev/null | tail -n +2 | sed 's/^\([0-9]*,[0-9]*:\) (\([0-9]*\),\([0-9]*\),\([0-9]*\)[^)]*)/\1 (\2,\3,\4)/' |
    awk -v text="$text" -v want="($rgb)" -v tw="$tw" -v margin="$margin" '
    FILENAME == ARGV[1] { GW[$1] = $2; GH[$1] = $3; GB[$1] = $4; next }
    !started {
      started = 1
      for (i = 32; i < 127; i++) ORD[sprintf("%c", i)] = i
      # The expected picture, 4 pixels in from the left edge of the crop.
      ox = 4
      for (k = 1; k <= length(text); k++) {
        ch = ORD[substr(text, k, 1)]
        for (j = 0; j < GH[ch]; j++)
          for (i = 0; i < GW[ch]; i++)
            if (substr(GB[ch], j * GW[ch] + i + 1, 1) == "1") L[ox + i, j] = 1
        ox += GW[ch]
      }
    }
    {
      split($1, p, /[,:]/)
      if (p[1] >= 4 + tw + margin) next
      lit = (index($2, want) == 1)
      if (lit != ((p[1], p[2]) in L)) bad++
      if (lit) seen++
    }
    END { exit !(bad == 0 && seen > 0) }
  ' "$glyphs" -
}

# Whether a log line of screenshot $1 starts with text $3 in colour "r,g,b" $2; only the lines that
# hold the colour are read.
e2e_log_starts() {
  local y
  for y in $(e2e_colour_rows "$1" 10 480 549 599 "$2" | awk '{ print 480 + 20 * int(($1 - 480) / 20) }' | sort -rnu); do
    E2E_TEXT_MARGIN=0 e2e_text_shown "$1" sfont.pcx 10 "$y" "$2" "$3" && return 0
  done
  return 1
}

# In a battle: whether screenshot $1 logs the hit or the miss of member name $2 on foe $3.
e2e_attack_logged() {
  e2e_log_starts "$1" "255,0,0" "$2 attacks [$3] " || e2e_log_starts "$1" "255,0,0" "$2 attempts hitting [$3] "
}

# In a battle: whose command menu is open: the number of the member whose panel line blinks, "" for none.
e2e_turn_of() {
  local n y
  for n in 1 2 3 4 5 6 7 8; do
    e2e_shot turn
    e2e_has_colour turn 555 480 795 500 "255,255,255" || { sleep 0.05; continue; }
    y="$(e2e_colour_rows turn 10 396 120 471 "200,200,200" | head -n 1)"
    [ -n "$y" ] && { echo $(((y - 396) / 20)); return 0; }
    sleep 0.03
  done
  echo ""
}
