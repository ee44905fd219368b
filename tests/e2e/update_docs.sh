#!/usr/bin/env bash
# Copies one screenshot of each screen from the last play-through run into docs/ for the README:
#   ctest --test-dir build -R playthrough && tests/e2e/update_docs.sh [build-folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
shots="${1:-$root/build}/e2e-output/test_playthrough"
for name in map town charsetup status inventory battle spellmenu; do
  [ -f "$shots/$name.png" ] || { echo "no $shots/$name.png: run the play-through first" >&2; exit 1; }
  # The window's 800x600 at the top left of the screen, without the file's time stamps.
  convert "$shots/$name.png" -crop 800x600+0+0 +repage -strip "$root/docs/$name.png"
done
echo "docs/ updated from $shots"
