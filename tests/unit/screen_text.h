// Reading a drawn text back from the pixels of a bitmap.
#pragma once
#include <allegro.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "harness.h"

enum class Align { Left, Centre, Right };

// The rectangle (x1,y1)-(x2,y2), both corners included.
struct Area {
  int x1, y1, x2, y2;
};

// The band of rows that a text in font f drawn at y takes, across the whole of b.
inline Area RowBand(BITMAP* b, FONT* f, int y) { return {0, y, b->w - 1, y + text_height(f) - 1}; }

// Whether `text`, drawn in font f at (x, y) with that alignment, is what b shows in colour rgb: inside
// the area every ink pixel of the text has that colour and no other pixel has it. The area is by
// default the text's own box with 4 pixels before it and 24 after it, so that a longer, shorter,
// shifted or different text fails, and a blank text means that nothing shows in its colour there.
// An area given that holds none of the text's ink fails.
inline ::testing::AssertionResult ShowsText(BITMAP* b, FONT* f, int x, int y, int rgb, const std::string& text,
                                            Align align = Align::Left, std::optional<Area> area = std::nullopt) {
  const int w = text_length(f, text.c_str());
  const int left = align == Align::Left ? x : align == Align::Centre ? x - w / 2 : x - w;
  const Area a = area.value_or(Area{left - 4, y, left + w + 23, y + text_height(f) - 1});
  BITMAP* ref = create_bitmap(a.x2 - a.x1 + 1, a.y2 - a.y1 + 1);
  clear_to_color(ref, makecol(0, 0, 0));
  textout_ex(ref, f, text.c_str(), left - a.x1, y - a.y1, makecol(255, 255, 255), -1);
  int inks = 0, missing = 0, extra = 0;
  std::string first;
  for (int py = a.y1; py <= a.y2; py++)
    for (int px = a.x1; px <= a.x2; px++) {
      const bool ink = PixelRGB(ref, px - a.x1, py - a.y1) == 0xFFFFFF;
      const bool inside = px >= 0 && py >= 0 && px < b->w && py < b->h;
      const bool shown = inside && PixelRGB(b, px, py) == rgb;
      inks += ink;
      if (ink == shown) continue;
      (ink ? missing : extra)++;
      if (first.empty()) first = "(" + std::to_string(px) + "," + std::to_string(py) + ")";
    }
  destroy_bitmap(ref);
  if (inks == 0 && area) return ::testing::AssertionFailure() << "\"" << text << "\" has no ink in the area";
  if (missing == 0 && extra == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << text << "\" at (" << x << "," << y << "): " << missing
                                       << " ink pixels not shown, " << extra << " other pixels in its colour, first "
                                       << first;
}
