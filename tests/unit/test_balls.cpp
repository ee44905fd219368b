// The bouncing balls: their start, bounces, collisions, colour drift, gravity flip and drawing,
// against the rand draws replayed from a seed.
#include "explore_checks.h"

namespace {

class BallTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    FrameCount = 1;  // neither a gravity nor a flip frame
    ParkBalls(1);
  }
  void Place(int i, int x, int y, int dx, int dy) {
    BallX[i] = x;
    BallY[i] = y;
    BallDX[i] = dx;
    BallDY[i] = dy;
  }
};

// A ball takes its draws in the order x, y, dx, red, green, blue, and a dx of 0 is drawn again.
// The seed sought has 20 mod 41 as its third draw, so dx is 20 - 20 = 0; ball 0 then takes seven
// draws and ball 1 starts at d[7] instead of d[6].
TEST_F(GameTest, BallsStartFromTheirDrawsAndRedrawAZeroDx) {
  unsigned seed = 1;
  while (Draws(seed, 3)[2] % 41 != 20) seed++;  // ball 0's first dx draw gives 0
  const std::vector<int> d = Draws(seed, 20);
  BallsOn = -1;
  BallGravity = -1;
  StartBalls();
  EXPECT_EQ(BallsOn, 1);
  EXPECT_EQ(BallGravity, 1);
  EXPECT_EQ(BallX[0], d[0] % 800);
  EXPECT_EQ(BallY[0], d[1] % 350);
  // A second zero in a row would bring a third dx draw and shift every index below, so the test
  // stops here.
  ASSERT_NE(d[3] % 41, 20);
  EXPECT_EQ(BallDX[0], d[3] % 41 - 20);
  EXPECT_EQ(BallR[0], d[4] % 22 + 4);
  EXPECT_EQ(BallG[0], d[5] % 22 + 4);
  EXPECT_EQ(BallB[0], d[6] % 22 + 4);
  EXPECT_EQ(BallX[1], d[7] % 800);
  EXPECT_EQ(BallY[1], d[8] % 350);

  // Over forty seeds, mod 41 less 20 must give -20 to 20 with 0 left out, and mod 22 plus 4 colour
  // bases of 4 to 25.
  for (unsigned s = 1; s <= 40; s++) {
    std::srand(s);
    StartBalls();
    for (int i = 0; i < NumBalls; i++) {
      EXPECT_TRUE(BallX[i] >= 0 && BallX[i] < 800) << BallX[i];
      EXPECT_TRUE(BallY[i] >= 0 && BallY[i] < 350) << BallY[i];
      EXPECT_TRUE(BallDX[i] >= -20 && BallDX[i] <= 20 && BallDX[i] != 0) << BallDX[i];
      EXPECT_EQ(BallDY[i], -4);
      for (int base : {BallR[i], BallG[i], BallB[i]}) EXPECT_TRUE(base >= 4 && base <= 25) << base;
      for (int dir : {BallDR[i], BallDG[i], BallDB[i]}) EXPECT_EQ(dir, 1);
    }
  }
}

// base + k0 * coin0 + k1 * coin1, the coins being the first two draws (mod 2).
struct Lin {
  int base, k0 = 0, k1 = 0;
  // {16, -1} gives 16 or 15, while {200} has both factors 0 and ignores the coins. d must hold two
  // draws even then.
  int At(const std::vector<int>& d) const { return base + k0 * (d[0] % 2) + k1 * (d[1] % 2); }
};

struct Bounce {
  const char* name;
  int x, y, dx, dy, frame, gravity, coins;
  Lin x2, y2, dx2, dy2;  // after the call, the move included
};

TEST_F(BallTest, EachBoundBouncesTheBallWithItsCoins) {
  // The rows follow one order: the ball is set to the bound, its speed turns, and the move adds
  // the new speed. Left edge: x 5 becomes 10, dx -6 becomes 6 less a coin, and x ends at 16 or 15.
  // Floor with gravity 1: y 385 becomes 381, dy 5 becomes -3, and y ends at 378; with gravity -1
  // no speed is lost and y ends at 376. The box halves take a second coin, which shifts the
  // position only.
  const Bounce cases[] = {
      {"left edge", 5, 200, -6, 0, 1, 1, 1, {16, -1}, {200}, {6, -1}, {0}},
      {"left edge at 9", 9, 200, -6, 0, 1, 1, 1, {16, -1}, {200}, {6, -1}, {0}},
      {"no left edge at 10", 10, 200, -6, 0, 1, 1, 0, {4}, {200}, {-6}, {0}},
      {"right edge", 795, 200, 7, 0, 1, 1, 1, {783, 1}, {200}, {-7, 1}, {0}},
      {"right edge at 791", 791, 200, 3, 0, 1, 1, 1, {787, 1}, {200}, {-3, 1}, {0}},
      {"no right edge at 790", 790, 200, 3, 0, 1, 1, 0, {793}, {200}, {3}, {0}},
      {"gravity down", 700, 200, 0, 3, 4, 1, 0, {700}, {204}, {0}, {4}},
      {"gravity up", 700, 200, 0, 3, 4, -1, 0, {700}, {202}, {0}, {2}},
      {"no gravity on frame 5", 700, 200, 0, 3, 5, 1, 0, {700}, {203}, {0}, {3}},
      {"floor loses 2 falling", 700, 385, 0, 5, 1, 1, 0, {700}, {378}, {0}, {-3}},
      {"floor rising", 700, 385, 0, 5, 1, -1, 0, {700}, {376}, {0}, {-5}},
      {"no floor at 381", 700, 381, 0, 2, 1, 1, 0, {700}, {383}, {0}, {2}},
      {"ceiling loses 2 rising", 700, 5, 0, -5, 1, -1, 0, {700}, {11}, {0}, {3}},
      {"ceiling falling", 700, 5, 0, -5, 1, 1, 0, {700}, {13}, {0}, {5}},
      {"ceiling at 7", 700, 7, 0, -1, 1, 1, 0, {700}, {9}, {0}, {1}},
      {"no ceiling at 8", 700, 8, 0, -1, 1, 1, 0, {700}, {7}, {0}, {-1}},
      {"box left half", 300, 200, 5, 0, 1, 1, 2, {216, 1, 1}, {200}, {-5, 1}, {0}},
      {"box left half at 221", 221, 200, 0, 0, 1, 1, 2, {221, 1, 1}, {200}, {0, 1}, {0}},
      {"box left half at 395", 395, 336, 0, 0, 1, 1, 2, {221, 1, 1}, {336}, {0, 1}, {0}},
      {"left of the box at 220", 220, 200, 0, 0, 1, 1, 0, {220}, {200}, {0}, {0}},
      {"box right half", 450, 200, -5, 0, 1, 1, 2, {574, -1, -1}, {200}, {5, -1}, {0}},
      {"box right half at 396", 396, 61, 0, 0, 1, 1, 2, {569, -1, -1}, {61}, {0, -1}, {0}},
      {"box right half at 569", 569, 200, 0, 0, 1, 1, 2, {569, -1, -1}, {200}, {0, -1}, {0}},
      {"right of the box at 570", 570, 200, 0, 0, 1, 1, 0, {570}, {200}, {0}, {0}},
      {"box top", 300, 55, 3, 4, 1, 1, 0, {303}, {49}, {3}, {-2}},
      {"box top rising", 300, 55, 3, 4, 1, -1, 0, {303}, {47}, {3}, {-4}},
      {"box top at y 60", 300, 60, 0, 0, 1, 1, 0, {300}, {53}, {0}, {2}},
      {"box top misses x 229", 229, 55, 0, 4, 1, 1, 0, {229}, {59}, {0}, {4}},
      {"box top at x 230", 230, 55, 0, 4, 1, 1, 0, {230}, {49}, {0}, {-2}},
      {"above the box at 51", 300, 51, 0, 0, 1, 1, 0, {300}, {51}, {0}, {0}},
      {"box bottom rising", 300, 340, 0, -4, 1, -1, 0, {300}, {348}, {0}, {2}},
      {"box bottom falling", 300, 340, 0, -4, 1, 1, 0, {300}, {350}, {0}, {4}},
      {"box bottom at y 337", 300, 337, 0, 0, 1, 1, 0, {300}, {346}, {0}, {0}},
  };
  for (const Bounce& c : cases) {
    for (unsigned seed = 1; seed <= 6; seed++) {
      ResetGame(seed);
      ParkBalls(1);
      Place(0, c.x, c.y, c.dx, c.dy);
      FrameCount = c.frame;
      BallGravity = c.gravity;
      // Draws seeds again after reading, so nothing may use rand between here and UpdateBalls.
      const std::vector<int> d = Draws(seed, 2);
      UpdateBalls();
      const std::string where = std::string(c.name) + ", seed " + std::to_string(seed);
      EXPECT_EQ(BallX[0], c.x2.At(d)) << where;
      EXPECT_EQ(BallY[0], c.y2.At(d)) << where;
      EXPECT_EQ(BallDX[0], c.dx2.At(d)) << where;
      EXPECT_EQ(BallDY[0], c.dy2.At(d)) << where;
      // A wrong count shows a coin drawn without need even where position and speed came out
      // right. DrawsSince seeds again, so it stands last.
      EXPECT_EQ(DrawsSince(seed), c.coins + 3 * NumBalls) << where << ": coins, then three drifts a ball";
    }
  }
}

// Takes the coin off the size of the speed, whatever its sign: 3 becomes 3 or 2, -5 becomes -5 or
// -4.
int TowardZero(int v, int coin) { return v > 0 ? v - coin : v < 0 ? v + coin : 0; }

// Two balls and what a meeting does to them. It takes six draws, of which coinAt names four; a
// speed of 0 takes no coin, so later indices move up by one and the total falls from 36 to 35. The
// other 30 draws are the colour drifts of ten balls.
struct Meeting {
  const char* name;
  int x0, y0, dx0, dy0, x1, y1, dx1, dy1;
  bool meet;
  int pushX, pushY;  // ball 0's push on each axis
  int coinAt[4];     // draw index of the coin of dx0, dx1, dy0, dy1; -1 for none
  int draws;
};

// The balls meet only if both axes are within 13 pixels. Each is pushed one pixel away from the
// other; on an axis where they are level, ball 0 gets +1 and ball 1 gets -1. First row: ball 0
// takes over dx -5, slowed by a coin, and x ends at 100 - 1 - 5 = 94, or at 95.
TEST_F(BallTest, BallsWithin13PixelsSwapVelocitiesAndArePushedApart) {
  const Meeting cases[] = {
      {"13 down and right", 100, 200, 3, -2, 113, 213, -5, 4, true, -1, -1, {1, 2, 4, 5}, 36},
      {"13 up and left", 100, 200, -3, -6, 87, 187, 5, 6, true, 1, 1, {1, 2, 4, 5}, 36},
      {"same column", 100, 200, 3, 6, 100, 213, -5, -6, true, 1, -1, {1, 2, 4, 5}, 36},
      {"same row, no dx", 100, 200, 3, 6, 110, 200, 0, -20, true, -1, 1, {-1, 1, 3, 4}, 35},
      {"14 right", 100, 200, 0, 0, 114, 213, 1, 1, false, 0, 0, {}, 30},
      {"14 down", 100, 200, 0, 0, 113, 214, 1, 1, false, 0, 0, {}, 30},
      {"14 left", 100, 200, 0, 0, 86, 200, 1, 1, false, 0, 0, {}, 30},
      {"14 up", 100, 200, 0, 0, 100, 186, 1, 1, false, 0, 0, {}, 30},
  };
  for (const Meeting& c : cases) {
    for (unsigned seed = 1; seed <= 4; seed++) {
      ResetGame(seed);
      ParkBalls(2);
      FrameCount = 1;
      Place(0, c.x0, c.y0, c.dx0, c.dy0);
      Place(1, c.x1, c.y1, c.dx1, c.dy1);
      const std::vector<int> d = Draws(seed, 8);
      UpdateBalls();
      const std::string where = std::string(c.name) + ", seed " + std::to_string(seed);
      int v[4] = {c.dx0, c.dx1, c.dy0, c.dy1};  // dx0, dx1, dy0, dy1 afterwards
      if (c.meet) {
        const int swapped[4] = {c.dx1, c.dx0, c.dy1, c.dy0};
        for (int k = 0; k < 4; k++) v[k] = TowardZero(swapped[k], c.coinAt[k] < 0 ? 0 : d[c.coinAt[k]] % 2);
      }
      EXPECT_EQ(BallDX[0], v[0]) << where;
      EXPECT_EQ(BallDX[1], v[1]) << where;
      EXPECT_EQ(BallDY[0], v[2]) << where;
      EXPECT_EQ(BallDY[1], v[3]) << where;
      // Push and swap come before the move, so the position already includes the new speed.
      EXPECT_EQ(BallX[0], c.x0 + c.pushX + v[0]) << where;
      EXPECT_EQ(BallY[0], c.y0 + c.pushY + v[2]) << where;
      EXPECT_EQ(BallX[1], c.x1 - c.pushX + v[1]) << where;
      EXPECT_EQ(BallY[1], c.y1 - c.pushY + v[3]) << where;
      EXPECT_EQ(DrawsSince(seed), c.draws) << where;
    }
  }
}

// The direction is judged on the value after the drift. From 24 rising, a coin of 1 gives 25 and
// turns it down, while a coin of 0 leaves it at 24 and rising. 26 is tried because a ball may
// start at 25 and rising.
TEST_F(BallTest, ColoursDriftByACoinAndTurnAtTheirBounds) {
  struct Drift {
    int base, dir;
  };
  const Drift cases[] = {{25, 1}, {24, 1}, {10, 1}, {10, -1}, {5, -1}, {4, -1}, {26, -1}};
  for (const Drift& c : cases) {
    for (unsigned seed = 1; seed <= 6; seed++) {
      ResetGame(seed);
      ParkBalls(1);
      FrameCount = 1;
      Place(0, 700, 200, 0, 0);
      int* bases[3] = {&BallR[0], &BallG[0], &BallB[0]};
      int* dirs[3] = {&BallDR[0], &BallDG[0], &BallDB[0]};
      for (int k = 0; k < 3; k++) {
        *bases[k] = c.base;
        *dirs[k] = c.dir;
      }
      // Ball 0 is clear of every bound and ball, so no coin comes first and these draws are its
      // red, green and blue.
      const std::vector<int> d = Draws(seed, 3);
      UpdateBalls();
      for (int k = 0; k < 3; k++) {
        const int want = c.base + c.dir * (d[k] % 2);
        const int wantDir = want > 24 ? -1 : want <= 4 ? 1 : c.dir;
        EXPECT_EQ(*bases[k], want) << "base " << c.base << " dir " << c.dir << " component " << k;
        EXPECT_EQ(*dirs[k], wantDir) << "base " << c.base << " dir " << c.dir << " component " << k;
      }
    }
  }
}

// Every ball's dx must lie within -3 to 3; one ball at 4 blocks the flip. dy does not count, as
// the rows with 15 and -9 show.
TEST_F(BallTest, GravityFlipsOnlyWhenAllBallsAreSlowOnAMultipleOf60) {
  struct Flip {
    int frame, dx0, dy;
    bool flips;
  };
  const Flip cases[] = {
      {120, 3, 0, true}, {120, -3, 15, true}, {60, 0, -9, true},
      {121, 3, 0, false}, {120, 4, 0, false}, {120, -4, 0, false}, {90, 0, 0, false},
  };
  for (const Flip& c : cases) {
    for (int gravity : {1, -1}) {
      ResetGame(3);
      ParkBalls(1);
      Place(0, 700, 200, c.dx0, 0);
      for (int i = 0; i < NumBalls; i++) BallDY[i] = c.dy;
      BallY[0] = 200;
      FrameCount = c.frame;
      BallGravity = gravity;
      // The thirty drift draws come first, then one draw a ball for its new dx.
      const std::vector<int> d = Draws(3, 3 * NumBalls + NumBalls);
      UpdateBalls();
      const std::string where = "frame " + std::to_string(c.frame) + " dx " + std::to_string(c.dx0);
      EXPECT_EQ(BallGravity, c.flips ? -gravity : gravity) << where;
      for (int i = 0; i < NumBalls; i++) {
        const int want = c.flips ? d[3 * NumBalls + i] % 41 - 20 : (i == 0 ? c.dx0 : 0);
        EXPECT_EQ(BallDX[i], want) << where << " ball " << i;
      }
      EXPECT_EQ(BallX[0], 700 + c.dx0) << where << ": the flip's dx waits for the next move";
    }
  }
}

// The disc of radius r shows 11 - r times the base colour: radius 10 once, radius 9 twice, the
// centre ten times. A red base of 26 or 27 would give 260 or 270 there, which makes the clamp
// visible.
TEST_F(BallTest, EachBallIsTenDiscsBrighteningToTheCentreClampedAt255) {
  Place(0, 700, 200, 0, 0);
  BallR[0] = 26;
  BallDR[0] = 1;
  BallG[0] = 12;
  BallDG[0] = -1;
  BallB[0] = 5;
  BallDB[0] = 1;
  const std::vector<int> d = Draws(1, 3);
  UpdateBalls();
  const int r = 26 + d[0] % 2, g = 12 - d[1] % 2, b = 5 + d[2] % 2;
  EXPECT_EQ(PixelRGB(BackBuffer, 700, 200), Rgb(255, 10 * g, 10 * b)) << "centre disc";
  EXPECT_EQ(PixelRGB(BackBuffer, 709, 200), Rgb(2 * r, 2 * g, 2 * b)) << "second ring";
  EXPECT_EQ(PixelRGB(BackBuffer, 700, 190), Rgb(r, g, b)) << "outer ring";
  EXPECT_EQ(PixelRGB(BackBuffer, 711, 200), 0) << "nothing past radius 10";
}

TEST_F(BallTest, BallsShowUnderTheMapBoxAndOnlyWhileOn) {
  // At y 50 the ball lies just above the rows where the box top bounces it, yet its radius of 10
  // reaches the frame at row 60.
  Place(0, 300, 50, 0, 0);
  BallR[0] = BallG[0] = BallB[0] = 20;
  ExplorationScreen();
  EXPECT_EQ(PixelRGB(BackBuffer, 300, 60), Rgb(80, 80, 80)) << "the box frame covers the ball";
  EXPECT_EQ(PixelRGB(BackBuffer, 300, 61), Rgb(0, 0, 164)) << "the map window covers the ball";
  // 7 pixels from the centre lies the disc of radius 7, four times the base of 20 or 21.
  const int red = PixelRGB(BackBuffer, 300, 57) >> 16;
  EXPECT_TRUE(red == 80 || red == 84) << red;

  ResetGame();
  ParkBalls(0);
  BallsOn = -1;
  ExplorationScreen();
  int lit = 0;
  // The area holds the whole row of parked balls: centres from x 30 to 390 at y 370, radius 10.
  for (int y = 355; y <= 385; y++)
    for (int x = 10; x <= 400; x++) lit += PixelRGB(BackBuffer, x, y) != 0;
  EXPECT_EQ(lit, 0) << "no ball drawn";
  EXPECT_EQ(BallX[0], 30);
  EXPECT_EQ(BallR[0], 10);
}

}  // namespace
