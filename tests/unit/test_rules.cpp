#include <cmath>
#include <cstdlib>

#include "harness.h"

TEST(Formulas, ExpThresholds) {
  const int expected[] = {42, 108, 212, 368, 593, 908, 1332, 1887, 2597, 3487};
  for (int level = 1; level <= 10; level++) EXPECT_EQ(ExpForNextLevel(level), expected[level - 1]) << level;
  EXPECT_EQ(ExpForNextLevel(0), 0);
  EXPECT_EQ(ExpForNextLevel(-5), 0);
}

TEST(Formulas, MaximaAtLevelOne) {
  struct Case {
    int Vit, Wis;
    double Hp, Mp;
  } cases[] = {{12, 5, 46.5617, 3.9131}, {10, 1, 38.3621, 0.35}, {7, 17, 27.9695, 24.5325}, {8, 15, 31.1663, 20.3332}};
  for (const Case& c : cases) {
    EXPECT_NEAR(CalcMaxHP(1, c.Vit), c.Hp, 1e-4);
    EXPECT_NEAR(CalcMaxMP(1, c.Wis), c.Mp, 1e-4);
  }
  EXPECT_EQ(CalcMaxHP(1, 0), 15.0);
  EXPECT_EQ(CalcMaxMP(5, 0), 0.0);
  EXPECT_EQ(CalcMaxMP(0, 17), 0.0);
}

TEST(Formulas, EvadeAndCourage) {
  const struct {
    int Agi;
    double Evade;
  } cases[] = {{1, 0.3320}, {5, 2.7058}, {9, 5.6888}, {10, 6.4857}, {15, 10.6584}, {20, 15.0226}, {25, 19.4719}, {30, 23.9393}, {152, 86.78}};
  for (const auto& c : cases) EXPECT_NEAR(CalcEvade(c.Agi), c.Evade, 5e-3) << c.Agi;
  EXPECT_EQ(CalcEvade(0), 0.0);
  EXPECT_LT(CalcEvade(286), 0.0);
  EXPECT_GT(CalcEvade(285), 0.0);
  EXPECT_EQ(CourageFactor(0), 0.0);
  EXPECT_EQ(CourageFactor(9), 3.0);
}

TEST(Formulas, NegativeArgumentsGiveFiniteNumbers) {
  // Only an edited save file brings these; they count as 0.
  EXPECT_EQ(CalcMaxHP(-3, -4), CalcMaxHP(0, 0));
  EXPECT_EQ(CalcMaxMP(-1, -9), 0.0);
  EXPECT_EQ(CalcEvade(-7), 0.0);
  EXPECT_EQ(CourageFactor(-4), 0.0);
  std::srand(3);
  EXPECT_TRUE(std::isfinite(RollDamage(-12, 0, 0)));
}

TEST(Formulas, RollDamageDrawsTwiceInOrder) {
  std::srand(77);
  const int r1 = std::rand() % 110;
  const int r2 = std::rand() % 41;
  const int after = std::rand();
  std::srand(77);
  const double d = RollDamage(12, 3, 1);
  const double expected = 12.0 * (r1 + 150) / 100.0 + std::pow(12.0, 3.4) * (r2 + 40) / 100000 + 3 - 1;
  EXPECT_DOUBLE_EQ(d, expected);
  EXPECT_EQ(std::rand(), after);
}

TEST(Formulas, RollDamageBounds) {
  double lo = 1e9, hi = -1e9;
  std::srand(5);
  for (int i = 0; i < 20000; i++) {
    const double d = RollDamage(12, 0, 0);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  EXPECT_GE(lo, 19.86);
  EXPECT_LE(hi, 34.83);
  EXPECT_LT(lo, 20.5);
  EXPECT_GT(hi, 34.0);
  std::srand(9);
  EXPECT_EQ(RollDamage(0, 7, 2), 5.0);
  EXPECT_LT(RollDamage(1, 0, 50), 0.0);
}

class Tables : public GameTest {};

TEST_F(Tables, EquipmentTotals) {
  struct Case {
    int Ids[6];
    int Dam, Ac, Hit, Evade, EnAdj;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0},
      {{105, 200, 0, 0, 0, 0}, 12, 1, -5, 0, -2},
      {{106, 0, 0, 0, 0, 0}, 15, 0, 3, 0, -1},
      {{107, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0},
      {{104, 201, 302, 402, 500, 600}, 9, 10, 5, 7, 3},
      {{-4, 700, 99999, 0, 0, 0}, 0, 0, 0, 0, 0},  // ids outside the table wear nothing
  };
  for (const Case& c : cases) {
    PartyMember& m = Party[1];
    m.RHand = c.Ids[0], m.LHand = c.Ids[1], m.Head = c.Ids[2];
    m.Torso = c.Ids[3], m.Jewelry = c.Ids[4], m.Misc = c.Ids[5];
    m.DAM = m.AC = 77;
    RecalcEquipment();
    EXPECT_EQ(m.DAM, c.Dam);
    EXPECT_EQ(m.AC, c.Ac);
    EXPECT_EQ(m.Hit, c.Hit);
    EXPECT_EQ(m.Evade, c.Evade);
    EXPECT_EQ(m.EnAdj, c.EnAdj);
  }
}

TEST_F(Tables, BlankRowsShareTheOneBlankText) {
  EXPECT_EQ(Items[0].Name, BlankString);
  EXPECT_EQ(Items[699].Description, BlankString);
  EXPECT_TRUE(IsEmptyItem(0));
  EXPECT_TRUE(IsEmptyItem(107));
  EXPECT_FALSE(IsEmptyItem(1));
  EXPECT_EQ(MonsterTypes[7].Name, BlankString);
  EXPECT_STREQ(Spells[0].Name, "");
  EXPECT_STREQ(Spells[4].Name, "");
  EXPECT_EQ(Items[106].WC, 15);
  EXPECT_STREQ(Items[106].Modifiers, "+14WC, +3H%, -1EA");
  for (int id = 0; id < NumItems; id++)
    if (!IsEmptyItem(id)) {
      EXPECT_EQ(Items[id].Slot, id / 100) << id;
    }
  EXPECT_STREQ(MonsterTypes[0].Name, "Adventurer Vulk");
  EXPECT_EQ(MonsterTypes[0].ExpReward, 0);
  EXPECT_EQ(MonsterTypes[0].GoldReward, 1);
}

TEST_F(Tables, SpellRanges) {
  struct Case {
    int Id, Effect;
    SpellRange At[4];
  } cases[] = {
      {1, EffectHeal, {{6, 12}, {8, 16}, {10, 20}, {12, 24}}},
      {2, EffectHeal, {{20, 40}, {25, 50}, {30, 60}, {35, 70}}},
      {3, EffectHeal, {{5, 10}, {7, 14}, {9, 18}, {11, 22}}},
      {100, EffectFire, {{6, 12}, {10, 20}, {14, 28}, {18, 36}}},
      {101, EffectLightning, {{1, 30}, {1, 40}, {1, 50}, {1, 60}}},
      {102, EffectIce, {{18, 27}, {24, 36}, {30, 45}, {36, 54}}},
  };
  for (const Case& c : cases) {
    for (int e = EffectHeal; e <= EffectIce; e++) EXPECT_EQ(SpellHasEffect(Spells[c.Id], e), e == c.Effect);
    for (int l = 0; l < 4; l++) {
      const SpellRange r = SpellEffectRange(Spells[c.Id], c.Effect, l);
      EXPECT_EQ(r.Low, c.At[l].Low) << c.Id << " L" << l;
      EXPECT_EQ(r.High, c.At[l].High) << c.Id << " L" << l;
    }
  }
  // A proficiency level from an edited save: the bounds stop at the int range's end.
  const SpellRange huge = SpellEffectRange(Spells[101], EffectLightning, 2147483647);
  EXPECT_EQ(huge.Low, 1);
  EXPECT_EQ(huge.High, 2147483647);
  const SpellRange big = SpellEffectRange(Spells[102], EffectIce, 400000000);
  EXPECT_EQ(big.Low, 2147483647);
  EXPECT_EQ(big.High, 2147483647);
  const SpellRange justInside = SpellEffectRange(Spells[1], EffectHeal, 536870907);  // 4 * L + 12 = 2^31 - 8
  EXPECT_EQ(justInside.Low, 6 + 2 * 536870907);
  EXPECT_EQ(justInside.High, 2147483640);
}

TEST_F(Tables, ClearMonstersEmptiesEverySlot) {
  Monsters[3] = Monster{"Wolf", 5, 23, 9, 50.0, 1, 7, 25, 16, 0, 10, 2, 3};
  ClearMonsters();
  for (const Monster& m : Monsters) {
    EXPECT_EQ(m.Name, BlankString);
    EXPECT_EQ(m.MaxHP, 0);
    EXPECT_EQ(m.Energy, 0.0);
    EXPECT_EQ(m.GoldReward, 0);
  }
}

TEST(Formulas, ResultsBeyondTheIntRangeStopAtItsEnds) {
  EXPECT_EQ(ExpForNextLevel(2147483647), 2147483647);  // and returns at once
  EXPECT_LT(ExpForNextLevel(140), 2147483647);
  EXPECT_GT(ExpForNextLevel(140), ExpForNextLevel(139));
  EXPECT_EQ(ExpForNextLevel(141), 2147483647);
  EXPECT_EQ(CutToInt(CalcMaxHP(1, 2147483647)), 2147483647);
  EXPECT_EQ(CutToInt(-1e30), -2147483647 - 1);
  EXPECT_EQ(CutToInt(std::nan("")), 0);
  EXPECT_EQ(CutToInt(46.99), 46);
  EXPECT_EQ(CutToInt(-3.7), -3);
}
