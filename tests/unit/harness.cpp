#include "harness.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

BITMAP* TestScreen = nullptr;

static FONT* LoadTestFont(const char* name) {
  std::string path = std::string(GRAVELMOOR_SOURCE_DIR "/fonts/") + name;
  FONT* f = load_font(path.c_str(), default_palette, nullptr);
  if (!f) {
    std::fprintf(stderr, "harness: %s is missing, using the built-in font\n", path.c_str());
    f = font;
  }
  return f;
}

void ReleaseKeys() {
  for (int i = 0; i < KEY_MAX; i++) key[i] = 0;
}

void HoldKeys(std::initializer_list<int> keys) {
  ReleaseKeys();
  for (int k : keys) key[k] = 1;
}

int PixelRGB(BITMAP* b, int x, int y) {
  const int c = getpixel(b, x, y);
  return Rgb(getr(c), getg(c), getb(c));
}

bool AnyPixel(BITMAP* b, int x1, int y1, int x2, int y2, int rgb) {
  for (int y = y1; y <= y2; y++)
    for (int x = x1; x <= x2; x++)
      if (PixelRGB(b, x, y) == rgb) return true;
  return false;
}

std::string LastLog() { return LogLines[5].Text; }

void ResetGame(unsigned seed) {
  ReleaseKeys();
  InitClasses();
  InitSpells();
  InitItems();
  InitWorldMap();
  InitMonsterTypes();
  GameMode = ExploreMode;
  MenuState = MapMenu;
  KeyDelay = 0;
  FrameCount = 0;
  WindowW = 800;
  WindowH = 600;
  Cursor = 0;
  EquipState = EquipBrowsing;
  PartyGold = 0;
  wmx = 13;
  wmy = 8;
  Encounter = 0;
  ActiveMember = -1;
  ActiveMonster = -1;
  PoisonDelay = 0;
  SpellSlot = -1;
  CastSpell = 0;
  SpellTargetMember = -1;
  SpellTargetMonster = -1;
  clear_to_color(BackBuffer, 0);
  clear_to_color(TestScreen, 0);
  ClearMessageLog();
  LogCount = 0;
  LogEnabled = 1;
  PauseLog.clear();
  std::srand(seed);
  SetUpNewGame();
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
    std::fprintf(stderr, "harness: Allegro could not start\n");
    return 1;
  }
  set_color_depth(32);
  TestScreen = create_bitmap(800, 600);
  screen = TestScreen;
  BackBuffer = create_bitmap(800, 600);
  MessageLog = create_bitmap(550, 120);
  font = LoadTestFont("font.pcx");
  sfont = LoadTestFont("sfont.pcx");
  esfont = LoadTestFont("esfont.pcx");
  eesfont = LoadTestFont("eesfont.pcx");
  fixedfont = LoadTestFont("fixed.pcx");
  RecordPauses = true;
  return RUN_ALL_TESTS();
}
