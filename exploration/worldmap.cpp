// The world map, its cell lookup and the 11x11 view around the party.
#include "exploration/exploration.h"
#include "shell/shell.h"

// Every row is sea past column 20; only the first 21 columns are written out.
#define SEA_TAIL "-------------------------------------------------------------------------------"

static const char SeaRow[] = "---------------------" SEA_TAIL;

static const char* const LandRows[] = {
    // columns 0-20 of rows 3-13
    "-----------------1---" SEA_TAIL,  // row 3
    "----------------1111-" SEA_TAIL,  // row 4
    "--------------1111111" SEA_TAIL,  // row 5
    "------------1111111--" SEA_TAIL,  // row 6
    "----------1111111----" SEA_TAIL,  // row 7
    "--------11111011111--" SEA_TAIL,  // row 8
    "----------11111111---" SEA_TAIL,  // row 9
    "---------11122111111-" SEA_TAIL,  // row 10
    "-------11111---111111" SEA_TAIL,  // row 11
    "---------111-----111-" SEA_TAIL,  // row 12
    "--------1111---------" SEA_TAIL,  // row 13
};
#undef SEA_TAIL

constexpr int FirstLandRow = 3;
constexpr int NumLandRows = sizeof LandRows / sizeof LandRows[0];

const char* WorldMap[MapH];
int wmx;
int wmy;

void InitWorldMap() {
  for (int y = 0; y < MapH; y++) WorldMap[y] = SeaRow;
  for (int k = 0; k < NumLandRows; k++) WorldMap[FirstLandRow + k] = LandRows[k];
}

bool OnMap(int x, int y) { return x >= 0 && x < MapW && y >= 0 && y < MapH; }

// One step of wrap only: a coordinate more than a map width or height away stays off the map.
static void WrapOnce(int& x, int& y) {
  if (x < 0)
    x += MapW;
  else if (x > MapW - 1)
    x -= MapW;
  if (y < 0)
    y += MapH;
  else if (y > MapH - 1)
    y -= MapH;
}

// The terrain character of a cell after the wrap, 0 when it has none.
static int TerrainAt(int x, int y) {
  WrapOnce(x, y);
  if (!OnMap(x, y)) return 0;
  return ugetat(WorldMap[y], x);
}

int MapCell(int x, int y) {
  const int c = TerrainAt(x, y);
  return c == '-' ? 0 : c;
}

void MapView() {
  const int land = makecol(34, 139, 34);
  for (int i = 0; i <= 10; i++) {
    for (int j = 0; j <= 10; j++) {
      const int left = 230 + 30 * i;
      const int top = 61 + 25 * j;
      const int c = TerrainAt(wmx + i - 5, wmy + j - 5);
      if (c == '-') {
        rectfill(BackBuffer, left, top, left + 30, top + 25, makecol(0, 0, 164));
        textprintf_ex(BackBuffer, fixedfont, left + 6, top + 5, makecol(0, 0, 255), -1, "~");
      } else if (c == '0' || c == '1' || c == '2') {
        rectfill(BackBuffer, left, top, left + 30, top + 25, land);
        textprintf_ex(BackBuffer, fixedfont, left + 6, top - 3, makecol(48, 192, 48), -1, "%c", c);
      }
      // The party shows even on a cell without terrain, so a stray position stays visible.
      if (i == 5 && j == 5) {
        rectfill(BackBuffer, 380, 186, 410, 211, land);
        textprintf_ex(BackBuffer, fixedfont, 385, 185, makecol(139, 90, 43), -1, "@");
      }
    }
  }
}
