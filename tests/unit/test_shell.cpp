/*
 * Checks the start state, message log, party panel, frame loop and fonts of a game with Google
 * Test. Tests on the GameTest fixtures count on a freshly started game: they set globals such as
 * Party, GameMode, FrameCount or WindowW, call LogMessage, DrawPartyPanel or RunFrame, and read
 * the result back. Results are read as global values or as pixels and rendered text in MessageLog,
 * BackBuffer and TestScreen, so coordinates and colours are part of what is pinned down. Log text
 * is drawn into MessageLog, the panel copies that into BackBuffer, and BackBuffer is then
 * stretched onto the screen.
 */
#include <cstdlib>
#include <string>

#include "harness.h"
#include "screen_text.h"

class NewGame : public GameTest {};

TEST_F(NewGame, PartyStartsAtLevelOneWithClassValues) {
  struct Expect {
    const char* Name;
    const char* Class;
    // classnum indexes Classes and does not follow party order: the priest in slot 2 is class 4
    // and the wizard in slot 3 is class 3.
    int classnum, Str, Vit, Wis, Cou, Agi, MaxHP, MaxMP, Spells[3];
  } expected[] = {
      {"Duro", "Soldier", 0, 12, 12, 5, 10, 9, 46, 3, {0, 0, 0}},
      {"Varno", "Thief", 2, 10, 10, 1, 12, 15, 38, 0, {0, 0, 0}},
      {"Mesi", "Priest", 4, 7, 7, 17, 8, 9, 27, 24, {1, 2, 3}},
      {"Tolvar", "Wizard", 3, 8, 8, 15, 9, 8, 31, 20, {100, 101, 102}},
  };
  for (int i = 0; i < PartySize; i++) {
    const PartyMember& m = Party[i];
    const Expect& e = expected[i];
    EXPECT_STREQ(m.Name, e.Name);
    EXPECT_EQ(m.Class, Classes[e.classnum].Name);  // the table's own text, not a copy
    EXPECT_STREQ(m.Class, e.Class);
    EXPECT_EQ(m.classnum, e.classnum);
    EXPECT_EQ(m.Str, e.Str);
    EXPECT_EQ(m.Vit, e.Vit);
    EXPECT_EQ(m.Wis, e.Wis);
    EXPECT_EQ(m.Cou, e.Cou);
    EXPECT_EQ(m.Agi, e.Agi);
    EXPECT_EQ(m.Level, 1);
    EXPECT_EQ(m.MaxHP, e.MaxHP);
    EXPECT_EQ(m.HP, e.MaxHP);
    EXPECT_EQ(m.CurrentHP, e.MaxHP);
    EXPECT_EQ(m.MaxMP, e.MaxMP);
    EXPECT_EQ(m.MP, e.MaxMP);
    for (int s = 0; s < NumSpellSlots; s++) {
      // The three listed spells fill the first slots and every later slot must be 0, so a class
      // with no spells expects zeros throughout.
      EXPECT_EQ(m.Magic[s], s < 3 ? e.Spells[s] : 0);
      EXPECT_EQ(m.Mlv[s], 0);
      EXPECT_EQ(m.Mcasts[s], 0);
    }
    EXPECT_EQ(m.Exp + m.StatPoints + m.SkillPoints, 0);
    EXPECT_EQ(m.RHand + m.LHand + m.Head + m.Torso + m.Jewelry + m.Misc, 0);
    EXPECT_EQ(m.DAM + m.AC + m.Hit + m.Evade + m.EnAdj, 0);
  }
}

TEST_F(NewGame, EnergyRollsAreTheFirstFourDraws) {
  // Replays the generator with the seed that ResetGame gets below. The rolls match only if
  // ResetGame takes its four energy draws, in party order, before any other use of rand. The
  // remainder by 97 gives 0 to 96, so nobody starts with a full gauge of 100.
  std::srand(1234);
  int rolls[4];
  for (int& r : rolls) r = std::rand() % 97;
  ResetGame(1234);
  for (int i = 0; i < PartySize; i++) {
    EXPECT_EQ(Party[i].Energy, rolls[i]);
    EXPECT_LT(Party[i].Energy, 100.0);
  }
}

TEST_F(NewGame, StartingBagAndEmptyFoes) {
  // Slot order matters and repeated items keep separate slots, as 400 does in three places in a
  // row. The zeros at the end are the empty slots.
  const int bag[InventorySize] = {104, 102, 104, 105, 201, 200, 302, 301, 300, 300, 401, 400,
                                  400, 400, 500, 600, 1,   100, 0,   0,   0,   0,   0,   0};
  for (int i = 0; i < InventorySize; i++) EXPECT_EQ(Inventory[i], bag[i]) << i;
  for (const Monster& m : Monsters) EXPECT_EQ(m.MaxHP, 0);
  EXPECT_EQ(BallsOn, 1);
  EXPECT_EQ(BallGravity, 1);
}

class Log : public GameTest {};

TEST_F(Log, ScrollsSixLinesNewestAtTheFoot) {
  // Seven messages go into six lines, so "message 1" scrolls out. LogLines[0] then holds "message
  // 2" and LogLines[5], the foot, holds "message 7", which is why the expected number is i + 2.
  for (int i = 1; i <= 7; i++) LogMessage(makecol(255, 255, 255), "message %i", i);
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(LogLines[i].Text, "message " + std::to_string(i + 2));
    EXPECT_TRUE(ShowsText(MessageLog, sfont, 10, i * 20, Rgb(255, 255, 255), LogLines[i].Text));
  }
  // Each line's text sits in its own 20-pixel band; the bands are grey from x 4, black left of it.
  for (int band = 0; band < 6; band++) {
    EXPECT_TRUE(AnyPixel(MessageLog, 10, band * 20, 80, band * 20 + 19, Rgb(255, 255, 255))) << band;
    EXPECT_EQ(PixelRGB(MessageLog, 3, band * 20 + 5), Rgb(0, 0, 0));
    EXPECT_EQ(PixelRGB(MessageLog, 4, band * 20 + 5), Rgb(48, 48, 48));
  }
}

TEST_F(Log, TheNewestLineIsDrawnInItsColourAtTheFoot) {
  LogMessage(makecol(255, 0, 0), "Your party is surrounded by foes!");
  EXPECT_TRUE(AnyPixel(MessageLog, 10, 100, 300, 119, Rgb(255, 0, 0)));
  // Rows 0 to 99 are the five older bands. Red there would mean the new line's colour had leaked
  // upwards.
  EXPECT_FALSE(AnyPixel(MessageLog, 0, 0, 549, 99, Rgb(255, 0, 0)));
  EXPECT_EQ(LogLines[5].Color, makecol(255, 0, 0));
}

TEST_F(Log, GateDropsEverythingButOne) {
  // Only the exact value 1 lets a message through; other nonzero values such as 2 and -1 block it
  // just as 0 does. A dropped message must neither count nor draw.
  for (int gate : {0, 2, -1}) {
    LogEnabled = gate;
    LogMessage(makecol(255, 255, 255), "dropped");
  }
  EXPECT_EQ(LogCount, 0);
  EXPECT_FALSE(AnyPixel(MessageLog, 0, 0, 549, 119, Rgb(255, 255, 255)));
}

TEST_F(Log, LongLinesAreCutAndPercentShowsOnce) {
  const std::string hundred(100, 'x');
  LogMessage(makecol(255, 255, 255), "%s", hundred.c_str());
  // Of the 100 characters, the first 79 are kept and the rest are dropped without an error.
  EXPECT_EQ(LogLines[5].Text, std::string(79, 'x'));
  // The percent sign comes in as an argument, so the stored text holds one plain "%". Text that is
  // already formatted must not be used as a format string again.
  LogMessage(makecol(255, 255, 255), "Evade: %i%s", 12, "%");
  EXPECT_EQ(LogLines[5].Text, "Evade: 12%");
  LogMessage(makecol(255, 255, 255), "%s", "");
  EXPECT_EQ(LogLines[5].Text, "");
  EXPECT_EQ(LogLines[4].Text, "Evade: 12%");
  // The empty line still scrolled: its band is plain grey.
  EXPECT_FALSE(AnyPixel(MessageLog, 4, 100, 549, 119, Rgb(255, 255, 255)));
  EXPECT_TRUE(AnyPixel(MessageLog, 10, 80, 200, 99, Rgb(255, 255, 255)));
}

class Panel : public GameTest {
 protected:
  // The colours found in the text column of member i's line.
  bool Shows(int member, int x1, int x2, int rgb) {
    // Lines are 20 pixels apart: member 3 starts at 396 + 60 = 456 and is searched down to 473.
    // That stops short of the next line and of the panel's lower frame at row 479.
    const int y = 396 + 20 * member;
    return AnyPixel(BackBuffer, x1, y, x2, y + 17, rgb);
  }
};

TEST_F(Panel, BoxFramesAndNormalColours) {
  DrawPartyPanel();
  EXPECT_EQ(PixelRGB(BackBuffer, 400, 392), Rgb(24, 24, 48));
  EXPECT_EQ(PixelRGB(BackBuffer, 4, 391), Rgb(96, 96, 164));
  EXPECT_EQ(PixelRGB(BackBuffer, 796, 479), Rgb(96, 96, 164));
  EXPECT_EQ(PixelRGB(BackBuffer, 4, 480), Rgb(164, 164, 164));
  EXPECT_EQ(PixelRGB(BackBuffer, 551, 599), Rgb(164, 164, 164));
  EXPECT_EQ(PixelRGB(BackBuffer, 300, 485), Rgb(48, 48, 48));  // the log, copied in
  // Every edge of the three frames, and the box's fill up to its frame.
  const struct {
    int X, Y, Rgb;
  } edges[] = {
      {400, 391, Rgb(96, 96, 164)},   {400, 479, Rgb(96, 96, 164)},   {4, 430, Rgb(96, 96, 164)},
      {796, 430, Rgb(96, 96, 164)},   {5, 478, Rgb(24, 24, 48)},      {795, 392, Rgb(24, 24, 48)},
      {300, 480, Rgb(164, 164, 164)}, {300, 599, Rgb(164, 164, 164)}, {4, 540, Rgb(164, 164, 164)},
      {550, 540, Rgb(164, 164, 164)}, {700, 480, Rgb(164, 164, 164)}, {700, 599, Rgb(164, 164, 164)},
      {551, 540, Rgb(164, 164, 164)}, {796, 540, Rgb(164, 164, 164)}, {3, 540, Rgb(0, 0, 0)},
      {797, 430, Rgb(0, 0, 0)},       {700, 540, Rgb(0, 0, 0)},
  };
  for (const auto& e : edges) EXPECT_EQ(PixelRGB(BackBuffer, e.X, e.Y), e.Rgb) << e.X << "," << e.Y;
  for (int i = 0; i < PartySize; i++) {
    EXPECT_TRUE(Shows(i, 10, 120, Rgb(255, 255, 255)));
    EXPECT_TRUE(Shows(i, 130, 300, Rgb(164, 164, 164)));
    EXPECT_TRUE(Shows(i, 310, 470, Rgb(255, 127, 127)));
    EXPECT_TRUE(Shows(i, 480, 630, Rgb(127, 127, 255)));
    EXPECT_TRUE(Shows(i, 640, 790, Rgb(139, 90, 43)));
  }
}

TEST_F(Panel, EachLineShowsItsTextsAtTheirColumns) {
  const char* names[PartySize] = {"Duro", "Varno", "Mesi", "Tolvar"};
  const char* levels[PartySize] = {"Lv 1 Soldier", "Lv 1 Thief", "Lv 1 Priest", "Lv 1 Wizard"};
  const char* hp[PartySize] = {"HP: 46/46", "HP: 38/38", "HP: 27/27", "HP: 31/31"};
  const char* mp[PartySize] = {"MP: 3/3", "MP: 0/0", "MP: 24/24", "MP: 20/20"};
  DrawPartyPanel();
  for (int i = 0; i < PartySize; i++) {
    const int y = 396 + 20 * i;
    EXPECT_TRUE(ShowsText(BackBuffer, sfont, 10, y, Rgb(255, 255, 255), names[i]));
    EXPECT_TRUE(ShowsText(BackBuffer, sfont, 130, y, Rgb(164, 164, 164), levels[i]));
    EXPECT_TRUE(ShowsText(BackBuffer, sfont, 310, y, Rgb(255, 127, 127), hp[i]));
    EXPECT_TRUE(ShowsText(BackBuffer, sfont, 480, y, Rgb(127, 127, 255), mp[i]));
    // The cast loses nothing here, because the starting rolls are whole numbers. Fractional gauges
    // are rounded instead, as the 99.6 case below shows.
    EXPECT_TRUE(ShowsText(BackBuffer, sfont, 640, y, Rgb(139, 90, 43),
                          "Energy: " + std::to_string(static_cast<int>(Party[i].Energy))));
  }

  // The line prints CurrentHP over the maximum, then HP - CurrentHP in brackets while the two
  // differ. HP 30 with CurrentHP 35 gives "(-5)" in red, HP 40 gives "(+5)" in green, and equal
  // values give no bracket and the normal colour, even at 0.
  struct Case {
    int HP, CurrentHP;
    double Energy;
    const char *HpText, *EnergyText;
    int HpRgb;
  } cases[] = {
      {30, 35, -50.0, "HP: 35/46 (-5)", "Energy: -50", Rgb(200, 24, 24)},
      {40, 35, 99.6, "HP: 35/46 (+5)", "Energy: 100", Rgb(0, 255, 0)},
      {0, 0, 0.0, "HP: 0/46", "Energy: 0", Rgb(255, 127, 127)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.HpText);
    Party[0].HP = c.HP;
    Party[0].CurrentHP = c.CurrentHP;
    Party[0].Energy = c.Energy;
    clear_to_color(BackBuffer, 0);
    DrawPartyPanel();
    EXPECT_TRUE(ShowsText(BackBuffer, sfont, 310, 396, c.HpRgb, c.HpText));
    EXPECT_TRUE(ShowsText(BackBuffer, sfont, 640, 396, Rgb(139, 90, 43), c.EnergyText));
  }

  // The cost preview of the acting caster's chosen spell.
  GameMode = BattleMode;
  ActiveMember = 3;
  CastSpell = 102;
  // Both targets are set, which the preview requires. Spell 102 shows its cost as "(-14)" while
  // the MP figure stays 20/20, and member 2's line, at row 436, keeps its usual colour.
  SpellTargetMember = 0;
  SpellTargetMonster = 2;
  clear_to_color(BackBuffer, 0);
  DrawPartyPanel();
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 480, 456, Rgb(192, 192, 255), "MP: 20/20 (-14)"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 480, 436, Rgb(127, 127, 255), "MP: 24/24"));
}

TEST_F(Panel, HitPointCases) {
  struct Case {
    int HP, CurrentHP, Rgb;
  } cases[] = {{30, 35, Rgb(200, 24, 24)}, {40, 35, Rgb(0, 255, 0)}, {0, 0, Rgb(255, 127, 127)}};
  for (const Case& c : cases) {
    clear_to_color(BackBuffer, 0);
    Party[0].HP = c.HP;
    Party[0].CurrentHP = c.CurrentHP;
    DrawPartyPanel();
    EXPECT_TRUE(Shows(0, 310, 470, c.Rgb)) << c.HP << "/" << c.CurrentHP;
  }
  // The damage colour stays through the blink.
  GameMode = BattleMode;
  ActiveMember = 0;
  Party[0].Energy = 100.0;
  Party[0].HP = 30;
  Party[0].CurrentHP = 35;
  // Frame 0 is in the lit part of the blink and the gauge is full, so the name turns grey while
  // the hit points must stay red.
  FrameCount = 0;
  clear_to_color(BackBuffer, 0);
  DrawPartyPanel();
  EXPECT_TRUE(Shows(0, 310, 470, Rgb(200, 24, 24)));
  EXPECT_TRUE(Shows(0, 10, 120, Rgb(200, 200, 200)));
}

TEST_F(Panel, BlinkOnlyForTheActingMemberAtFullGauge) {
  GameMode = BattleMode;
  ActiveMember = 1;
  Party[1].Energy = 100.0;
  for (int frame = 0; frame < 6; frame++) {
    FrameCount = frame;
    clear_to_color(BackBuffer, 0);
    DrawPartyPanel();
    // The blink has a cycle of six frames here: grey on frames 0 to 2, normal colours on 3 to 5.
    const bool blink = frame <= 2;
    EXPECT_EQ(Shows(1, 10, 120, Rgb(200, 200, 200)), blink) << frame;
    EXPECT_EQ(Shows(1, 10, 120, Rgb(255, 255, 255)), !blink) << frame;
    // All five texts of the line blink together.
    const int grey = Rgb(200, 200, 200);
    EXPECT_EQ(ShowsText(BackBuffer, sfont, 130, 416, grey, "Lv 1 Thief"), blink) << frame;
    EXPECT_EQ(ShowsText(BackBuffer, sfont, 310, 416, grey, "HP: 38/38"), blink) << frame;
    EXPECT_EQ(ShowsText(BackBuffer, sfont, 480, 416, grey, "MP: 0/0"), blink) << frame;
    EXPECT_EQ(ShowsText(BackBuffer, sfont, 640, 416, grey, "Energy: 100"), blink) << frame;
    EXPECT_EQ(ShowsText(BackBuffer, sfont, 640, 416, Rgb(139, 90, 43), "Energy: 100"), !blink) << frame;
    EXPECT_FALSE(Shows(0, 10, 120, Rgb(200, 200, 200)));
  }
  struct NoBlink {
    int Mode;
    double Energy;
  } cases[] = {{ExploreMode, 100.0}, {BattleMode, 99.6}};
  // Either condition alone is not enough. A gauge of 99.6 is printed as "Energy: 100" but does not
  // blink, because the blink goes by the unrounded value.
  for (const NoBlink& c : cases) {
    GameMode = c.Mode;
    Party[1].Energy = c.Energy;
    FrameCount = 0;
    clear_to_color(BackBuffer, 0);
    DrawPartyPanel();
    EXPECT_FALSE(Shows(1, 10, 120, Rgb(200, 200, 200)));
  }
}

TEST_F(Panel, ManaCostPreviewNeedsBothTargetsAndASpell) {
  GameMode = BattleMode;
  ActiveMember = 3;
  // A target of -1 and a spell of 0 mean nothing is chosen, while target 0 is a valid first
  // member. Each of the last three rows removes one condition, and any one of them turns the
  // preview off.
  struct Case {
    int TargetMember, TargetMonster, Spell;
    bool Preview;
  } cases[] = {{0, 1, 100, true}, {-1, 1, 100, false}, {0, -1, 100, false}, {0, 1, 0, false}};
  for (const Case& c : cases) {
    SpellTargetMember = c.TargetMember;
    SpellTargetMonster = c.TargetMonster;
    CastSpell = c.Spell;
    clear_to_color(BackBuffer, 0);
    DrawPartyPanel();
    EXPECT_EQ(Shows(3, 480, 630, Rgb(192, 192, 255)), c.Preview);
    EXPECT_EQ(Shows(3, 480, 630, Rgb(127, 127, 255)), !c.Preview);
    EXPECT_FALSE(Shows(2, 480, 630, Rgb(192, 192, 255)));
  }
}

TEST_F(Panel, PresentsStretchedFiveRowsHigher) {
  // Marks row 5 of the back buffer. In an 800 by 600 window it must land on screen row 0, and
  // panel row 420 on 415.
  rectfill(BackBuffer, 0, 5, 799, 5, makecol(255, 0, 255));
  DrawPartyPanel();
  EXPECT_EQ(PixelRGB(TestScreen, 100, 0), Rgb(255, 0, 255));
  EXPECT_EQ(PixelRGB(TestScreen, 400, 415), Rgb(24, 24, 48));

  BITMAP* big = create_bitmap(960, 720);
  clear_to_color(big, makecol(1, 2, 3));
  screen = big;
  WindowW = 960;
  WindowH = 720;
  DrawPartyPanel();
  // Restored before big is destroyed, so screen never points at a freed bitmap.
  screen = TestScreen;
  // Back-buffer row 420 lands at 420 * 1.2 - 6 in the larger window.
  EXPECT_EQ(PixelRGB(big, 480, 420 * 720 / 600 - 6), Rgb(24, 24, 48));
  // The bottom rows are left as they were.
  EXPECT_EQ(PixelRGB(big, 480, 719), Rgb(1, 2, 3));
  destroy_bitmap(big);
}

TEST(FrameWaitTest, ShorterForWiderWindows) {
  // The values fit 25 - (W - 800) / 30 in whole numbers, held between 1 and 25. At 880, 80 / 30 is
  // 2 and the wait is 23; at 2000 the result would be negative and stays at 1.
  const struct {
    int W, Wait;
  } cases[] = {{720, 25}, {800, 25}, {880, 23}, {960, 20}, {1040, 17}, {1120, 15}, {1200, 12},
               {1280, 9}, {1360, 7}, {1440, 4},  {1520, 1},  {2000, 1}};
  for (const auto& c : cases) {
    WindowW = c.W;
    EXPECT_EQ(FrameWait(), c.Wait) << c.W;
  }
  // This test runs without the GameTest fixture, so it puts the usual width back itself.
  WindowW = 800;
}

class Frame : public GameTest {};

TEST_F(Frame, OnePassCountsDownPresentsClearsAndWaits) {
  KeyDelay = 2;
  Party[0].RHand = 104;  // the totals follow only in the wait
  ASSERT_TRUE(RunFrame());
  EXPECT_EQ(KeyDelay, 1);
  EXPECT_EQ(FrameCount, 1);
  EXPECT_EQ(Party[0].DAM, 9);
  // Exactly one pause per pass, and its length is FrameWait's value for a window 800 wide. The
  // size must hold before PauseLog[0] is read.
  ASSERT_EQ(PauseLog.size(), 1u);
  EXPECT_EQ(PauseLog[0], 25);
  // The panel is on the screen while the back buffer is already black, so clearing has to come
  // after presenting.
  EXPECT_EQ(PixelRGB(TestScreen, 400, 415), Rgb(24, 24, 48));
  EXPECT_EQ(PixelRGB(BackBuffer, 400, 420), Rgb(0, 0, 0));
  ASSERT_TRUE(RunFrame());
  ASSERT_TRUE(RunFrame());
  // Three passes take the delay from 2 to 1 to 0 and then leave it at 0; it must not go negative.
  EXPECT_EQ(KeyDelay, 0);
}

TEST_F(Frame, EscapeEndsBeforeTheFrameRuns) {
  HoldKeys({KEY_ESC});
  EXPECT_FALSE(RunFrame());
  EXPECT_EQ(FrameCount, 0);
  EXPECT_TRUE(PauseLog.empty());
}

TEST_F(Frame, AStepThatStartsABattleRunsTheFirstBattleFrameInTheSamePass) {
  unsigned seed = 1;
  // Looks for a seed whose first draw has its two low bits clear, the roll that starts a battle.
  // The loop has no body: each failed draw moves on to the next seed.
  for (std::srand(seed); (std::rand() & 3) != 0; std::srand(++seed)) {
  }
  BallsOn = -1;  // the balls would draw before the step's encounter roll
  double before[PartySize];
  for (int i = 0; i < PartySize; i++) before[i] = Party[i].Energy;
  HoldKeys({KEY_DOWN});
  // The search used up the seed's first draw, so the generator is seeded again to let the step's
  // encounter roll receive it.
  std::srand(seed);
  ASSERT_TRUE(RunFrame());
  ASSERT_EQ(GameMode, BattleMode);
  EXPECT_EQ(LastLog(), "Your party is surrounded by foes!");
  // The battle's clock has already run once: every gauge has moved on.
  for (int i = 0; i < PartySize; i++) EXPECT_GT(Party[i].Energy, before[i]) << i;
  // The step and the first battle frame together still count as one pass.
  EXPECT_EQ(FrameCount, 1);
}

TEST(StartUp, FontsComeFromTheImagesAndAMissingOneIsNamed) {
  // The library's own font is 8 pixels tall; the one from "font.pcx" is a caption font.
  EXPECT_GE(text_height(font), 16);
  EXPECT_NE(sfont, nullptr);
  EXPECT_NE(esfont, nullptr);
  EXPECT_NE(eesfont, nullptr);
  EXPECT_NE(fixedfont, nullptr);
  // A failed load must leave the current font in place, so the pointer is kept for comparison.
  FONT* const before = font;
  testing::internal::CaptureStderr();
  // The message on stderr has to name both the image and the folder that was tried.
  EXPECT_FALSE(LoadFonts("/nonexistent-gravelmoor-fonts"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("font.pcx"), std::string::npos) << err;
  EXPECT_NE(err.find("/nonexistent-gravelmoor-fonts"), std::string::npos) << err;
  EXPECT_EQ(font, before);
}
