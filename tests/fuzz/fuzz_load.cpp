// Feeds arbitrary bytes to the loader as the save file, then plays a few frames of every screen
// and of a battle with whatever party came out of it. Built with clang's libFuzzer.
#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/battle.h"
#include "exploration/exploration.h"
#include "rules/rules.h"
#include "save/save.h"
#include "shell/shell.h"

static void Frames(int n) {
  for (int i = 0; i < n; i++) {
    RunFrame();
    PauseLog.clear();
  }
}

static bool StartOnce() {
  if (!StartHeadless(GRAVELMOOR_SOURCE_DIR "/fonts")) return false;
  screen = create_bitmap(800, 600);
  // libFuzzer reads its corpus by relative paths, so the working folder stays; the save file
  // goes to a folder of the fuzzer's own instead.
  static char dir[] = "/tmp/gravelmoor-fuzz-XXXXXX";
  if (!mkdtemp(dir)) return false;
  static const std::string save = std::string(dir) + "/1.cfg";
  static const std::string temp = std::string(dir) + "/1.cfg.tmp";
  SaveFileName = save.c_str();
  SaveTempName = temp.c_str();
  RecordPauses = true;
  return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = StartOnce();
  if (!ready) std::abort();

  ResetGameState(static_cast<unsigned>(size));

  FILE* f = std::fopen(SaveFileName, "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  LoadGame();

  // Every screen of the map side, as the player reaches them.
  const int screens[] = {MapMenu, CharSetupMenu, StatusMenu, InventoryMenu, TownMenu};
  for (int s : screens) {
    GameMode = ExploreMode;
    MenuState = s;
    KeyDelay = 0;
    Frames(2);
  }
  key[KEY_RIGHT] = 1;  // a step of the status screen to the next member
  GameMode = ExploreMode;
  MenuState = StatusMenu;
  Frames(2);
  ReleaseKeys();
  key[KEY_O] = 1;  // sorting the bag reads every row
  MenuState = InventoryMenu;
  Frames(2);
  ReleaseKeys();

  // A battle with the loaded party, with a few commands held.
  GameMode = ExploreMode;
  MenuState = MapMenu;
  StartBattle();
  const int held[][2] = {{KEY_A, KEY_1}, {KEY_S, KEY_1}, {KEY_ENTER, KEY_1}, {KEY_D, 0}, {KEY_C, KEY_2}};
  for (int round = 0; round < 25 && GameMode == BattleMode; round++) {
    ReleaseKeys();
    key[held[round % 5][0]] = 1;
    if (held[round % 5][1]) key[held[round % 5][1]] = 1;
    KeyDelay = 0;
    Frames(1);
  }
  ReleaseKeys();
  return 0;
}
