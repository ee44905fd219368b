// The battle's spell menu: two pages of nine slots, the held digit's description, Enter and R.
#include "battle/battle.h"
#include "rules/rules.h"
#include "shell/shell.h"

// Set anew in each frame of the menu; once MenuState is SpellTarget it keeps its value, and the
// target screen and PerformCast read the slot from it.
int SpellSlot;
int CastSpell;

// Callers index Spells with the result, so an id outside the table must come back as 0.
int SlotSpellId(const PartyMember& m, int slot) {
  if (slot < 0 || slot >= NumSpellSlots) return 0;
  const int id = m.Magic[slot];
  // An id outside the table can only come from an edited save file: such a slot counts as empty.
  return (id > 0 && id < NumSpells) ? id : 0;
}

static void DrawSpellRow(const PartyMember& m, int row, int slot) {
  const int y = 240 + 16 * row;
  textprintf_ex(BackBuffer, esfont, 29, y, makecol(164, 164, 164), -1, "%i)", row + 1);
  const int id = SlotSpellId(m, slot);
  if (id == 0) return;
  const int color = slot == SpellSlot ? makecol(92, 92, 255) : makecol(200, 200, 200);
  // A level from an edited save can need more casts than an int holds: the row shows the int's end.
  textprintf_ex(BackBuffer, esfont, 49, y, color, -1, "Lv%i %s [%i/%i]", m.Mlv[slot], Spells[id].Name,
                m.Mcasts[slot], ClampToInt(CastsForNextLevel(m.Mlv[slot])));
}

// Shows one line at most: healing comes before damage, and of several damage kinds only the first
// in the table is named, though StrikeFoe rolls each one.
static void DrawSpellDescription(const Spell& s, int level) {
  const int white = makecol(255, 255, 255);
  if (SpellHasEffect(s, EffectHeal)) {
    const SpellRange r = SpellEffectRange(s, EffectHeal, level);
    if (s.Target == TargetOneAlly)
      textprintf_centre_ex(BackBuffer, eesfont, 149, 197, white, -1, "Restores %i-%iHP to one ally [%iMP]", r.Low,
                           r.High, s.MPCost);
    else if (s.Target == TargetAllAllies)
      textprintf_centre_ex(BackBuffer, eesfont, 149, 197, white, -1, "Restores %i-%iHP to all allies [%iMP]", r.Low,
                           r.High, s.MPCost);
    return;
  }
  static const struct {
    int Effect;
    const char* Format;
  } damage[] = {
      {EffectFire, "Inflicts %i-%i fire damage to one foe [%iMP]"},
      {EffectLightning, "Inflicts %i-%i lightning damage to one foe [%iMP]"},
      {EffectIce, "Inflicts %i-%i ice damage to one foe [%iMP]"},
  };
  for (const auto& d : damage) {
    if (!SpellHasEffect(s, d.Effect)) continue;
    const SpellRange r = SpellEffectRange(s, d.Effect, level);
    textprintf_centre_ex(BackBuffer, eesfont, 149, 197, white, -1, d.Format, r.Low, r.High, s.MPCost);
    return;
  }
}

// Needs a valid SpellSlot and a nonzero CastSpell. MP is only compared here; EndCast takes it
// after the cast, so returning from the target menu costs nothing.
static void TryEnter(PartyMember& m) {
  ClearSpellTargets();
  const Spell& s = Spells[CastSpell];
  const int grey = makecol(164, 164, 164);
  const int level = m.Mlv[SpellSlot];
  if (m.MP < s.MPCost) {
    LogMessage(grey, "%s does not have enough MP!", m.Name);
  } else if (s.Target == TargetOneAlly) {
    LogMessage(grey, "Cast Lv%i %s on which ally?", level, s.Name);
    MenuState = SpellTarget;
  } else if (s.Target == TargetAllAllies) {
    // No question is logged, because SpellTargetScreen fills in both targets itself and casts at
    // once.
    MenuState = SpellTarget;
  } else if (s.Target == TargetOneFoe) {
    LogMessage(grey, "Cast Lv%i %s on which foe?", level, s.Name);
    MenuState = SpellTarget;
  }
  DrawPartyPanel();
  // The digit is still held along with Enter; without this delay SpellTargetScreen would take it
  // as the target at once. With too little MP, it keeps a held Enter from logging the refusal
  // every frame.
  KeyDelay = 9;
}

void SpellMenuScreen() {
  DrawHelpLines({"[(1-9)+ENTER] Cast spell", "[CTRL] Page #2", "[R]eturn"});
  rectfill(BackBuffer, 25, 220, 270, 385, makecol(24, 24, 24));
  rect(BackBuffer, 25, 220, 270, 385, makecol(128, 128, 128));

  int page = 1;
  // Forgetting the slot each frame means the digit must still be down when Enter is pressed.
  SpellSlot = -1;
  ClearSpellTargets();
  if (!HasActingMember()) {
    // No turn is open, so there is no one to serve: let the battle's time run on.
    MenuState = AtbRunning;
    return;
  }
  PartyMember& m = Party[ActiveMember];

  if (CtrlHeld()) page = 2;
  const int digit = HighestHeldDigit(9);
  // Page 1 covers slots 0-8 and page 2 slots 9-17: digit 3 on page 2 gives 9 + 3 - 1 = 11.
  if (digit != 0) SpellSlot = 9 * (page - 1) + digit - 1;

  const int white = makecol(255, 255, 255);
  textprintf_centre_ex(BackBuffer, sfont, 150, 222, white, -1, "%s - Magic Page #%i", m.Name, page);
  for (int i = 0; i < 9; i++) DrawSpellRow(m, i, 9 * (page - 1) + i);

  if (SpellSlot != -1) {
    rectfill(BackBuffer, 4, 198, 297, 220, makecol(24, 24, 24));
    rect(BackBuffer, 4, 198, 297, 220, makecol(128, 128, 128));
    CastSpell = SlotSpellId(m, SpellSlot);
    DrawSpellDescription(Spells[CastSpell], m.Mlv[SpellSlot]);
    if (key[KEY_ENTER] && CastSpell != 0 && KeyDelay <= 0) TryEnter(m);
  }

  // After TryEnter KeyDelay is 9, so an R held in the same frame can't replace the SpellTarget
  // state just set.
  if (key[KEY_R] && KeyDelay <= 0) {
    LogEnabled = 1;
    MenuState = CommandMenu;
  }
}
