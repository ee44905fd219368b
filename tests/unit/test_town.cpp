// The town screen, its keys and the inn.
#include "screen_text.h"

namespace {

const int White = Rgb(255, 255, 255);
const int Panel = Rgb(0, 48, 0);
const char Rested[] = "Your party rests and restores HP/MP to the max!";
const char TooPoor[] = "Your party does not have enough gold!";

// Puts each test in the town before it runs. WearDown and AllRested are a pair: the first lowers
// the same fields that the second compares with their maximums.
class TownTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    MenuState = TownMenu;
  }
  // Every member worn down; member 1 fallen.
  void WearDown() {
    for (PartyMember& m : Party) {
      // HP and CurrentHP are both lowered, so a rest that restores just one of them fails
      // AllRested.
      m.HP = m.CurrentHP = m.MaxHP / 2;
      m.MP = 0;
    }
    Party[1].HP = Party[1].CurrentHP = 0;
  }
  bool AllRested() const {
    for (const PartyMember& m : Party)
      if (m.HP != m.MaxHP || m.CurrentHP != m.MaxHP || m.MP != m.MaxMP) return false;
    return true;
  }
};

TEST_F(TownTest, DrawsTheWelcomeThePanelTheInnAndTheGold) {
  PartyGold = 57;
  // Starts at 0 so that the 1 expected below can come only from the drawn frame.
  LogEnabled = 0;
  ExplorationScreen();
  EXPECT_EQ(LogEnabled, 1) << "the town opens the gate on every frame";
  EXPECT_TRUE(ShowsText(BackBuffer, font, 395, 20, Rgb(192, 192, 255), "Welcome to Vured!", Align::Centre,
                        RowBand(BackBuffer, font, 20)));
  EXPECT_EQ(PixelRGB(BackBuffer, 400, 300), Panel);
  // Columns 79/80 and 720/721 are neighbours with different colours, so a panel edge that moves by
  // one pixel fails here.
  EXPECT_EQ(PixelRGB(BackBuffer, 80, 200), Rgb(34, 139, 34));
  EXPECT_EQ(PixelRGB(BackBuffer, 720, 336), Rgb(34, 139, 34));
  EXPECT_EQ(PixelRGB(BackBuffer, 79, 200), Rgb(48, 192, 48));
  EXPECT_EQ(PixelRGB(BackBuffer, 721, 60), Rgb(48, 192, 48));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 83, 65, White, "[R]est at the Inn (20g)", Align::Left,
                        RowBand(BackBuffer, sfont, 65)));
  EXPECT_TRUE(ShowsText(BackBuffer, sfont, 570, 345, Rgb(238, 201, 0), "57 gold ", Align::Right,
                        RowBand(BackBuffer, sfont, 345)));
  EXPECT_TRUE(
      ShowsText(BackBuffer, sfont, 555, 480, White, "[L]eave Town ", Align::Left, RowBand(BackBuffer, sfont, 480)));
  EXPECT_FALSE(AnyPixel(BackBuffer, 551, 500, 799, 599, White)) << "one help line only";
  EXPECT_NE(PixelRGB(BackBuffer, 229, 200), Rgb(80, 80, 80)) << "no map box in the town";
}

TEST_F(TownTest, TheInnRestsFor20GoldAndRefusesAt19) {
  struct Case {
    int gold;
    bool rests;
  };
  // 20 is the exact price and leaves 0, 19 is one short, and 75 leaves 55.
  for (const Case c : {Case{20, true}, Case{19, false}, Case{0, false}, Case{75, true}}) {
    // Without a fresh start the 75 gold case would find the pause of the 20 gold case still in
    // PauseLog, which must hold a single 100.
    ResetGame();
    MenuState = TownMenu;
    WearDown();
    // Copied after WearDown, so a refusal is checked against the worn values, not the full ones.
    const PartyMember before = Party[0];
    PartyGold = c.gold;
    // A blank screen shows whether the call presented a frame: the probed pixel stays 0 after a
    // rest and takes the panel colour after a refusal.
    clear_to_color(TestScreen, 0);
    HoldKeys({KEY_R});
    ExplorationScreen();
    const std::string where = std::to_string(c.gold) + " gold";
    // A refusal costs the same delay as a rest.
    EXPECT_EQ(KeyDelay, 10) << where;
    EXPECT_EQ(MenuState, TownMenu) << where;
    if (c.rests) {
      EXPECT_EQ(LastLog(), Rested) << where;
      EXPECT_EQ(LogLines[5].Color, makecol(127, 127, 255)) << where;
      EXPECT_TRUE(AllRested()) << where << ", the fallen member included";
      EXPECT_EQ(PartyGold, c.gold - 20) << where;
      EXPECT_EQ(PauseLog, std::vector<int>{100}) << where;
      EXPECT_EQ(PixelRGB(TestScreen, 400, 295), 0) << where << ": a rest presents nothing";
    } else {
      EXPECT_EQ(LastLog(), TooPoor) << where;
      EXPECT_EQ(LogLines[5].Color, makecol(164, 164, 164)) << where;
      EXPECT_EQ(Party[0].HP, before.HP) << where;
      EXPECT_EQ(Party[0].MP, before.MP) << where;
      EXPECT_EQ(Party[1].CurrentHP, 0) << where;
      EXPECT_EQ(PartyGold, c.gold) << where;
      EXPECT_TRUE(PauseLog.empty()) << where;
      // The refusal shows at once: the town panel is on the screen (window row = buffer row - 5).
      EXPECT_EQ(PixelRGB(TestScreen, 400, 295), Panel) << where;
    }
  }
}

// Each press sets KeyDelay to 10, so R acts on frames 0, 10, 20 and 30. The gold goes 45, 25, 5,
// and the last two tries are refused.
TEST_F(TownTest, HeldRRestsEveryTenFramesUntilTheGoldRunsOut) {
  PartyGold = 45;
  HoldKeys({KEY_R});
  int rests = 0, refusals = 0;
  std::vector<int> restFrames;
  // 31 frames are needed because the second refusal falls on frame 30.
  for (int f = 0; f < 31; f++) {
    // LastLog still returns the old message on frames that log nothing, so a message counts only
    // when LogCount has grown.
    const int lines = LogCount;
    RunFrame();
    if (LogCount > lines && LastLog() == Rested) {
      rests++;
      restFrames.push_back(f);
    }
    if (LogCount > lines && LastLog() == TooPoor) refusals++;
  }
  EXPECT_EQ(restFrames, (std::vector<int>{0, 10}));
  EXPECT_EQ(refusals, 2) << "frames 20 and 30";
  EXPECT_EQ(PartyGold, 5);
}

TEST_F(TownTest, LLeavesAtOnceEvenRightAfterARest) {
  // A running delay would hold back R, but L ignores it and replaces the 7 with 9.
  KeyDelay = 7;
  HoldKeys({KEY_L});
  ExplorationScreen();
  EXPECT_EQ(MenuState, MapMenu);
  EXPECT_EQ(KeyDelay, 9);
  EXPECT_EQ(PauseLog, std::vector<int>{100});

  // R and L together: the rest, then the leave, whose KeyDelay wins.
  ResetGame();
  MenuState = TownMenu;
  WearDown();
  // Pays for exactly one rest.
  PartyGold = 20;
  HoldKeys({KEY_R, KEY_L});
  ExplorationScreen();
  EXPECT_TRUE(AllRested());
  EXPECT_EQ(MenuState, MapMenu);
  EXPECT_EQ(KeyDelay, 9);
  // One pause comes from the rest and one from the leave.
  EXPECT_EQ(PauseLog, (std::vector<int>{100, 100}));
}

// The leaving frame already shows the map: the window covers its own area, while column 229, just
// left of it, keeps the town panel.
TEST_F(TownTest, LeavingDrawsTheMapWindowOverThePanelWithoutTheBox) {
  HoldKeys({KEY_L});
  ExplorationScreen();
  EXPECT_EQ(PixelRGB(BackBuffer, 232, 70), Rgb(0, 0, 164)) << "the map window";
  EXPECT_EQ(PixelRGB(BackBuffer, 229, 200), Panel) << "the town panel, no map box frame";
  EXPECT_EQ(PixelRGB(BackBuffer, 79, 200), Rgb(48, 192, 48));
  EXPECT_EQ(wmx, 13);
  EXPECT_EQ(wmy, 8);
}

TEST_F(TownTest, RWaitsForKeyDelay) {
  // Enough gold for a rest, so only the delay can stop it.
  PartyGold = 100;
  KeyDelay = 1;
  HoldKeys({KEY_R});
  ExplorationScreen();
  EXPECT_EQ(PartyGold, 100);
  // ExplorationScreen leaves the delay as it is; the countdown that lets a held R repeat happens
  // elsewhere in RunFrame.
  EXPECT_EQ(KeyDelay, 1);
  EXPECT_EQ(LogCount, 0);
}

}  // namespace
