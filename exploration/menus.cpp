// Placeholder until this topic is built.
#include "exploration/exploration.h"
#include "battle/battle.h"
#include "rules/rules.h"
#include "shell/shell.h"
#include "save/save.h"
int MenuState = MapMenu;
int Cursor = 0;
int PartyGold = 0;
void ExplorationScreen() {}
