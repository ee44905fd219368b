// Feeds arbitrary bytes to the loader as the save file and checks what it promises: a refused
// load changes nothing, a load leaves a party that every screen can show, and a save of it is
// taken and loads back to the same party. Then plays a few frames of every screen and of a
// battle with that party. Built with clang's libFuzzer.
#include <allegro.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "exploration/exploration.h"
#include "rules/rules.h"
#include "save/save.h"
#include "shell/shell.h"

// Options that the run needs whatever the environment holds: without a quarantine and with
// short stacks per allocation the run is several times faster and far smaller, and a leak
// check would stop at the library's own lifelong allocations.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=0:malloc_context_size=0:detect_leaks=0";
}

// libFuzzer's own leak check runs an input again whenever its allocations and frees differ;
// it is left off unless the command line turns it on.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<char*> args(*argv, *argv + *argc);
  static char noLeakCheck[] = "-detect_leaks=0";
  args.insert(args.begin() + 1, noLeakCheck);  // a flag given later wins
  args.push_back(nullptr);
  *argc = static_cast<int>(args.size()) - 1;
  *argv = args.data();
  return 0;
}

static void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_load: %s\n", what);
  std::abort();
}

static bool Logged(const char* text) { return LogLines[5].Text == text; }

// Everything a save holds.
struct GameState {
  int Gold, X, Y;
  int Bag[InventorySize];
  PartyMember Members[PartySize];
};

static GameState Capture() {
  GameState s;
  std::memset(&s, 0, sizeof s);
  s.Gold = PartyGold;
  s.X = wmx;
  s.Y = wmy;
  std::memcpy(s.Bag, Inventory, sizeof s.Bag);
  std::memcpy(s.Members, Party, sizeof s.Members);
  return s;
}

static bool SameState(const GameState& a, const GameState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

static bool Within(int v, int end) { return v >= 0 && v < end; }

// What every later frame relies on: nothing indexes a table or the map outside its rows,
// nothing that counts down stands below zero, every gauge is a number and every name is set.
static void CheckPlayable() {
  Check(OnMap(wmx, wmy), "the party stands off the map");
  for (int id : Inventory) Check(Within(id, NumItems), "a bag row outside the item table");
  for (PartyMember& p : Party) {
    for (int slot = SlotRHand; slot <= SlotMisc; slot++)
      Check(Within(*EquipField(p, slot), NumItems), "an equipped item outside the item table");
    for (int j = 0; j < NumSpellSlots; j++) {
      Check(Within(p.Magic[j], NumSpells), "a spell outside the spell table");
      Check(p.Mlv[j] >= 0 && p.Mcasts[j] >= 0, "a negative spell level or cast count");
    }
    Check(p.HP >= 0 && p.CurrentHP >= 0 && p.MaxHP >= 0, "negative hit points");
    Check(p.MP >= 0 && p.MaxMP >= 0, "negative magic points");
    Check(std::isfinite(p.Energy), "a gauge that is no number");
    Check(p.Name && *p.Name && p.Class && *p.Class, "a member without a name or a class");
  }
}

// A gauge as a save and a load bring it back: a float written with six decimals.
static double EnergyAfterSave(double e) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(static_cast<float>(e)));
  return static_cast<float>(std::strtod(text, nullptr));
}

static void CheckRoundTrip() {
  GameState want = Capture();
  for (PartyMember& p : want.Members) p.Energy = EnergyAfterSave(p.Energy);
  SaveGame();
  Check(Logged("Game successfully saved in slot 1."), "a party that loaded could not be saved");
  LoadGame();
  Check(Logged("Game successfully loaded from slot 1."), "the game's own save does not load");
  Check(SameState(Capture(), want), "the save loads back to another party");
}

static void Frames(int n) {
  for (int i = 0; i < n; i++) {
    RunFrame();
    PauseLog.clear();
  }
}

static void PlayEveryScreen() {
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
}

static bool StartOnce() {
  if (!StartHeadless(GRAVELMOOR_SOURCE_DIR "/fonts")) return false;
  // Every frame still computes all it draws, so overflows show; the pixels outside a tiny
  // picture and log are clipped, and nothing is presented.
  destroy_bitmap(BackBuffer);
  destroy_bitmap(MessageLog);
  BackBuffer = create_bitmap(8, 8);
  MessageLog = create_bitmap(8, 8);
  screen = nullptr;
  if (!BackBuffer || !MessageLog) return false;
  // libFuzzer reads its corpus by relative paths, so the working folder stays; the save file
  // goes to a folder of the fuzzer's own, in memory where there is one: every save syncs.
  struct stat st;
  static std::string dir = std::string(stat("/dev/shm", &st) == 0 ? "/dev/shm" : "/tmp") + "/gravelmoor-fuzz-XXXXXX";
  if (!mkdtemp(dir.data())) return false;
  std::atexit([] { std::filesystem::remove_all(dir); });
  static const std::string save = dir + "/1.cfg";
  SaveFileName = save.c_str();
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

  const GameState before = Capture();
  LoadGame();
  if (Logged("Game could not be loaded from slot 1."))
    Check(SameState(Capture(), before), "a refused load changed the party");
  else
    Check(Logged("Game successfully loaded from slot 1."), "a load that logged neither outcome");
  CheckPlayable();
  // Any file up to 1 MiB, the largest that the game reads, can be saved over.
  if (size <= 1 << 20) CheckRoundTrip();

  PlayEveryScreen();
  return 0;
}
