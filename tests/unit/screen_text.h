// Reading a drawn text back from the pixels of a bitmap.
#pragma once
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

// Whether `text` in font `f` with its top-left corner at (x, y) is what `b` shows in colour
// `rgb`: every ink pixel of the text has that colour and no other pixel of the text's box, nor
// of a strip of `margin` pixels to its right, has it. A longer or different text fails.
inline ::testing::AssertionResult TextAt(BITMAP* b, FONT* f, int x, int y, int rgb, const std::string& text,
                                         int margin = 6) {
  const int w = text_length(f, text.c_str()) + margin;
  const int h = text_height(f);
  BITMAP* ref = create_bitmap(w, h);
  clear_to_color(ref, makecol(0, 0, 0));
  textout_ex(ref, f, text.c_str(), 0, 0, makecol(255, 255, 255), -1);
  int missing = 0, extra = 0;
  for (int dy = 0; dy < h; dy++)
    for (int dx = 0; dx < w; dx++) {
      const bool ink = PixelRGB(ref, dx, dy) == 0xFFFFFF;
      const bool shown = PixelRGB(b, x + dx, y + dy) == rgb;
      if (ink && !shown) missing++;
      if (!ink && shown) extra++;
    }
  destroy_bitmap(ref);
  if (missing == 0 && extra == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << text << "\" at (" << x << ", " << y << "): " << missing
                                       << " ink pixels not shown, " << extra << " other pixels in its colour";
}
