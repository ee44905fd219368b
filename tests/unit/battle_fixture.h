// A battle under way, for the battle tests: foe slots filled by hand, time running, no turn due.
#pragma once
#include <cstdlib>
#include <functional>

#include "harness.h"

// Copies monster type t into slot k as an encounter would, with the given gauge.
inline void FillSlot(int k, int t, double energy = 0.0) {
  Monsters[k] = MakeMonster(MonsterTypes[t], energy);
}

// The first seed from 1 on for which pred(), run right after srand, holds; the seed is set again.
inline unsigned SeedWhere(const std::function<bool()>& pred) {
  for (unsigned s = 1; s < 1000000; s++) {
    std::srand(s);
    if (pred()) {
      std::srand(s);
      return s;
    }
  }
  ADD_FAILURE() << "no seed found";
  return 1;
}

inline int Draw() { return std::rand(); }

class BattleTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    FillSlot(1, 1);  // a Goblin
    for (PartyMember& p : Party) p.Energy = 0.0;
    GameMode = BattleMode;
    MenuState = AtbRunning;
    LogEnabled = 1;
  }
  // Gauges that never fill, so that only what a test sets opens a turn.
  static void FreezeGauges() {
    for (PartyMember& p : Party) {
      p.Cou = 0;
      p.EnAdj = 0;
    }
    for (Monster& f : Monsters) f.Cou = 0;
  }
  // Opens the turn of member m as StartTurn would.
  static void OpenTurn(int m) {
    Party[m].Energy = 100.0;
    ActiveMember = m;
    MenuState = CommandMenu;
  }
};
