/*
 * Checks how foe slots are run down, drawn, announced dead and poisoned, by setting Monsters
 * fields directly and reading back the log and the pixels of BackBuffer. HP is the true value and
 * ShownHP the one on display, which follows HP frame by frame only while MenuState is AtbRunning.
 * Some tests call UpdateFoeSlots alone; those that follow PoisonDelay over several frames or need
 * an open turn go through BattleScreen. Slot 1 starts out holding a living Goblin with 10 HP.
 */
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "screen_text.h"

class FoeSlots : public BattleTest {};

// Slot 1's number stands at (20,140); its bar's inner row is y 169 to 172.
constexpr int X1 = 20, Y1 = 140, BarY = Y1 + 30;

TEST_F(FoeSlots, RunDownToDeathAnnouncesOnce) {
  Monsters[1].HP = 0;  // a Goblin of 10 hit for 10
  const int before = LogCount;
  // A frame takes off 1 + gap / 10 in whole numbers. The gap of 10 gives a step of 2, hence 8
  // first; from there the gaps are below 10 and the step is 1.
  const std::vector<int> expected = {8, 7, 6, 5, 4, 3, 2, 1, 0};
  for (size_t i = 0; i < expected.size(); i++) {
    clear_to_color(BackBuffer, 0);
    UpdateFoeSlots();
    ASSERT_EQ(Monsters[1].ShownHP, expected[i]) << "frame " << i + 1;
    const bool last = i + 1 == expected.size();
    EXPECT_EQ(LogCount - before, last ? 1 : 0) << "frame " << i + 1;
    // White name while alive, dark red from the frame it is shown dead.
    EXPECT_EQ(AnyPixel(BackBuffer, X1 + 40, Y1, X1 + 200, Y1 + 26, Rgb(128, 32, 32)), last);
    EXPECT_EQ(AnyPixel(BackBuffer, X1 + 40, Y1, X1 + 200, Y1 + 26, Rgb(255, 255, 255)), !last);
  }
  EXPECT_EQ(LastLog(), "[1] Goblin has died.");
  EXPECT_EQ(LogLines[5].Color, makecol(164, 164, 164));
  // HP doubles as the record that the note was given: DeathAnnounced replaces the 0, so later
  // frames find ShownHP at 0 without logging again.
  EXPECT_EQ(Monsters[1].HP, DeathAnnounced);
  EXPECT_EQ(PauseLog, std::vector<int>{0});
  // The bar is its frame alone.
  EXPECT_EQ(PixelRGB(BackBuffer, X1 + 40, Y1 + 28), Rgb(164, 16, 16));
  EXPECT_EQ(PixelRGB(BackBuffer, X1 + 160, BarY), Rgb(164, 16, 16));
  EXPECT_EQ(PixelRGB(BackBuffer, X1 + 41, BarY), 0);
  for (int i = 0; i < 3; i++) UpdateFoeSlots();
  EXPECT_EQ(LogCount - before, 1);
  EXPECT_EQ(Monsters[1].ShownHP, 0);
  EXPECT_EQ(Monsters[1].HP, DeathAnnounced);
}

TEST_F(FoeSlots, BarShowsDamageStillToComeInDarkerRed) {
  FillSlot(1, 6);  // Coil Snake, 31
  Monsters[1].HP = 19;
  std::vector<int> seen;
  // The run-down needs ten frames; the eleventh repeats 19 and shows that ShownHP stops at HP.
  for (int i = 0; i < 11; i++) {
    clear_to_color(BackBuffer, 0);
    UpdateFoeSlots();
    seen.push_back(Monsters[1].ShownHP);
    // With 19 true and 29 shown out of 31, the bright part ends at offset 19 * 120 / 31 = 73 and
    // the darker part at 29 * 120 / 31 = 112, counted from X1 + 40. Both ends are inclusive, hence
    // columns 113 and 152, with black from 153.
    if (Monsters[1].ShownHP == 29) {
      EXPECT_EQ(PixelRGB(BackBuffer, X1 + 40, BarY), Rgb(200, 24, 24));
      EXPECT_EQ(PixelRGB(BackBuffer, X1 + 113, BarY), Rgb(200, 24, 24));
      EXPECT_EQ(PixelRGB(BackBuffer, X1 + 114, BarY), Rgb(128, 32, 32));
      EXPECT_EQ(PixelRGB(BackBuffer, X1 + 152, BarY), Rgb(128, 32, 32));
      EXPECT_EQ(PixelRGB(BackBuffer, X1 + 153, BarY), 0);
      EXPECT_EQ(PixelRGB(BackBuffer, X1 + 100, Y1 + 28), Rgb(164, 16, 16));
      EXPECT_EQ(PixelRGB(BackBuffer, X1 + 100, Y1 + 33), Rgb(164, 16, 16));
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{29, 27, 26, 25, 24, 23, 22, 21, 20, 19, 19}));
  EXPECT_EQ(PixelRGB(BackBuffer, X1 + 40 + 19 * 120 / 31, BarY), Rgb(200, 24, 24));
  EXPECT_EQ(PixelRGB(BackBuffer, X1 + 41 + 19 * 120 / 31, BarY), 0);
}

TEST_F(FoeSlots, SlotPlacesAndEmptySlots) {
  // Index 0 is padding, so that k is the slot number: 1 to 3 form the lower row and 4 to 6 the
  // upper.
  const int x[] = {0, 20, 280, 540, 20, 280, 540}, y[] = {0, 140, 140, 140, 80, 80, 80};
  // A gauge of 10 is no multiple of 25, so the poison set next cannot tick and add a line to the
  // log, which must still be empty at the end.
  FillSlot(5, 2, 10.0);
  Monsters[5].Poison = 1;
  UpdateFoeSlots();
  for (int k = 1; k <= 6; k++) {
    EXPECT_TRUE(ShowsText(BackBuffer, font, x[k], y[k], Rgb(128, 128, 128), "[" + std::to_string(k) + "]")) << k;
    const bool filled = k == 1 || k == 5;
    EXPECT_EQ(PixelRGB(BackBuffer, x[k] + 40, y[k] + 28) == Rgb(164, 16, 16), filled) << k;
    EXPECT_EQ(PixelRGB(BackBuffer, x[k] + 40, y[k] + 30) == Rgb(200, 24, 24), filled) << k;
    EXPECT_EQ(PixelRGB(BackBuffer, x[k] + 160, y[k] + 30) == Rgb(200, 24, 24), filled) << k;
  }
  EXPECT_TRUE(ShowsText(BackBuffer, font, x[1] + 40, y[1], Rgb(255, 255, 255), "Goblin"));
  // A poisoned foe's name is green.
  EXPECT_TRUE(ShowsText(BackBuffer, font, x[5] + 40, y[5], Rgb(0, 255, 0), MonsterTypes[2].Name));
  EXPECT_FALSE(AnyPixel(BackBuffer, x[5] + 40, y[5], x[5] + 200, y[5] + 26, Rgb(255, 255, 255)));
  // Empty slots (HP and ShownHP 0) never get a death note.
  for (int i = 0; i < 10; i++) UpdateFoeSlots();
  EXPECT_EQ(LogCount, 0);
  // DeathAnnounced here would mean that an empty slot had been taken for a fallen foe.
  EXPECT_EQ(Monsters[3].HP, 0);
}

TEST_F(FoeSlots, TrueHPAtZeroKeepsBarColumnAndPoisonTicks) {
  Monsters[1].HP = 0;
  Monsters[1].ShownHP = 9;
  Monsters[1].Poison = 1;
  Monsters[1].Energy = 25.0;
  MenuState = CommandMenu;  // no run-down: the bright part is one column
  UpdateFoeSlots();
  EXPECT_EQ(PixelRGB(BackBuffer, X1 + 40, BarY), Rgb(200, 24, 24));
  EXPECT_EQ(PixelRGB(BackBuffer, X1 + 41, BarY), Rgb(128, 32, 32));
  EXPECT_TRUE(AnyPixel(BackBuffer, X1 + 40, Y1, X1 + 200, Y1 + 26, Rgb(0, 255, 0)));
  MenuState = AtbRunning;
  UpdateFoeSlots();
  EXPECT_EQ(LastLog(), "[1] Goblin suffers 1 damage from poison.");
  EXPECT_EQ(LogLines[5].Color, makecol(0, 255, 0));
  // A tick takes nothing below 0, and the foe is not marked as announced while ShownHP is still
  // above 0.
  EXPECT_EQ(Monsters[1].HP, 0);
}

TEST_F(FoeSlots, PoisonTicksAtMostOncePerFrameAndSixFramesApart) {
  FreezeGauges();
  FillSlot(2, 6, 75.0);
  // FillSlot came after FreezeGauges, so this foe's Cou is zeroed by hand; a moving gauge would
  // leave 75 and the poison would no longer be ready.
  Monsters[2].Cou = 0;
  Monsters[1].Energy = 50.0;
  Monsters[1].Poison = 1;
  Monsters[2].Poison = 3;  // three HP a tick; the message still says 1
  std::vector<int> tickFrames;
  for (int frame = 1; frame <= 14; frame++) {
    const int before = LogCount;
    BattleScreen();
    ASSERT_LE(LogCount - before, 1) << frame;
    if (LogCount > before) tickFrames.push_back(frame);
  }
  // A tick sets PoisonDelay to 6, and the delay drops by one per battle frame before the slots are
  // served. Being 6 at the end of frame 1, it reaches 0 in frame 7, which may tick again.
  EXPECT_EQ(tickFrames, (std::vector<int>{1, 7, 13}));
  EXPECT_EQ(Monsters[1].HP, 7);
  EXPECT_EQ(Monsters[2].HP, 31);  // the lower slot always came first

  Monsters[1].Poison = 0;
  for (int frame = 15; frame <= 18; frame++) BattleScreen();
  EXPECT_EQ(Monsters[2].HP, 31);  // the tick of frame 13 holds off slot 2 until frame 19
  BattleScreen();
  EXPECT_EQ(Monsters[2].HP, 28);
  EXPECT_EQ(LastLog(), "[2] Coil Snake suffers 1 damage from poison.");
}

TEST_F(FoeSlots, PoisonWaitsForTheGaugeOnAMultipleOf25AndForTime) {
  FreezeGauges();
  Monsters[1].Poison = 1;
  for (double e : {24.99, 26.0, 99.0}) {
    Monsters[1].Energy = e;
    BattleScreen();
    EXPECT_EQ(Monsters[1].HP, 10) << e;
  }
  Monsters[1].Energy = 25.7;  // cut to 25
  OpenTurn(0);
  // Eight frames outlast a delay of 6, so only the open menu can be holding the poison back.
  for (int i = 0; i < 8; i++) BattleScreen();
  EXPECT_EQ(Monsters[1].HP, 10);
  MenuState = AtbRunning;
  // OpenTurn left this gauge at 100; emptying it keeps member 0 from taking another turn in the
  // next frame.
  Party[0].Energy = 0.0;
  BattleScreen();
  EXPECT_EQ(Monsters[1].HP, 9);
  EXPECT_EQ(PoisonDelay, 6);
}

TEST_F(FoeSlots, BlowDuringAMenuShowsOnlyWhenTimeRuns) {
  OpenTurn(0);
  Monsters[1].HP = 4;
  for (int i = 0; i < 3; i++) BattleScreen();
  EXPECT_EQ(Monsters[1].ShownHP, 10);
  EXPECT_EQ(PixelRGB(BackBuffer, X1 + 40 + 4 * 12, BarY), Rgb(200, 24, 24));
  EXPECT_EQ(PixelRGB(BackBuffer, X1 + 41 + 4 * 12, BarY), Rgb(128, 32, 32));
  MenuState = AtbRunning;
  // Member 0 is still at 100, so this frame opens a turn again. ShownHP moves all the same because
  // the slots are run down before the turn is chosen; the gap of 6 gives a step of 1.
  BattleScreen();
  EXPECT_EQ(Monsters[1].ShownHP, 9);
}
