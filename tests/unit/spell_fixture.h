// Shared set-up of the spell tests: a battle with three foes and an open turn, frames of the two
// spell states, and a check that a text is drawn at a place in a colour.
#pragma once
#include <cstdarg>
#include <cstdio>
#include <string>

#include "harness.h"

inline std::string Format(const char* format, ...) {
  char buf[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  return buf;
}

// Whether exactly the pixels that `text` lights, drawn in font f at (x, y) (centred on x when asked),
// show in colour rgb on b, shifted up by dy (the window shows the back buffer 5 rows higher).
inline bool ShowsText(BITMAP* b, FONT* f, int x, int y, int rgb, const std::string& text, bool centre = false,
                      int dy = 0) {
  const int w = text_length(f, text.c_str());
  const int h = text_height(f);
  const int x0 = centre ? x - w / 2 : x;
  BITMAP* expected = create_bitmap(800, 600);
  const int back = (rgb == 0xFF00FF) ? makecol(0, 0, 0) : makecol(255, 0, 255);
  clear_to_color(expected, back);
  const int c = makecol((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
  if (centre)
    textout_centre_ex(expected, f, text.c_str(), x, y, c, -1);
  else
    textout_ex(expected, f, text.c_str(), x, y, c, -1);
  bool same = true;
  bool lit = false;
  for (int j = y; j < y + h && same; j++)
    for (int i = x0 - 4; i < x0 + w + 24 && same; i++) {
      const bool want = PixelRGB(expected, i, j) == rgb;
      lit = lit || want;
      if (want != (PixelRGB(b, i, j - dy) == rgb)) same = false;
    }
  destroy_bitmap(expected);
  return same && lit;
}

inline int MakeRgb(int rgb) { return makecol((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255); }

class SpellTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GameMode = BattleMode;
    for (int i = 1; i <= 3; i++) {
      Monster& f = Monsters[i];
      f.Name = "Goblin";
      f.HP = f.MaxHP = f.ShownHP = 30;
      f.Agi = 250;  // spells ignore evasion and armour: make both as hard as they get
      f.AC = 60;
    }
  }

  // The turn of `member` is open and its spell menu is served.
  void OpenMenu(int member) {
    ActiveMember = member;
    Party[member].Energy = 100.0;
    MenuState = SpellMenu;
    KeyDelay = 0;
  }

  // One frame of the spell menu with exactly these keys held, on a cleared back buffer.
  void MenuFrame(std::initializer_list<int> keys) {
    clear_to_color(BackBuffer, 0);
    HoldKeys(keys);
    SpellMenuScreen();
  }

  // The target state as the menu's Enter leaves it for `member`'s `slot`.
  void OpenTarget(int member, int slot) {
    OpenMenu(member);
    SpellSlot = slot;
    CastSpell = Party[member].Magic[slot];
    MenuState = SpellTarget;
  }

  void TargetFrame(std::initializer_list<int> keys) {
    clear_to_color(BackBuffer, 0);
    HoldKeys(keys);
    SpellTargetScreen();
  }

  // What every cast that ran leaves behind.
  void ExpectTurnEnded(int caster, int mpBefore, int cost) {
    EXPECT_EQ(Party[caster].MP, mpBefore - cost);
    EXPECT_EQ(Party[caster].Energy, 0.0);
    EXPECT_EQ(MenuState, AtbRunning);
    EXPECT_EQ(ActiveMember, 0);
    EXPECT_EQ(CastSpell, 0);
    EXPECT_EQ(SpellSlot, -1);
    EXPECT_EQ(SpellTargetMember, -1);
    EXPECT_EQ(SpellTargetMonster, -1);
    EXPECT_EQ(KeyDelay, 9);
    EXPECT_EQ(LogEnabled, 1);
  }
};
