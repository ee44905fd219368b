// The start values of the game's globals, and the way back to a fresh start for the tests, the
// benchmark and the fuzzer: the game itself starts once and never comes back here.
#include <cstdlib>

#include "battle/battle.h"
#include "exploration/exploration.h"
#include "rules/rules.h"
#include "shell/shell.h"

void ReleaseKeys() {
  for (int i = 0; i < KEY_MAX; i++) key[i] = 0;
}

void SetStartValues() {
  ResetFrameGlobals();
  ResetExplorationGlobals();
  ResetBattleGlobals();
}

void ResetGameState(unsigned seed) {
  ReleaseKeys();
  InitTables();
  SetStartValues();
  if (BackBuffer) clear_to_color(BackBuffer, 0);
  ClearMessageLog();
  LogEnabled = 1;
  PauseLog.clear();
  std::srand(seed);
  SetUpNewGame();
}
