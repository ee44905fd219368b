// Shared fixture of the unit tests: Allegro headless, a memory screen, the real fonts, and a
// fresh new game before every test.
#pragma once
#include <allegro.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "battle/battle.h"
#include "exploration/exploration.h"
#include "rules/rules.h"
#include "save/save.h"
#include "shell/shell.h"

// Puts every global back to its start value and sets up a new game from the given seed.
void ResetGame(unsigned seed = 1);
// Holds exactly these keys (every other key released).
void HoldKeys(std::initializer_list<int> keys);
// The 24-bit (r, g, b) of a back-buffer pixel, as 0xRRGGBB.
int PixelRGB(BITMAP* b, int x, int y);
inline int Rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }
// Whether any pixel in the rectangle (x1,y1)-(x2,y2) has the given colour.
bool AnyPixel(BITMAP* b, int x1, int y1, int x2, int y2, int rgb);
// The memory bitmap that stands for the window.
extern BITMAP* TestScreen;
// The text of the newest log line ("" when none).
std::string LastLog();

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGame(); }
  void TearDown() override { ReleaseKeys(); }
};
