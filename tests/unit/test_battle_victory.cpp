/*
 * Checks when a battle counts as won and what the award changes. VictoryDue needs the foes shown
 * dead and the members' shown values level with their HP; AwardVictory then logs the result, hands
 * out exp and gold, raises levels, clears the slots and returns to ExploreMode. The tests mostly
 * fill slots, mark them dead with FoesDead and call AwardVictory directly, and use BattleScreen
 * where the place of the award within the frame matters.
 */
#include <string>
#include <vector>

#include "battle_fixture.h"

class Victory : public BattleTest {
 protected:
  // Slots 1..n shown dead, as after their death notes.
  static void FoesDead() {
    for (int k = 1; k < NumMonsterSlots; k++)
      if (Monsters[k].MaxHP > 0) {
        // MaxHP above 0 marks a filled slot. Empty ones are left alone, as they never carry
        // DeathAnnounced.
        Monsters[k].ShownHP = 0;
        Monsters[k].HP = DeathAnnounced;
      }
  }
};

TEST_F(Victory, WaitsForBothAnimations) {
  // With the gauges frozen no turn can open, which would stop both animations and change the frame
  // count.
  FreezeGauges();
  Monsters[1].HP = 0;
  Monsters[1].ShownHP = 3;
  Party[0].CurrentHP = 30;
  Party[0].HP = 35;
  int frames = 0;
  // The limit ends the loop if the victory never comes.
  while (GameMode == BattleMode && frames < 50) {
    BattleScreen();
    frames++;
  }
  EXPECT_EQ(GameMode, ExploreMode);
  EXPECT_EQ(Party[0].CurrentHP, 35);
  // The foe was shown dead after 3 frames; the member needed 5 (31..35), and the
  // victory is awarded in the frame after it caught up.
  EXPECT_EQ(frames, 6);

  ResetGame();
  FillSlot(1, 1);
  FoesDead();
  GameMode = BattleMode;
  Party[2].CurrentHP = Party[2].HP + 4;  // a blow still showing
  EXPECT_FALSE(VictoryDue());
  Party[2].CurrentHP = Party[2].HP;
  // Slot 4 is empty, yet a ShownHP above 0 is enough to hold the victory back.
  Monsters[4].ShownHP = 1;
  EXPECT_FALSE(VictoryDue());
  Monsters[4].ShownHP = 0;
  EXPECT_TRUE(VictoryDue());
}

TEST_F(Victory, AwardsExpToStandingMembersAndGold) {
  FillSlot(1, 2);  // Wolf: 2 exp, 3 gold
  FillSlot(2, 4);  // Mediocre Thief: 4 exp, 7 gold
  FoesDead();
  Party[2].HP = Party[2].CurrentHP = 0;
  Party[1].Exp = 5;
  PartyGold = 20;
  Party[1].Energy = 64.0;
  ActiveMember = 3;
  ActiveMonster = 2;
  LogEnabled = 1;
  AwardVictory();
  EXPECT_EQ(LogLines[3].Text, "Your party has defeated the enemies.");
  EXPECT_EQ(LogLines[3].Color, makecol(0, 0, 255));
  EXPECT_EQ(LogLines[4].Text, "Members obtain 6 EXP each.");
  EXPECT_EQ(LogLines[4].Color, makecol(205, 101, 201));
  EXPECT_EQ(LogLines[5].Text, "Party obtains 10 gold.");
  EXPECT_EQ(LogLines[5].Color, makecol(238, 201, 0));
  EXPECT_EQ(PauseLog, (std::vector<int>{300, 300, 800}));
  // The rewards add up to 2 + 4 = 6 exp for each standing member, not shared out between them.
  // Member 1 goes from 5 to 11, and member 2, who is down, gets none.
  const int exp[] = {6, 11, 0, 6};
  for (int i = 0; i < 4; i++) EXPECT_EQ(Party[i].Exp, exp[i]) << i;
  EXPECT_EQ(PartyGold, 30);
  for (int k = 0; k < NumMonsterSlots; k++) {
    EXPECT_EQ(Monsters[k].MaxHP, 0);
    EXPECT_EQ(Monsters[k].ExpReward, 0);
  }
  EXPECT_EQ(GameMode, ExploreMode);
  EXPECT_EQ(MenuState, MapMenu);
  EXPECT_EQ(LogEnabled, 1);
  // The gauge and the active indices pass through the award unchanged.
  EXPECT_EQ(Party[1].Energy, 64.0);
  EXPECT_EQ(ActiveMember, 3);
  EXPECT_EQ(ActiveMonster, 2);
}

// Slot 1 still holds a living foe, so the call must return before it logs or pays anything.
TEST_F(Victory, NothingHappensBeforeTheBattleIsWon) {
  PartyGold = 5;
  AwardVictory();
  EXPECT_EQ(LogCount, 0);
  EXPECT_EQ(PartyGold, 5);
  EXPECT_EQ(GameMode, BattleMode);
}

TEST_F(Victory, SoldierAt42ReachesLevelTwo) {
  FillSlot(1, 0);  // Adventurer Vulk: 0 exp, 1 gold
  FoesDead();
  // 42 is the threshold itself and the foe gives 0 exp, so reaching the number is enough to rise.
  Party[0].Exp = 42;
  Party[0].HP = Party[0].CurrentHP = 30;
  ASSERT_EQ(Party[0].MaxHP, 46);
  ASSERT_EQ(Party[0].MaxMP, 3);
  BattleScreen();
  // The log holds six lines and this victory writes seven, so the line about the defeated enemies
  // has already scrolled out.
  EXPECT_EQ(LogLines[0].Text, "Members obtain 0 EXP each.");
  const struct {
    const char* Text;
    int R, G, B;
  } lines[] = {{"Duro progresses to level 2!", 164, 164, 164},
               {"Duro's MaxHP increases by 9.", 255, 127, 127},
               {"Duro's MaxMP increases by 1.", 127, 127, 255},
               {"Duro obtains 3 attribute points.", 205, 101, 201},
               {"Party obtains 1 gold.", 238, 201, 0}};
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(LogLines[i + 1].Text, lines[i].Text);
    EXPECT_EQ(LogLines[i + 1].Color, makecol(lines[i].R, lines[i].G, lines[i].B));
  }
  EXPECT_EQ(Party[0].Level, 2);
  EXPECT_EQ(Party[0].MaxHP, 55);
  EXPECT_EQ(Party[0].MaxMP, 4);
  EXPECT_EQ(Party[0].StatPoints, 3);
  // Only the maxima grow with a level: MaxHP goes from 46 to 55 while HP stays at 30, and MP stays
  // at 3 under a MaxMP of 4.
  EXPECT_EQ(Party[0].HP, 30);
  EXPECT_EQ(Party[0].CurrentHP, 30);
  EXPECT_EQ(Party[0].MP, 3);
  EXPECT_EQ(PauseLog, (std::vector<int>{300, 300, 1000, 1000, 1000, 1000, 800}));
  for (int i = 1; i < 4; i++) EXPECT_EQ(Party[i].Level, 1);
}

TEST_F(Victory, OneLevelPerVictory) {
  Party[3].Exp = 300;  // past the thresholds of levels 1, 2 and 3 (42, 108, 212)
  Party[3].HP = Party[3].CurrentHP = 0;  // down: gets no exp, but still levels
  // One short of the threshold, and these foes add nothing, so this member must stay at level 1.
  Party[1].Exp = 41;
  const int levels[] = {2, 3, 4, 4};
  for (int v = 0; v < 4; v++) {
    FillSlot(1, 0);
    FoesDead();
    // The previous award left ExploreMode and MapMenu behind, so the battle is set up again for
    // each round.
    GameMode = BattleMode;
    MenuState = AtbRunning;
    PauseLog.clear();
    AwardVictory();
    EXPECT_EQ(Party[3].Level, levels[v]) << v;
    EXPECT_EQ(Party[3].Exp, 300);
    // Three pauses belong to any victory and four more to a rise. The fourth round has none, as
    // 300 exp does not reach the threshold of level 4.
    EXPECT_EQ(PauseLog.size(), v < 3 ? 7u : 3u) << v;
  }
  EXPECT_EQ(Party[3].StatPoints, 9);
  EXPECT_EQ(Party[1].Level, 1);
}

TEST_F(Victory, ARiseCanBeZero) {
  FillSlot(1, 0);
  FoesDead();
  Party[1].Exp = 42;  // Varno the Thief, Wis 1
  ASSERT_EQ(Party[1].Wis, 1);
  AwardVictory();
  // The line is logged even when the rise is 0, which keeps a level at four lines.
  EXPECT_EQ(LogLines[3].Text, "Varno's MaxMP increases by 0.");
  EXPECT_EQ(Party[1].MaxMP, 0);
}

TEST_F(Victory, VictoryDuringAFoeTurnOrMenu) {
  FoesDead();
  ActiveMonster = 1;
  MenuState = MonsterTurn;
  // Learns the first draw of this seed. Getting it again after the frame shows that the foe made
  // no attack roll.
  std::srand(4);
  const int next = Draw();
  std::srand(4);
  BattleScreen();
  EXPECT_EQ(GameMode, ExploreMode);
  EXPECT_EQ(ActiveMonster, 1);  // the foe's turn was never served
  EXPECT_EQ(Draw(), next);
}

TEST_F(Victory, EditedCountsStopAtTheIntRange) {
  constexpr int Max = 2147483647;
  FillSlot(1, 2);  // Wolf: 2 exp, 3 gold
  FoesDead();
  PartyGold = Max - 1;
  Party[0].Exp = Max - 1;  // passes its threshold, and rises
  // The three points of the new level would pass the int range from here, so the sum is held at
  // Max.
  Party[0].StatPoints = Max - 1;
  Party[1].Level = Max;    // no level lies beyond this one
  Party[1].Exp = Max;
  const int maxHP = Party[1].MaxHP;
  AwardVictory();
  EXPECT_EQ(PartyGold, Max);
  EXPECT_EQ(Party[0].Exp, Max);
  EXPECT_EQ(Party[0].Level, 2);
  EXPECT_EQ(Party[0].StatPoints, Max);
  EXPECT_EQ(Party[1].Exp, Max);
  EXPECT_EQ(Party[1].Level, Max);
  EXPECT_EQ(Party[1].MaxHP, maxHP);
  // LogCount includes lines that have scrolled out, so it can be 7 with six lines held. A rise for
  // Varno would have added four more.
  EXPECT_EQ(LogCount, 7);  // two lines, Duro's four, the gold
  for (const auto& l : LogLines) EXPECT_EQ(l.Text.find("Varno"), std::string::npos) << l.Text;
}
