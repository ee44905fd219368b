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
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN_SIZE}x24" -nolisten tcp 3>"$fifo" >"$E2E_OUT/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  local n=""
  read -r -t 20 n <"$fifo"
  if [ -n "$n" ]; then
    export DISPLAY=":$n"
    return 0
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
  import -window root "$E2E_OUT/$1.png" 2>/dev/null || e2e_fail "screenshot $1 failed"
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

# Whether the back-buffer rectangle (x1,y1)-(x2,y2) of screenshot $1 holds colour "r,g,b".
e2e_has_colour() {
  local shot="$1" x1="$2" y1="$3" x2="$4" y2="$5" rgb="$6"
  local pixels
  pixels="$(convert "$E2E_OUT/$shot.png" -crop "$((x2 - x1 + 1))x$((y2 - y1 + 1))+${x1}+$((y1 - 5))" +repage \
    -depth 8 txt:- 2>/dev/null)"
  [[ "$pixels" == *"($rgb)"* ]]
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
