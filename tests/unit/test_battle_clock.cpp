#include <string>

#include "battle_fixture.h"
#include "screen_text.h"

class BattleClock : public BattleTest {};

// Whether the label of number n shows centred on (x, y) in its colour, with no other pixel of that
// colour near it.
static ::testing::AssertionResult LabelMatches(int n, int x, int y, int labelRgb) {
  return ShowsText(BackBuffer, esfont, x, y, labelRgb, std::to_string(n), Align::Centre,
                   Area{x - 30, y - 20, x + 29, y + 29});
}

TEST_F(BattleClock, MarkerPlaces) {
  struct Case {
    double Energy;
    int X, Y, LabelX, LabelY;
  } cases[] = {
      {0.0, 400, 200, 401, 194},
      {75.0, 310, 290, 311, 284},
      {100.0, 399, 200, 400, 194},  // Pi's last digits and the cut put it one pixel left of 0
  };
  for (const Case& c : cases) {
    clear_to_color(BackBuffer, makecol(50, 50, 50));
    DrawAtbMarker(c.Energy, makecol(0, 0, 255), makecol(64, 64, 255), 3);
    EXPECT_EQ(PixelRGB(BackBuffer, c.X - 8, c.Y), Rgb(0, 0, 255)) << c.Energy;
    EXPECT_EQ(PixelRGB(BackBuffer, c.X + 8, c.Y), Rgb(0, 0, 255)) << c.Energy;
    EXPECT_EQ(PixelRGB(BackBuffer, c.X, c.Y + 8), Rgb(0, 0, 255)) << c.Energy;
    EXPECT_EQ(PixelRGB(BackBuffer, c.X, c.Y - 8), Rgb(0, 0, 255)) << c.Energy;
    EXPECT_EQ(PixelRGB(BackBuffer, c.X - 9, c.Y), Rgb(50, 50, 50)) << c.Energy;
    EXPECT_EQ(PixelRGB(BackBuffer, c.X + 9, c.Y), Rgb(50, 50, 50)) << c.Energy;
    EXPECT_EQ(PixelRGB(BackBuffer, c.X - 6, c.Y + 3), 0) << c.Energy;  // the black disc
    EXPECT_TRUE(LabelMatches(3, c.LabelX, c.LabelY, Rgb(64, 64, 255))) << c.Energy;
  }
}

TEST_F(BattleClock, FaceAndMark) {
  clear_to_color(BackBuffer, 0);
  Monsters[1].ShownHP = 0;
  AtbClock();
  EXPECT_EQ(PixelRGB(BackBuffer, 400, 380), Rgb(255, 255, 255));
  EXPECT_EQ(PixelRGB(BackBuffer, 490, 290), Rgb(255, 255, 255));
  EXPECT_EQ(PixelRGB(BackBuffer, 491, 290), Rgb(128, 128, 128));  // the grey shadow rings
  EXPECT_EQ(PixelRGB(BackBuffer, 309, 290), Rgb(128, 128, 128));
  EXPECT_EQ(PixelRGB(BackBuffer, 400, 194), Rgb(255, 255, 255));
  EXPECT_EQ(PixelRGB(BackBuffer, 400, 216), Rgb(255, 255, 255));
  EXPECT_EQ(PixelRGB(BackBuffer, 399, 195), Rgb(128, 128, 128));
  EXPECT_EQ(PixelRGB(BackBuffer, 401, 215), Rgb(128, 128, 128));
  EXPECT_TRUE(ShowsText(BackBuffer, font, 400, 275, Rgb(255, 255, 255), "ATB", Align::Centre));
  EXPECT_FALSE(AnyPixel(BackBuffer, 300, 190, 500, 390, Rgb(255, 0, 0)));
}

TEST_F(BattleClock, FoeMarkersOnlyForShownLivingFoesAndMembersOnTop) {
  FreezeGauges();
  FillSlot(2, 2, 12.5);
  FillSlot(3, 2, 50.0);
  Monsters[3].ShownHP = 0;
  Monsters[3].HP = DeathAnnounced;
  Monsters[1].Energy = 75.0;
  Party[0].Energy = 75.0;  // lies over foe 1
  Party[1].Energy = -20.0;  // after a flight: no marker until it climbs back to 0
  Party[2].Energy = 62.5;
  Party[3].Energy = 62.5;
  Party[3].CurrentHP = Party[3].HP = 0;
  clear_to_color(BackBuffer, 0);
  BattleScreen();
  EXPECT_EQ(PixelRGB(BackBuffer, 463 + 8, 226), Rgb(255, 0, 0));  // foe 2 at half past 1
  EXPECT_TRUE(LabelMatches(2, 464, 220, Rgb(255, 127, 127)));
  EXPECT_EQ(PixelRGB(BackBuffer, 310 - 8, 290), Rgb(0, 0, 255));  // member 1 over foe 1
  EXPECT_TRUE(LabelMatches(1, 311, 284, Rgb(64, 64, 255)));
  EXPECT_EQ(PixelRGB(BackBuffer, 336 - 8, 353), Rgb(0, 0, 255));  // member 3 at half past 7
  EXPECT_TRUE(LabelMatches(3, 337, 347, Rgb(64, 64, 255)));
  // No marker at 12 o'clock for member 2, and none for the dead foe or fallen member 4.
  EXPECT_FALSE(AnyPixel(BackBuffer, 380, 185, 420, 212, Rgb(0, 0, 255)));
  EXPECT_FALSE(AnyPixel(BackBuffer, 380, 360, 420, 400, Rgb(255, 0, 0)));  // foe 3 would be at 50
  EXPECT_FALSE(AnyPixel(BackBuffer, 380, 360, 420, 400, Rgb(255, 127, 127)));
}
