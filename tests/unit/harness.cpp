/*
 * Starts Allegro headless once for the whole run, lets an 800x600 memory bitmap stand for the
 * window, and gives the tests their key, pixel, log and reset helpers.
 */
#include "harness.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

BITMAP* TestScreen = nullptr;


void HoldKeys(std::initializer_list<int> keys) {
  ReleaseKeys();
  for (int k : keys) key[k] = 1;
}

int PixelRGB(BITMAP* b, int x, int y) {
  const int c = getpixel(b, x, y);
  return Rgb(getr(c), getg(c), getb(c));
}

bool AnyPixel(BITMAP* b, int x1, int y1, int x2, int y2, int rgb) {
  for (int y = y1; y <= y2; y++)
    for (int x = x1; x <= x2; x++)
      if (PixelRGB(b, x, y) == rgb) return true;
  return false;
}

std::string LastLog() { return LogLines[5].Text; }

void ResetGame(unsigned seed) {
  ResetGameState(seed);
  clear_to_color(TestScreen, 0);
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!StartHeadless(GRAVELMOOR_SOURCE_DIR "/fonts")) {
    std::fprintf(stderr, "harness: Allegro or the fonts could not be started\n");
    return 1;
  }
  // Allegro must be running before a bitmap is made, and ResetGame clears this one before each
  // test.
  TestScreen = create_bitmap(800, 600);
  screen = TestScreen;
  RecordPauses = true;
  return RUN_ALL_TESTS();
}
