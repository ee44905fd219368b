// The new game: the party, the bag, the foe slots and the balls as the game starts.
#include <cstdlib>

#include "exploration/exploration.h"
#include "rules/rules.h"
#include "shell/shell.h"

// Sets the party, bag, monsters and balls for a new game from the fixed tables here and the class
// table, so InitTables has to run first. A StartingMember names a row of Classes, and SetUpNewGame
// derives the stats and points from that row.
struct StartingMember {
  const char* Name;
  int classnum;
  int Spells[3];
};

static const StartingMember StartingParty[PartySize] = {
    {"Duro", 0, {0, 0, 0}},
    {"Varno", 2, {0, 0, 0}},
    {"Mesi", 4, {1, 2, 3}},
    {"Tolvar", 3, {100, 101, 102}},
};

static const int StartingBag[18] = {104, 102, 104, 105, 201, 200, 302, 301, 300,
                                    300, 401, 400, 400, 400, 500, 600, 1,   100};

void SetUpNewGame() {
  for (PartyMember& m : Party) {
    m = PartyMember{};
    m.Name = BlankString;
    m.classnum = 0;
    m.Class = Classes[0].Name;
    // Gives 0 to 96, below the 100 at which the panel blinks; the second loop leaves this value in
    // place.
    m.Energy = std::rand() % 97;
  }

  for (int& slot : Inventory) slot = 0;
  for (int i = 0; i < 18; i++) Inventory[i] = StartingBag[i];

  for (int i = 0; i < PartySize; i++) {
    PartyMember& m = Party[i];
    const StartingMember& s = StartingParty[i];
    const CharClass& c = Classes[s.classnum];
    m.Name = s.Name;
    m.classnum = s.classnum;
    m.Class = c.Name;
    m.Str = static_cast<int>(c.Str);
    m.Vit = static_cast<int>(c.Vit);
    m.Wis = static_cast<int>(c.Wis);
    m.Cou = static_cast<int>(c.Cou);
    m.Agi = static_cast<int>(c.Agi);
    m.Level = 1;
    // Uses the Vit just cut to a whole number, as MaxMP uses Wis, so the stats must be set first.
    m.MaxHP = CutToInt(CalcMaxHP(m.Level, m.Vit));
    m.HP = m.CurrentHP = m.MaxHP;
    m.MaxMP = CutToInt(CalcMaxMP(m.Level, m.Wis));
    m.MP = m.MaxMP;
    for (int j = 0; j < 3; j++) m.Magic[j] = s.Spells[j];
  }

  ClearMonsters();
  StartBalls();
}
