/*
 * Checks a foe's attack from the choice of target to the end of the turn, and the wipe that
 * follows when nobody is left. The turn draws a target until one with HP above 0 comes up, then a
 * hit roll, then two draws for the damage; it lowers HP alone and leaves CurrentHP to the
 * run-down. CheckPartyWipe waits until the shown values are at 0 too. The tests steer the outcome
 * by seeding the shared generator, so the order and number of draws are part of what they fix.
 */
#include <string>
#include <vector>

#include "battle_fixture.h"

class MonsterTurns : public BattleTest {
 protected:
  // The base SetUp comes first because it builds the battle that the next two calls change. Frozen
  // gauges keep the emptied gauge of the foe at exactly 0 and stop new turns from opening.
  void SetUp() override {
    BattleTest::SetUp();
    FreezeGauges();
    OpenFoeTurn(1);
  }
  // Puts slot k where StartTurn would leave it. A turn closes itself when served, so loops must
  // call this again before each attack.
  static void OpenFoeTurn(int k) {
    Monsters[k].Energy = 100.0;
    ActiveMonster = k;
    MenuState = MonsterTurn;
  }
  // Holds for a hit, a miss and a turn without a target alike.
  static void ExpectTurnOver(int k) {
    EXPECT_EQ(Monsters[k].Energy, 0.0);
    EXPECT_EQ(ActiveMonster, -1);
    EXPECT_EQ(MenuState, AtbRunning);
    EXPECT_EQ(LogEnabled, 1);
  }
};

TEST_F(MonsterTurns, HitReplaysTheDrawOrder) {
  Party[1].HP = 0;  // a target draw of 1 is drawn again
  // Seed 149 draws the targets 1, 1 and 2 (Mesi); the hit roll 528, above Mesi's threshold of 56
  // (Agi 9); then 56 and 21 for the damage: 6 x 206 / 100 + 6^3.4 x 61 / 100000 = 12.63, cut to 12.
  std::srand(149);
  // Plays through the expected six draws to learn the seventh, then seeds again so that the attack
  // sees the same sequence from its start.
  for (int i = 0; i < 6; i++) Draw();
  const int next = Draw();
  std::srand(149);
  BattleScreen();
  EXPECT_EQ(LastLog(), "[1] Goblin attacks Mesi for 12 damage.");
  EXPECT_EQ(LogLines[5].Color, makecol(200, 24, 24));
  EXPECT_EQ(Party[2].HP, 27 - 12);
  EXPECT_EQ(Party[2].CurrentHP, 27);  // left to the run-down
  EXPECT_EQ(PauseLog, std::vector<int>{400});
  EXPECT_EQ(Draw(), next);  // those six draws and no more
  ExpectTurnOver(1);
}

TEST_F(MonsterTurns, TargetIsChosenByTrueHP) {
  Party[0].HP = 0;  // still shown alive, but not a target
  Party[1].HP = Party[1].CurrentHP = 0;
  Party[3].HP = Party[3].CurrentHP = 0;
  for (unsigned seed = 1; seed <= 40; seed++) {
    OpenFoeTurn(1);
    // Mesi is healed before each attack; otherwise the hits would add up until nobody could be
    // chosen.
    Party[2].HP = Party[2].CurrentHP = Party[2].MaxHP;
    std::srand(seed);
    MonsterTurnScreen();
    EXPECT_NE(LastLog().find("Mesi"), std::string::npos) << seed;
    EXPECT_EQ(Party[0].HP, 0);
  }
}

TEST_F(MonsterTurns, MissAtExactlyTheThreshold) {
  // The threshold is ten times the base evade from Agi, cut to a whole number, plus 10 x Evade. A
  // roll modulo 1000 up to and including it misses: with Agi 0 and Evade 3, 30 misses and 31 hits.
  // Even a threshold of 0 lets a roll of 0 miss.
  struct Case {
    int Agi, Evade, Roll;
    bool Hits;
  } cases[] = {{0, 3, 30, false}, {0, 3, 31, true}, {0, 0, 0, false}, {0, 0, 1, true},
               {9, -2, 36, false}, {9, -2, 37, true}};  // 10 x 5.69 cut to 56, less 20
  for (const Case& c : cases) {
    OpenFoeTurn(1);
    for (PartyMember& p : Party) {
      p.Agi = c.Agi;
      p.Evade = c.Evade;
      // With everyone standing, the first draw settles the target without a redraw, so the second
      // draw is surely the hit roll.
      p.HP = p.CurrentHP = p.MaxHP;
    }
    SeedWhere([&] { return Draw() % 4 == 2 && Draw() % 1000 == c.Roll; });  // Mesi, then the roll
    MonsterTurnScreen();
    if (c.Hits) {
      // Only the start of the message is fixed, because the damage draws that follow the roll are
      // left open.
      EXPECT_EQ(LastLog().find("[1] Goblin attacks Mesi for "), 0u) << c.Roll;
    } else {
      EXPECT_EQ(LastLog(), "[1] Goblin attempts hitting Mesi, but misses.") << c.Roll;
      EXPECT_EQ(Party[2].HP, Party[2].MaxHP);
    }
    ExpectTurnOver(1);
  }
  EXPECT_EQ(PauseLog, std::vector<int>(6, 400));
}

TEST_F(MonsterTurns, FeebleHitAndOverkill) {
  // AC lowers the damage; at 200 it would push the result below 0, where it is held, so that an
  // attack cannot heal.
  for (PartyMember& p : Party) p.AC = 200;
  // The first draw picks the target and may be anything; a roll above 500 makes sure of a hit.
  SeedWhere([] {
    Draw();
    return Draw() % 1000 > 500;
  });
  MonsterTurnScreen();
  EXPECT_NE(LastLog().find(" for 0 damage."), std::string::npos);
  for (const PartyMember& p : Party) EXPECT_EQ(p.HP, p.MaxHP);

  for (PartyMember& p : Party) p.AC = 0;
  Monsters[1].Str = 60;
  OpenFoeTurn(1);
  SeedWhere([] {
    Draw();
    return Draw() % 1000 > 500;
  });
  MonsterTurnScreen();
  int atZero = 0;
  // Counting members at exactly 0 also catches overkill: a victim whose HP went negative would not
  // be counted.
  for (const PartyMember& p : Party) atZero += p.HP == 0;
  EXPECT_EQ(atZero, 1);
}

TEST_F(MonsterTurns, TurnPassesWithNobodyStandingThenTheWipe) {
  for (PartyMember& p : Party) p.HP = p.CurrentHP = 0;
  // This shown value holds the wipe back, so the foe's turn is served with no target to be found.
  Party[2].CurrentHP = 5;  // still running down
  LogEnabled = 0;  // the turn's end opens the gate
  std::srand(17);
  const int next = Draw();
  std::srand(17);
  const int before = LogCount;
  BattleScreen();
  EXPECT_EQ(LogCount, before);
  EXPECT_TRUE(PauseLog.empty());
  // With no target the turn must skip the draws altogether; drawing until a standing member came
  // up would never end.
  EXPECT_EQ(Draw(), next);
  ExpectTurnOver(1);

  int frames = 0;
  // The gap of 5 closes by 1 a frame. The limit of 20 keeps a stalled run-down from hanging the
  // test.
  while (Party[2].CurrentHP > 0 && frames < 20) {
    BattleScreen();
    frames++;
  }
  EXPECT_EQ(LastLog(), "Mesi dies!");
  EXPECT_EQ(Party[0].HP, 0);  // the wipe of that frame came before the run-down
  BattleScreen();
  EXPECT_EQ(LastLog(), "Your party got PWNT!");
  for (const PartyMember& p : Party) {
    EXPECT_EQ(p.HP, p.MaxHP);
    EXPECT_EQ(p.CurrentHP, p.MaxHP);
  }
}

TEST_F(MonsterTurns, WipeRestoresOnceAndKeepsTheFoes) {
  for (PartyMember& p : Party) {
    p.HP = p.CurrentHP = 0;
    p.MP = 0;
    // Unlike HP and MP, the gauge is not refilled by the wipe; Exp is kept as well.
    p.Energy = 0.0;
    p.Exp = 7;
  }
  Monsters[1].HP = 4;
  Monsters[1].ShownHP = 6;
  Monsters[1].Poison = 1;
  Monsters[1].Energy = 33.0;
  MenuState = CommandMenu;
  ActiveMember = 2;
  CheckPartyWipe();
  EXPECT_EQ(LastLog(), "Your party got PWNT!");
  EXPECT_EQ(LogLines[5].Color, makecol(128, 32, 32));
  for (const PartyMember& p : Party) {
    EXPECT_EQ(p.HP, p.MaxHP);
    EXPECT_EQ(p.CurrentHP, p.MaxHP);
    EXPECT_EQ(p.MP, p.MaxMP);
    EXPECT_EQ(p.Energy, 0.0);
    EXPECT_EQ(p.Exp, 7);
  }
  EXPECT_EQ(Monsters[1].HP, 4);
  EXPECT_EQ(Monsters[1].ShownHP, 6);
  EXPECT_EQ(Monsters[1].Poison, 1);
  EXPECT_EQ(Monsters[1].Energy, 33.0);
  EXPECT_EQ(MenuState, CommandMenu);
  EXPECT_EQ(ActiveMember, 2);
  const int count = LogCount;
  // The party stands again after the first call, so a second one finds nothing to do.
  CheckPartyWipe();
  EXPECT_EQ(LogCount, count);

  // Three down and one standing: nothing is restored.
  for (int i = 0; i < 3; i++) Party[i].HP = Party[i].CurrentHP = 0;
  CheckPartyWipe();
  EXPECT_EQ(Party[0].HP, 0);
  EXPECT_EQ(LogCount, count);
}

TEST_F(MonsterTurns, TheLastStandingMemberTakesEveryAttack) {
  for (int i = 0; i < 3; i++) Party[i].HP = Party[i].CurrentHP = 0;
  for (unsigned seed = 1; seed <= 20; seed++) {
    OpenFoeTurn(1);
    // Restored each time so that Tolvar stays the one valid target; draws of 0, 1 or 2 are
    // repeated.
    Party[3].HP = Party[3].CurrentHP = Party[3].MaxHP;
    std::srand(seed);
    MonsterTurnScreen();
    EXPECT_NE(LastLog().find("Tolvar"), std::string::npos) << seed;
    EXPECT_EQ(Party[0].HP, 0);
  }
}

TEST_F(MonsterTurns, EditedAgilityAndEquipmentStayWithinTheIntRange) {
  // An Agi this high gives a base evade far below the int range; a negative Evade lowers it further.
  for (PartyMember& p : Party) {
    p.Agi = 1000000;
    p.Evade = -5;
  }
  for (unsigned seed = 1; seed <= 10; seed++) {
    OpenFoeTurn(1);
    for (PartyMember& p : Party) p.HP = p.CurrentHP = p.MaxHP;
    std::srand(seed);
    MonsterTurnScreen();
    EXPECT_NE(LastLog().find("[1] Goblin attacks "), std::string::npos) << seed;  // never missed
  }
  // An armour class far below 0 lets the blow past the int range.
  for (PartyMember& p : Party) {
    // The lowest int, written as a subtraction because 2147483648 itself is not an int literal.
    // Taking it off the blow adds over two thousand million, and the damage is held at the highest
    // int.
    p.AC = -2147483647 - 1;
    p.HP = p.CurrentHP = p.MaxHP;
  }
  OpenFoeTurn(1);
  // No seed is needed: Agi and Evade still rule out a miss, and the clamped damage is the same for
  // whatever is drawn.
  MonsterTurnScreen();
  EXPECT_NE(LastLog().find(" for 2147483647 damage."), std::string::npos) << LastLog();
  int atZero = 0;
  for (const PartyMember& p : Party) atZero += p.HP == 0;
  EXPECT_EQ(atZero, 1);
}
