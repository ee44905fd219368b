#!/usr/bin/env bash
# Start-up failures end with a clear message and a failure status, never a crash.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
cp "$E2E_GAME" "$E2E_DIR/"
exe="./$(basename "$E2E_GAME")"

# No display at all.
(cd "$E2E_DIR" && env -u DISPLAY "$exe" >"$E2E_OUT/nodisplay.out" 2>"$E2E_OUT/nodisplay.err")
status=$?
[ "$status" = 255 ] || e2e_fail "without a display the status is $status, not -1"
grep -q "graphical desktop" "$E2E_OUT/nodisplay.err" || e2e_fail "no clear message without a display"

# A font image missing from the working folder: the message names it and the folder.
cp "$E2E_FONTS"/*.pcx "$E2E_DIR/"
rm "$E2E_DIR/esfont.pcx"
(cd "$E2E_DIR" && "$exe" >"$E2E_OUT/nofont.out" 2>"$E2E_OUT/nofont.err")
status=$?
[ "$status" = 1 ] || e2e_fail "with a font missing the status is $status, not 1"
grep -q "esfont.pcx" "$E2E_OUT/nofont.err" || e2e_fail "the message does not name the missing font"
grep -q "$E2E_DIR" "$E2E_OUT/nofont.err" || e2e_fail "the message does not name the folder"
echo "ok"
