// Shared set-up of the spell tests: a battle with three foes and an open turn, and frames of the two
// spell states.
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
