/*
 * Drives the player's side of a battle turn, from the key that picks a command to its effect on
 * HP, gauges, menu state and log. Each test starts with the turn of member 1, Varno, open against
 * a Goblin in slot 1, runs a screen function or a command directly, and reads the globals back. A
 * command that runs closes the turn, so a test with several opens it again each time. Where chance
 * matters, a seed is sought whose first draw is the wanted hit roll, and the command then replays
 * it.
 */
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "screen_text.h"

class BattleCommands : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    OpenTurn(1);
  }
  // The newest line of the log that contains the text, or "" when none does.
  static std::string LogWith(const std::string& part) {
    // A hit can log further lines after the one sought, so the search runs from the newest, index
    // 5, back to 0.
    for (int i = 5; i >= 0; i--)
      if (LogLines[i].Text.find(part) != std::string::npos) return LogLines[i].Text;
    return "";
  }
};

// A later key overrides the state an earlier one set within the same frame: A with C ends in
// ConsiderTarget, yet LogEnabled stays at the 1 that A gave it. D ends the turn, after which C and
// S change nothing, but F still flees and the gauge goes from 100 to 25 to -25. A KeyDelay of 2
// holds back D but not C.
TEST_F(BattleCommands, CommandKeysAndTheirCombinations) {
  struct Case {
    std::vector<int> Keys;
    int Delay;
    int State, Mode, Active;
    double Energy;
    int Gate;
  } cases[] = {
      {{}, 0, CommandMenu, BattleMode, 1, 100, 0},
      {{KEY_I}, 0, CommandMenu, BattleMode, 1, 100, 0},
      {{KEY_A}, 0, AttackTarget, BattleMode, 1, 100, 1},
      {{KEY_C}, 0, ConsiderTarget, BattleMode, 1, 100, 0},
      {{KEY_S}, 0, SpellMenu, BattleMode, 1, 100, 1},
      {{KEY_A, KEY_C}, 0, ConsiderTarget, BattleMode, 1, 100, 1},
      {{KEY_A, KEY_S}, 0, SpellMenu, BattleMode, 1, 100, 1},
      {{KEY_C, KEY_S}, 0, SpellMenu, BattleMode, 1, 100, 1},
      {{KEY_D}, 0, AtbRunning, BattleMode, -1, 25, 0},
      {{KEY_D}, 2, CommandMenu, BattleMode, 1, 100, 0},
      {{KEY_D, KEY_C}, 2, ConsiderTarget, BattleMode, 1, 100, 0},
      {{KEY_D, KEY_S}, 0, AtbRunning, BattleMode, -1, 25, 0},
      {{KEY_D, KEY_C}, 0, AtbRunning, BattleMode, -1, 25, 0},
      {{KEY_A, KEY_D}, 0, AtbRunning, BattleMode, -1, 25, 1},
      {{KEY_D, KEY_F}, 0, MapMenu, ExploreMode, -1, -25, 1},
      {{KEY_A, KEY_F}, 0, MapMenu, ExploreMode, -1, 50, 1},
      {{KEY_C, KEY_S, KEY_F}, 0, MapMenu, ExploreMode, -1, 50, 1},
  };
  for (const Case& c : cases) {
    const std::string name = "case " + std::to_string(&c - cases);
    OpenTurn(1);
    GameMode = BattleMode;
    LogEnabled = 0;
    KeyDelay = c.Delay;
    ReleaseKeys();
    for (int k : c.Keys) key[k] = 1;
    CommandMenuScreen();
    EXPECT_EQ(MenuState, c.State) << name;
    EXPECT_EQ(GameMode, c.Mode) << name;
    EXPECT_EQ(ActiveMember, c.Active) << name;
    EXPECT_EQ(Party[1].Energy, c.Energy) << name;
    EXPECT_EQ(LogEnabled, c.Gate) << name;
    // 25 and -25 come up only when D ran; fleeing alone leaves 50.
    const bool defended = c.Energy == 25 || c.Energy == -25;
    EXPECT_EQ(KeyDelay, defended ? 9 : c.Delay) << name;
  }
  EXPECT_TRUE(PauseLog.empty());
}

TEST_F(BattleCommands, HelpLines) {
  const struct {
    int State;
    std::vector<std::string> Lines;
  } cases[] = {
      {CommandMenu, {"[A]ttack", "[D]efend", "[C]onsider", "[S]pells", "[I]tem", "[F]lee"}},
      {AttackTarget, {"[1-6] Attack foe", "[R]eturn"}},
      {ConsiderTarget, {"[1-6] Consider foe", "[R]eturn"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.State);
    OpenTurn(1);
    MenuState = c.State;
    clear_to_color(BackBuffer, 0);
    BattleScreen();
    for (size_t i = 0; i < c.Lines.size(); i++)
      EXPECT_TRUE(ShowsText(BackBuffer, sfont, 555, 480 + 20 * static_cast<int>(i), Rgb(255, 255, 255), c.Lines[i]));
    const int below = 480 + 20 * static_cast<int>(c.Lines.size());
    // Six lines reach row 600 and leave nothing below to check; two lines leave rows 520 to 599,
    // which must hold no white.
    if (below < 600) {
      EXPECT_FALSE(AnyPixel(BackBuffer, 555, below, 790, 599, Rgb(255, 255, 255)));
    }
    EXPECT_FALSE(AnyPixel(BackBuffer, 551, 480, 554, 599, Rgb(255, 255, 255)));
  }
}

// The highest number held decides, even when its slot is empty or its foe has no HP: 2 with 5
// attacks nobody. R goes back only when no living foe was chosen, so 1 with R attacks.
TEST_F(BattleCommands, ChoosingAFoe) {
  FillSlot(2, 2);
  FillSlot(4, 2);
  Monsters[4].HP = 0;  // shown still running down: not a target
  FillSlot(6, 2);
  Monsters[6].HP = DeathAnnounced;
  Monsters[6].ShownHP = 0;
  struct Case {
    int State;
    std::vector<int> Keys;
    int After;  // state after the frame
    int Attacked;  // slot whose name the command logs, 0 for none
  } cases[] = {
      {AttackTarget, {}, AttackTarget, 0},
      {AttackTarget, {KEY_2, KEY_5}, AttackTarget, 0},  // 5 is empty and the highest decides
      {AttackTarget, {KEY_5, KEY_2, KEY_1}, AttackTarget, 0},
      {AttackTarget, {KEY_4}, AttackTarget, 0},
      {AttackTarget, {KEY_6}, AttackTarget, 0},
      {AttackTarget, {KEY_4, KEY_R}, CommandMenu, 0},
      {AttackTarget, {KEY_R}, CommandMenu, 0},
      {AttackTarget, {KEY_1, KEY_2}, AtbRunning, 2},
      {AttackTarget, {KEY_R, KEY_1}, AtbRunning, 1},
      {ConsiderTarget, {KEY_2, KEY_5}, ConsiderTarget, 0},
      {ConsiderTarget, {KEY_R}, CommandMenu, 0},
      {ConsiderTarget, {KEY_R, KEY_2}, AtbRunning, 2},
  };
  for (const Case& c : cases) {
    OpenTurn(1);
    MenuState = c.State;
    LogEnabled = 0;
    HoldKeys({});
    for (int k : c.Keys) key[k] = 1;
    const int before = LogCount;
    const unsigned seed = 42;
    std::srand(seed);
    BattleScreen();
    EXPECT_EQ(MenuState, c.After) << c.State << " " << c.Keys.size();
    if (c.Attacked) {
      const std::string verb = c.State == AttackTarget ? "runs at" : "considers";
      EXPECT_EQ(LogWith(verb), std::string("Varno ") + verb + " [" + std::to_string(c.Attacked) + "] " +
                                   Monsters[c.Attacked].Name + (c.State == AttackTarget ? " with fists drawn..." : "..."));
      EXPECT_EQ(ActiveMember, 0);
      EXPECT_EQ(Party[1].Energy, 0.0);
    } else {
      EXPECT_EQ(LogCount, before);
      EXPECT_EQ(ActiveMember, 1);
      // Going back with R sets LogEnabled to 1, while a frame that chooses nothing leaves the 0
      // set above.
      EXPECT_EQ(LogEnabled, c.After == CommandMenu ? 1 : 0);
    }
    for (int k = 1; k <= 6; k++) {
      // The HP of these two was set by hand and no longer equals MaxHP.
      if (k == 4 || k == 6) continue;
      const bool hitHere = c.Attacked == k && c.State == AttackTarget;
      if (!hitHere) {
        EXPECT_EQ(Monsters[k].HP, Monsters[k].MaxHP) << k;
      }
    }
    // Damage under seed 42 would otherwise carry over and could kill a foe that a later row needs.
    // 4 and 6 are left out because they must stay without HP.
    for (int k = 1; k <= 3; k++) Monsters[k].HP = Monsters[k].ShownHP = Monsters[k].MaxHP;
  }
}

TEST_F(BattleCommands, AttackHitReplaysTheDraws) {
  Party[1].RHand = 104;  // Poison Dagger
  Party[1].DAM = 9;
  const int threshold = static_cast<int>(10 * CalcEvade(Monsters[1].Agi));
  const unsigned seed = SeedWhere([&] { return Draw() % 1000 > threshold; });
  // SeedWhere has set the seed again, so this drops the hit roll and RollDamage sees the draws
  // that Attack will give it. The srand below then rewinds for the real attack.
  Draw();
  const int damage = static_cast<int>(RollDamage(Party[1].Str, 9, Monsters[1].AC));
  ASSERT_GT(damage, 0);
  std::srand(seed);
  LogEnabled = 0;
  Attack(1);
  EXPECT_EQ(LogLines[3].Text, "Varno runs at [1] Goblin with a Poison Dagger...");
  EXPECT_EQ(LogLines[3].Color, makecol(164, 164, 164));
  EXPECT_EQ(LogLines[4].Text, "Varno attacks [1] Goblin for " + std::to_string(damage) + " damage.");
  EXPECT_EQ(LogLines[4].Color, makecol(255, 0, 0));
  EXPECT_EQ(LogLines[5].Text, "[1] Goblin is poisoned!");
  EXPECT_EQ(LogLines[5].Color, makecol(0, 255, 0));
  EXPECT_EQ(Monsters[1].HP, std::max(0, 10 - damage));
  EXPECT_EQ(Monsters[1].Poison, 1);
  EXPECT_EQ(Monsters[1].ShownHP, 10);  // left to the run-down
  EXPECT_EQ(PauseLog, (std::vector<int>{300, 300}));
  EXPECT_EQ(Party[1].Energy, 0.0);
  EXPECT_EQ(ActiveMember, 0);
  EXPECT_EQ(MenuState, AtbRunning);
  EXPECT_EQ(LogEnabled, 1);
}

TEST_F(BattleCommands, MissAtExactlyTheThreshold) {
  // Goblin: Agi 20, base evade 15.02, threshold 150.
  struct Case {
    int Hit, Roll;
    bool Hits;
  } cases[] = {{0, 150, false}, {0, 151, true}, {5, 100, false}, {5, 101, true}, {-3, 180, false}, {0, 0, false},
               {300000000, 0, true}};  // 10 x Hit lies beyond the int range
  // Ten times Hit comes off the threshold: Hit 5 gives 150 - 50 = 100, so a roll of 100 misses and
  // 101 hits, while Hit -3 raises it to 180. For Hit 300000000 the product is 3000000000, past the
  // int limit of 2147483647; it must still count as a huge bonus, so that even a roll of 0 hits.
  for (const Case& c : cases) {
    OpenTurn(1);
    Monsters[1].HP = Monsters[1].ShownHP = 10;
    Party[1].Hit = c.Hit;
    SeedWhere([&] { return Draw() % 1000 == c.Roll; });
    Attack(1);
    if (c.Hits) {
      EXPECT_NE(LastLog().find("Varno attacks [1] Goblin for "), std::string::npos) << c.Roll;
    } else {
      EXPECT_EQ(LastLog(), "Varno attempts hitting [1] Goblin, but misses.") << c.Roll;
    }
    EXPECT_EQ(LogLines[5].Color, makecol(255, 0, 0));
    EXPECT_EQ(Party[1].Energy, 0.0);
  }
}

// Armour of 500 takes all the damage, but the dagger's poison depends on the hit and not on the
// damage.
TEST_F(BattleCommands, FeebleHitDoesNoDamageButStillPoisons) {
  Party[1].RHand = 104;
  Monsters[1].AC = 500;
  SeedWhere([] { return Draw() % 1000 > 150; });
  Attack(1);
  EXPECT_EQ(LogLines[4].Text, "Varno attacks [1] Goblin for 0 damage.");
  EXPECT_EQ(LastLog(), "[1] Goblin is poisoned!");
  EXPECT_EQ(Monsters[1].HP, 10);
  EXPECT_EQ(Monsters[1].Poison, 1);

  // A fraction below 1.0 counts as 0 too, not as a cut of a larger hit.
  OpenTurn(1);
  Party[1].RHand = 0;
  // Cleared so that the last check shows that an attack without the dagger does not poison.
  Monsters[1].Poison = 0;
  Monsters[1].AC = 0;
  Party[1].Str = 0;
  Party[1].DAM = 0;
  SeedWhere([] { return Draw() % 1000 > 150; });
  Attack(1);
  EXPECT_EQ(LastLog(), "Varno attacks [1] Goblin for 0 damage.");
  EXPECT_EQ(Monsters[1].Poison, 0);
}

TEST_F(BattleCommands, OverkillLeavesHPAtZero) {
  Party[1].Str = 40;
  Monsters[1].HP = 3;
  SeedWhere([] { return Draw() % 1000 > 150; });
  Attack(1);
  EXPECT_EQ(Monsters[1].HP, 0);
}

// The 29 characters include the article: "a " and 27 of the name, which end in the space after
// Blade.
TEST_F(BattleCommands, WeaponTextIsCutTo29Characters) {
  Party[1].RHand = 104;
  Items[104].Name = "Extraordinarily Long Blade Of The North";
  // A miss logs just one line after the weapon text, which therefore sits at index 4.
  SeedWhere([] { return Draw() % 1000 <= 150; });
  Attack(1);
  EXPECT_EQ(LogLines[4].Text, "Varno runs at [1] Goblin with a Extraordinarily Long Blade ...");
  // A weapon text with a percent sign is shown as it is.
  OpenTurn(1);
  Items[104].Name = "100% Blade %s";
  SeedWhere([] { return Draw() % 1000 <= 150; });
  Attack(1);
  EXPECT_EQ(LogLines[4].Text, "Varno runs at [1] Goblin with a 100% Blade %s...");
}

// The heal is a tenth of MaxHP, cut to a whole number and held to what is missing: 55 gives 5, but
// only 3 at HP 52, and 9 gives 0. It raises HP and leaves the shown CurrentHP alone.
TEST_F(BattleCommands, DefendHeals) {
  struct Case {
    int MaxHP, HP, Heal, After;
  } cases[] = {{46, 46, 0, 46}, {55, 52, 3, 55}, {55, 40, 5, 45}, {46, 0, 4, 4}, {9, 5, 0, 5}};
  for (const Case& c : cases) {
    OpenTurn(1);
    Party[1].MaxHP = c.MaxHP;
    Party[1].HP = c.HP;
    Party[1].CurrentHP = 30;
    KeyDelay = 0;
    Defend();
    EXPECT_EQ(LastLog(), "Varno defends and recovers " + std::to_string(c.Heal) + " HP.");
    EXPECT_EQ(LogLines[5].Color, makecol(128, 128, 128));
    EXPECT_EQ(Party[1].HP, c.After);
    EXPECT_EQ(Party[1].CurrentHP, 30);
    EXPECT_EQ(Party[1].Energy, 25.0);
    EXPECT_EQ(KeyDelay, 9);
    EXPECT_EQ(ActiveMember, -1);
    EXPECT_EQ(MenuState, AtbRunning);
  }
  EXPECT_TRUE(PauseLog.empty());
  // A member at true HP 0 whose shown HP still runs down is healed to 4, runs down to 4 and
  // does not fall.
  OpenTurn(1);
  Party[1].MaxHP = 46;
  Party[1].HP = 0;
  Party[1].CurrentHP = 30;
  KeyDelay = 0;
  Defend();
  const int before = LogCount;
  // The shown HP has 26 points to go from 30 to 4 and must arrive within 40 calls; the unchanged
  // LogCount then shows that no fall was logged.
  for (int i = 0; i < 40; i++) AnimateMemberHP(1);
  EXPECT_EQ(Party[1].HP, 4);
  EXPECT_EQ(Party[1].CurrentHP, 4);
  EXPECT_EQ(LogCount, before);
}

TEST_F(BattleCommands, ConsiderShowsAgilityAndEvade) {
  FillSlot(3, 4);  // Mediocre Thief, Agi 30
  std::srand(9);
  // Keeps the value rand gives next, to prove at the end that considering a foe draws nothing.
  const int next = Draw();
  std::srand(9);
  Consider(3);
  EXPECT_EQ(LogLines[4].Text, "Varno considers [3] Mediocre Thief...");
  EXPECT_EQ(LogLines[5].Text, "Mediocre Thief has 30 agility; therefore base evade: 23.9%");
  EXPECT_EQ(LogLines[5].Color, makecol(164, 164, 164));
  EXPECT_EQ(PauseLog, std::vector<int>{300});
  EXPECT_EQ(Party[1].Energy, 0.0);
  EXPECT_EQ(ActiveMember, 0);
  EXPECT_EQ(MenuState, AtbRunning);
  EXPECT_EQ(Monsters[3].HP, 42);
  EXPECT_EQ(Draw(), next);
}

// The 50 is taken without a floor, so a gauge of 30 becomes -20, while the fallen member keeps its
// 40. Foes keep their state too: slot 2 still has 7 of 31 HP afterwards.
TEST_F(BattleCommands, FleeTakesEnergyFromStandingMembers) {
  Party[0].Energy = 30.0;
  Party[2].Energy = 40.0;
  Party[2].CurrentHP = 0;
  Party[2].HP = 0;
  Party[3].Energy = 75.0;
  Party[3].HP = 3;  // still shown above 0: stands
  FillSlot(2, 6);
  Monsters[2].HP = 7;
  HoldKeys({KEY_F});
  BattleScreen();
  EXPECT_EQ(LastLog(), "Your party runs away. All members lose 50 energy.");
  EXPECT_EQ(LogLines[5].Color, makecol(128, 128, 128));
  EXPECT_EQ(Party[0].Energy, -20.0);
  EXPECT_EQ(Party[1].Energy, 50.0);
  EXPECT_EQ(Party[2].Energy, 40.0);
  EXPECT_EQ(Party[3].Energy, 25.0);
  EXPECT_EQ(Party[3].HP, 3);
  EXPECT_EQ(GameMode, ExploreMode);
  EXPECT_EQ(MenuState, MapMenu);
  EXPECT_EQ(ActiveMember, -1);
  EXPECT_EQ(Monsters[2].HP, 7);
  EXPECT_EQ(Monsters[2].MaxHP, 31);
  EXPECT_TRUE(PauseLog.empty());
}

TEST_F(BattleCommands, HugeStrengthFromASaveHitsForTheLargestInt) {
  // RollDamage of such a Str lies far beyond the int range.
  Party[1].Str = 2147483647;
  // The damage must be held at the largest int before it is logged and taken off, since converting
  // a floating value beyond the int range is undefined in C++.
  SeedWhere([] { return Draw() % 1000 > 150; });
  Attack(1);
  EXPECT_EQ(LastLog(), "Varno attacks [1] Goblin for 2147483647 damage.");
  EXPECT_EQ(Monsters[1].HP, 0);
}
