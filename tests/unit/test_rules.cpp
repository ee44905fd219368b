/*
 * Checks the game's number rules and its built-in tables against values written out by hand. The
 * Formulas tests call the functions directly, and the ones that roll damage seed std::rand
 * themselves, so the order and number of draws is part of what they check. The Tables tests run on
 * GameTest's setup and compare rows of items, classes, monster types and spells with their own
 * copies, then follow those rows through RecalcEquipment and the spell functions. A change to a
 * table or formula therefore needs the same change here. Blank rows are recognised by the address
 * of BlankString and not by their text.
 */
#include <cmath>
#include <cstdlib>

#include "harness.h"

TEST(Formulas, ExpThresholds) {
  const int expected[] = {42, 108, 212, 368, 593, 908, 1332, 1887, 2597, 3487};
  // The table starts at level 1, so level 1 reads expected[0], which is 42, and level 10 reads
  // expected[9], which is 3487.
  for (int level = 1; level <= 10; level++) EXPECT_EQ(ExpForNextLevel(level), expected[level - 1]) << level;
  EXPECT_EQ(ExpForNextLevel(0), 0);
  EXPECT_EQ(ExpForNextLevel(-5), 0);
}

TEST(Formulas, MaximaAtLevelOne) {
  struct Case {
    int Vit, Wis;
    double Hp, Mp;
  } cases[] = {{12, 5, 46.5617, 3.9131}, {10, 1, 38.3621, 0.35}, {7, 17, 27.9695, 24.5325}, {8, 15, 31.1663, 20.3332}};
  // The four rows differ in both Vit and Wis, so each row checks two independent formulas at level
  // 1. The tolerance of 1e-4 matches the four decimals the expected values are written with.
  for (const Case& c : cases) {
    EXPECT_NEAR(CalcMaxHP(1, c.Vit), c.Hp, 1e-4);
    EXPECT_NEAR(CalcMaxMP(1, c.Wis), c.Mp, 1e-4);
  }
  // With no vitality the level 1 base of 15 is left, and it must be exact. Magic has no such base:
  // zero wisdom gives 0 even at level 5, and level 0 gives 0 even with a wisdom of 17.
  EXPECT_EQ(CalcMaxHP(1, 0), 15.0);
  EXPECT_EQ(CalcMaxMP(5, 0), 0.0);
  EXPECT_EQ(CalcMaxMP(0, 17), 0.0);
}

TEST(Formulas, EvadeAndCourage) {
  const struct {
    int Agi;
    double Evade;
  } cases[] = {{1, 0.3320}, {5, 2.7058}, {9, 5.6888}, {10, 6.4857}, {15, 10.6584}, {20, 15.0226}, {25, 19.4719}, {30, 23.9393}, {152, 86.78}};
  // The tolerance is wider here because the last row, 86.78 for an agility of 152, is written with
  // two decimals.
  for (const auto& c : cases) EXPECT_NEAR(CalcEvade(c.Agi), c.Evade, 5e-3) << c.Agi;
  EXPECT_EQ(CalcEvade(0), 0.0);
  EXPECT_GT(CalcEvade(152), CalcEvade(151));  // the peak
  EXPECT_GT(CalcEvade(152), CalcEvade(153));
  // Past the peak the curve falls and crosses zero between 285 and 286. The result is not held at
  // 0, so callers can get a negative evade from a very large agility.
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
  // A negative strength rolls as strength 0: exactly wc - ac, still with its two draws.
  std::srand(3);
  std::rand();
  std::rand();
  // The two discarded draws stand for the ones RollDamage takes. This third value is what
  // std::rand must return next if the roll took exactly two, even for a strength that counts as 0.
  const int third = std::rand();
  std::srand(3);
  // 4 - 1 = 3: with the strength counted as 0, both random terms vanish.
  EXPECT_EQ(RollDamage(-12, 4, 1), 3.0);
  EXPECT_EQ(std::rand(), third);
}

TEST(Formulas, RollDamageDrawsTwiceInOrder) {
  std::srand(77);
  // The first draw gives 0 to 109 and the second 0 to 40. They must be taken in this order, since
  // swapping them would feed each remainder from the wrong number in the sequence.
  const int r1 = std::rand() % 110;
  const int r2 = std::rand() % 41;
  const int after = std::rand();
  std::srand(77);
  const double d = RollDamage(12, 3, 1);
  // The first draw scales strength by 1.50 to 2.59, and the second scales strength to the power
  // 3.4 by 0.0004 to 0.0008. The weapon value is then added and the armour value taken off.
  const double expected = 12.0 * (r1 + 150) / 100.0 + std::pow(12.0, 3.4) * (r2 + 40) / 100000 + 3 - 1;
  EXPECT_DOUBLE_EQ(d, expected);
  EXPECT_EQ(std::rand(), after);
}

TEST(Formulas, RollDamageBounds) {
  // The start values lie far outside the possible results, so the first roll replaces both.
  double lo = 1e9, hi = -1e9;
  std::srand(5);
  for (int i = 0; i < 20000; i++) {
    const double d = RollDamage(12, 0, 0);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  // With strength 12 the lowest roll is 12 * 1.50 + 4669 * 0.0004, about 19.87, and the highest is
  // 12 * 2.59 + 4669 * 0.0008, about 34.82. The first two checks hold the rolls inside that range;
  // the next two require the 20000 rolls to come near both ends, so a generator stuck in the
  // middle fails.
  EXPECT_GE(lo, 19.86);
  EXPECT_LE(hi, 34.83);
  EXPECT_LT(lo, 20.5);
  EXPECT_GT(hi, 34.0);
  std::srand(9);
  EXPECT_EQ(RollDamage(0, 7, 2), 5.0);
  // Strength 1 adds less than 3, so an armour of 50 leaves a negative result. RollDamage hands it
  // back as it is, and a caller that wants no less than 0 has to cut it itself.
  EXPECT_LT(RollDamage(1, 0, 50), 0.0);
}

// Adds nothing to GameTest; it gives the table tests a group name and a freshly set up game.
class Tables : public GameTest {};

TEST_F(Tables, EquipmentTotals) {
  // Ids are listed in the order right hand, left hand, head, torso, jewelry, misc. In the second
  // row the sword's -5 evade and the shield's +5 cancel out, which gives the 0 there.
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
    // The same member wears every set in turn, so Hit, Evade and EnAdj still hold the previous
    // row's totals when the next row is computed.
    PartyMember& m = Party[1];
    m.RHand = c.Ids[0], m.LHand = c.Ids[1], m.Head = c.Ids[2];
    m.Torso = c.Ids[3], m.Jewelry = c.Ids[4], m.Misc = c.Ids[5];
    // A wrong starting value shows that RecalcEquipment builds the totals afresh and does not add
    // to what is there.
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
  // EXPECT_EQ on these pointers compares addresses, so a separate empty string would fail.
  // EXPECT_STREQ further down compares the characters.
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
      // The hundreds of an id are its slot: 1 is in slot 0, 105 in slot 1 and 600 in slot 6. A new
      // item must take an id from its slot's hundred.
      EXPECT_EQ(Items[id].Slot, id / 100) << id;
    }
  EXPECT_STREQ(MonsterTypes[0].Name, "Adventurer Vulk");
  EXPECT_EQ(MonsterTypes[0].ExpReward, 0);
  EXPECT_EQ(MonsterTypes[0].GoldReward, 1);
}

// The defined rows, field by field, and every other row blank: a typo in a table shows here.
TEST_F(Tables, DefinedRowsAndBlankRows) {
  const struct {
    int Id;
    const char *Name, *Description, *Modifiers;
    int Slot, Price, WC, AC, HitAdj, EvadeAdj, EnAdj, HealHP, Poison;
  } items[] = {
      {1, "Old Healing Herb", "Restores 20HP to one ally", "+20HP", 0, 10, 0, 0, 0, 0, 0, 20, 0},
      {100, "Plastic Knife", "Looks like a child's toy", "+1WC", 1, 5, 1, 0, 0, 0, 0, 0, 0},
      {101, "Cedar Staff", "Staff crafted of lightweight cedar", "+3WC", 1, 15, 3, 0, 0, 0, 0, 0, 0},
      {102, "Stone Dagger", "Dagger carved from stone", "+6WC", 1, 50, 6, 0, 0, 0, 0, 0, 0},
      {103, "Bronze Dagger", "A short bronze dagger", "+9WC", 1, 120, 9, 0, 0, 0, 0, 0, 0},
      {104, "Poison Dagger", "A short, poisonous dagger", "+9WC, Poison1", 1, 200, 9, 0, 0, 0, 0, 0, 1},
      {105, "Stone Sword", "A heavy, yet dull sword carved from stone", "+12WC, -5H%, -5E%, -2EA", 1, 120, 12, 0, -5, -5,
       -2, 0, 0},
      {106, "Bronze Sword", "A short bronze sword", "+14WC, +3H%, -1EA", 1, 275, 15, 0, 3, 0, -1, 0, 0},
      {200, "Clay Shield", "Shield crafted out of clay", "+1AC, +5E%", 2, 20, 0, 1, 0, 5, 0, 0, 0},
      {201, "Cedar Shield", "Shield crafted of lightweight cedar", "+2AC, +7E%", 2, 50, 0, 2, 0, 7, 0, 0, 0},
      {300, "Grassy Cap", "Cap composed of interwoven grass", "+1AC", 3, 10, 0, 1, 0, 0, 0, 0, 0},
      {301, "Clay Helmet", "Helmet crafted out of clay", "+2AC", 3, 30, 0, 2, 0, 0, 0, 0, 0},
      {302, "Cedar Helmet", "Helmet crafted of lightweight cedar", "+3AC", 3, 60, 0, 3, 0, 0, 0, 0, 0},
      {400, "Rags", "Dirty rags", "+1AC", 4, 5, 0, 1, 0, 0, 0, 0, 0},
      {401, "Clay Suit", "A Nasty, bulky clay suit", "+3AC, -2E%", 4, 40, 0, 3, 0, -2, 0, 0, 0},
      {402, "Cedar Armor", "Body armor crafted of lightweight cedar", "+5AC", 4, 100, 0, 5, 0, 0, 0, 0, 0},
      {500, "Attack Ring", "Ring that increases chance to hit", "+5H%", 5, 100, 0, 0, 5, 0, 0, 0, 0},
      {600, "Speed Boots", "Boots that increase energy gain rate", "+3EA", 6, 125, 0, 0, 0, 0, 3, 0, 0},
  };
  // Counts the rows that are not blank. Together with the list above it catches a row that was
  // added to the table but not listed here.
  int defined = 0;
  for (int id = 0; id < NumItems; id++) {
    const Item& it = Items[id];
    if (it.Description == BlankString) {
      EXPECT_EQ(it.Name, BlankString) << id;
      EXPECT_EQ(it.Modifiers, BlankString) << id;
      // The bitwise OR is 0 exactly when each field is 0, and a negative field sets bits too, so
      // one check covers all nine.
      EXPECT_EQ(it.Slot | it.Price | it.WC | it.AC | it.HitAdj | it.EvadeAdj | it.EnAdj | it.HealHP | it.Poison, 0)
          << id;
    } else {
      defined++;
    }
  }
  EXPECT_EQ(defined, 18);
  for (const auto& e : items) {
    SCOPED_TRACE(e.Id);
    const Item& it = Items[e.Id];
    EXPECT_STREQ(it.Name, e.Name);
    EXPECT_STREQ(it.Description, e.Description);
    EXPECT_STREQ(it.Modifiers, e.Modifiers);
    // Both arrays keep the same order, so the field number in a failure message counts from Slot
    // as 0 to Poison as 8.
    const int got[] = {it.Slot, it.Price, it.WC, it.AC, it.HitAdj, it.EvadeAdj, it.EnAdj, it.HealHP, it.Poison};
    const int want[] = {e.Slot, e.Price, e.WC, e.AC, e.HitAdj, e.EvadeAdj, e.EnAdj, e.HealHP, e.Poison};
    for (int f = 0; f < 9; f++) EXPECT_EQ(got[f], want[f]) << "field " << f;
  }

  const struct {
    const char* Name;
    double Str, Vit, Wis, Cou, Agi;
  } classes[NumClasses] = {
      {"Soldier", 12, 12, 5, 10, 9},   {"Fighter", 14, 11, 2, 10, 11},   {"Thief", 10, 10, 1, 12, 15},
      {"Wizard", 8, 8, 15, 9, 8},      {"Priest", 7, 7, 17, 8, 9},       {"Battlemage", 11, 9, 11, 10, 7},
      {"Troglodyte", 15, 17, 0, 11, 5}, {"Goofball", 6, 6, 6, 6, 24},
  };
  for (int c = 0; c < NumClasses; c++) {
    SCOPED_TRACE(classes[c].Name);
    EXPECT_STREQ(Classes[c].Name, classes[c].Name);
    EXPECT_EQ(Classes[c].Str, classes[c].Str);
    EXPECT_EQ(Classes[c].Vit, classes[c].Vit);
    EXPECT_EQ(Classes[c].Wis, classes[c].Wis);
    EXPECT_EQ(Classes[c].Cou, classes[c].Cou);
    EXPECT_EQ(Classes[c].Agi, classes[c].Agi);
  }

  const struct {
    const char* Name;
    int HP, Str, Agi, AC, WC, Cou, Exp, Gold;
  } types[] = {
      {"Adventurer Vulk", 1, 1, 1, 1, 0, 2, 0, 1}, {"Goblin", 10, 6, 20, 10, 0, 10, 1, 2},
      {"Wolf", 23, 7, 25, 16, 0, 10, 2, 3},        {"MiniSlime", 8, 5, 1, 26, 0, 7, 1, 4},
      {"Mediocre Thief", 42, 10, 30, 16, 0, 16, 4, 7}, {"Green Slime", 13, 8, 1, 35, 0, 7, 3, 8},
      {"Coil Snake", 31, 11, 20, 20, 0, 11, 5, 6},
  };
  for (int t = 0; t < NumMonsterTypes; t++) {
    SCOPED_TRACE(t);
    const MonsterType& m = MonsterTypes[t];
    const int got[] = {m.HP, m.Str, m.Agi, m.AC, m.WC, m.Cou, m.ExpReward, m.GoldReward};
    // This has to come before types[t] is read, because the list above ends after seven rows.
    if (t >= 7) {
      EXPECT_EQ(m.Name, BlankString);
      for (int v : got) EXPECT_EQ(v, 0);
      continue;
    }
    EXPECT_STREQ(m.Name, types[t].Name);
    const int want[] = {types[t].HP, types[t].Str, types[t].Agi, types[t].AC,
                        types[t].WC, types[t].Cou, types[t].Exp, types[t].Gold};
    for (int f = 0; f < 8; f++) EXPECT_EQ(got[f], want[f]) << "field " << f;
  }

  const struct {
    int Id;
    const char* Name;
    int Target, MPCost;
  } spells[] = {
      {1, "MiniCure", TargetOneAlly, 5},       {2, "MinorCure", TargetOneAlly, 18},
      {3, "MiniHeal", TargetAllAllies, 20},    {100, "Firespark", TargetOneFoe, 5},
      {101, "Thunderspark", TargetOneFoe, 9},  {102, "Icespark", TargetOneFoe, 14},
  };
  int named = 0;
  // Each comparison adds 0 or 1, so this counts the spells whose name is not empty. A spell added
  // without a line in the list above makes the count differ from 6.
  for (const Spell& sp : Spells) named += sp.Name[0] != 0;
  EXPECT_EQ(named, 6);
  for (const auto& e : spells) {
    SCOPED_TRACE(e.Name);
    EXPECT_STREQ(Spells[e.Id].Name, e.Name);
    EXPECT_EQ(Spells[e.Id].Target, e.Target);
    EXPECT_EQ(Spells[e.Id].MPCost, e.MPCost);
  }
  const Spell& blank = Spells[150];
  EXPECT_EQ(blank.Target | blank.MPCost | blank.HealMax | blank.FireMax | blank.LightningMax | blank.IceMax |
                blank.LevelMin | blank.LevelMax,
            0);
}

TEST_F(Tables, SpellRanges) {
  // At holds the expected range for spell levels 0 to 3. Spell 102, for example, starts at 18 to
  // 27 and gains 6 and 9 a level, which gives 36 to 54 at level 3.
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
    // Walks the effects from EffectHeal to EffectIce, so a spell must have its own effect and none
    // of the others.
    for (int e = EffectHeal; e <= EffectIce; e++) EXPECT_EQ(SpellHasEffect(Spells[c.Id], e), e == c.Effect);
    for (int l = 0; l < 4; l++) {
      const SpellRange r = SpellEffectRange(Spells[c.Id], c.Effect, l);
      EXPECT_EQ(r.Low, c.At[l].Low) << c.Id << " L" << l;
      EXPECT_EQ(r.High, c.At[l].High) << c.Id << " L" << l;
    }
  }
}

TEST_F(Tables, SpellRangesStopAtTheIntRange) {
  // 18 + 6 * 2147483647 does not fit in an int, so the result has to stop at the largest int and
  // not wrap round to a negative range.
  const SpellRange high = SpellEffectRange(Spells[102], EffectIce, 2147483647);
  EXPECT_EQ(high.Low, 2147483647);
  EXPECT_EQ(high.High, 2147483647);
  const SpellRange low = SpellEffectRange(Spells[100], EffectFire, -2147483647 - 1);
  EXPECT_EQ(low.Low, -2147483647 - 1);
  // This spell's low end stays at 1 at each level while its high end grows by 10, so only the high
  // end ever meets the limit.
  EXPECT_EQ(SpellEffectRange(Spells[101], EffectLightning, 1000).Low, 1);
  EXPECT_EQ(SpellEffectRange(Spells[101], EffectLightning, 2147483647).High, 2147483647);
  const SpellRange justInside = SpellEffectRange(Spells[1], EffectHeal, 536870907);  // 4 * L + 12 = 2^31 - 8
  EXPECT_EQ(justInside.Low, 6 + 2 * 536870907);
  EXPECT_EQ(justInside.High, 2147483640);
}

TEST_F(Tables, ClearMonstersEmptiesEverySlot) {
  // Fills a slot with values other than zero first; otherwise the test would pass even if
  // ClearMonsters did nothing.
  Monsters[3] = Monster{"Wolf", 5, 23, 9, 50.0, 1, 7, 25, 16, 0, 10, 2, 3};
  ClearMonsters();
  for (const Monster& m : Monsters) {
    EXPECT_EQ(m.Name, BlankString);
    EXPECT_EQ(m.MaxHP, 0);
    EXPECT_EQ(m.Energy, 0.0);
    EXPECT_EQ(m.GoldReward, 0);
  }
}

// Every field of the type distinct, so a value copied into the wrong field shows.
TEST(MonsterSlots, MakeMonsterCopiesEachFieldOfItsType) {
  const MonsterType t{"Cave Bat", 17, 3, 41, 12, 5, 9, 6, 8};
  const Monster m = MakeMonster(t, 37.0);
  EXPECT_EQ(m.Name, t.Name);  // the type's own text, not a copy
  const struct {
    // The values are compared as doubles so that ints and the energy fit in one list, and a
    // failure prints the field's name. HP, MaxHP and ShownHP share the value 17 because a new
    // monster starts at full health.
    const char* Field;
    double Got, Want;
  } fields[] = {
      {"HP", double(m.HP), 17},
      {"MaxHP", double(m.MaxHP), 17},
      {"ShownHP", double(m.ShownHP), 17},
      {"Energy", m.Energy, 37.0},
      {"Poison", double(m.Poison), 0},
      {"Str", double(m.Str), 3},
      {"Agi", double(m.Agi), 41},
      {"AC", double(m.AC), 12},
      {"WC", double(m.WC), 5},
      {"Cou", double(m.Cou), 9},
      {"ExpReward", double(m.ExpReward), 6},
      {"GoldReward", double(m.GoldReward), 8},
  };
  for (const auto& f : fields) EXPECT_EQ(f.Got, f.Want) << f.Field;
}

TEST(Formulas, ResultsBeyondTheIntRangeStopAtItsEnds) {
  EXPECT_EQ(ExpForNextLevel(2147483647), 2147483647);  // and returns at once
  // Level 140 is the last whose threshold fits in an int, and from 141 on the result stays at the
  // largest int. The comparison with 139 shows that the values still rise just before the limit.
  EXPECT_LT(ExpForNextLevel(140), 2147483647);
  EXPECT_GT(ExpForNextLevel(140), ExpForNextLevel(139));
  EXPECT_EQ(ExpForNextLevel(141), 2147483647);
  EXPECT_EQ(CutToInt(CalcMaxHP(1, 2147483647)), 2147483647);
  // The smallest int is written as -2147483647 - 1 because 2147483648 alone does not fit in an
  // int.
  EXPECT_EQ(CutToInt(-1e30), -2147483647 - 1);
  EXPECT_EQ(CutToInt(std::nan("")), 0);
  // The fraction is cut off toward zero, so -3.7 becomes -3 and not -4.
  EXPECT_EQ(CutToInt(46.99), 46);
  EXPECT_EQ(CutToInt(-3.7), -3);
  // One past each end is pulled back, and the ends themselves pass unchanged.
  EXPECT_EQ(ClampToInt(2147483648LL), 2147483647);
  EXPECT_EQ(ClampToInt(2147483647LL), 2147483647);
  EXPECT_EQ(ClampToInt(-2147483649LL), -2147483647 - 1);
  EXPECT_EQ(ClampToInt(-2147483648LL), -2147483647 - 1);
  EXPECT_EQ(ClampToInt(-7), -7);
}
