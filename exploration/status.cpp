// The status screen: one member's attributes, secondary attributes and equipment, and the
// spending of attribute points.
#include <climits>

#include "exploration/exploration.h"
#include "rules/rules.h"
#include "shell/shell.h"

namespace {

struct StatusColours {
  int Box, Frame, Panel, White, Grey, Pink, LightBlue, Violet;
};

StatusColours MakeStatusColours() {
  return {makecol(32, 32, 96),    makecol(96, 96, 164),   makecol(48, 48, 112),  makecol(255, 255, 255),
          makecol(200, 200, 200), makecol(255, 127, 127), makecol(127, 127, 255), makecol(205, 101, 201)};
}

// A letter spends a point only while one is left, so every letter checks anew. An attribute
// that an edited save put at the int maximum can't rise, and its point stays unspent.
bool CanRaise(const PartyMember& m, int letter, int attribute) {
  return key[letter] && m.StatPoints > 0 && attribute < INT_MAX;
}

void SpendPoints(PartyMember& m) {
  if (!CtrlHeld()) return;
  struct Letter {
    int Key;
    int PartyMember::*Attribute;
    int Wait;
  };
  static const Letter letters[] = {
      {KEY_S, &PartyMember::Str, 120}, {KEY_V, &PartyMember::Vit, 80}, {KEY_W, &PartyMember::Wis, 80},
      {KEY_C, &PartyMember::Cou, 120}, {KEY_A, &PartyMember::Agi, 120},
  };
  for (const Letter& l : letters) {
    if (!CanRaise(m, l.Key, m.*l.Attribute)) continue;
    m.*l.Attribute += 1;
    m.StatPoints -= 1;
    if (l.Key == KEY_V) m.MaxHP = CutToInt(CalcMaxHP(m.Level, m.Vit));
    if (l.Key == KEY_W) m.MaxMP = CutToInt(CalcMaxMP(m.Level, m.Wis));
    Pause(l.Wait);
  }
}

void DrawDescriptions(const PartyMember& m, int grey) {
  const DamageBounds damage = ShownDamageBounds(m.Str);
  textprintf_ex(BackBuffer, sfont, 190, 140, grey, -1, "%.0f-%.0f dmg vs 0 AC", damage.Low, damage.High);

  // One more than an attribute that an edited save put at the int maximum stays at it.
  const int hpGain =
      CutToInt(CalcMaxHP(m.Level, ClampToInt(m.Vit + 1LL))) - CutToInt(CalcMaxHP(m.Level, m.Vit));
  textprintf_ex(BackBuffer, sfont, 190, 160, grey, -1, "+%i MaxHP if Vit+1", hpGain);

  const int mpGain =
      CutToInt(CalcMaxMP(m.Level, ClampToInt(m.Wis + 1LL))) - CutToInt(CalcMaxMP(m.Level, m.Wis));
  textprintf_ex(BackBuffer, sfont, 190, 180, grey, -1, "+%i MaxMP if Wis+1", mpGain);

  const int lowEnergy = EnergyPerSecond(m.Cou, EnergyDivisorHigh);
  const int highEnergy = EnergyPerSecond(m.Cou, EnergyDivisorLow);
  textprintf_ex(BackBuffer, sfont, 190, 200, grey, -1, "+%i-%i energy/sec", lowEnergy, highEnergy);

  textprintf_ex(BackBuffer, sfont, 190, 220, grey, -1, "%.1f%s chance to evade", CalcEvade(m.Agi), "%");
}

void DrawSecondaryPanel(const PartyMember& m, const StatusColours& c) {
  rectfill(BackBuffer, 404, 17, 600, 240, c.Panel);
  rect(BackBuffer, 404, 17, 600, 240, c.Frame);
  textprintf_ex(BackBuffer, sfont, 408, 20, c.White, -1, "Sec. Attributes");
  textprintf_ex(BackBuffer, sfont, 408, 40, c.Grey, -1, "Weapon Class: %i", m.DAM);
  textprintf_ex(BackBuffer, sfont, 408, 60, c.Grey, -1, "Armor Class: %i", m.AC);
  // A negative value brings its own minus sign; zero and above get a plus.
  textprintf_ex(BackBuffer, sfont, 408, 80, c.Grey, -1, m.Hit >= 0 ? "Adj. Hit%s: +%i%s" : "Adj. Hit%s: %i%s",
                "%", m.Hit, "%");
  textprintf_ex(BackBuffer, sfont, 408, 100, c.Grey, -1,
                m.Evade >= 0 ? "Adj. Evade%s: +%i%s" : "Adj. Evade%s: %i%s", "%", m.Evade, "%");
  textprintf_ex(BackBuffer, sfont, 408, 120, c.Grey, -1,
                m.EnAdj >= 0 ? "Enrgy. Adj: +%i/sec" : "Enrgy. Adj: %i/sec", m.EnAdj);
}

void DrawEquipmentPanel(const PartyMember& m, const StatusColours& c) {
  struct SlotRow {
    const char* Label;
    int Id;
  };
  const SlotRow rows[NumEquipSlots] = {
      {"RHand: %s", m.RHand}, {"LHand: %s", m.LHand},     {"Head: %s", m.Head},
      {"Torso: %s", m.Torso}, {"Jewelry: %s", m.Jewelry}, {"Misc: %s", m.Misc},
  };
  rectfill(BackBuffer, 7, 243, 793, 386, c.Panel);
  rect(BackBuffer, 7, 243, 793, 386, c.Frame);
  textprintf_ex(BackBuffer, sfont, 10, 245, c.White, -1, "Equipped Items");
  for (int i = 0; i < NumEquipSlots; i++)
    textprintf_ex(BackBuffer, esfont, 10, 265 + 20 * i, c.Grey, -1, rows[i].Label, ItemAt(rows[i].Id).Name);
  textprintf_ex(BackBuffer, sfont, 220, 245, c.White, -1, "Description");
  for (int i = 0; i < NumEquipSlots; i++)
    textprintf_ex(BackBuffer, esfont, 220, 265 + 20 * i, c.Grey, -1, "%s", ItemAt(rows[i].Id).Description);
  textprintf_ex(BackBuffer, sfont, 580, 245, c.White, -1, "Modifiers");
  for (int i = 0; i < NumEquipSlots; i++)
    textprintf_ex(BackBuffer, esfont, 580, 265 + 20 * i, c.Grey, -1, "%s", ItemAt(rows[i].Id).Modifiers);
}

// The experience still needed; a negative Exp from an edited save could take it past the int range.
int ExpStillNeeded(const PartyMember& m) {
  return ClampToInt(static_cast<long long>(ExpForNextLevel(m.Level)) - m.Exp);
}

}  // namespace

void StatusScreen() {
  // A Cursor left outside 0-3 by another screen must not index past the party.
  if (Cursor < 0 || Cursor >= PartySize) Cursor = 0;
  PartyMember& m = Party[Cursor];
  const StatusColours c = MakeStatusColours();

  rectfill(BackBuffer, 5, 13, 795, 399, c.Box);
  rect(BackBuffer, 4, 13, 796, 400, c.Frame);
  rectfill(BackBuffer, 7, 17, 400, 240, c.Panel);
  rect(BackBuffer, 7, 17, 401, 240, c.Frame);

  textprintf_ex(BackBuffer, sfont, 10, 20, c.White, -1, "[%i] %s", Cursor + 1, m.Name);
  textprintf_ex(BackBuffer, sfont, 10, 40, c.White, -1, "Level %i %s", m.Level, m.Class);
  textprintf_ex(BackBuffer, sfont, 10, 60, c.Pink, -1, "HP:");
  textprintf_ex(BackBuffer, sfont, 10, 80, c.LightBlue, -1, "MP:");
  textprintf_ex(BackBuffer, sfont, 10, 120, c.White, -1, "Attribute");
  textprintf_ex(BackBuffer, sfont, 120, 120, c.White, -1, "Value");
  textprintf_ex(BackBuffer, sfont, 190, 120, c.White, -1, "Description");
  textprintf_ex(BackBuffer, sfont, 10, 140, c.Grey, -1, "[S]trength:");
  textprintf_ex(BackBuffer, sfont, 10, 160, c.Grey, -1, "[V]itality:");
  textprintf_ex(BackBuffer, sfont, 10, 180, c.Grey, -1, "[W]isdom:");
  textprintf_ex(BackBuffer, sfont, 10, 200, c.Grey, -1, "[C]ourage:");
  textprintf_ex(BackBuffer, sfont, 10, 220, c.Grey, -1, "[A]gility:");

  // Between the labels and the values, so a point spent in this frame shows in this frame's values.
  SpendPoints(m);

  textprintf_ex(BackBuffer, sfont, 190, 20, c.Violet, -1, "EXP:");
  textprintf_ex(BackBuffer, esfont, 238, 23, c.Violet, -1, "%i/%i", m.Exp, ExpForNextLevel(m.Level));
  textprintf_ex(BackBuffer, sfont, 190, 40, c.White, -1, "Next level in");
  textprintf_ex(BackBuffer, esfont, 309, 43, c.Grey, -1, "%iexp", ExpStillNeeded(m));
  textprintf_ex(BackBuffer, sfont, 190, 60, c.White, -1, "Stat Points:");
  textprintf_ex(BackBuffer, sfont, 300, 60, c.Grey, -1, "%i", m.StatPoints);
  textprintf_ex(BackBuffer, sfont, 190, 80, c.White, -1, "Skill Points:");
  textprintf_ex(BackBuffer, sfont, 298, 80, c.Grey, -1, "%i", m.SkillPoints);

  textprintf_ex(BackBuffer, sfont, 50, 60, c.Pink, -1, "%i/%i", m.HP, m.MaxHP);
  textprintf_ex(BackBuffer, sfont, 50, 80, c.LightBlue, -1, "%i/%i", m.MP, m.MaxMP);
  const int values[5] = {m.Str, m.Vit, m.Wis, m.Cou, m.Agi};
  for (int i = 0; i < 5; i++) textprintf_ex(BackBuffer, sfont, 120, 140 + 20 * i, c.Grey, -1, "%i", values[i]);

  DrawDescriptions(m, c.Grey);
  DrawSecondaryPanel(m, c);
  DrawEquipmentPanel(m, c);

  // The arrows run after everything is drawn, so the new member shows from the next frame. The loop
  // never takes KeyDelay below 0, so == 0 is the delayed test here as it is for the map's arrows.
  if (key[KEY_RIGHT] && KeyDelay == 0) {
    Cursor += 1;
    KeyDelay = 7;
  }
  if (Cursor == 4) Cursor = 0;
  if (key[KEY_LEFT] && KeyDelay == 0) {
    Cursor -= 1;
    KeyDelay = 7;
  }
  if (Cursor == -1) Cursor = 3;

  DrawHelpLines({"[->] Next character", "[<-] Previous character", "[KEY+CTRL] allocate stat", "[I]nventory",
                 "[R]eturn to Char. Setup", BlankString});

  if (key[KEY_I] && KeyDelay <= 0) OpenInventory();
  if (key[KEY_R] && KeyDelay <= 0) {
    KeyDelay = 6;
    Cursor = 0;
    MenuState = CharSetupMenu;
    Pause(60);
  }
}
