// The party's steps, their encounter rolls, and the foe slots an encounter fills.
#include <functional>
#include <set>

#include "explore_checks.h"

namespace {

// The first seed whose first draws pass the test, one test per draw.
unsigned SeedWhere(std::initializer_list<std::function<bool(int)>> tests) {
  // Takes as many draws per seed as there are tests and checks them pairwise. Seeds 1 to 99999 are
  // tried in order, so the result is the same on each run.
  for (unsigned s = 1; s < 100000; s++) {
    const std::vector<int> d = Draws(s, static_cast<int>(tests.size()));
    int i = 0;
    bool ok = true;
    for (auto& t : tests) ok = ok && t(d[i++]);
    if (ok) return s;
  }
  // The failure is recorded, and the test goes on with seed 1 because the caller needs some value.
  ADD_FAILURE() << "no seed found";
  return 1;
}

// One value in four meets foes: 8 does, while 6 leaves 2 in the low bits and does not.
bool Meets(int r) { return (r & 3) == 0; }
bool Misses(int r) { return (r & 3) != 0; }

// A start cell, the keys held, the cell reached and the number of steps made. Two opposite steps
// end where they began, so the count can't be told from the cells alone.
struct Walk {
  int x, y;
  std::initializer_list<int> keys;
  int endX, endY;
  int steps;
};

// The arrows are taken in the order up, down, left, right, and each is tested from the cell the
// one before reached. From (10,9), up leads to (10,8) and left from there to (9,8). A blocked
// arrow makes no roll and doesn't stop the others.
TEST_F(GameTest, EachHeldArrowStepsOnceAndRollsOnce) {
  const Walk walks[] = {
      {13, 8, {KEY_UP}, 13, 7, 1},
      {13, 8, {KEY_DOWN}, 13, 9, 1},
      {13, 8, {KEY_LEFT}, 12, 8, 1},
      {13, 8, {KEY_RIGHT}, 14, 8, 1},
      {12, 9, {KEY_RIGHT}, 13, 9, 1},
      {13, 9, {KEY_UP}, 13, 8, 1},  // onto the town like any other cell
      {17, 4, {KEY_UP}, 17, 3, 1},
      {17, 3, {KEY_UP}, 17, 3, 0},  // sea: no step, no roll
      {8, 8, {KEY_LEFT}, 8, 8, 0},
      {20, 11, {KEY_DOWN, KEY_RIGHT}, 20, 11, 0},
      {10, 9, {KEY_UP, KEY_LEFT}, 9, 8, 2},  // the left step is tested from the cell above
      {19, 5, {KEY_UP, KEY_RIGHT}, 19, 4, 1},
      {15, 9, {KEY_UP, KEY_DOWN}, 15, 9, 2},
      {15, 9, {KEY_LEFT, KEY_RIGHT}, 15, 9, 2},
      {14, 9, {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT}, 14, 9, 4},
  };
  // No walk has more than four steps, so four misses keep any battle from starting. A battle would
  // draw further numbers, and the draws would no longer equal the steps.
  const unsigned seed = SeedWhere({Misses, Misses, Misses, Misses});
  for (const Walk& w : walks) {
    wmx = w.x;
    wmy = w.y;
    KeyDelay = 0;
    HoldKeys(w.keys);
    // Asking for no draws only puts the generator back to the start of the seed, so that
    // DrawsSince counts from here.
    Draws(seed, 0);
    MoveParty();
    const std::string where = "from (" + std::to_string(w.x) + "," + std::to_string(w.y) + ")";
    EXPECT_EQ(DrawsSince(seed), w.steps) << where;
    EXPECT_EQ(wmx, w.endX) << where;
    EXPECT_EQ(wmy, w.endY) << where;
    // KeyDelay becomes 6 even when the sea blocked every step.
    EXPECT_EQ(KeyDelay, 6) << where;
    EXPECT_EQ(GameMode, ExploreMode) << where;
  }
}

// KeyDelay must be exactly 0 for a walk; -1 holds it back as well, unlike the scroll keys of the
// inventory.
TEST_F(GameTest, TheFrameWalksOnlyOnTheMapScreensAndAtKeyDelayZero) {
  struct Case {
    int menu, delay;
    bool walks;
  };
  const Case cases[] = {
      {MapMenu, 0, true},     {CharSetupMenu, 0, true}, {MapMenu, 1, false},
      {MapMenu, -1, false},   {CharSetupMenu, 2, false}, {StatusMenu, 0, false},
      {InventoryMenu, 0, false}, {TownMenu, 0, false},
  };
  const unsigned seed = SeedWhere({Misses});
  for (const Case& c : cases) {
    ResetGame(seed);
    BallsOn = -1;
    // Seeded again after the reset, so the roll is sure to take the draw that SeedWhere picked as
    // a miss.
    Draws(seed, 0);
    MenuState = c.menu;
    KeyDelay = c.delay;
    HoldKeys({KEY_DOWN});
    ExplorationScreen();
    EXPECT_EQ(wmy, c.walks ? 9 : 8) << "menu " << c.menu << " delay " << c.delay;
    if (c.walks) {
      EXPECT_EQ(KeyDelay, 6);
    }
  }
  // Without an arrow key the walk doesn't run, so KeyDelay stays where it was.
  ResetGame(seed);
  BallsOn = -1;
  ExplorationScreen();
  EXPECT_EQ(KeyDelay, 0);
}

TEST_F(GameTest, AHeldArrowStepsEverySixthFrame) {
  // Three steps fall within the 13 frames, so three misses are needed.
  const unsigned seed = SeedWhere({Misses, Misses, Misses});
  ResetGame(seed);
  Draws(seed, 0);
  BallsOn = -1;  // the balls would draw numbers between the rolls
  wmx = 8;
  HoldKeys({KEY_RIGHT});
  std::vector<int> column;
  for (int f = 0; f < 13; f++) {
    RunFrame();
    column.push_back(wmx);
  }
  // The step in frame 0 sets KeyDelay to 6, which reaches 0 again in frames 6 and 12. The column
  // therefore changes from 8 to 9, then 10, then 11.
  EXPECT_EQ(column, (std::vector<int>{9, 9, 9, 9, 9, 9, 10, 10, 10, 10, 10, 10, 11}));
  EXPECT_EQ(GameMode, ExploreMode);
}

// The foe slots that StartBattle must leave, its draws replayed from d[first] on.
void ExpectFoes(const std::vector<int>& d, size_t first, int terrain, const std::string& where) {
  size_t at = first;
  // The first draw gives the number of foes, 1 to 6: a draw of 9 gives 9 % 6 + 1 = 4.
  const int n = d[at++] % 6 + 1;
  for (int k = 1; k <= 6; k++) {
    const Monster& m = Monsters[k];
    // Slots past the count must be blank and take no draw, so the position in d stays where it is.
    if (k > n) {
      EXPECT_EQ(m.MaxHP, 0) << where << " slot " << k;
      EXPECT_STREQ(m.Name, BlankString) << where << " slot " << k;
      continue;
    }
    // Terrain '1' gives types 0 to 3 and '2' gives types 2 to 6, each with a draw. Any other
    // terrain gives type 0 without one.
    int t = 0;
    if (terrain == '1') t = d[at++] % 4;
    if (terrain == '2') t = d[at++] % 5 + 2;
    const MonsterType& type = MonsterTypes[t];
    EXPECT_STREQ(m.Name, type.Name) << where << " slot " << k;
    EXPECT_EQ(m.HP, type.HP) << where << " slot " << k;
    EXPECT_EQ(m.MaxHP, type.HP) << where << " slot " << k;
    EXPECT_EQ(m.ShownHP, type.HP) << where << " slot " << k;
    EXPECT_EQ(m.Str, type.Str);
    EXPECT_EQ(m.Agi, type.Agi);
    EXPECT_EQ(m.AC, type.AC);
    EXPECT_EQ(m.WC, type.WC);
    EXPECT_EQ(m.Cou, type.Cou);
    EXPECT_EQ(m.ExpReward, type.ExpReward);
    EXPECT_EQ(m.GoldReward, type.GoldReward);
    EXPECT_EQ(m.Poison, 0);
    // The energy draw follows the type draw of the same slot. Reading them in another order would
    // put every later slot out of step.
    EXPECT_EQ(m.Energy, d[at++] % 100) << where << " slot " << k;
  }
  // Foes start at slot 1; slot 0 stays empty.
  EXPECT_EQ(Monsters[0].MaxHP, 0) << where;
}

TEST_F(GameTest, SeveralEncountersInOneFrameStartOneBattleWithFoesOfTheEndCell) {
  struct Case {
    int x, y;
    std::initializer_list<int> keys;
    int endX, endY, terrain;
  };
  const Case cases[] = {
      {12, 9, {KEY_DOWN, KEY_LEFT}, 11, 10, '1'},   // over a "2" cell onto land
      {11, 9, {KEY_DOWN, KEY_RIGHT}, 12, 10, '2'},  // over land onto a "2" cell
  };
  // Both steps must roll an encounter, or the test wouldn't show that two of them still start a
  // single battle.
  const unsigned seed = SeedWhere({Meets, Meets});
  for (const Case& c : cases) {
    ResetGame(seed);
    wmx = c.x;
    wmy = c.y;
    // With the gate closed beforehand, the battle message must still be logged and the gate must
    // end up open.
    LogEnabled = 0;
    const int lines = LogCount;
    HoldKeys(c.keys);
    const std::vector<int> d = Draws(seed, 20);
    MoveParty();
    const std::string where = "ending on (" + std::to_string(c.endX) + "," + std::to_string(c.endY) + ")";
    EXPECT_EQ(wmx, c.endX);
    EXPECT_EQ(wmy, c.endY);
    // The two rolls used d[0] and d[1], so the battle's own draws begin at d[2].
    ExpectFoes(d, 2, c.terrain, where);
    const int n = d[2] % 6 + 1;
    // Two rolls, one count, then a type and an energy for each foe: with 4 foes that makes 11
    // draws. A second battle would have drawn more.
    EXPECT_EQ(DrawsSince(seed), 3 + 2 * n) << where;
    EXPECT_EQ(LogCount, lines + 1) << "one battle, one message";
    EXPECT_EQ(LastLog(), "Your party is surrounded by foes!");
    EXPECT_EQ(LogLines[5].Color, makecol(255, 0, 0));
    EXPECT_EQ(LogEnabled, 1);
    EXPECT_EQ(Encounter, 0);
    EXPECT_EQ(MenuState, AtbRunning);
    EXPECT_EQ(GameMode, BattleMode);
    EXPECT_EQ(KeyDelay, 6);
  }
}

// Runs 60 seeds on each place and collects which counts and types come up. Cells off the map, on
// any side, must act like the town's terrain '0' and not read a neighbouring row or wrap around to
// the other land.
TEST_F(GameTest, StartBattleDrawsTheCountThenEachSlotsTypeAndEnergy) {
  struct Place {
    int x, y, terrain;
    const char* name;
  };
  const Place places[] = {
      {15, 9, '1', "land"},
      {13, 10, '2', "the other land"},
      {13, 8, '0', "the town"},
      {150, 8, '0', "a column off the map"},
      {112, 10, '0', "one map width east of the other land"},
      {13, -70, '0', "a row off the map"},
  };
  for (const Place& p : places) {
    std::set<int> counts;
    std::set<int> types;
    for (unsigned seed = 1; seed <= 60; seed++) {
      ResetGame(seed);
      wmx = p.x;
      wmy = p.y;
      // When fewer than six foes come, the battle has to clear this slot itself.
      Monsters[6].MaxHP = 99;  // a slot left over from an earlier battle
      Encounter = 1;
      // A copy, not a reference, so the values from before the battle are kept for comparison.
      const PartyMember before = Party[2];
      const std::vector<int> d = Draws(seed, 20);
      StartBattle();
      ExpectFoes(d, 0, p.terrain, p.name);
      const int n = d[0] % 6 + 1;
      // On terrain '0' a foe costs one draw and elsewhere two, so 3 foes make 4 or 7 draws. The
      // most is 13, within the 20 replayed.
      EXPECT_EQ(DrawsSince(seed), 1 + (p.terrain == '0' ? 1 : 2) * n) << p.name;
      EXPECT_EQ(Encounter, 0);
      EXPECT_EQ(Party[2].Energy, before.Energy) << "the encounter leaves the party alone";
      EXPECT_EQ(Party[2].CurrentHP, before.CurrentHP);
      counts.insert(n);
      for (int k = 1; k <= n; k++)
        for (int t = 0; t < NumMonsterTypes; t++)
          if (Monsters[k].Name == MonsterTypes[t].Name) types.insert(t);
    }
    EXPECT_EQ(counts.size(), 6u) << p.name << ": every count from 1 to 6 comes up";
    if (p.terrain == '1') {
      EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3}));
    }
    if (p.terrain == '2') {
      // These are exactly the results of draw % 5 + 2, with both ends reached.
      EXPECT_EQ(types, (std::set<int>{2, 3, 4, 5, 6}));
    }
    if (p.terrain == '0') {
      EXPECT_EQ(types, (std::set<int>{0}));
    }
  }
}

TEST(RollEncounter, MeetsFoesWhenTheTwoLowBitsAreZero) {
  // Draws leaves the generator at the start of the seed, so the 64 calls below get the same
  // numbers as listed in d.
  const std::vector<int> d = Draws(7, 64);
  int met = 0;
  for (int r : d) {
    const int got = RollEncounter();
    EXPECT_EQ(got, Meets(r) ? 1 : 0);
    met += got;
  }
  // One roll in four should meet foes, about 16 of 64. The wide bounds only rule out a roll that
  // hardly ever, or mostly, says yes.
  EXPECT_GT(met, 4);
  EXPECT_LT(met, 32);
}

}  // namespace
