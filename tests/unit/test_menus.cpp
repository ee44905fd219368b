// The exploration frame: the map box, the map and character-setup menus, their keys, the log
// gate and the map hint.
#include <unistd.h>

#include <filesystem>

#include "screen_text.h"

namespace {

const int White = Rgb(255, 255, 255);
const char Hint[] = "Your party is exploring the world map. (use arrow keys)";

// Off the town cell, on land.
void StandOffTown() { wmx = 14; }

bool BandHasWhite(int k) { return AnyPixel(BackBuffer, 551, 480 + 20 * k, 799, 499 + 20 * k, White); }

TEST_F(GameTest, MapBoxShowsItsFramesCaptionGoldAndWindow) {
  // -1 switches the balls off and 1 switches them on.
  BallsOn = -1;
  PartyGold = 1234;
  ExplorationScreen();
  // The frames are listed from the inside out, each one pixel further out and darker than the one
  // before. They enclose the window at x 230 to 560 and y 61 to 336.
  const int frames[3] = {Rgb(80, 80, 80), Rgb(48, 48, 48), Rgb(24, 24, 24)};
  for (int k = 0; k < 3; k++) {
    EXPECT_EQ(PixelRGB(BackBuffer, 229 - k, 200), frames[k]) << "left side of frame " << k;
    EXPECT_EQ(PixelRGB(BackBuffer, 561 + k, 200), frames[k]) << "right side of frame " << k;
    EXPECT_EQ(PixelRGB(BackBuffer, 300, 60 - k), frames[k]) << "top of frame " << k;
    EXPECT_EQ(PixelRGB(BackBuffer, 300, 337 + k), frames[k]) << "bottom of frame " << k;
  }
  EXPECT_TRUE(ShowsText(BackBuffer, font, 395, 20, Rgb(192, 192, 255), "Gravelmoor World Map", Align::Centre,
                        RowBand(BackBuffer, font, 20)));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 570, 345, Rgb(238, 201, 0), "1234 gold ", Align::Right,
                        RowBand(BackBuffer, sfont, 345)));
  EXPECT_EQ(PixelRGB(BackBuffer, 232, 70), Rgb(0, 0, 164)) << "the map window";
}

// Each of the six bands is checked. Those past the end of the list must have no white at all, so a
// leftover or extra help line fails too. Off the town the map menu closes up: Quit moves from the
// fifth line to the second.
TEST_F(GameTest, EachMapScreenWritesItsHelpLines) {
  struct Case {
    int menu;
    bool onTown;
    std::vector<const char*> lines;
  };
  const Case cases[] = {
      {MapMenu, true, {"[E]nter Town", "[C]har. Setup", "[S]ave Game", "[L]oad Game", "[ESC] Quit "}},
      {MapMenu, false, {"[C]har. Setup", "[ESC] Quit "}},
      {CharSetupMenu, true, {"[S]tatus", "[I]nventory", "[R]eturn to map menu"}},
      {CharSetupMenu, false, {"[S]tatus", "[I]nventory", "[R]eturn to map menu"}},
  };
  for (const Case& c : cases) {
    ResetGame();
    BallsOn = -1;
    if (!c.onTown) StandOffTown();
    MenuState = c.menu;
    ExplorationScreen();
    for (int k = 0; k < 6; k++) {
      if (k < static_cast<int>(c.lines.size())) {
        EXPECT_TRUE(ShowsText(BackBuffer, sfont, 555, 480 + 20 * k, White, c.lines[k], Align::Left,
                              RowBand(BackBuffer, sfont, 480 + 20 * k)))
            << "menu " << c.menu << " line " << k;
      } else {
        EXPECT_FALSE(BandHasWhite(k)) << "menu " << c.menu << " line " << k;
      }
    }
  }
}

// One frame of the exploration screen: the state before it, the keys held, and the menu, log gate
// and waits expected after it. The gate is LogEnabled, where 1 is open and 0 closed.
struct KeyCase {
  const char* name;
  int menu;
  bool onTown;
  int delay;
  std::initializer_list<int> keys;
  int wantMenu;
  int wantGate;
  std::vector<int> wantPauses;
};

TEST_F(GameTest, MenuKeysActInOrderAndALaterOneWins) {
  // The gate starts open; the hint closes it on the map menu once KeyDelay has run down.
  const KeyCase cases[] = {
      {"town C", MapMenu, true, 0, {KEY_C}, CharSetupMenu, 1, {}},
      {"town C waits for nothing", MapMenu, true, 3, {KEY_C}, CharSetupMenu, 1, {}},
      {"town E", MapMenu, true, 0, {KEY_E}, TownMenu, 0, {}},
      {"town E waits", MapMenu, true, 3, {KEY_E}, MapMenu, 1, {}},
      {"town C then E", MapMenu, true, 0, {KEY_C, KEY_E}, TownMenu, 1, {}},
      {"off town C keeps the gate", MapMenu, false, 0, {KEY_C}, CharSetupMenu, 0, {}},
      {"off town E", MapMenu, false, 0, {KEY_E}, MapMenu, 0, {}},
      {"setup S", CharSetupMenu, true, 0, {KEY_S}, StatusMenu, 1, {10}},
      {"setup S waits for nothing", CharSetupMenu, true, 5, {KEY_S}, StatusMenu, 1, {10}},
      {"setup I", CharSetupMenu, true, 5, {KEY_I}, InventoryMenu, 1, {}},
      {"setup S then I", CharSetupMenu, true, 0, {KEY_S, KEY_I}, InventoryMenu, 1, {10}},
      {"setup R", CharSetupMenu, false, 0, {KEY_R}, MapMenu, 0, {}},
      {"setup R waits", CharSetupMenu, false, 2, {KEY_R}, CharSetupMenu, 1, {}},
      {"setup S then R", CharSetupMenu, true, 0, {KEY_S, KEY_R}, MapMenu, 0, {10}},
  };
  for (const KeyCase& c : cases) {
    // Each case starts with the gate open, whatever the case before did to it.
    ResetGame();
    BallsOn = -1;
    if (!c.onTown) StandOffTown();
    MenuState = c.menu;
    KeyDelay = c.delay;
    // A cursor off row 0 makes it visible that entering the status or inventory screen resets it.
    Cursor = 3;
    EquipState = 2;
    HoldKeys(c.keys);
    ExplorationScreen();
    EXPECT_EQ(MenuState, c.wantMenu) << c.name;
    EXPECT_EQ(LogEnabled, c.wantGate) << c.name;
    EXPECT_EQ(PauseLog, c.wantPauses) << c.name;
    // The exploration screen doesn't count KeyDelay down either, so the value must come out
    // unchanged.
    EXPECT_EQ(KeyDelay, c.delay) << c.name << ": no menu key sets KeyDelay";
    if (c.wantMenu == StatusMenu || c.wantMenu == InventoryMenu) {
      EXPECT_EQ(Cursor, 0) << c.name;
    }
    if (c.wantMenu == InventoryMenu) {
      EXPECT_EQ(EquipState, EquipBrowsing) << c.name;
    }
  }
}

TEST_F(GameTest, TheHintShowsOnceWhenTheGateIsOpenAndKeyDelayHasRunDown) {
  ExplorationScreen();
  EXPECT_EQ(LastLog(), Hint);
  EXPECT_EQ(LogLines[5].Color, makecol(34, 139, 34));
  EXPECT_EQ(LogEnabled, 0);
  // The count is taken after the first hint; a second frame in the same state must add nothing.
  const int lines = LogCount;
  ExplorationScreen();
  EXPECT_EQ(LogCount, lines) << "the closed gate drops the next hint";

  // Held back by KeyDelay, the hint leaves the gate open.
  ResetGame();
  // At 1 the hint is only put off: nothing is logged, and the gate stays open so that a later
  // frame can still show it.
  KeyDelay = 1;
  ExplorationScreen();
  EXPECT_EQ(LogCount, 0);
  EXPECT_EQ(LogEnabled, 1);
}

TEST_F(GameTest, CharSetupReachedBeforeTheHintKeepsTheGateOpen) {
  StandOffTown();
  // The delay holds back the hint but not C, so the setup menu is reached before the hint has
  // closed the gate.
  KeyDelay = 5;
  HoldKeys({KEY_C});
  ExplorationScreen();
  EXPECT_EQ(MenuState, CharSetupMenu);
  EXPECT_EQ(LogCount, 0);
  EXPECT_EQ(LogEnabled, 1);

  // After the hint has closed the gate, the same way in keeps it closed.
  ResetGame();
  StandOffTown();
  // This frame has no key held, so it shows the hint and closes the gate before C is pressed.
  ExplorationScreen();
  HoldKeys({KEY_C});
  ExplorationScreen();
  EXPECT_EQ(MenuState, CharSetupMenu);
  EXPECT_EQ(LogEnabled, 0);
}

// R closes the gate itself. The next frame is back on the map menu with no delay, where an open
// gate would let the hint through.
TEST_F(GameTest, ReturningFromCharSetupClosesTheGateSoNoHintFollows) {
  MenuState = CharSetupMenu;
  HoldKeys({KEY_R});
  ExplorationScreen();
  EXPECT_EQ(MenuState, MapMenu);
  ReleaseKeys();
  ExplorationScreen();
  EXPECT_EQ(LogCount, 0);
}

TEST_F(GameTest, LeavingTheTownShowsTheHintNineFramesLater) {
  MenuState = TownMenu;
  HoldKeys({KEY_L});
  RunFrame();
  ReleaseKeys();
  ASSERT_EQ(MenuState, MapMenu);
  ASSERT_EQ(KeyDelay, 9);
  const int lines = LogCount;
  // RunFrame takes one off KeyDelay before the screen looks at it, so 9 reaches 0 in the ninth
  // frame, and only then does the hint appear.
  for (int f = 1; f <= 9; f++) {
    RunFrame();
    EXPECT_EQ(LogCount, lines + (f == 9 ? 1 : 0)) << "frame " << f;
  }
  EXPECT_EQ(LastLog(), Hint);
}

TEST_F(GameTest, BSwitchesTheBallsAndHoldsBackTheWalk) {
  HoldKeys({KEY_B, KEY_DOWN});
  ExplorationScreen();
  EXPECT_EQ(BallsOn, -1);
  // The switch sets KeyDelay to 4, and the walk needs it at 0, so the Down key held with B has no
  // effect in this frame.
  EXPECT_EQ(KeyDelay, 4);
  EXPECT_EQ(wmy, 8) << "no step in the frame of a switch";

  // Held, B switches every fourth frame; the balls stand still while switched off.
  ResetGame();
  HoldKeys({KEY_B});
  std::vector<int> shown;
  int frozenX = 0;
  for (int f = 0; f < 9; f++) {
    RunFrame();
    shown.push_back(BallsOn);
    // The balls are already off in frame 1, so this position must still hold in frames 2 and 3.
    if (f == 1) frozenX = BallX[0];
    if (f == 2 || f == 3) {
      EXPECT_EQ(BallX[0], frozenX) << "frame " << f;
    }
  }
  // Frame 0 switches them off and sets KeyDelay to 4. It reads 3, 2 and 1 in the next three frames
  // and 0 in frame 4, which switches them on again; frame 8 repeats this.
  EXPECT_EQ(shown, (std::vector<int>{-1, -1, -1, -1, 1, 1, 1, 1, -1}));

  // Other screens don't read B.
  ResetGame();
  MenuState = TownMenu;
  HoldKeys({KEY_B});
  ExplorationScreen();
  EXPECT_EQ(BallsOn, 1);
}

// In the frame where E acts, MenuState already names the town, but only the outer box is drawn.
// Neither the blue of the map window nor the green of the town may appear inside it.
TEST_F(GameTest, AScreenChangeDrawsTheOldBoxWithoutTheNewWindow) {
  BallsOn = -1;
  HoldKeys({KEY_E});
  ExplorationScreen();
  EXPECT_EQ(MenuState, TownMenu);
  EXPECT_EQ(PixelRGB(BackBuffer, 229, 200), Rgb(80, 80, 80)) << "the map box";
  EXPECT_FALSE(AnyPixel(BackBuffer, 230, 61, 560, 336, Rgb(0, 0, 164))) << "no map window";
  EXPECT_FALSE(AnyPixel(BackBuffer, 230, 61, 560, 336, Rgb(0, 48, 0))) << "the town waits for its frame";
}

// The town's save and load keys write and read "1.cfg" in the working folder: a fresh one here.
class MapSaveKeysTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BallsOn = -1;
    // Remembered before the change of folder, so that TearDown can return to it.
    OldDir = std::filesystem::current_path();
    // A writable array, because mkdtemp puts the real name in place of the X characters.
    char name[] = "/tmp/gravelmoor-menus-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    Dir = name;
    ASSERT_EQ(chdir(Dir.c_str()), 0);
  }
  void TearDown() override {
    // The folder is left before it is deleted, so the tests that follow don't run in a folder that
    // no longer exists.
    ASSERT_EQ(chdir(OldDir.c_str()), 0);
    std::filesystem::remove_all(Dir);
    GameTest::TearDown();
  }
  bool Saved() const { return std::filesystem::exists(Dir + "/1.cfg"); }
  std::string OldDir, Dir;
};

TEST_F(MapSaveKeysTest, LWithSOnlyLoadsAndAHeldSSavesEveryTenFrames) {
  // The load comes first, and the KeyDelay it sets holds the save back.
  HoldKeys({KEY_L, KEY_S});
  ExplorationScreen();
  EXPECT_EQ(LastLog(), "No saved game to load from in slot 1.");
  EXPECT_FALSE(Saved());
  EXPECT_EQ(KeyDelay, 10);
  EXPECT_EQ(MenuState, MapMenu);

  ResetGame();
  BallsOn = -1;
  HoldKeys({KEY_S});
  std::vector<int> saves;
  // A save sets KeyDelay to 10, so a held S saves again ten frames later. Frames 0 to 20 just take
  // in the third save.
  for (int f = 0; f < 21; f++) {
    const int lines = LogCount;
    RunFrame();
    // The count has to grow as well, because the message stays the last line in frames that log
    // nothing.
    if (LogCount > lines && LastLog() == "Game successfully saved in slot 1.") saves.push_back(f);
  }
  EXPECT_EQ(saves, (std::vector<int>{0, 10, 20}));
  EXPECT_TRUE(Saved());
}

TEST_F(MapSaveKeysTest, SaveAndLoadWaitForKeyDelayAndNeedTheTown) {
  struct Case {
    const char* name;
    bool onTown;
    int delay;
  };
  // Each case breaks one condition only: the first has no delay but stands off the town, the
  // second stands on the town with a delay of 1.
  for (const Case c : {Case{"off the town", false, 0}, Case{"KeyDelay 1", true, 1}}) {
    ResetGame();
    BallsOn = -1;
    if (!c.onTown) StandOffTown();
    KeyDelay = c.delay;
    HoldKeys({KEY_S, KEY_L});
    ExplorationScreen();
    EXPECT_FALSE(Saved()) << c.name;
    EXPECT_EQ(KeyDelay, c.delay) << c.name;
    // With no delay the hint is shown and closes the gate; with a delay of 1 it is held back and
    // the gate stays open.
    EXPECT_EQ(LogEnabled, c.delay <= 0 ? 0 : 1) << c.name << ": only the hint touched the gate";
    // All six lines are searched, since the hint could have pushed a save or load message up.
    for (int k = 0; k < 6; k++) EXPECT_EQ(LogLines[k].Text.find("slot 1"), std::string::npos) << c.name;
  }
}

}  // namespace
