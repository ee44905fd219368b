// The inventory: its screen and keys, equipping, unequipping and sorting.
#include "harness.h"
#include "screen_text.h"

namespace {

const int White = Rgb(255, 255, 255);
const int LogGrey = Rgb(164, 164, 164);
const int BlinkGrey = Rgb(128, 128, 128);
// The last row, [24], has index 23 and so its text at 31 + 15 * 23 = 376.
const int RowY0 = 31;  // text row of [1]; each row 15 pixels lower

class InventoryTest : public GameTest {
 protected:
  void SetUp() override {
    // The base class goes first, so nothing it sets can overwrite the values below.
    GameTest::SetUp();
    MenuState = InventoryMenu;
    Cursor = 0;
    EquipState = EquipBrowsing;
    // The cursor row blinks grey while FrameCount % 6 is 0 to 2; 3 is the first value past that.
    FrameCount = 3;  // a frame in which the cursor row shows its own colour
  }
  // The inventory step of one exploration frame: the screen, then its keys.
  void Step() {
    // Clearing first keeps text from an earlier step from satisfying a later check. As the screen
    // is drawn before the keys are read, the effect of a key is visible only from the next step
    // on.
    clear_to_color(BackBuffer, 0);
    InventoryScreen();
    InventoryKeys();
  }
  // Fills the bag from row 0 and leaves the rest empty. The list may hold at most InventorySize
  // ids, since nothing here stops at the end of the array.
  void SetBag(std::initializer_list<int> ids) {
    for (int& r : Inventory) r = 0;
    int i = 0;
    for (int id : ids) Inventory[i++] = id;
  }
  std::vector<int> Bag() { return std::vector<int>(Inventory, Inventory + InventorySize); }
};

// The bag holds one item from each colour group, then an empty row. An empty row still shows its
// number, followed by a blank name, and uses the same grey as the herb.
TEST_F(InventoryTest, ScreenShowsRowsInTheirGroupColours) {
  SetBag({104, 201, 302, 401, 500, 600, 1, 0});
  Step();
  struct Row {
    int i, rgb;
    const char *name, *desc, *mods;
  } rows[] = {
      {0, Rgb(255, 200, 200), "[1] Poison Dagger", "A short, poisonous dagger", "+9WC, Poison1"},
      {1, Rgb(200, 255, 200), "[2] Cedar Shield", "Shield crafted of lightweight cedar", "+2AC, +7E%"},
      {2, Rgb(200, 200, 255), "[3] Cedar Helmet", "Helmet crafted of lightweight cedar", "+3AC"},
      {3, Rgb(200, 200, 145), "[4] Clay Suit", "A Nasty, bulky clay suit", "+3AC, -2E%"},
      {4, Rgb(200, 145, 200), "[5] Attack Ring", "Ring that increases chance to hit", "+5H%"},
      {5, Rgb(255, 200, 120), "[6] Speed Boots", "Boots that increase energy gain rate", "+3EA"},
      {6, Rgb(200, 200, 200), "[7] Old Healing Herb", "Restores 20HP to one ally", "+20HP"},
      {7, Rgb(200, 200, 200), "[8]  ", " ", " "},
      {23, Rgb(200, 200, 200), "[24]  ", " ", " "},
  };
  for (const Row& r : rows) {
    const int y = RowY0 + 15 * r.i;
    EXPECT_TRUE(ShowsText(BackBuffer, esfont, 10, y, r.rgb, r.name));
    EXPECT_TRUE(ShowsText(BackBuffer, esfont, 220, y, r.rgb, r.desc));
    EXPECT_TRUE(ShowsText(BackBuffer, esfont, 580, y, r.rgb, r.mods));
  }
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 10, 12, White, "Items"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 220, 12, White, "Description"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 580, 12, White, "Modifiers"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 555, 480, White, "[Up/Down] Scroll"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 555, 520, White, "[(1-4)+CTRL] Unequip"));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 555, 580, White, "[R]eturn to Char. Setup"));

  // Stripes under the even rows only, inside the box and its frame.
  const int stripe = Rgb(32, 32, 96), fill = Rgb(48, 48, 112), frame = Rgb(96, 96, 164);
  // The samples at x 790 lie in the right margin. Rows count from 0 here: row 22 covers y 360 to
  // 374, so 370 is on a stripe, while 385 is in row 23 and 399 is below the last row.
  EXPECT_EQ(PixelRGB(BackBuffer, 790, 30), stripe);
  EXPECT_EQ(PixelRGB(BackBuffer, 790, 45), stripe);
  EXPECT_EQ(PixelRGB(BackBuffer, 790, 52), fill);
  EXPECT_EQ(PixelRGB(BackBuffer, 790, 370), stripe);
  EXPECT_EQ(PixelRGB(BackBuffer, 790, 385), fill);
  EXPECT_EQ(PixelRGB(BackBuffer, 790, 399), fill);
  EXPECT_EQ(PixelRGB(BackBuffer, 796, 400), frame);
  EXPECT_EQ(PixelRGB(BackBuffer, 4, 10), frame);
}

TEST_F(InventoryTest, CursorRowBlinksThreeFramesOfSix) {
  Cursor = 2;  // the start bag: 104, 102, 104, ...
  // Twelve frames cover two full blink periods: grey in 0 to 2 and 6 to 8, the row's own colour in
  // 3 to 5 and 9 to 11.
  for (int f = 0; f < 12; f++) {
    FrameCount = f;
    Step();
    const int cursorColour = f % 6 <= 2 ? BlinkGrey : Rgb(255, 200, 200);
    EXPECT_TRUE(ShowsText(BackBuffer, esfont, 10, RowY0 + 30, cursorColour, "[3] Poison Dagger")) << "frame " << f;
    // The neighbouring row must keep its colour throughout, so the blink is tied to the cursor and
    // not to the whole list.
    EXPECT_TRUE(ShowsText(BackBuffer, esfont, 10, RowY0 + 15, Rgb(255, 200, 200), "[2] Stone Dagger")) << "frame " << f;
  }
}

// The first key that acts sets KeyDelay and so shuts out the ones after it: Down beats Up, Down
// beats S, and S beats R. A KeyDelay of 1 blocks scrolling, but a negative one does not. Leaving
// the screen also puts the cursor back to row 0.
TEST_F(InventoryTest, ScrollKeysWrapAndTakeTurns) {
  struct Case {
    int cursor, keyDelay;
    std::initializer_list<int> keys;
    int cursorAfter, keyDelayAfter, menuAfter;
  } cases[] = {
      {23, 0, {KEY_DOWN}, 0, 3, InventoryMenu},
      {0, 0, {KEY_UP}, 23, 3, InventoryMenu},
      {5, 0, {KEY_DOWN, KEY_UP}, 6, 3, InventoryMenu},
      {5, 1, {KEY_DOWN}, 5, 1, InventoryMenu},
      {5, -2, {KEY_UP}, 4, 3, InventoryMenu},
      {5, 0, {KEY_S, KEY_R}, 0, 6, StatusMenu},
      {5, 0, {KEY_R}, 0, 9, CharSetupMenu},
      {5, 0, {KEY_DOWN, KEY_S}, 6, 3, InventoryMenu},
  };
  for (const Case& c : cases) {
    Cursor = c.cursor;
    // The step itself doesn't count KeyDelay down, as the blocked case shows by ending with the 1
    // it began with.
    KeyDelay = c.keyDelay;
    MenuState = InventoryMenu;
    HoldKeys(c.keys);
    Step();
    EXPECT_EQ(Cursor, c.cursorAfter) << "from " << c.cursor;
    EXPECT_EQ(KeyDelay, c.keyDelayAfter) << "from " << c.cursor;
    EXPECT_EQ(MenuState, c.menuAfter) << "from " << c.cursor;
  }
}

TEST_F(InventoryTest, EquipSwapsTheRowWithTheWornItem) {
  // The member already holds a dagger, so the new one has to trade places with it.
  Party[0].RHand = 102;
  Cursor = 0;  // Poison Dagger
  HoldKeys({KEY_ENTER});
  Step();
  EXPECT_EQ(EquipState, EquipAsking);
  EXPECT_EQ(KeyDelay, 3);
  EXPECT_EQ(LogLines[5].Text, "Equip Poison Dagger on whom? (1-4 or C to cancel)");
  EXPECT_EQ(LogLines[5].Color, White);

  // The digit held already in the Enter frame is not taken until KeyDelay has run down.
  HoldKeys({KEY_1});
  // The value is set by hand because Step doesn't lower it. At 1 the digit is ignored; at 0 the
  // same held digit is taken.
  KeyDelay = 1;
  Step();
  EXPECT_EQ(Party[0].RHand, 102);
  KeyDelay = 0;
  Step();
  EXPECT_EQ(Party[0].RHand, 104);
  // The old weapon goes into the row the new one came from, not into the first empty row, so a
  // swap works with a full bag too.
  EXPECT_EQ(Inventory[0], 102);
  EXPECT_EQ(LogLines[4].Text, "Duro unequips Stone Dagger.");
  EXPECT_EQ(LogLines[4].Color, LogGrey);
  EXPECT_EQ(LogLines[5].Text, "Duro equips Poison Dagger.");
  EXPECT_EQ(LogLines[5].Color, LogGrey);
  // The prompt, the unequip line and the equip line. The newest line is in LogLines[5] and older
  // ones move up.
  EXPECT_EQ(LogCount, 3);
  EXPECT_EQ(KeyDelay, 9);
  EXPECT_EQ(EquipState, EquipBrowsing);
}

TEST_F(InventoryTest, EquipIntoAnEmptySlotEmptiesTheRow) {
  Cursor = 6;  // Cedar Helmet
  ASSERT_EQ(Inventory[6], 302);
  EquipState = EquipAsking;
  HoldKeys({KEY_C, KEY_2});  // a digit beats C
  Step();
  // The digit is one more than the member's index, so 2 means Party[1]. The helmet goes to the
  // head slot without the player choosing a slot.
  EXPECT_EQ(Party[1].Head, 302);
  EXPECT_EQ(Inventory[6], 0);
  // Nothing was worn there, so there is no unequip line.
  EXPECT_EQ(LogCount, 1);
  EXPECT_EQ(LastLog(), "Varno equips Cedar Helmet.");
  EXPECT_EQ(EquipState, EquipBrowsing);
  EXPECT_EQ(KeyDelay, 9);
  // The row is drawn empty from the next frame.
  KeyDelay = 9;
  ReleaseKeys();
  FrameCount = 3;
  Step();
  EXPECT_TRUE(ShowsText(BackBuffer, esfont, 10, RowY0 + 90, Rgb(200, 200, 200), "[7]  "));
}

// An answer closes the prompt even when the item can't be worn, and any digit sets KeyDelay to 9.
// Cancelling with C leaves KeyDelay alone, and a key that is no answer keeps the prompt open.
TEST_F(InventoryTest, PromptAnswers) {
  struct Case {
    const char* what;
    int cursor;
    std::initializer_list<int> keys;
    int equippedMember;  // -1: nobody takes the item
    int keyDelayAfter, stateAfter, linesLogged;
  } cases[] = {
      {"C cancels", 0, {KEY_C}, -1, 0, EquipBrowsing, 0},
      {"highest digit wins", 0, {KEY_1, KEY_4, KEY_3}, 3, 9, EquipBrowsing, 1},
      {"no key keeps asking", 0, {KEY_ENTER}, -1, 0, EquipAsking, 0},
      {"the herb can't be worn", 16, {KEY_1}, -1, 9, EquipBrowsing, 0},
      {"an empty row can't be worn", 20, {KEY_2}, -1, 9, EquipBrowsing, 0},
  };
  for (const Case& c : cases) {
    // The reset brings back the start bag, because the case before may have taken an item out. The
    // menu and prompt states are set after it for that reason.
    ResetGame();
    MenuState = InventoryMenu;
    EquipState = EquipAsking;
    Cursor = c.cursor;
    // Read before the step, since equipping empties the row.
    const int id = Inventory[c.cursor];
    HoldKeys(c.keys);
    Step();
    EXPECT_EQ(KeyDelay, c.keyDelayAfter) << c.what;
    EXPECT_EQ(EquipState, c.stateAfter) << c.what;
    EXPECT_EQ(LogCount, c.linesLogged) << c.what;
    for (int m = 0; m < PartySize; m++)
      EXPECT_EQ(Party[m].RHand, m == c.equippedMember ? id : 0) << c.what << ", member " << m;
    // A refused item must stay in its row, and an equipped one must leave it, or it would exist
    // twice.
    EXPECT_EQ(Inventory[c.cursor], c.equippedMember >= 0 ? 0 : id) << c.what;
  }
}

TEST_F(InventoryTest, EnterOnAnItemThatCantBeWornOpensNoPrompt) {
  ASSERT_EQ(Inventory[16], 1);
  // Row 16 holds the herb and row 20 is empty. Enter on either leaves KeyDelay at 0 and logs
  // nothing.
  for (int row : {16, 20}) {
    Cursor = row;
    HoldKeys({KEY_ENTER});
    Step();
    EXPECT_EQ(EquipState, EquipBrowsing) << row;
    EXPECT_EQ(KeyDelay, 0) << row;
    EXPECT_EQ(LogCount, 0) << row;
  }
}

TEST_F(InventoryTest, PromptSurvivesLeavingWithSOrR) {
  for (int leave : {KEY_S, KEY_R}) {
    ResetGame();
    MenuState = InventoryMenu;
    Cursor = 3;
    EquipState = EquipAsking;
    // The digit is held together with the leaving key, and the prompt must not take it: the screen
    // is left, nothing is equipped and nothing is logged.
    HoldKeys({leave, KEY_1});
    Step();
    EXPECT_NE(MenuState, InventoryMenu);
    // Leaving doesn't close the prompt; only the cursor is reset. The prompt is cleared on the way
    // back in, as the last part of the test shows.
    EXPECT_EQ(EquipState, EquipAsking);
    EXPECT_EQ(Cursor, 0);
    EXPECT_EQ(Party[0].RHand, 0);
    EXPECT_EQ(LogCount, 0);
  }
  // The status screen's I opens the inventory again with the prompt gone.
  MenuState = StatusMenu;
  // Leaving with R set KeyDelay to 9; clearing it keeps that delay out of this part.
  KeyDelay = 0;
  HoldKeys({KEY_I});
  StatusScreen();
  EXPECT_EQ(MenuState, InventoryMenu);
  EXPECT_EQ(EquipState, EquipBrowsing);
}

// Three items are worn but only two rows are free. The weapon goes to the first free row, the
// helmet to the second, and the boots stay on because no row is left.
TEST_F(InventoryTest, UnequipFillsTheFirstEmptyRowsOneByOne) {
  SetBag({});
  for (int i = 0; i < InventorySize; i++) Inventory[i] = (i == 4 || i == 8) ? 0 : 400;
  PartyMember& m = Party[1];
  m.RHand = 105;
  m.Head = 301;
  m.Misc = 600;
  HoldKeys({KEY_LCONTROL, KEY_2});
  Step();
  EXPECT_EQ(Inventory[4], 105);
  EXPECT_EQ(Inventory[8], 301);
  EXPECT_EQ((std::vector<int>{m.RHand, m.Head, m.Misc}), (std::vector<int>{0, 0, 600}));
  // One wait of 100 for each item that moved, and none for the item that stayed.
  EXPECT_EQ(PauseLog, (std::vector<int>{100, 100}));
  EXPECT_EQ(LogCount, 2);
  EXPECT_EQ(LogLines[4].Text, "Varno unequips Stone Sword.");
  EXPECT_EQ(LogLines[5].Text, "Varno unequips Clay Helmet.");
  EXPECT_EQ(LogLines[5].Color, LogGrey);
  EXPECT_EQ(KeyDelay, 9);

  // The last presented picture is the one of the second wait: the sword already in [5], [9]
  // still empty, and the log ending with the helmet's line (window rows are 5 pixels higher).
  EXPECT_TRUE(ShowsText(TestScreen, esfont, 10, RowY0 + 60 - 5, Rgb(255, 200, 200), "[5] Stone Sword"));
  EXPECT_TRUE(ShowsText(TestScreen, esfont, 10, RowY0 + 120 - 5, Rgb(200, 200, 200), "[9]  "));
  EXPECT_TRUE(ShowsText(TestScreen, sfont, 10, 480 + 100 - 5, LogGrey, "Varno unequips Clay Helmet."));
}

// Each refused case breaks just one condition: Ctrl must be held, KeyDelay must have run down and
// no prompt may be open.
TEST_F(InventoryTest, UnequipChoosesTheHighestDigitAndNeedsItsConditions) {
  struct Case {
    const char* what;
    std::initializer_list<int> keys;
    int keyDelay, equipState;
    bool acts;
  } cases[] = {
      {"Ctrl+3+4 takes member 4", {KEY_RCONTROL, KEY_3, KEY_4}, 0, EquipBrowsing, true},
      {"no Ctrl", {KEY_4}, 0, EquipBrowsing, false},
      {"KeyDelay", {KEY_LCONTROL, KEY_4}, 2, EquipBrowsing, false},
      {"an open prompt", {KEY_LCONTROL, KEY_4}, 0, EquipAsking, false},
  };
  for (const Case& c : cases) {
    ResetGame();
    MenuState = InventoryMenu;
    // Two members wear a shield, so taking one from the wrong member would show.
    Party[2].LHand = 200;
    Party[3].LHand = 201;
    KeyDelay = c.keyDelay;
    EquipState = c.equipState;
    HoldKeys(c.keys);
    // Only the keys are under test here, so the screen isn't drawn.
    InventoryKeys();
    EXPECT_EQ(Party[3].LHand, c.acts ? 0 : 201) << c.what;
    EXPECT_EQ(Party[2].LHand, 200) << c.what;
    // Row 18 is the first empty row of the start bag.
    EXPECT_EQ(Inventory[18], c.acts ? 201 : 0) << c.what;
    if (c.acts) {
      EXPECT_EQ(KeyDelay, 9) << c.what;
    }
  }
}

TEST_F(InventoryTest, UnequipWithNoRoomOrNothingWornStillSetsKeyDelay) {
  PartyMember& m = Party[0];
  m.RHand = 102;
  m.Head = 104;  // a dagger in the head slot isn't worn there, so it stays
  for (int& r : Inventory) r = 400;
  // Exactly one free row, which the weapon takes; that leaves the bag full for the second half.
  Inventory[10] = 0;
  HoldKeys({KEY_LCONTROL, KEY_1});
  InventoryKeys();
  EXPECT_EQ(Inventory[10], 102);
  EXPECT_EQ(m.Head, 104);
  EXPECT_EQ(LogCount, 1);

  // Now the bag is full: nothing moves and nothing is said.
  m.Torso = 401;
  // The first unequip set KeyDelay to 9, which would block this one before it could find the bag
  // full. Ctrl and 1 are still held.
  KeyDelay = 0;
  PauseLog.clear();
  InventoryKeys();
  EXPECT_EQ(m.Torso, 401);
  EXPECT_EQ(LogCount, 1);
  EXPECT_TRUE(PauseLog.empty());
  // KeyDelay is set even though nothing moved.
  EXPECT_EQ(KeyDelay, 9);
}

TEST_F(InventoryTest, OrganizeSortsPacksAndDropsBlankIds) {
  // Sorting runs by rising id and keeps duplicates, so both 104s survive. Empty rows and the
  // itemless 150 are dropped, and the four remaining ids close up from row 0.
  SetBag({104, 0, 102, 1, 104, 0, 150});  // 150 is a row with no item
  // O needs neither a KeyDelay of 0 nor a closed prompt, and it changes neither. The cursor stays
  // on its row number even when another item moves there.
  Cursor = 5;
  KeyDelay = 7;
  EquipState = EquipAsking;
  HoldKeys({KEY_O});
  InventoryKeys();
  std::vector<int> want(InventorySize, 0);
  want[0] = 1;
  want[1] = 102;
  want[2] = 104;
  want[3] = 104;
  EXPECT_EQ(Bag(), want);
  EXPECT_EQ(Cursor, 5);
  EXPECT_EQ(KeyDelay, 7);
  EXPECT_EQ(EquipState, EquipAsking);
}

TEST_F(InventoryTest, OrganizeStillActsInTheFrameThatLeaves) {
  // R changes the menu, yet O is still read in the same call.
  HoldKeys({KEY_R, KEY_O});
  Step();
  EXPECT_EQ(MenuState, CharSetupMenu);
  EXPECT_EQ(Inventory[0], 1);
  // The start bag has 18 items, so after sorting the highest id is in row 17 and the empty rows
  // begin at 18.
  EXPECT_EQ(Inventory[17], 600);
  EXPECT_EQ(Inventory[18], 0);
}

}  // namespace
