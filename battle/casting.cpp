// Placeholder until this topic is built.
#include "exploration/exploration.h"
#include "battle/battle.h"
#include "rules/rules.h"
#include "shell/shell.h"
#include "save/save.h"
int SpellTargetMember = -1;
int SpellTargetMonster = -1;
int RollSpellAmount(int low, int) { return low; }
void PerformCast() {}
void SpellTargetScreen() {}
