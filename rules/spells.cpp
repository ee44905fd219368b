// The spell table and the range of a spell's effect at a proficiency level.
#include "rules/rules.h"

Spell Spells[NumSpells];

struct SpellRow {
  int Id;
  Spell Row;
};

// clang-format off
static const SpellRow DefinedSpells[] = {
  // id   Name            Target           MP  Heal     Fire    Lightning Ice     LvMin LvMax
  {1,   {"MiniCure",     TargetOneAlly,    5,  6, 12,   0,  0,   0,  0,   0,  0,   2,  4}},
  {2,   {"MinorCure",    TargetOneAlly,   18, 20, 40,   0,  0,   0,  0,   0,  0,   5, 10}},
  {3,   {"MiniHeal",     TargetAllAllies, 20,  5, 10,   0,  0,   0,  0,   0,  0,   2,  4}},
  {100, {"Firespark",    TargetOneFoe,     5,  0,  0,   6, 12,   0,  0,   0,  0,   4,  8}},
  {101, {"Thunderspark", TargetOneFoe,     9,  0,  0,   0,  0,   1, 30,   0,  0,   0, 10}},
  {102, {"Icespark",     TargetOneFoe,    14,  0,  0,   0,  0,   0,  0,  18, 27,   6,  9}},
};
// clang-format on

void InitSpells() {
  for (Spell& s : Spells) s = Spell{"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (const SpellRow& r : DefinedSpells) Spells[r.Id] = r.Row;
}

const Spell& SpellAt(int id) { return (id >= 0 && id < NumSpells) ? Spells[id] : Spells[0]; }

static void EffectBounds(const Spell& s, int effect, int& min, int& max) {
  switch (effect) {
    case EffectHeal: min = s.HealMin; max = s.HealMax; return;
    case EffectFire: min = s.FireMin; max = s.FireMax; return;
    case EffectLightning: min = s.LightningMin; max = s.LightningMax; return;
    case EffectIce: min = s.IceMin; max = s.IceMax; return;
  }
  min = max = 0;
}

bool SpellHasEffect(const Spell& s, int effect) {
  int min, max;
  EffectBounds(s, effect, min, max);
  return max > 0;
}

// A proficiency from an edited save can be any int; the bounds stop at the int range.
SpellRange SpellEffectRange(const Spell& s, int effect, int level) {
  int min, max;
  EffectBounds(s, effect, min, max);
  return SpellRange{ClampToInt(min + static_cast<long long>(level) * s.LevelMin),
                    ClampToInt(max + static_cast<long long>(level) * s.LevelMax)};
}
