// Placeholder until this topic is built.
#include "exploration/exploration.h"
#include "battle/battle.h"
#include "rules/rules.h"
#include "shell/shell.h"
#include "save/save.h"
int ActiveMember = -1;
int ActiveMonster = -1;
void BattleScreen() {}
void AnimateMemberHP() {}
void StartTurn() {}
void GainEnergy() {}
