// The party records and the class table.
#include "rules/rules.h"

const char BlankString[] = " ";

PartyMember Party[PartySize];
CharClass Classes[NumClasses];

void InitClasses() {
  static const CharClass rows[NumClasses] = {
      // Name          Str Vit Wis Cou Agi
      {"Soldier",      12, 12,  5, 10,  9},
      {"Fighter",      14, 11,  2, 10, 11},
      {"Thief",        10, 10,  1, 12, 15},
      {"Wizard",        8,  8, 15,  9,  8},
      {"Priest",        7,  7, 17,  8,  9},
      {"Battlemage",   11,  9, 11, 10,  7},
      {"Troglodyte",   15, 17,  0, 11,  5},
      {"Goofball",      6,  6,  6,  6, 24},
  };
  for (int i = 0; i < NumClasses; i++) Classes[i] = rows[i];
}
