/*
 * Checks the order of work within a battle frame and the arithmetic behind it. AnimateMemberHP,
 * StartTurn and GainEnergy are called alone for exact values, and BattleScreen for how they
 * combine. A gauge that reaches 100 lets StartTurn hand out a turn through MenuState and
 * ActiveMember or ActiveMonster; gauges and shown hit points then stand still until MenuState is
 * AtbRunning again. Random draws come from one shared generator, so tests that expect exact gains
 * fix the seed and depend on the order of the draws.
 */
#include <climits>
#include <cstdlib>
#include <vector>

#include "battle_fixture.h"
#include "screen_text.h"

class BattleFrame : public BattleTest {};

// Returns the shown value after each of the given frames. MenuState must be AtbRunning, or the
// value repeats unchanged.
static std::vector<int> ShownHPs(int m, int frames) {
  std::vector<int> seen;
  for (int i = 0; i < frames; i++) {
    AnimateMemberHP(m);
    seen.push_back(Party[m].CurrentHP);
  }
  return seen;
}

TEST_F(BattleFrame, MemberRunsDownToDeathOnce) {
  Party[0].CurrentHP = 46;
  Party[0].HP = 0;
  Party[0].Energy = 70.0;
  const int before = LogCount;
  // The step is 1 + gap / 10, as for foes: 46 gives 5, so 41 comes first; a gap of 19 gives 2;
  // from 9 down the step stays at 1.
  const std::vector<int> expected = {41, 36, 32, 28, 25, 22, 19, 17, 15, 13, 11, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  for (size_t i = 0; i < expected.size(); i++) {
    AnimateMemberHP(0);
    ASSERT_EQ(Party[0].CurrentHP, expected[i]) << "frame " << i + 1;
    // The death is logged in the frame that reaches 0 and not before.
    EXPECT_EQ(LogCount - before, i + 1 == expected.size() ? 1 : 0) << "frame " << i + 1;
  }
  EXPECT_EQ(LastLog(), "Duro dies!");
  EXPECT_EQ(LogLines[5].Color, makecol(128, 32, 32));
  EXPECT_EQ(Party[0].HP, 0);
  // Dying empties the gauge that stood at 70.
  EXPECT_EQ(Party[0].Energy, 0.0);
  // A member's HP stays 0 instead of taking a marker as a foe's does, so these extra frames check
  // that a CurrentHP already at 0 is not announced again.
  ShownHPs(0, 5);
  EXPECT_EQ(LogCount - before, 1);
  EXPECT_EQ(Party[0].CurrentHP, 0);
}

TEST_F(BattleFrame, MemberRunsUpWithoutPassing) {
  Party[0].CurrentHP = 20;
  Party[0].HP = 46;
  // A run-up adds 1 + HP / (CurrentHP + 10). From 20 that is 1 + 46 / 30 = 2; from 38 it is 1 + 46
  // / 48 = 1. The repeated 46 shows that it stops there.
  EXPECT_EQ(ShownHPs(0, 18),
            (std::vector<int>{22, 24, 26, 28, 30, 32, 34, 36, 38, 39, 40, 41, 42, 43, 44, 45, 46, 46}));
  // A partial run-down stops at HP.
  Party[1].CurrentHP = 30;
  Party[1].HP = 27;
  EXPECT_EQ(ShownHPs(1, 4), (std::vector<int>{29, 28, 27, 27}));
}

TEST_F(BattleFrame, RunUpFromAnEditedNegativeValueStillMoves) {
  // CurrentHP + 10 is 0 or less here; the run-up counts that divisor as 1.
  for (int start : {-10, -11, -40}) {
    Party[0].CurrentHP = start;
    Party[0].HP = 46;
    AnimateMemberHP(0);
    // With the divisor counted as 1, the first step is 1 + 46 / 1 = 47, so -40 becomes 7. Later
    // steps use the ordinary divisor again.
    EXPECT_EQ(Party[0].CurrentHP, start + 47) << start;
    for (int i = 0; i < 60; i++) AnimateMemberHP(0);
    EXPECT_EQ(Party[0].CurrentHP, 46) << start;
  }
}

TEST_F(BattleFrame, ExtremeEditedValuesMoveWithoutOverflow) {
  // The first two cases are the widest gaps an int pair can have, one each way. In the third,
  // CurrentHP + 10 would not fit an int; the fourth climbs from the lowest value to an HP of 0.
  struct Case {
    int Shown, HP;
  } cases[] = {{INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}, {INT_MAX - 3, INT_MAX}, {INT_MIN, 0}};
  for (const Case& c : cases) {
    Party[0].CurrentHP = c.Shown;
    Party[0].HP = c.HP;
    AnimateMemberHP(0);
    // The gap between INT_MIN and INT_MAX does not fit an int, so the test itself must subtract in
    // a wider type.
    const long long before = static_cast<long long>(c.HP) - c.Shown;
    const long long after = static_cast<long long>(Party[0].HP) - Party[0].CurrentHP;
    EXPECT_TRUE(after == 0 || (after > 0) == (before > 0)) << c.Shown;  // never passes HP
    // The distance must shrink strictly, so a value that stands still fails as well.
    EXPECT_LT(std::llabs(after), std::llabs(before)) << c.Shown;
  }
}

TEST_F(BattleFrame, HitPointsStandStillOutsideAtbRunning) {
  Party[0].CurrentHP = 40;
  Party[0].HP = 10;
  Party[1].CurrentHP = 5;
  for (int state : {CommandMenu, AttackTarget, MonsterTurn, SpellMenu, SpellTarget, ConsiderTarget}) {
    MenuState = state;
    AnimateMemberHP(0);
    AnimateMemberHP(1);
    EXPECT_EQ(Party[0].CurrentHP, 40);
    EXPECT_EQ(Party[1].CurrentHP, 5);
  }
}

TEST_F(BattleFrame, TurnTiesGoToMembersThenLowerIndex) {
  // Member and Foe name the expected owner of the turn, with -1 for none. FoeEnergy and FoeShown
  // start at slot 1, while the members count from 0.
  struct Case {
    double MemberEnergy[4];
    double FoeEnergy[3];
    int FoeShown[3];
    int Member, Foe;
  } cases[] = {
      {{0, 100, 0, 100}, {0, 0, 0}, {10, 0, 0}, 1, -1},
      {{0, 0, 0, 100}, {100, 0, 0}, {10, 0, 0}, 3, -1},
      {{0, 0, 0, 0}, {0, 100, 100}, {10, 10, 10}, -1, 2},
      {{0, 0, 0, 0}, {100, 100, 0}, {0, 10, 0}, -1, 2},  // a dead slot at 100 is passed over
      {{99.99, 0, 0, 0}, {0, 0, 0}, {10, 0, 0}, -1, -1},
  };
  for (const Case& c : cases) {
    // StartTurn changes MenuState and the active indices, so each case begins from a fresh game.
    ResetGame();
    GameMode = BattleMode;
    MenuState = AtbRunning;
    for (int i = 0; i < 4; i++) Party[i].Energy = c.MemberEnergy[i];
    for (int k = 1; k <= 3; k++) {
      FillSlot(k, 1, c.FoeEnergy[k - 1]);
      // Set after FillSlot, which would otherwise put the type's own hit points here.
      Monsters[k].ShownHP = c.FoeShown[k - 1];
    }
    const int before = LogCount;
    StartTurn();
    if (c.Member >= 0) {
      EXPECT_EQ(MenuState, CommandMenu);
      EXPECT_EQ(ActiveMember, c.Member);
      EXPECT_EQ(LastLog(), std::string(Party[c.Member].Name) + "'s turn. Enter a command.");
      EXPECT_EQ(LogLines[5].Color, makecol(255, 255, 255));
    } else if (c.Foe >= 0) {
      EXPECT_EQ(MenuState, MonsterTurn);
      EXPECT_EQ(ActiveMonster, c.Foe);
      // A foe's turn opens without a message; the log line comes when the foe acts.
      EXPECT_EQ(LogCount, before);
    } else {
      EXPECT_EQ(MenuState, AtbRunning);
      EXPECT_EQ(ActiveMember, -1);
      EXPECT_EQ(ActiveMonster, -1);
    }
  }
}

// The right to a turn hangs on CurrentHP, the shown value, and not on HP. Once such a turn is
// open, time stops and the run-down to death waits until it ends.
TEST_F(BattleFrame, FallenMemberAtFullGaugeGetsNoTurn) {
  Party[0].Energy = 100.0;
  Party[0].CurrentHP = 0;
  Party[0].HP = 0;
  StartTurn();
  EXPECT_EQ(MenuState, AtbRunning);
  // But one whose true HP is gone while its shown HP still runs down does.
  Party[1].Energy = 100.0;
  Party[1].HP = 0;
  StartTurn();
  EXPECT_EQ(MenuState, CommandMenu);
  EXPECT_EQ(ActiveMember, 1);
  const int shown = Party[1].CurrentHP;
  BattleScreen();
  BattleScreen();
  EXPECT_EQ(Party[1].CurrentHP, shown);
}

// The gain is 3 x sqrt(Cou) / d / 2 plus 0.025 for each point of EnAdj, where d is 8 + a draw
// modulo 5. Here 3 x 3 / 8 / 2 = 0.5625, and three points add 0.075, which makes 0.6375; the
// second part, without EnAdj, gives 9 / 12 / 2 = 0.375.
TEST_F(BattleFrame, GaugeArithmetic) {
  Party[0].Cou = 9;  // CourageFactor 3.0
  Party[0].EnAdj = 3;
  SeedWhere([] { return Draw() % 5 == 0; });  // d = 8
  GainEnergy();
  EXPECT_NEAR(Party[0].Energy, 0.6375, 1e-12);

  Party[0].Energy = 0.0;
  Party[0].EnAdj = 0;
  SeedWhere([] { return Draw() % 5 == 4; });  // d = 12
  GainEnergy();
  EXPECT_NEAR(Party[0].Energy, 0.375, 1e-12);
}

TEST_F(BattleFrame, GainEnergyDrawsInOrderAndCaps) {
  FillSlot(2, 2, 99.9);
  FillSlot(3, 4, 50.0);
  Monsters[3].ShownHP = 0;  // dead: no draw, gauge kept
  FillSlot(4, 6, 120.0);
  Monsters[4].ShownHP = 0;  // dead, but still capped
  // A fallen member still uses up a draw, though the gauge is set to 0. Without that draw, foe 1
  // would get d = 10 in place of 9 and its expected value would not be met.
  Party[2].CurrentHP = 0;
  Party[2].Energy = 40.0;
  Party[3].Energy = 99.95;
  Party[3].EnAdj = 4;

  std::srand(56);
  // Skips the six draws GainEnergy should make and keeps the seventh, which must be the next one
  // after the call.
  for (int i = 0; i < 6; i++) Draw();
  const int next = Draw();
  // Seed 56 draws d = 12, 8, 11, 10 for the members and 9, 11 for the two living foes, each a
  // different d from its neighbours, so that a draw taken out of turn shows.
  std::srand(56);
  GainEnergy();
  EXPECT_NEAR(Party[0].Energy, 0.39528470752104744, 1e-12);  // Cou 10, d 12: 3 x sqrt(10) / 12 / 2
  EXPECT_NEAR(Party[1].Energy, 0.649519052838329, 1e-12);    // Cou 12, d 8: 3 x sqrt(12) / 8 / 2
  EXPECT_EQ(Party[2].Energy, 0.0);
  EXPECT_EQ(Party[3].Energy, 100.0);                           // 99.95 + 0.45 + 0.1, capped
  EXPECT_NEAR(Monsters[1].Energy, 0.5270462766947299, 1e-12);  // Cou 10, d 9: 3 x sqrt(10) / 9 / 2
  EXPECT_EQ(Monsters[2].Energy, 100.0);
  EXPECT_EQ(Monsters[3].Energy, 50.0);
  EXPECT_EQ(Monsters[4].Energy, 100.0);
  EXPECT_EQ(Monsters[5].Energy, 0.0);
  EXPECT_EQ(Draw(), next);  // four member draws, two living foes, nothing more
}

TEST_F(BattleFrame, NoGaugeMovesInTheFrameThatOpensATurnAndTheMenuComesNext) {
  Party[1].Energy = 100.0;
  Party[3].Energy = 100.0;
  Party[2].Energy = 30.0;
  Monsters[1].Energy = 40.0;
  // Members 1 and 3 are both full. The lower index wins, and opening the turn takes the place of
  // this frame's gauge gains.
  BattleScreen();
  EXPECT_EQ(MenuState, CommandMenu);
  EXPECT_EQ(ActiveMember, 1);
  EXPECT_EQ(Party[2].Energy, 30.0);
  EXPECT_EQ(Monsters[1].Energy, 40.0);
  // The command menu's help lines are not drawn in the opening frame.
  EXPECT_FALSE(AnyPixel(BackBuffer, 555, 480, 700, 599, Rgb(255, 255, 255)));

  BattleScreen();
  EXPECT_TRUE(AnyPixel(BackBuffer, 555, 480, 700, 498, Rgb(255, 255, 255)));
  EXPECT_EQ(Party[2].Energy, 30.0);

  // The turn of 1 ends; 3 gets the next AtbRunning frame, still with no gauge moving.
  Party[1].Energy = 0.0;
  MenuState = AtbRunning;
  BattleScreen();
  EXPECT_EQ(ActiveMember, 3);
  EXPECT_EQ(MenuState, CommandMenu);
  EXPECT_EQ(Party[2].Energy, 30.0);
  EXPECT_EQ(Party[1].Energy, 0.0);
}

TEST_F(BattleFrame, MemberBeforeFoeThenFoeTurnLastsOneFrame) {
  Party[0].Energy = 100.0;
  Monsters[1].Energy = 100.0;
  BattleScreen();
  EXPECT_EQ(ActiveMember, 0);
  // Empties the gauge so that the foe, which has waited at 100, is next in line.
  Party[0].Energy = 0.0;
  MenuState = AtbRunning;
  BattleScreen();
  EXPECT_EQ(MenuState, MonsterTurn);
  EXPECT_EQ(ActiveMonster, 1);
  // The foe acts in the frame after the one that opened its turn, and that same frame closes the
  // turn.
  BattleScreen();
  EXPECT_EQ(MenuState, AtbRunning);
  EXPECT_EQ(ActiveMonster, -1);
  EXPECT_EQ(Monsters[1].Energy, 0.0);
  // The attack is not seeded, so only the part shared by the hit and the miss message is checked.
  EXPECT_NE(LastLog().find("[1] Goblin"), std::string::npos);
}

TEST_F(BattleFrame, TimeStandsStillWhileAMenuIsOpen) {
  OpenTurn(0);
  Party[1].Energy = 50.0;
  Party[1].CurrentHP = 30;
  Party[1].HP = 10;
  // A gauge of 50 makes the poison ready, and the delay of 3 has run out by the third of the five
  // frames. HP staying at 4 therefore shows that the open menu alone stops the tick.
  Monsters[1].Energy = 50.0;
  Monsters[1].Poison = 1;
  Monsters[1].HP = 4;
  PoisonDelay = 3;
  for (int i = 0; i < 5; i++) BattleScreen();
  EXPECT_EQ(MenuState, CommandMenu);
  EXPECT_EQ(Party[1].Energy, 50.0);
  EXPECT_EQ(Party[1].CurrentHP, 30);
  EXPECT_EQ(Monsters[1].Energy, 50.0);
  EXPECT_EQ(Monsters[1].HP, 4);
  EXPECT_EQ(Monsters[1].ShownHP, 10);
  EXPECT_EQ(PoisonDelay, 0);  // the delay counts down in every battle frame
}

TEST_F(BattleFrame, FallenMemberHasNoEnergyAndNoMarker) {
  Party[2].CurrentHP = 0;
  Party[2].HP = 0;
  Party[2].Energy = 60.0;
  Party[0].Energy = 75.0;
  Party[1].Energy = 25.0;
  Party[3].Energy = 50.0;
  Monsters[1].ShownHP = 0;  // no foe marker either
  Monsters[1].HP = DeathAnnounced;
  // A second, living foe is needed: with slot 1 dead, the battle would otherwise be won and leave
  // battle mode.
  FillSlot(2, 1, 60.0);
  BattleScreen();
  EXPECT_EQ(Party[2].Energy, 0.0);
  // The picture is cleared and drawn again so that the pixel checks see only a frame that began
  // with member 2's gauge at 0.
  clear_to_color(BackBuffer, 0);
  BattleScreen();
  // Member 3's marker would stand at Energy 0, the 12 o'clock place (400,200).
  EXPECT_FALSE(AnyPixel(BackBuffer, 385, 185, 415, 215, Rgb(0, 0, 255)));
  // Member 0 at 75 stands three quarters round the clock, at 9 o'clock near (310,290). Finding
  // blue there shows that markers are drawn at all, which gives the check before it its meaning.
  EXPECT_TRUE(AnyPixel(BackBuffer, 290, 270, 330, 310, Rgb(0, 0, 255)));
}

TEST_F(BattleFrame, DrawsTheBattleArea) {
  BattleScreen();
  EXPECT_EQ(PixelRGB(BackBuffer, 10, 60), Rgb(40, 24, 24));
  EXPECT_EQ(PixelRGB(BackBuffer, 1, 100), Rgb(128, 32, 32));
  EXPECT_EQ(PixelRGB(BackBuffer, 400, 5), Rgb(128, 32, 32));
  EXPECT_EQ(PixelRGB(BackBuffer, 799, 100), Rgb(128, 32, 32));
  EXPECT_EQ(PixelRGB(BackBuffer, 400, 189), Rgb(128, 32, 32));
  // The border does not touch the top row of the screen, where the background colour still shows.
  EXPECT_EQ(PixelRGB(BackBuffer, 400, 0), Rgb(40, 24, 24));
  EXPECT_TRUE(ShowsText(BackBuffer, font, 399, 30, Rgb(255, 0, 0), "BATTLE SCENE", Align::Centre));
  EXPECT_FALSE(AnyPixel(BackBuffer, 10, 30, 300, 56, Rgb(255, 0, 0)));
}

TEST_F(BattleFrame, VictoryFrameServesNoStateButStillDrawsAndWipes) {
  Monsters[1].ShownHP = 0;
  Monsters[1].HP = DeathAnnounced;
  OpenTurn(0);
  // Both keys are held so that a command menu served in this frame would act on one of them and
  // change the gauge or KeyDelay.
  HoldKeys({KEY_F, KEY_D});
  // Victory and wipe fall in the same frame: a fallen party does not hold the victory back.
  for (PartyMember& p : Party) p.HP = p.CurrentHP = 0;
  BattleScreen();
  EXPECT_EQ(GameMode, ExploreMode);
  EXPECT_EQ(MenuState, MapMenu);
  EXPECT_EQ(Party[0].Energy, 100.0);  // neither Defend nor Flee acted
  EXPECT_EQ(KeyDelay, 0);
  // The wipe line is the newest, so the wipe check comes after the award; it has also restored the
  // party by the end of the frame.
  EXPECT_EQ(LastLog(), "Your party got PWNT!");
  EXPECT_EQ(Party[3].CurrentHP, Party[3].MaxHP);
  // The clock of that frame is drawn.
  EXPECT_EQ(PixelRGB(BackBuffer, 400, 380), Rgb(255, 255, 255));
}
