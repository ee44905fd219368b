// Spell targets and casting: the target keys, healing, damage, the waits, proficiency and the end
// of the turn.
#include <algorithm>
#include <vector>

#include "screen_text.h"
#include "spell_fixture.h"

namespace {

// Plays the target screen and the cast that follows from it. OpenTarget sets up a caster and a
// slot, and TargetFrame runs one frame with the given keys; when a cast goes through, its log
// lines, waits and effects all fall within that frame. ExpectTurnEnded then takes the caster, the
// MP noted before the cast and the cost, so the MP must be read before TargetFrame. Hit points
// have two values, the real one (HP) that changes at once and the shown one (CurrentHP or ShownHP)
// that follows later. Waits are read from PauseLog.
constexpr int White = 0xFFFFFF;
constexpr int CastBlue = 0x5C5CFF;
constexpr int HealGreen = 0x00FF00;
constexpr int Grey = 0xA4A4A4;

// The next `n` rolls over low..high that the seed gives, drawn the way a cast draws them.
std::vector<int> Rolls(unsigned seed, int n, int low, int high) {
  std::srand(seed);
  std::vector<int> out;
  for (int i = 0; i < n; i++) out.push_back(low + std::rand() % (high - low + 1));
  // Seeding again rewinds the sequence, so the cast that follows draws the same numbers. Nothing
  // may call std::rand between this call and the cast, and high must not lie below low.
  std::srand(seed);
  return out;
}

TEST_F(SpellTest, AllyHealIsCappedAtMaxHP) {
  // MiniCure restores at least 6, so a gap of 3 meets the cap whatever is rolled, and the log must
  // give the 3 that were added, not the roll.
  Party[0].HP = Party[0].CurrentHP = Party[0].MaxHP - 3;
  const int mp = Party[2].MP;
  OpenTarget(2, 0);  // Mesi's MiniCure, 6-12
  TargetFrame({KEY_1});
  EXPECT_EQ(Party[0].HP, Party[0].MaxHP);
  EXPECT_EQ(Party[0].CurrentHP, Party[0].MaxHP - 3);  // the panel's run-up shows it later
  EXPECT_EQ(LogLines[4].Text, "Mesi casts Lv0 MiniCure on Duro...");
  EXPECT_EQ(LogLines[4].Color, MakeRgb(CastBlue));
  EXPECT_EQ(LastLog(), "Duro restores 3 HP.");
  EXPECT_EQ(LogLines[5].Color, MakeRgb(HealGreen));
  EXPECT_EQ(LogCount, 2);
  // A cast on one target waits twice. The same two waits appear when the target is down and
  // nothing is healed.
  EXPECT_EQ(PauseLog, (std::vector<int>{300, 300}));
  EXPECT_EQ(Party[2].Mcasts[0], 1);
  ExpectTurnEnded(2, mp, 5);
}

TEST_F(SpellTest, HealAtFullHPLogsZeroAndStillCosts) {
  const int mp = Party[2].MP;
  OpenTarget(2, 1);  // MinorCure, 18 MP
  // Digit 4 names member 3: the keys count from 1 and Party from 0.
  TargetFrame({KEY_4});
  EXPECT_EQ(LastLog(), "Tolvar restores 0 HP.");
  EXPECT_EQ(Party[3].HP, Party[3].MaxHP);
  ExpectTurnEnded(2, mp, 18);
}

TEST_F(SpellTest, HealOfEditedHitPointsEndsAtMaxHP) {
  // Only an edited save file can leave HP above MaxHP, or both at the int range's end. The cap
  // sets HP to MaxHP either way, as Defend does, and logs what it added.
  const struct {
    // The logged amount is MaxHP less the old HP: 46 - 50 = -4. In the second case, adding a roll
    // of 6 or more to 2147483645 would overflow, so the room left, 2, has to be compared with the
    // roll instead of the sum with MaxHP.
    int HP, MaxHP, Logged;
  } cases[] = {{50, 46, -4}, {2147483645, 2147483647, 2}, {2147483647, 2147483647, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.HP);
    SetUp();
    Party[0].HP = Party[0].CurrentHP = c.HP;
    Party[0].MaxHP = c.MaxHP;
    OpenTarget(2, 0);
    TargetFrame({KEY_1});
    EXPECT_EQ(LastLog(), Format("Duro restores %i HP.", c.Logged));
    EXPECT_EQ(Party[0].HP, c.MaxHP);
  }
}

TEST_F(SpellTest, HealRollsFromTheRangeAtTheSlotsLevel) {
  Party[1].HP = Party[1].CurrentHP = 1;
  Party[2].Mlv[0] = 2;  // MiniCure at level 2: 10-20
  // The expected roll is taken before the cast, and Rolls leaves the seed rewound for it. Level 2
  // moves MiniCure from 6-12 to 10-20.
  const int roll = Rolls(21, 1, 10, 20)[0];
  OpenTarget(2, 0);
  TargetFrame({KEY_2});
  EXPECT_EQ(Party[1].HP, 1 + roll);
  EXPECT_EQ(LastLog(), Format("Varno restores %i HP.", roll));
  EXPECT_EQ(LogLines[4].Text, "Mesi casts Lv2 MiniCure on Varno...");
}

TEST_F(SpellTest, TargetKeysNameMembersAndFivePlusSixTheFirst) {
  // Indexed by digit less 1. There are four members, so digits 5 and 6 fall back to member 0.
  const int healed[6] = {0, 1, 2, 3, 0, 0};
  for (int n = 1; n <= 6; n++) {
    SCOPED_TRACE(n);
    SetUp();
    // Everyone starts at 5, so above 5 means healed, and the loop below can check that nobody else
    // was touched.
    for (PartyMember& m : Party) m.HP = m.CurrentHP = 5;
    OpenTarget(2, 0);
    TargetFrame({KEY_0 + n});
    for (int m = 0; m < PartySize; m++) EXPECT_EQ(Party[m].HP > 5, m == healed[n - 1]) << m;
    EXPECT_EQ(LogLines[4].Text, Format("Mesi casts Lv0 MiniCure on %s...", Party[healed[n - 1]].Name));
  }
}

TEST_F(SpellTest, HighestDigitWinsAndKeysWaitForKeyDelay) {
  for (PartyMember& m : Party) m.HP = m.CurrentHP = 5;
  OpenTarget(2, 0);
  // Even a delay of 1 blocks the digits: no target is stored and nothing is logged. Once it is 0
  // the same keys cast, and 3 wins over 2, so Mesi heals herself.
  KeyDelay = 1;
  TargetFrame({KEY_2, KEY_3});
  EXPECT_EQ(SpellTargetMember, -1);
  EXPECT_EQ(MenuState, SpellTarget);
  EXPECT_EQ(LogCount, 0);
  KeyDelay = 0;
  TargetFrame({KEY_2, KEY_3});
  EXPECT_EQ(Party[1].HP, 5);
  EXPECT_GT(Party[2].HP, 5);
}

TEST_F(SpellTest, HelpLinesNameTheTargets) {
  const struct {
    int Member, Slot;
    const char* First;
  } cases[] = {{2, 0, "[1-4] Cast on ally"}, {3, 0, "[1-6] Cast on foe"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.First);
    OpenTarget(c.Member, c.Slot);
    // The delay that the menu's Enter leaves is still running, and the help lines must be drawn
    // all the same.
    KeyDelay = 9;
    TargetFrame({});
    EXPECT_TRUE(ShowsText(BackBuffer, sfont, 555, 480, White, c.First));
    EXPECT_TRUE(ShowsText(BackBuffer, sfont, 555, 500, White, "[R]eturn to Magic Menu"));
    EXPECT_EQ(MenuState, SpellTarget);
  }
}

TEST_F(SpellTest, RWinsOverADigitAndTheMenuClearsTheTargets) {
  const int mp = Party[3].MP;
  OpenTarget(3, 0);
  TargetFrame({KEY_1, KEY_R});
  EXPECT_EQ(MenuState, SpellMenu);
  // The delay matters because R is probably still held in the next frame, and the menu would take
  // it as a step back to the command menu if KeyDelay were 0.
  EXPECT_EQ(KeyDelay, 6);
  EXPECT_EQ(Monsters[1].HP, 30);
  EXPECT_EQ(LogCount, 0);
  EXPECT_EQ(CastSpell, 100);  // the chosen spell survives the way back
  // The target screen leaves the targets for the menu to clear, so they are checked after one menu
  // frame.
  MenuFrame({});
  EXPECT_EQ(SpellTargetMember, -1);
  EXPECT_EQ(SpellTargetMonster, -1);
  EXPECT_EQ(Party[3].MP, mp);
}

TEST_F(SpellTest, MemberDownIsNotHealedButTheCastCounts) {
  // The shown hit points decide whether a member is down. Here both values are 0; in the next test
  // HP is 0 too, but CurrentHP is 12 and the heal works.
  Party[1].CurrentHP = 0;
  Party[1].HP = 0;
  const int mp = Party[2].MP;
  OpenTarget(2, 0);
  TargetFrame({KEY_2});
  EXPECT_EQ(LastLog(), "No effect on Varno.");
  EXPECT_EQ(LogLines[5].Color, MakeRgb(Grey));
  EXPECT_EQ(Party[1].HP, 0);
  EXPECT_EQ(Party[2].Mcasts[0], 1);
  EXPECT_EQ(PauseLog, (std::vector<int>{300, 300}));
  ExpectTurnEnded(2, mp, 5);
}

TEST_F(SpellTest, MemberAtHPZeroStillShowingHitPointsIsHealed) {
  Party[1].HP = 0;
  Party[1].CurrentHP = 12;
  OpenTarget(2, 0);
  TargetFrame({KEY_2});
  // Healing starts from the real HP of 0 and not from the 12 still shown, so the result is the
  // roll itself, 6 to 12.
  EXPECT_GE(Party[1].HP, 6);
  EXPECT_LE(Party[1].HP, 12);
}

TEST_F(SpellTest, MiniHealWithTwoMembersDown) {
  Party[1].HP = Party[1].CurrentHP = 0;
  Party[3].HP = Party[3].CurrentHP = 0;
  Party[0].HP = Party[0].CurrentHP = 10;
  Party[2].HP = Party[2].CurrentHP = 10;
  const int mp = Party[2].MP;
  // Two rolls for four members: those who are down draw nothing. If Varno used up a draw, Mesi's
  // amount would no longer match the second roll.
  const std::vector<int> rolls = Rolls(33, 2, 5, 10);
  OpenTarget(2, 2);
  KeyDelay = 9;  // as the menu's Enter leaves it: an all-allies spell is cast in the first frame anyway
  TargetFrame({});
  EXPECT_EQ(LogCount, 5);
  EXPECT_EQ(LogLines[1].Text, "Mesi casts Lv0 MiniHeal on the party...");
  EXPECT_EQ(LogLines[2].Text, Format("Duro restores %i HP.", rolls[0]));
  EXPECT_EQ(LogLines[3].Text, "No effect on Varno.");
  EXPECT_EQ(LogLines[4].Text, Format("Mesi restores %i HP.", rolls[1]));
  EXPECT_EQ(LogLines[5].Text, "No effect on Tolvar.");
  EXPECT_EQ(Party[0].HP, 10 + rolls[0]);
  EXPECT_EQ(Party[2].HP, 10 + rolls[1]);
  // The announcement, one wait per member healed, the count.
  EXPECT_EQ(PauseLog, (std::vector<int>{300, 300, 300, 300}));
  EXPECT_EQ(Party[2].Mcasts[2], 1);
  // The cast starts before the help lines are drawn, so their area holds no white text.
  EXPECT_FALSE(AnyPixel(BackBuffer, 555, 480, 795, 520, MakeRgb(White)));
  ExpectTurnEnded(2, mp, 20);
}

TEST_F(SpellTest, FoeSpellsAlwaysLandInTheirRange) {
  const struct {
    int Slot;
    const char* Name;
    int Low, High, Color;
  } cases[] = {
      {0, "fire", 6, 12, 0xFF2400},
      {1, "lightning", 1, 30, 0x9F5F9F},
      {2, "ice", 18, 27, 0x8DB6CD},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    int lowest = 1000, highest = -1;
    // The destructor puts the screen back however the scope is left. That is needed because a
    // failing ASSERT returns from the test in the middle of the loop, and later tests would
    // otherwise run with a null screen.
    struct NoPresenting {  // hundreds of casts: skip showing each picture
      BITMAP* Saved = screen;
      NoPresenting() { screen = nullptr; }
      ~NoPresenting() { screen = Saved; }
    } quiet;
    // Lightning has thirty possible values, so 250 casts meet each of its ends about eight times
    // on average; fewer casts could miss one and fail by chance.
    for (int i = 0; i < 250; i++) {
      // With 1000 hit points the floor at zero is never reached, so the loss equals the roll.
      Monsters[2].HP = Monsters[2].ShownHP = 1000;
      Party[3].MP = 100;
      // Without this the eighth cast would raise the level, and the range would move away from the
      // one in the table.
      Party[3].Mcasts[c.Slot] = 0;
      OpenTarget(3, c.Slot);
      TargetFrame({KEY_2});
      const int dealt = 1000 - Monsters[2].HP;
      lowest = std::min(lowest, dealt);
      highest = std::max(highest, dealt);
      ASSERT_EQ(LastLog(), Format("Goblin suffers %i %s damage.", dealt, c.Name));
      ASSERT_EQ(LogLines[5].Color, MakeRgb(c.Color));
      ASSERT_EQ(Monsters[2].ShownHP, 1000);  // runs down later, in the battle's time
    }
    EXPECT_EQ(lowest, c.Low);
    EXPECT_EQ(highest, c.High);
    EXPECT_EQ(Monsters[1].HP, 30);
    EXPECT_EQ(Monsters[3].HP, 30);
  }
}

TEST_F(SpellTest, FiresparkOnAFoeEndsTheTurnAndShowsTheCost) {
  // The presented line must still show this full amount with the cost beside it, so the MP may not
  // be deducted until the last picture is out.
  const int mp = Party[3].MP;
  OpenTarget(3, 0);
  TargetFrame({KEY_1});
  EXPECT_EQ(LogLines[4].Text, "Tolvar casts Lv0 Firespark on Goblin...");
  EXPECT_EQ(PauseLog, (std::vector<int>{300, 300}));
  // The last picture presented during the cast still previews the cost in the caster's MP line.
  // The window shows the back buffer 5 rows higher.
  EXPECT_TRUE(
      ShowsText(TestScreen, sfont, 480, 396 + 20 * 3 - 5, 0xC0C0FF, Format("MP: %i/%i (-%i)", mp, Party[3].MaxMP, 5)));
  ExpectTurnEnded(3, mp, 5);
}

TEST_F(SpellTest, FoeHPStopsAtZeroAndAFoeAtZeroStillShowingCanBeNamed) {
  // Icespark does at least 18, so 5 hit points would become negative without the floor.
  Monsters[1].HP = 5;
  Party[3].Mlv[2] = 0;  // Icespark, 18-27
  OpenTarget(3, 2);
  TargetFrame({KEY_1});
  EXPECT_EQ(Monsters[1].HP, 0);
  EXPECT_EQ(Monsters[1].ShownHP, 30);

  const int mp = Party[3].MP;
  // ShownHP is still 30, so the foe can be named again, and the second cast costs its MP although
  // there is nothing left to take.
  OpenTarget(3, 0);
  TargetFrame({KEY_1});
  EXPECT_EQ(Monsters[1].HP, 0);
  ExpectTurnEnded(3, mp, 5);
}

TEST_F(SpellTest, FoeThatIsDownCostsNothing) {
  // Its real HP is left at 30, so the refusal can only come from the shown value. The second foe
  // covers a shown value below 0.
  Monsters[1].ShownHP = 0;  // its shown hit points have run down
  Monsters[2].HP = 0;
  Monsters[2].ShownHP = -2;
  const int mp = Party[3].MP;
  for (int k : {KEY_1, KEY_2, KEY_5}) {  // slot 5 is empty
    SCOPED_TRACE(k - KEY_0);
    OpenTarget(3, 0);
    TargetFrame({k});
    EXPECT_EQ(MenuState, SpellTarget);
    // A refused target ends neither the turn nor the choice of spell. It only starts the delay, so
    // that a held digit is not tried again in each frame.
    EXPECT_EQ(KeyDelay, 9);
    EXPECT_EQ(SpellTargetMember, -1);
    EXPECT_EQ(SpellTargetMonster, -1);
    EXPECT_EQ(CastSpell, 100);
    EXPECT_EQ(SpellSlot, 0);
    EXPECT_EQ(ActiveMember, 3);
    EXPECT_EQ(Party[3].MP, mp);
    EXPECT_EQ(Party[3].Mcasts[0], 0);
    EXPECT_EQ(Party[3].Energy, 100.0);
    EXPECT_EQ(LogCount, 0);
    EXPECT_TRUE(PauseLog.empty());
  }
  // Nine frames later another foe can be named.
  for (int f = 0; f < 9; f++) {
    // KeyDelay runs from 9 down to 1 over these frames and the held digit is ignored in all of
    // them; the frame after the loop is the first at 0.
    TargetFrame({KEY_3});
    EXPECT_EQ(MenuState, SpellTarget);
    KeyDelay -= 1;
  }
  TargetFrame({KEY_3});
  EXPECT_LT(Monsters[3].HP, 30);
  ExpectTurnEnded(3, mp, 5);
}

TEST_F(SpellTest, SeveralDamageKindsAllLandInOrderWithoutWaits) {
  // Low and high are equal in each pair, so the amounts are certain: 2 fire, 3 lightning and 4
  // ice, 9 in all.
  Spells[150] = Spell{"Tristorm", TargetOneFoe, 7, 0, 0, 2, 2, 3, 3, 4, 4, 0, 0};
  Party[3].Magic[4] = 150;
  const int mp = Party[3].MP;
  OpenTarget(3, 4);
  TargetFrame({KEY_3});
  EXPECT_EQ(LogLines[3].Text, "Goblin suffers 2 fire damage.");
  EXPECT_EQ(LogLines[4].Text, "Goblin suffers 3 lightning damage.");
  EXPECT_EQ(LogLines[5].Text, "Goblin suffers 4 ice damage.");
  EXPECT_EQ(Monsters[3].HP, 30 - 9);
  // The two waits are the same as for a single kind of damage: nothing waits between the three
  // lines.
  EXPECT_EQ(PauseLog, (std::vector<int>{300, 300}));
  ExpectTurnEnded(3, mp, 7);
}

TEST_F(SpellTest, EighthCastRaisesTheLevel) {
  const struct {
    // The level rises once the count reaches 8 x level + 8. At level 0, 7 casts before make 8 and
    // rise; at level 1, 14 before make 15, one short of 16. A rise sets the count back to 0 and
    // adds a third wait.
    int Level, CastsBefore;
    bool Rises;
  } cases[] = {{0, 6, false}, {0, 7, true}, {1, 15, true}, {1, 14, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.CastsBefore);
    SetUp();
    Party[3].Mlv[0] = c.Level;
    Party[3].Mcasts[0] = c.CastsBefore;
    const int mp = Party[3].MP;
    OpenTarget(3, 0);
    TargetFrame({KEY_1});
    if (c.Rises) {
      EXPECT_EQ(LastLog(), Format("Tolvar's proficiency with Firespark is now Lv%i.", c.Level + 1));
      EXPECT_EQ(LogLines[5].Color, makecol(205, 101, 201));
      EXPECT_EQ(Party[3].Mlv[0], c.Level + 1);
      EXPECT_EQ(Party[3].Mcasts[0], 0);
      EXPECT_EQ(PauseLog, (std::vector<int>{300, 300, 300}));
    } else {
      EXPECT_EQ(Party[3].Mlv[0], c.Level);
      EXPECT_EQ(Party[3].Mcasts[0], c.CastsBefore + 1);
      EXPECT_EQ(PauseLog, (std::vector<int>{300, 300}));
    }
    ExpectTurnEnded(3, mp, 5);
  }
  // The row after the first rise counts toward the next level.
  SetUp();
  // The rise clears the count, so the row reads 0 of 16, and Firespark's range goes from 6-12 to
  // 10-20.
  Party[3].Mcasts[0] = 7;
  OpenTarget(3, 0);
  TargetFrame({KEY_1});
  OpenMenu(3);
  MenuFrame({KEY_1});
  EXPECT_TRUE(ShowsText(BackBuffer, esfont, 49, 240, 0x5C5CFF, "Lv1 Firespark [0/16]"));
  EXPECT_TRUE(
      ShowsText(BackBuffer, eesfont, 149, 197, White, "Inflicts 10-20 fire damage to one foe [5MP]", Align::Centre));
}

TEST_F(SpellTest, NegativeProficiencyFromASaveCastsTheLowBound) {
  Party[3].Mlv[1] = -3;  // Thunderspark: 1-0
  OpenTarget(3, 1);
  TargetFrame({KEY_1});
  EXPECT_EQ(LogLines[4].Text, "Goblin suffers 1 lightning damage.");
  EXPECT_EQ(Monsters[1].HP, 29);
}

TEST_F(SpellTest, WholeTurnFromTheMenuToTheCast) {
  const int mp = Party[3].MP;
  OpenMenu(3);
  MenuFrame({KEY_1, KEY_ENTER});
  ASSERT_EQ(MenuState, SpellTarget);
  int frames = 0;
  // The limit of 20 keeps a cast that never happens from hanging the run. The menu's Enter sets
  // KeyDelay to 9 and it drops before each frame, so the ninth frame is the first at 0. The digit
  // held since the menu does not pick a target until then.
  while (MenuState == SpellTarget && frames < 20) {
    if (KeyDelay > 0) KeyDelay -= 1;
    TargetFrame({KEY_1});
    frames++;
  }
  EXPECT_EQ(frames, 9);
  EXPECT_LT(Monsters[1].HP, 30);
  ExpectTurnEnded(3, mp, 5);
}

}  // namespace

namespace {

TEST_F(SpellTest, EditedProficiencyCountsStayWithinTheIntRange) {
  constexpr int Max = 2147483647;
  // The same range at every level, so that only the counts are at stake.
  const Spell steady{"Steadyspark", TargetOneFoe, 2, 0, 0, 2, 2, 0, 0, 0, 0, 0, 0};
  // In the second case the next level would take 8 x 268435455 + 8 = 2147483648 casts, one more
  // than an int holds. In the third it takes 2147483640, which the count of 2147483647 has passed,
  // so the level rises although the two are not equal.
  const struct {
    int Level, CastsBefore, LevelAfter, CastsAfter;
  } cases[] = {
      {Max, 5, Max, 6},                  // 8 x Lv + 8 lies beyond the int range: no rise
      {268435455, Max, 268435455, Max},  // the count stops at its end, and 2147483648 casts are not reached
      {268435454, Max - 1, 268435455, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Level);
    SetUp();
    Spells[150] = steady;
    Party[3].Magic[4] = 150;
    Party[3].Mlv[4] = c.Level;
    Party[3].Mcasts[4] = c.CastsBefore;
    OpenTarget(3, 4);
    TargetFrame({KEY_1});
    EXPECT_EQ(Party[3].Mlv[4], c.LevelAfter);
    EXPECT_EQ(Party[3].Mcasts[4], c.CastsAfter);
    // The word appears in the last line exactly when the level changed, so a rise that is logged
    // but not made, or made but not logged, fails here.
    EXPECT_EQ(LastLog().find("proficiency") != std::string::npos, c.LevelAfter != c.Level) << LastLog();
    EXPECT_EQ(Monsters[1].HP, 28);
  }
  // The menu's row shows the casts that the next level takes, held at the int range's end.
  SetUp();
  Spells[150] = steady;
  Party[3].Magic[4] = 150;
  // Working out the casts for this level in plain int would overflow, so the row has to show the
  // limit instead.
  Party[3].Mlv[4] = Max;
  Party[3].Mcasts[4] = 6;
  OpenMenu(3);
  MenuFrame({});
  EXPECT_TRUE(ShowsText(BackBuffer, esfont, 49, 240 + 16 * 4, 0xC8C8C8, "Lv2147483647 Steadyspark [6/2147483647]"));
}

}  // namespace
