// The monster types and the battle's foe slots.
#include "rules/rules.h"

// Fills the table of foe types and builds battle foes as copies of its rows, so damage to a foe
// leaves its type unchanged. One blank type serves both for unused table rows and, through
// MakeMonster, for emptied foe slots.
MonsterType MonsterTypes[NumMonsterTypes];
Monster Monsters[NumMonsterSlots];

static const MonsterType BlankType{BlankString, 0, 0, 0, 0, 0, 0, 0, 0};

void InitMonsterTypes() {
  static const MonsterType rows[] = {
      // Name              HP Str Agi  AC WC Cou Exp Gold
      {"Adventurer Vulk",   1,  1,  1,  1, 0,  2,  0,  1},
      {"Goblin",           10,  6, 20, 10, 0, 10,  1,  2},
      {"Wolf",             23,  7, 25, 16, 0, 10,  2,  3},
      {"MiniSlime",         8,  5,  1, 26, 0,  7,  1,  4},
      {"Mediocre Thief",   42, 10, 30, 16, 0, 16,  4,  7},
      {"Green Slime",      13,  8,  1, 35, 0,  7,  3,  8},
      {"Coil Snake",       31, 11, 20, 20, 0, 11,  5,  6},
  };
  for (MonsterType& t : MonsterTypes) t = BlankType;
  // A type's index is its place in rows, from 0, so a row inserted in the middle renumbers those
  // after it.
  int i = 0;
  for (const MonsterType& r : rows) MonsterTypes[i++] = r;
}

Monster MakeMonster(const MonsterType& t, double energy) {
  return Monster{t.Name, t.HP, t.HP, t.HP, energy, 0, t.Str, t.Agi, t.AC, t.WC, t.Cou, t.ExpReward,
                 t.GoldReward};
}

void ClearMonsters() {
  for (Monster& m : Monsters) m = MakeMonster(BlankType, 0.0);
}
