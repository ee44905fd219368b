// The world map's content, the cell lookup with its one-step wrap, and the 11x11 view.
#include <cstdio>
#include <cstring>
#include <queue>
#include <string>

#include "screen_text.h"

namespace {

const int SeaFill = Rgb(0, 0, 164);
const int LandFill = Rgb(34, 139, 34);
const int SeaInk = Rgb(0, 0, 255);
const int LandInk = Rgb(48, 192, 48);
const int PartyInk = Rgb(139, 90, 43);

// Rows 3-13 as runs of land: "a-b" columns of "1", "x=c" a single other character.
struct LandRow {
  int y;
  const char* cells;
};
const LandRow LandRows[] = {
    {3, "17-17"},       {4, "16-19"},       {5, "14-20"},
    {6, "12-18"},       {7, "10-16"},       {8, "8-12 14-18 13=0"},
    {9, "10-17"},       {10, "9-11 14-19 12=2 13=2"},
    {11, "7-11 15-20"}, {12, "9-11 17-19"}, {13, "8-11"},
};

std::string ExpectedRow(int y) {
  std::string row(100, '-');
  for (const LandRow& r : LandRows) {
    if (r.y != y) continue;
    const char* p = r.cells;
    while (*p) {
      int a = 0, b = 0;
      char c = 0;
      int used = 0;
      if (std::sscanf(p, "%d=%c%n", &a, &c, &used) == 2) {
        row[a] = c;
      } else if (std::sscanf(p, "%d-%d%n", &a, &b, &used) == 2) {
        for (int x = a; x <= b; x++) row[x] = '1';
      }
      p += used;
      while (*p == ' ') p++;
    }
  }
  return row;
}

TEST_F(GameTest, WorldMapHoldsTheIslandAndSharesOneSeaRow) {
  int seaRows = 0;
  for (int y = 0; y < MapH; y++) {
    ASSERT_NE(WorldMap[y], nullptr) << "row " << y;
    EXPECT_EQ(std::string(WorldMap[y]), ExpectedRow(y)) << "row " << y;
    if (std::strspn(WorldMap[y], "-") == 100) {
      seaRows++;
      EXPECT_EQ(WorldMap[y], WorldMap[0]) << "sea row " << y << " has a text of its own";
    }
  }
  EXPECT_EQ(seaRows, 39);
}

TEST_F(GameTest, EveryLandCellIsReachableFromTheTown) {
  bool seen[MapH][MapW] = {};
  std::queue<std::pair<int, int>> open;
  open.push({13, 8});
  seen[8][13] = true;
  int reached = 0;
  while (!open.empty()) {
    auto [x, y] = open.front();
    open.pop();
    reached++;
    const int steps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (auto& s : steps) {
      const int nx = x + s[0], ny = y + s[1];
      if (MapCell(nx, ny) != 0 && !seen[ny][nx]) {
        seen[ny][nx] = true;
        open.push({nx, ny});
      }
    }
  }
  int land = 0;
  for (int y = 0; y < MapH; y++)
    for (int x = 0; x < MapW; x++) land += MapCell(x, y) != 0;
  EXPECT_EQ(land, 77);
  EXPECT_EQ(reached, 77);
}

TEST(MapCell, ReadsTerrainAfterOneStepOfWrap) {
  struct Case {
    int x, y, want;
  };
  const Case cases[] = {
      {13, 8, '0'},  {12, 10, '2'}, {13, 10, '2'}, {17, 3, '1'},  {7, 11, '1'},  {20, 5, '1'},
      {16, 3, 0},    {0, 0, 0},     {14, 11, 0},   {21, 5, 0},    {99, 49, 0},
      // one map width or height away wraps back onto the island
      {113, 8, '0'}, {-87, 8, '0'}, {13, 58, '0'}, {13, -42, '0'}, {112, 60, '2'}, {-83, -47, '1'},
      // the wrap reads the far edge, which is sea
      {-1, 8, 0},    {100, 8, 0},   {13, -1, 0},   {13, 50, 0},
      // still off the map after one step: no terrain, never a read outside the rows
      {250, 8, 0},   {200, 8, 0},   {213, 8, 0},   {-150, 8, 0}, {-87, -60, 0}, {13, 108, 0},
      {13, -58, 0},  {-185, 8, 0},  {-120, 10, 0},
  };
  ResetGame();
  for (const Case& c : cases) EXPECT_EQ(MapCell(c.x, c.y), c.want) << "(" << c.x << "," << c.y << ")";
}

// The fill of cell (i, j) of the view, read where no glyph reaches.
int CellFill(int i, int j) { return PixelRGB(BackBuffer, 232 + 30 * i, 70 + 25 * j); }

void DrawViewAt(int x, int y) {
  clear_to_color(BackBuffer, 0);
  wmx = x;
  wmy = y;
  MapView();
}

TEST_F(GameTest, MapViewAtTheStartShowsColumns8To18AndRows3To13) {
  MapView();
  for (int i = 0; i <= 10; i++)
    for (int j = 0; j <= 10; j++) {
      if (i == 5 && j == 5) continue;
      const int want = MapCell(8 + i, 3 + j) ? LandFill : SeaFill;
      EXPECT_EQ(CellFill(i, j), want) << "cell " << i << "," << j;
    }
  // The party's cell, its "@" and the shared edges of its neighbours.
  EXPECT_EQ(PixelRGB(BackBuffer, 381, 200), LandFill);
  EXPECT_TRUE(ShowsText(BackBuffer, fixedfont, 385, 185, PartyInk, "@", Align::Left, Area{380, 186, 410, 210}));
  EXPECT_EQ(PixelRGB(BackBuffer, 229, 200), 0) << "the view spills left of its window";
  EXPECT_EQ(PixelRGB(BackBuffer, 561, 200), 0) << "the view spills right of its window";
  EXPECT_EQ(PixelRGB(BackBuffer, 400, 337), 0) << "the view spills below its window";
  EXPECT_EQ(PixelRGB(BackBuffer, 230, 61), SeaFill);
  EXPECT_EQ(PixelRGB(BackBuffer, 560, 336), SeaFill);
}

TEST_F(GameTest, MapViewGlyphsSitAtTheirCellOffsets) {
  // Party on (13, 9): the town is the cell above it; the party cell's own "1" reaches into its last rows.
  DrawViewAt(13, 9);
  EXPECT_TRUE(ShowsText(BackBuffer, fixedfont, 386, 158, LandInk, "0", Align::Left, Area{381, 161, 409, 182}));
  // The bottom-left cell, map (8, 14), is sea; its "~" is clipped by nothing drawn later.
  EXPECT_TRUE(ShowsText(BackBuffer, fixedfont, 236, 316, SeaInk, "~", Align::Left, Area{230, 311, 259, 336}));
  // Land (8, 13) at cell (0, 9) under sea (8, 12): its "1" reaches 3 pixels into the sea cell.
  DrawViewAt(13, 8);
  EXPECT_TRUE(ShowsText(BackBuffer, fixedfont, 236, 308, LandInk, "1", Align::Left, Area{230, 290, 259, 336}));
  EXPECT_TRUE(ShowsText(BackBuffer, fixedfont, 236, 66, SeaInk, "~", Align::Left, Area{230, 61, 259, 85}));
}

TEST_F(GameTest, MapViewWrapsAtTheNorthernTip) {
  // On (17, 3) the window's top rows are map rows 48 and 49, on row 4 only the top row wraps.
  DrawViewAt(17, 3);
  for (int i = 0; i <= 10; i++) {
    EXPECT_EQ(CellFill(i, 0), SeaFill) << "column " << i;
    EXPECT_EQ(CellFill(i, 1), SeaFill) << "column " << i;
  }
  EXPECT_EQ(CellFill(5, 4), SeaFill);
  DrawViewAt(17, 4);
  EXPECT_EQ(CellFill(5, 0), SeaFill);
  EXPECT_EQ(CellFill(5, 4), LandFill);
}

bool SameWindow(BITMAP* a, BITMAP* b) {
  for (int y = 50; y < 340; y++)
    for (int x = 220; x < 570; x++)
      if (getpixel(a, x, y) != getpixel(b, x, y)) return false;
  return true;
}

TEST_F(GameTest, MapViewOneMapAwayShowsTheSameIslandAndFurtherShowsNothing) {
  BITMAP* home = create_bitmap(800, 600);
  DrawViewAt(13, 8);
  blit(BackBuffer, home, 0, 0, 0, 0, 800, 600);
  const int wrapped[][2] = {{113, 8}, {-87, 8}, {13, 58}, {13, -42}, {113, 58}};
  for (auto& p : wrapped) {
    DrawViewAt(p[0], p[1]);
    EXPECT_TRUE(SameWindow(BackBuffer, home)) << "(" << p[0] << "," << p[1] << ")";
  }
  destroy_bitmap(home);

  // Past one wrap no cell has terrain: only the party shows, on its own cell.
  const int far[][2] = {{213, 8}, {-150, 8}, {-185, 8}, {13, 120}, {13, -60}};
  for (auto& p : far) {
    DrawViewAt(p[0], p[1]);
    EXPECT_EQ(CellFill(0, 0), 0) << "(" << p[0] << "," << p[1] << ")";
    EXPECT_EQ(CellFill(4, 5), 0) << "(" << p[0] << "," << p[1] << ")";
    EXPECT_EQ(CellFill(10, 10), 0) << "(" << p[0] << "," << p[1] << ")";
    EXPECT_EQ(PixelRGB(BackBuffer, 381, 200), LandFill);
  }
  // On (200, 8) columns 195-199 wrap to the sea of 95-99, columns 200-205 lie past the rows' end.
  DrawViewAt(200, 8);
  for (int j = 0; j <= 10; j++) {
    EXPECT_EQ(CellFill(0, j), SeaFill) << "row " << j;
    EXPECT_EQ(CellFill(4, j), SeaFill) << "row " << j;
    EXPECT_EQ(CellFill(6, j), 0) << "row " << j;
    EXPECT_EQ(CellFill(10, j), 0) << "row " << j;
  }
}

}  // namespace
