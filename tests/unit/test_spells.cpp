// The battle's spell menu: rows, descriptions, pages, the held digit, Enter and R.
#include <algorithm>
#include <vector>

#include "screen_text.h"
#include "spell_fixture.h"

namespace {

// Runs the battle's spell menu one frame at a time and compares what it leaves in BackBuffer and
// in the shared battle globals with fixed expectations. OpenMenu puts a member in front of the
// menu, then MenuFrame, or keys set by hand and SpellMenuScreen, plays one frame. The results are
// read back as text, pixels, SpellSlot, CastSpell, MenuState, KeyDelay and the log. Members are
// indexed from 0, so 2 is Mesi and 3 is Tolvar. Loops that alter a member call SetUp again first,
// so that one case does not leak into the next. The RollSpellAmount tests need no fixture and
// depend on the state of std::rand alone.
constexpr int White = 0xFFFFFF;
constexpr int RowGrey = 0xC8C8C8;     // (200, 200, 200)
constexpr int RowPointed = 0x5C5CFF;  // (92, 92, 255)
constexpr int NumberGrey = 0xA4A4A4;  // (164, 164, 164)
constexpr int BoxFrame = 0x808080;
constexpr int BoxFill = 0x181818;

// Rows are 16 pixels apart and counted from 0: row 0 starts at 240, row 8 at 368.
int RowY(int row) { return 240 + 16 * row; }

// Whether anything of a spell row (not its number) is drawn on row `row`.
bool RowHasText(int row) {
  // The height is capped at the row pitch, because a taller scan would reach into the next row and
  // count its text. Row 0 is scanned from 240 to 255 at most.
  const int h = std::min(text_height(esfont), 16);
  return AnyPixel(BackBuffer, 49, RowY(row), 268, RowY(row) + h - 1, RowGrey) ||
         AnyPixel(BackBuffer, 49, RowY(row), 268, RowY(row) + h - 1, RowPointed);
}

// Both side edges are probed, at x 4 and x 297, so one stray pixel of the frame colour does not
// pass for the box.
bool DescriptionBoxShown() { return PixelRGB(BackBuffer, 4, 210) == BoxFrame && PixelRGB(BackBuffer, 297, 210) == BoxFrame; }

TEST_F(SpellTest, NewGameMenusOfHealerAndWizard) {
  const struct {
    int Member;
    const char* Title;
    const char* Rows[3];
  } cases[] = {
      {2, "Mesi - Magic Page #1", {"Lv0 MiniCure [0/8]", "Lv0 MinorCure [0/8]", "Lv0 MiniHeal [0/8]"}},
      {3, "Tolvar - Magic Page #1", {"Lv0 Firespark [0/8]", "Lv0 Thunderspark [0/8]", "Lv0 Icespark [0/8]"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Title);
    OpenMenu(c.Member);
    MenuFrame({});
    EXPECT_TRUE(ShowsText(BackBuffer, sfont, 555, 480, White, "[(1-9)+ENTER] Cast spell"));
    EXPECT_TRUE(ShowsText(BackBuffer, sfont, 555, 500, White, "[CTRL] Page #2"));
    EXPECT_TRUE(ShowsText(BackBuffer, sfont, 555, 520, White, "[R]eturn"));
    EXPECT_EQ(PixelRGB(BackBuffer, 25, 300), BoxFrame);
    EXPECT_EQ(PixelRGB(BackBuffer, 200, 380), BoxFill);
    EXPECT_TRUE(ShowsText(BackBuffer, sfont, 150, 222, White, c.Title, Align::Centre));
    // The numbers are drawn for all nine slots, filled or not, which is why RowHasText starts at x
    // 49, to the right of them.
    for (int i = 0; i < 9; i++) EXPECT_TRUE(ShowsText(BackBuffer, esfont, 29, RowY(i), NumberGrey, Format("%i)", i + 1)));
    for (int i = 0; i < 3; i++) EXPECT_TRUE(ShowsText(BackBuffer, esfont, 49, RowY(i), RowGrey, c.Rows[i])) << i;
    for (int i = 3; i < 9; i++) EXPECT_FALSE(RowHasText(i)) << i;
    // With no digit held there is no slot to describe, so the box stays away and SpellSlot is -1.
    EXPECT_FALSE(DescriptionBoxShown());
    EXPECT_EQ(SpellSlot, -1);
    EXPECT_EQ(MenuState, SpellMenu);
  }
}

TEST_F(SpellTest, HeldDigitDescribesTheSpellAtItsProficiency) {
  const struct {
    int Member, Key, Level, Id;
    const char* Row;
    const char* Line;
  } cases[] = {
      {2, KEY_1, 0, 1, "Lv0 MiniCure [0/8]", "Restores 6-12HP to one ally [5MP]"},
      {2, KEY_2, 0, 2, "Lv0 MinorCure [0/8]", "Restores 20-40HP to one ally [18MP]"},
      {2, KEY_3, 0, 3, "Lv0 MiniHeal [0/8]", "Restores 5-10HP to all allies [20MP]"},
      {3, KEY_1, 0, 100, "Lv0 Firespark [0/8]", "Inflicts 6-12 fire damage to one foe [5MP]"},
      {3, KEY_2, 0, 101, "Lv0 Thunderspark [0/8]", "Inflicts 1-30 lightning damage to one foe [9MP]"},
      {3, KEY_3, 0, 102, "Lv0 Icespark [0/8]", "Inflicts 18-27 ice damage to one foe [14MP]"},
      {2, KEY_1, 1, 1, "Lv1 MiniCure [0/16]", "Restores 8-16HP to one ally [5MP]"},
      {3, KEY_3, 2, 102, "Lv2 Icespark [0/24]", "Inflicts 30-45 ice damage to one foe [14MP]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    SetUp();
    const int row = c.Key - KEY_1;
    // The slot's level drives both the range and the cast count. MiniCure goes from 6-12 to 8-16
    // at level 1, and Icespark from 18-27 to 30-45 at level 2. The casts needed are 8 x level + 8,
    // giving 8, 16 and 24.
    Party[c.Member].Mlv[row] = c.Level;
    OpenMenu(c.Member);
    MenuFrame({c.Key});
    EXPECT_EQ(SpellSlot, row);
    EXPECT_EQ(CastSpell, c.Id);
    EXPECT_TRUE(DescriptionBoxShown());
    EXPECT_TRUE(ShowsText(BackBuffer, eesfont, 149, 197, White, c.Line, Align::Centre));
    EXPECT_TRUE(ShowsText(BackBuffer, esfont, 49, RowY(row), RowPointed, c.Row));
    // The pointed colour must replace the grey, not be drawn over it, so no grey pixel may remain
    // in the row.
    EXPECT_FALSE(AnyPixel(BackBuffer, 49, RowY(row), 268, RowY(row) + 14, RowGrey));
  }
}

TEST_F(SpellTest, SeveralDamageKindsAreDescribedByTheFirst) {
  // The fire pair is 0, 0 here, so the description passes over it and takes lightning, 3-5. Ice,
  // 4-4, also does damage but is left out of the line.
  Spells[150] = Spell{"Tristorm", TargetOneFoe, 7, 0, 0, 0, 0, 3, 5, 4, 4, 0, 0};
  Party[3].Magic[0] = 150;
  OpenMenu(3);
  MenuFrame({KEY_1});
  EXPECT_TRUE(
      ShowsText(BackBuffer, eesfont, 149, 197, White, "Inflicts 3-5 lightning damage to one foe [7MP]", Align::Centre));
}

TEST_F(SpellTest, PageAndSlotFollowCtrlAndTheHighestDigit) {
  const struct {
    const char* Name;
    std::vector<int> Keys;
    // Slot counts across both pages: the highest digit less 1, plus 9 while a Ctrl key is held.
    // Digit 7 gives 6 on page 1 and 15 on page 2. CastSpell is the id found there, 0 for an empty
    // slot.
    int Page, Slot, CastSpell;
    bool Box;
  } cases[] = {
      {"3 and 7", {KEY_3, KEY_7}, 1, 6, 0, true},
      {"Ctrl, 3 and 7", {KEY_LCONTROL, KEY_3, KEY_7}, 2, 15, 0, true},
      {"Ctrl alone", {KEY_RCONTROL}, 2, -1, 101, false},
      {"2 and 1", {KEY_2, KEY_1}, 1, 1, 101, true},
      {"an empty slot", {KEY_5}, 1, 4, 0, true},
      {"nothing", {}, 1, -1, 101, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    OpenMenu(3);
    CastSpell = 101;  // a spell chosen earlier stays chosen until a digit is held
    // A value other than 0 shows that paging and pointing work during the delay, and the check
    // after the frame shows that they leave it untouched.
    KeyDelay = 5;     // the page and the digits do not wait
    clear_to_color(BackBuffer, 0);
    ReleaseKeys();
    for (int k : c.Keys) key[k] = 1;
    SpellMenuScreen();
    EXPECT_EQ(SpellSlot, c.Slot);
    EXPECT_EQ(CastSpell, c.CastSpell);
    EXPECT_EQ(KeyDelay, 5);
    EXPECT_EQ(DescriptionBoxShown(), c.Box);
    EXPECT_TRUE(
        ShowsText(BackBuffer, sfont, 150, 222, White, Format("Tolvar - Magic Page #%i", c.Page), Align::Centre));
    // Tolvar's first slot holds Firespark and his tenth is empty, so text in the top row tells the
    // two pages apart.
    EXPECT_EQ(RowHasText(0), c.Page == 1);
    if (c.Box && c.CastSpell == 0) {
      // An empty slot still opens the box, but without a line in it.
      EXPECT_FALSE(AnyPixel(BackBuffer, 5, 199, 296, 219, White));
    }
  }
}

// Enter is handled before R. When Enter acts on a spell, even to refuse it for want of MP, it sets
// KeyDelay to 9 and R does nothing in that frame. On an empty slot Enter does nothing, so R gets
// through to the command menu.
TEST_F(SpellTest, EnterAndR) {
  const struct {
    const char* Name;
    int Member, MP, Delay;
    std::vector<int> Keys;
    int State, DelayAfter;
    const char* Log;  // nullptr: nothing logged
  } cases[] = {
      {"MP equal to the cost", 2, 5, 0, {KEY_1, KEY_ENTER}, SpellTarget, 9, "Cast Lv0 MiniCure on which ally?"},
      {"MP one short", 2, 4, 0, {KEY_1, KEY_ENTER}, SpellMenu, 9, "Mesi does not have enough MP!"},
      {"all allies, silent", 2, 20, 0, {KEY_3, KEY_ENTER}, SpellTarget, 9, nullptr},
      {"a foe spell", 3, 20, 0, {KEY_2, KEY_ENTER}, SpellTarget, 9, "Cast Lv0 Thunderspark on which foe?"},
      {"Enter and R on a spell", 3, 20, 0, {KEY_1, KEY_ENTER, KEY_R}, SpellTarget, 9, "Cast Lv0 Firespark on which foe?"},
      {"Enter and R, short of MP", 3, 0, 0, {KEY_1, KEY_ENTER, KEY_R}, SpellMenu, 9, "Tolvar does not have enough MP!"},
      {"Enter and R on an empty slot", 3, 20, 0, {KEY_5, KEY_ENTER, KEY_R}, CommandMenu, 0, nullptr},
      {"Enter with no digit", 3, 20, 0, {KEY_ENTER}, SpellMenu, 0, nullptr},
      {"Enter while KeyDelay runs", 3, 20, 2, {KEY_1, KEY_ENTER}, SpellMenu, 2, nullptr},
      {"R while KeyDelay runs", 3, 20, 2, {KEY_R}, SpellMenu, 2, nullptr},
      {"a member without spells", 0, 20, 0, {KEY_1, KEY_ENTER}, SpellMenu, 0, nullptr},
      {"R for a member without spells", 0, 20, 0, {KEY_R}, CommandMenu, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    Party[c.Member].MP = c.MP;
    OpenMenu(c.Member);
    KeyDelay = c.Delay;
    // Leftover targets are planted so that the -1 checks below mean something: the menu clears
    // them in every case here, even while KeyDelay runs.
    SpellTargetMember = 2;
    SpellTargetMonster = 3;
    // The screen is blanked so that its frame pixel can come only from a picture presented during
    // this call.
    clear_to_color(TestScreen, 0);
    clear_to_color(BackBuffer, 0);
    ReleaseKeys();
    for (int k : c.Keys) key[k] = 1;
    SpellMenuScreen();
    EXPECT_EQ(MenuState, c.State);
    EXPECT_EQ(KeyDelay, c.DelayAfter);
    EXPECT_EQ(SpellTargetMember, -1);
    EXPECT_EQ(SpellTargetMonster, -1);
    // Choosing a spell does not spend MP; the cost is taken later, by the cast.
    EXPECT_EQ(Party[c.Member].MP, c.MP);
    EXPECT_TRUE(PauseLog.empty());
    // A KeyDelay of 9 afterwards marks the cases in which Enter was acted on, whether it was
    // accepted or refused.
    const bool entered = c.DelayAfter == 9;
    // Enter presents the picture at once; a frame without it leaves that to the frame loop.
    EXPECT_EQ(PixelRGB(TestScreen, 4, 386) == 0x6060A4, entered);
    if (c.Log) {
      EXPECT_EQ(LogCount, 1);
      EXPECT_EQ(LastLog(), c.Log);
      // Index 5 is the newest log line; older ones move toward 0.
      EXPECT_EQ(LogLines[5].Color, makecol(164, 164, 164));
    } else {
      EXPECT_EQ(LogCount, 0);
    }
  }
}

// R leaves SpellSlot and CastSpell as the held digit set them, and it sets no KeyDelay, unlike R
// on the target screen, which sets 6.
TEST_F(SpellTest, ROpensTheLogGateAndKeepsTheChoice) {
  OpenMenu(3);
  LogEnabled = 0;
  MenuFrame({KEY_3, KEY_R});
  EXPECT_EQ(MenuState, CommandMenu);
  EXPECT_EQ(LogEnabled, 1);
  EXPECT_EQ(SpellSlot, 2);
  EXPECT_EQ(CastSpell, 102);
  EXPECT_EQ(KeyDelay, 0);
}

TEST_F(SpellTest, RefusalRepeatsEveryNinthFrameWhileEnterIsHeld) {
  Party[2].MP = 4;
  OpenMenu(2);
  // A refusal sets KeyDelay to 9 and the count-down makes it 8 in the same pass, so it reaches 0
  // after frame 8. The refusals fall on frames 0, 9 and 18, which makes three log lines.
  for (int frame = 0; frame < 19; frame++) {
    MenuFrame({KEY_1, KEY_ENTER});
    if (KeyDelay > 0) KeyDelay -= 1;  // the frame loop's count-down
  }
  EXPECT_EQ(LogCount, 3);
  EXPECT_EQ(MenuState, SpellMenu);
}

TEST_F(SpellTest, SpellIdOutsideTheTableCountsAsEmpty) {
  // Only an edited save file can put such ids into a slot.
  Party[3].Magic[0] = 250;
  Party[3].Magic[1] = -4;
  OpenMenu(3);
  // Ids on either side of the table, 250 and -4, must both be turned into 0 before they index
  // Spells. Enter then finds no spell, so KeyDelay stays 0.
  for (int k : {KEY_1, KEY_2}) {
    MenuFrame({k, KEY_ENTER});
    EXPECT_EQ(CastSpell, 0);
    EXPECT_FALSE(RowHasText(k - KEY_1));
    EXPECT_EQ(MenuState, SpellMenu);
    EXPECT_EQ(KeyDelay, 0);
  }
}

TEST_F(SpellTest, MenuWithoutAnActingMemberLetsTheBattleRunOn) {
  OpenMenu(3);
  // With -1 there is no Party entry to read, so the menu has to leave before it draws a member or
  // looks at the keys.
  ActiveMember = -1;
  MenuFrame({KEY_1, KEY_ENTER});
  EXPECT_EQ(MenuState, AtbRunning);
  EXPECT_EQ(LogCount, 0);

  // The target state without a caster hands back to the menu, which then ends the turn.
  MenuState = SpellTarget;
  SpellSlot = 0;
  CastSpell = 100;
  HoldKeys({KEY_1});
  // A digit is held, yet no target is set: the missing caster is noticed before the target keys
  // count.
  SpellTargetScreen();
  EXPECT_EQ(MenuState, SpellMenu);
  EXPECT_EQ(SpellTargetMonster, -1);
  EXPECT_EQ(LogCount, 0);
}

TEST(RollSpellAmount, DrawsOnceFromLowToHigh) {
  std::srand(9);
  // The first two draws are noted and the seed is set again. The span is 7 - 3 + 1 = 5, hence the
  // remainder by 5, and meeting the second draw next proves that exactly one was used.
  const int first = std::rand();
  const int second = std::rand();
  std::srand(9);
  EXPECT_EQ(RollSpellAmount(3, 7), 3 + first % 5);
  EXPECT_EQ(std::rand(), second);

  std::srand(4);
  int lowest = 1000, highest = -1000;
  // Fifteen values are possible, so 2000 rolls meet each end about 133 times on average; both ends
  // belong to the range, and the low one may be negative.
  for (int i = 0; i < 2000; i++) {
    const int a = RollSpellAmount(-2, 12);
    lowest = std::min(lowest, a);
    highest = std::max(highest, a);
  }
  EXPECT_EQ(lowest, -2);
  EXPECT_EQ(highest, 12);
}

TEST(RollSpellAmount, HighBelowLowGivesLowWithoutDrawing) {
  std::srand(9);
  const int first = std::rand();
  std::srand(9);
  EXPECT_EQ(RollSpellAmount(10, 4), 10);
  // A span of 1 to 0 would be 0 - 1 + 1 = 0, and a remainder by zero is undefined, so this case
  // has to return before the division. The spell tests reach it with a negative level.
  EXPECT_EQ(RollSpellAmount(1, 0), 1);
  EXPECT_EQ(std::rand(), first);
}

}  // namespace
