// The status screen: what it draws for a member, the spending of points, and its keys.
#include <climits>

#include "harness.h"
#include "screen_text.h"

namespace {

// Draws the status screen one frame at a time and checks its text, its box pixels and the effect
// of held keys on Party and the menu globals. Cursor selects the member. Within a frame, points
// are spent first, so the new values already show, while a change of member shows one frame later.
// The letters spend points and add a wait to PauseLog; the arrows and the menu keys obey KeyDelay
// instead. Nothing here counts KeyDelay down, and held keys stay held from one frame to the next
// until HoldKeys changes them.
const int White = Rgb(255, 255, 255);
const int Grey = Rgb(200, 200, 200);
const int Pink = Rgb(255, 127, 127);
const int Violet = Rgb(205, 101, 201);

class StatusTest : public GameTest {
 protected:
  // The base class goes first, and the menu state and cursor are set on top of the game it
  // prepares. Tests that call ResetGame in a loop set MenuState again for the same reason.
  void SetUp() override {
    GameTest::SetUp();
    MenuState = StatusMenu;
    Cursor = 0;
  }
  // One frame of the screen on a fresh back buffer.
  void Frame() {
    // Text left from an earlier frame would still be found by ShowsText and could hide a line that
    // is no longer drawn.
    clear_to_color(BackBuffer, 0);
    StatusScreen();
  }
};

TEST_F(StatusTest, ExampleMemberShowsItsDescriptionsAndExperience) {
  // The texts below are worked out from exactly these attributes. The assertion stops the test at
  // once if the starting member changes, instead of letting a dozen texts fail one by one.
  const PartyMember& m = Party[0];
  ASSERT_EQ((std::vector<int>{m.Level, m.Str, m.Vit, m.Wis, m.Cou, m.Agi, m.Exp}),
            (std::vector<int>{1, 12, 12, 5, 10, 9, 0}));
  Frame();

  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 10, 20, White, "[1] Duro"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 10, 40, White, "Level 1 Soldier"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 190, 140, Grey, "20-34 dmg vs 0 AC"));
  // A text that differs in one digit must not match, which shows that the comparison is strict
  // enough to tell 34 from 35.
  EXPECT_FALSE(ShowsText(BackBuffer, sfont, 190, 140, Grey, "20-35 dmg vs 0 AC"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 190, 160, Grey, "+5 MaxHP if Vit+1"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 190, 180, Grey, "+2 MaxMP if Wis+1"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 190, 200, Grey, "+15-23 energy/sec"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 190, 220, Grey, "5.7% chance to evade"));

  // The value follows in the same colour at 238.
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 190, 20, Violet, "EXP:", Align::Left,
                        Area{186, 20, 237, 20 + text_height(sfont) - 1}));
  EXPECT_TRUE(ShowsText(BackBuffer, esfont, 238, 23, Violet, "0/42"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 190, 40, White, "Next level in"));
  // The count is the threshold less the experience: 42 - 0.
  EXPECT_TRUE(ShowsText(BackBuffer, esfont, 309, 43, Grey, "42exp"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 300, 60, Grey, "0"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 298, 80, Grey, "0"));

  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 50, 60, Pink, "46/46"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 120, 140, Grey, "12"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 120, 220, Grey, "9"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 555, 520, White, "[KEY+CTRL] allocate stat"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 555, 560, White, "[R]eturn to Char. Setup"));
  EXPECT_TRUE(PauseLog.empty());
  EXPECT_EQ(LogCount, 0);
}

TEST_F(StatusTest, BoxesHaveTheirCornersAndColours) {
  Frame();
  const int box = Rgb(32, 32, 96), frame = Rgb(96, 96, 164), panel = Rgb(48, 48, 112);
  // Several probes sit one pixel apart so that an edge cannot shift unnoticed: in row 30, x 400 is
  // panel, 401 frame and 402 box, and x 3 lies outside the outer frame that starts at 4.
  struct Probe {
    int x, y, rgb;
  } probes[] = {
      {4, 13, frame},   {796, 400, frame}, {5, 399, box}, {795, 14, box},
      {3, 200, 0},      {797, 200, 0},     {400, 30, panel},   {401, 30, frame},
      {402, 30, box},   {7, 100, frame},   {404, 100, frame},  {600, 100, frame},
      {601, 100, box},  {500, 241, box},   {7, 300, frame},    {793, 300, frame},
      {790, 380, panel}, {500, 386, frame}, {500, 390, box},
  };
  // The coordinates go into the message, since one line checks the whole table and would not show
  // which probe failed.
  for (const Probe& p : probes) EXPECT_EQ(PixelRGB(BackBuffer, p.x, p.y), p.rgb) << p.x << "," << p.y;
}

TEST_F(StatusTest, EquipmentRowsShowItemsAndBlankSlots) {
  Party[0].RHand = 104;
  Party[0].Torso = 401;
  // The slots are written directly, so the totals have to be worked out again before drawing; the
  // dagger's +9WC is what appears as Weapon Class 9.
  RecalcEquipment();
  Frame();
  EXPECT_TRUE(ShowsText(BackBuffer, esfont, 10, 265, Grey, "RHand: Poison Dagger"));
  EXPECT_TRUE(ShowsText(BackBuffer, esfont, 220, 265, Grey, "A short, poisonous dagger"));
  EXPECT_TRUE(ShowsText(BackBuffer, esfont, 580, 265, Grey, "+9WC, Poison1"));
  // An empty slot keeps its label and gets a blank in place of a name.
  EXPECT_TRUE(ShowsText(BackBuffer, esfont, 10, 285, Grey, "LHand:  "));
  EXPECT_TRUE(ShowsText(BackBuffer, esfont, 10, 325, Grey, "Torso: Clay Suit"));
  EXPECT_TRUE(ShowsText(BackBuffer, esfont, 10, 365, Grey, "Misc:  "));
  // A blank slot draws nothing in the description and modifier columns.
  EXPECT_FALSE(AnyPixel(BackBuffer, 220, 285, 570, 299, Grey));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 10, 245, White, "Equipped Items"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 408, 40, Grey, "Weapon Class: 9"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 408, 60, Grey, "Armor Class: 3"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 408, 100, Grey, "Adj. Evade%: -2%"));
}

TEST_F(StatusTest, SecondaryAttributesShowTheirSigns) {
  // Zero takes a plus sign like a positive value, while a negative value brings its own minus and
  // must not get both.
  struct Case {
    int hit, evade, enadj;
    const char *hitText, *evadeText, *enadjText;
  } cases[] = {
      {0, 0, 0, "Adj. Hit%: +0%", "Adj. Evade%: +0%", "Enrgy. Adj: +0/sec"},
      {-5, -7, -2, "Adj. Hit%: -5%", "Adj. Evade%: -7%", "Enrgy. Adj: -2/sec"},
      {5, 12, 3, "Adj. Hit%: +5%", "Adj. Evade%: +12%", "Enrgy. Adj: +3/sec"},
  };
  for (const Case& c : cases) {
    // The fields are set by hand, without RecalcEquipment in between, so the screen is tested on
    // showing them as they stand.
    Party[0].Hit = c.hit;
    Party[0].Evade = c.evade;
    Party[0].EnAdj = c.enadj;
    Frame();
    EXPECT_TRUE(ShowsText(BackBuffer, sfont, 408, 80, Grey, c.hitText));
    EXPECT_TRUE(ShowsText(BackBuffer, sfont, 408, 100, Grey, c.evadeText));
    EXPECT_TRUE(ShowsText(BackBuffer, sfont, 408, 120, Grey, c.enadjText));
  }
}

TEST_F(StatusTest, ExperienceBeyondTheThresholdShowsANegativeCount) {
  // 42 - 54 = -12: the screen does not raise the level or stop the count at zero.
  Party[0].Exp = 54;
  Frame();
  EXPECT_TRUE(ShowsText(BackBuffer, esfont, 238, 23, Violet, "54/42"));
  EXPECT_TRUE(ShowsText(BackBuffer, esfont, 309, 43, Grey, "-12exp"));
}

TEST_F(StatusTest, ExtremeValuesFromAnEditedSaveShowWithoutOverflow) {
  PartyMember& m = Party[0];
  // The threshold less this value would be 42 + 2147483648, more than an int holds, so the count
  // shown stops at 2147483647. Vit and Wis at their maximum cannot take the + 1 that the preview
  // asks about, and the gain is given as 0.
  m.Exp = INT_MIN;
  m.Vit = INT_MAX;
  m.Wis = INT_MAX;
  Frame();
  EXPECT_TRUE(ShowsText(BackBuffer, esfont, 238, 23, Violet, "-2147483648/42"));
  // Such long values run into their neighbours: the count under the secondary panel, the
  // attribute values into the descriptions, so each is read where it stands alone.
  const int h = text_height(sfont);
  EXPECT_TRUE(ShowsText(BackBuffer, esfont, 309, 43, Grey, "2147483647exp", Align::Left,
                        Area{309, 43, 403, 43 + text_height(esfont) - 1}))
      << "held at the int maximum";
  EXPECT_TRUE(
      ShowsText(BackBuffer, sfont, 190, 160, Grey, "+0 MaxHP if Vit+1", Align::Left, Area{215, 160, 399, 160 + h - 1}));
  EXPECT_TRUE(
      ShowsText(BackBuffer, sfont, 190, 180, Grey, "+0 MaxMP if Wis+1", Align::Left, Area{215, 180, 399, 180 + h - 1}));

  // A level of 0 needs 0: the whole negative Exp is still to gain.
  m.Level = 0;
  m.Exp = -5;
  Frame();
  EXPECT_TRUE(ShowsText(BackBuffer, esfont, 309, 43, Grey, "5exp"));
}

TEST_F(StatusTest, EachLetterSpendsAPointAndWaits) {
  struct Case {
    int letter;
    // A pointer to member lets one loop read and check a different attribute for each letter.
    int PartyMember::*attribute;
    // Letters that also change MaxHP or MaxMP, V and W, wait 80; the other three wait 120.
    int wait;
    int valueY;
  } cases[] = {
      {KEY_S, &PartyMember::Str, 120, 140}, {KEY_V, &PartyMember::Vit, 80, 160},
      {KEY_W, &PartyMember::Wis, 80, 180},  {KEY_C, &PartyMember::Cou, 120, 200},
      {KEY_A, &PartyMember::Agi, 120, 220},
  };
  for (const Case& c : cases) {
    ResetGame();
    MenuState = StatusMenu;
    PartyMember& m = Party[0];
    m.StatPoints = 3;
    // Copied before the frame, because the frame changes the attribute in place.
    const int before = m.*c.attribute;
    HoldKeys({c.letter, KEY_RCONTROL});
    Frame();
    EXPECT_EQ(m.*c.attribute, before + 1);
    EXPECT_EQ(m.StatPoints, 2);
    EXPECT_EQ(PauseLog, std::vector<int>{c.wait});
    // The raised value and the 2 points left are on the picture of the same frame, so spending has
    // to come before drawing.
    EXPECT_TRUE(ShowsText(BackBuffer, sfont, 120, c.valueY, Grey, std::to_string(before + 1)));
    EXPECT_TRUE(ShowsText(BackBuffer, sfont, 300, 60, Grey, "2"));
  }
}

TEST_F(StatusTest, LettersSpendNothingWithoutCtrlOrPoints) {
  PartyMember& m = Party[0];
  // This is a copy and not a reference; a reference would be compared with itself and could never
  // differ.
  const PartyMember before = m;
  // The first frame has Ctrl but no points, the second has points but no Ctrl, so each condition
  // is tested without the other.
  HoldKeys({KEY_S, KEY_V, KEY_W, KEY_C, KEY_A, KEY_LCONTROL});
  Frame();
  m.StatPoints = 2;
  HoldKeys({KEY_S, KEY_V, KEY_W, KEY_A});
  Frame();
  EXPECT_EQ((std::vector<int>{m.Str, m.Vit, m.Wis, m.Cou, m.Agi, m.MaxHP, m.MaxMP}),
            (std::vector<int>{before.Str, before.Vit, before.Wis, before.Cou, before.Agi, before.MaxHP,
                              before.MaxMP}));
  EXPECT_EQ(m.StatPoints, 2);
  EXPECT_TRUE(PauseLog.empty());
}

TEST_F(StatusTest, OnePointLeftGoesToTheFirstHeldLetter) {
  PartyMember& m = Party[0];
  m.StatPoints = 1;
  // S is looked at before V and takes the single point, so V finds none left and adds no wait.
  HoldKeys({KEY_S, KEY_V, KEY_LCONTROL});
  Frame();
  EXPECT_EQ(m.Str, 13);
  EXPECT_EQ(m.Vit, 12);
  EXPECT_EQ(m.StatPoints, 0);
  EXPECT_EQ(PauseLog, std::vector<int>{120});
  // The keys are still held, but with no points the second frame changes nothing and the count
  // does not go below 0.
  Frame();
  EXPECT_EQ(m.Str, 13);
  EXPECT_EQ(m.StatPoints, 0);
}

TEST_F(StatusTest, AnAttributeAtTheIntMaximumKeepsItsPoint) {
  // Only a hand-edited save brings an attribute there; raising it would overflow.
  int PartyMember::*const attributes[] = {&PartyMember::Str, &PartyMember::Vit, &PartyMember::Wis,
                                          &PartyMember::Cou, &PartyMember::Agi};
  // This list must keep the order of the attributes above, as one index is used for both.
  const int letters[] = {KEY_S, KEY_V, KEY_W, KEY_C, KEY_A};
  for (int k = 0; k < 5; k++) {
    ResetGame();
    MenuState = StatusMenu;
    PartyMember& m = Party[0];
    m.*attributes[k] = INT_MAX;
    // With plenty of points left, the attribute's own limit is the one thing that can stop the
    // spending.
    m.StatPoints = INT_MAX;
    const PartyMember before = m;
    HoldKeys({letters[k], KEY_LCONTROL});
    Frame();
    EXPECT_EQ(m.*attributes[k], INT_MAX) << "letter " << k;
    EXPECT_EQ(m.StatPoints, INT_MAX) << "letter " << k;
    EXPECT_EQ(m.MaxHP, before.MaxHP) << "letter " << k;
    EXPECT_EQ(m.MaxMP, before.MaxMP) << "letter " << k;
    EXPECT_TRUE(PauseLog.empty()) << "letter " << k;
  }
  // The point goes to the next held letter that can still rise.
  ResetGame();
  PartyMember& m = Party[0];
  // S is skipped without using the point or waiting, so V gets it: MaxHP goes from 46 to 51 and
  // the single wait is V's 80.
  m.Str = INT_MAX;
  m.StatPoints = 1;
  HoldKeys({KEY_S, KEY_V, KEY_LCONTROL});
  Frame();
  EXPECT_EQ(m.Str, INT_MAX);
  EXPECT_EQ(m.Vit, 13);
  EXPECT_EQ(m.MaxHP, 51);
  EXPECT_EQ(m.StatPoints, 0);
  EXPECT_EQ(PauseLog, std::vector<int>{80});
}

TEST_F(StatusTest, VitalityRaisesMaxHPButNotHP) {
  PartyMember& m = Party[0];
  // The member starts at full hit points, so a raise that also healed would show as 51/51 instead
  // of 46/51.
  ASSERT_EQ(m.HP, 46);
  ASSERT_EQ(m.MaxHP, 46);
  m.StatPoints = 1;
  HoldKeys({KEY_V, KEY_LCONTROL});
  Frame();
  EXPECT_EQ(m.Vit, 13);
  EXPECT_EQ(m.MaxHP, 51);
  EXPECT_EQ(m.HP, 46);
  EXPECT_EQ(m.CurrentHP, 46);
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 50, 60, Pink, "46/51"));
}

TEST_F(StatusTest, WisdomRaisesMaxMPButNotMP) {
  // The priest, level 1 with Wis 17: MaxMP 24, and 26 at Wis 18.
  PartyMember& m = Party[2];
  ASSERT_EQ((std::vector<int>{m.Level, m.Wis, m.MP, m.MaxMP}), (std::vector<int>{1, 17, 24, 24}));
  // The screen works on the member under Cursor, so the point given to member 2 is spent only if
  // Cursor names him too.
  Cursor = 2;
  m.StatPoints = 1;
  HoldKeys({KEY_W, KEY_RCONTROL});
  Frame();
  EXPECT_EQ(m.Wis, 18);
  EXPECT_EQ(m.MaxMP, 26);
  EXPECT_EQ(m.MP, 24);
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 50, 80, Rgb(127, 127, 255), "24/26"));
}

TEST_F(StatusTest, MemberKeysWrapAndSetKeyDelay) {
  struct Case {
    int cursor, keyDelay;
    std::initializer_list<int> keys;
    int cursorAfter, keyDelayAfter, menuAfter;
  } cases[] = {
      {3, 0, {KEY_RIGHT}, 0, 7, StatusMenu},
      {0, 0, {KEY_LEFT}, 3, 7, StatusMenu},
      {1, 0, {KEY_RIGHT, KEY_LEFT}, 2, 7, StatusMenu},
      {1, 2, {KEY_RIGHT}, 1, 2, StatusMenu},
      {1, -1, {KEY_LEFT}, 1, -1, StatusMenu},  // the arrows want KeyDelay exactly 0
      {1, 0, {KEY_RIGHT, KEY_I}, 2, 7, StatusMenu},
      {1, 0, {KEY_LEFT, KEY_R}, 0, 7, StatusMenu},
  };
  for (const Case& c : cases) {
    Cursor = c.cursor;
    KeyDelay = c.keyDelay;
    MenuState = StatusMenu;
    HoldKeys(c.keys);
    Frame();
    EXPECT_EQ(Cursor, c.cursorAfter) << "from " << c.cursor;
    EXPECT_EQ(KeyDelay, c.keyDelayAfter) << "from " << c.cursor;
    EXPECT_EQ(MenuState, c.menuAfter) << "from " << c.cursor;
  }
}

TEST_F(StatusTest, TheNewMemberShowsFromTheNextFrame) {
  Party[0].StatPoints = 1;
  // One frame both spends and moves: the point must go to the old member, whose name is still
  // drawn, before Cursor changes.
  HoldKeys({KEY_RIGHT, KEY_A, KEY_LCONTROL});
  Frame();
  EXPECT_EQ(Party[0].Agi, 10);
  EXPECT_EQ(Party[0].StatPoints, 0);
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 10, 20, White, "[1] Duro"));
  EXPECT_EQ(Cursor, 1);
  // The right arrow is still held, but KeyDelay is now 7, so Cursor stays at 1 and Varno is drawn.
  Frame();
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 10, 20, White, "[2] Varno"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 10, 40, White, "Level 1 Thief"));
}

TEST_F(StatusTest, InventoryAndReturnKeys) {
  Cursor = 2;
  // A state other than browsing is planted to show that leaving the screen resets it; Cursor
  // starts away from 0 for the same reason.
  EquipState = EquipAsking;
  HoldKeys({KEY_I});
  Frame();
  EXPECT_EQ(MenuState, InventoryMenu);
  EXPECT_EQ(EquipState, EquipBrowsing);
  EXPECT_EQ(Cursor, 0);
  EXPECT_EQ(KeyDelay, 0);
  EXPECT_TRUE(PauseLog.empty());

  MenuState = StatusMenu;
  Cursor = 3;
  EquipState = EquipAsking;
  HoldKeys({KEY_I, KEY_R});
  Frame();
  EXPECT_EQ(MenuState, CharSetupMenu);
  EXPECT_EQ(KeyDelay, 6);
  EXPECT_EQ(Cursor, 0);
  EXPECT_EQ(EquipState, EquipBrowsing);
  EXPECT_EQ(PauseLog, std::vector<int>{60});

  // Both menu keys wait for KeyDelay.
  MenuState = StatusMenu;
  KeyDelay = 1;
  Frame();
  EXPECT_EQ(MenuState, StatusMenu);
}

}  // namespace
