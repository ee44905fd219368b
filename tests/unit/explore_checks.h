// Checks shared by the exploration tests: text and glyphs read back from pixels, parked balls,
// and the rand sequence replayed from a seed.
#pragma once
#include <cstdlib>
#include <vector>

#include "harness.h"

enum class Align { Left, Centre, Right };

// Whether `text`, drawn in `f` at (x, y) with that alignment, shows in colour `rgb` inside the
// rectangle (x1,y1)-(x2,y2): every ink pixel of the text has the colour there and no other pixel
// of the rectangle has it. Without a rectangle, the text's own band across the picture is used.
inline ::testing::AssertionResult ShowsText(BITMAP* b, FONT* f, int x, int y, int rgb, const char* text,
                                            Align align = Align::Left, int x1 = -1, int y1 = -1,
                                            int x2 = -1, int y2 = -1) {
  if (x1 < 0) {
    x1 = 0;
    x2 = b->w - 1;
    y1 = y;
    y2 = y + text_height(f) - 1;
  }
  BITMAP* want = create_bitmap(b->w, b->h);
  clear_to_color(want, makecol(255, 0, 255));
  const int c = makecol((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
  if (align == Align::Left) textout_ex(want, f, text, x, y, c, -1);
  if (align == Align::Centre) textout_centre_ex(want, f, text, x, y, c, -1);
  if (align == Align::Right) textout_right_ex(want, f, text, x, y, c, -1);
  int inks = 0;
  for (int py = y1; py <= y2; py++) {
    for (int px = x1; px <= x2; px++) {
      const bool ink = PixelRGB(want, px, py) == rgb;
      inks += ink;
      if (ink != (PixelRGB(b, px, py) == rgb)) {
        destroy_bitmap(want);
        return ::testing::AssertionFailure()
               << "\"" << text << "\" at (" << x << "," << y << "): pixel (" << px << "," << py << ") "
               << (ink ? "lacks" : "has") << " the text colour";
      }
    }
  }
  destroy_bitmap(want);
  if (inks == 0) return ::testing::AssertionFailure() << "\"" << text << "\" has no ink in the rectangle";
  return ::testing::AssertionSuccess();
}

// The first n values of rand after srand(seed); srand(seed) again afterwards, so the code under
// test draws the same values.
inline std::vector<int> Draws(unsigned seed, int n) {
  std::srand(seed);
  std::vector<int> v;
  for (int i = 0; i < n; i++) v.push_back(std::rand());
  std::srand(seed);
  return v;
}

// How many values of rand were drawn since srand(seed), judged by the next value (at most limit).
inline int DrawsSince(unsigned seed, int limit = 200) {
  const int next = std::rand();
  std::srand(seed);
  for (int i = 0; i < limit; i++)
    if (std::rand() == next) return i;
  return -1;
}

// Puts balls first..9 still, 40 pixels apart along y = 370, below the map box and off every bound.
inline void ParkBalls(int first) {
  for (int i = first; i < NumBalls; i++) {
    BallX[i] = 30 + 40 * i;
    BallY[i] = 370;
    BallDX[i] = BallDY[i] = 0;
    BallR[i] = BallG[i] = BallB[i] = 10;
    BallDR[i] = BallDG[i] = BallDB[i] = 1;
  }
}
