// Back to the state of a fresh start, for the tests, the benchmark and the fuzzer: the game
// itself starts once and never comes back here.
#include <cstdlib>

#include "battle/battle.h"
#include "exploration/exploration.h"
#include "rules/rules.h"
#include "shell/shell.h"

void ReleaseKeys() {
  for (int i = 0; i < KEY_MAX; i++) key[i] = 0;
}

void ResetGameState(unsigned seed) {
  ReleaseKeys();
  InitTables();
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
  if (BackBuffer) clear_to_color(BackBuffer, 0);
  ClearMessageLog();
  LogCount = 0;
  LogEnabled = 1;
  PauseLog.clear();
  std::srand(seed);
  SetUpNewGame();
}
