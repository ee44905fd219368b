// Placeholder until this topic is built.
#include "exploration/exploration.h"
#include "battle/battle.h"
#include "rules/rules.h"
#include "shell/shell.h"
#include "save/save.h"
void CommandMenuScreen() {}
void AttackTargetScreen() {}
void ConsiderTargetScreen() {}
void Attack(int) {}
void Defend() {}
void Consider(int) {}
void Flee() {}
