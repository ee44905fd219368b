// The spell's target, the cast with its rolls and messages, and the slot's proficiency.
#include <cstdlib>

#include "battle/battle.h"
#include "rules/rules.h"
#include "shell/shell.h"

int SpellTargetMember;
int SpellTargetMonster;

void ClearSpellTargets() {
  SpellTargetMember = -1;
  SpellTargetMonster = -1;
}

int RollSpellAmount(int low, int high) {
  const long long span = static_cast<long long>(high) - low + 1;
  if (span <= 0) return low;  // only a negative proficiency from an edited save gives such a range
  return static_cast<int>(low + std::rand() % span);
}

long long CastsForNextLevel(int level) { return 8LL * level + 8; }

static const char* NameOf(const char* name) { return name ? name : ""; }

// Adds a capped heal to member m, or notes that a fallen member gains nothing; true when healed.
static bool HealMember(int m, SpellRange range) {
  PartyMember& p = Party[m];
  if (p.CurrentHP <= 0) {
    LogMessage(makecol(164, 164, 164), "No effect on %s.", NameOf(p.Name));
    return false;
  }
  // Wide sums: an edited save can hold HP and MaxHP at the int range's end.
  long long amount = RollSpellAmount(range.Low, range.High);
  if (p.HP + amount > p.MaxHP) amount = static_cast<long long>(p.MaxHP) - p.HP;
  p.HP = static_cast<int>(p.HP + amount);
  LogMessage(makecol(0, 255, 0), "%s restores %i HP.", NameOf(p.Name), static_cast<int>(amount));
  return true;
}

static void StrikeFoe(Monster& f, const Spell& s, int level) {
  static const struct {
    int Effect;
    const char* Format;
    int R, G, B;
  } kinds[] = {
      {EffectFire, "%s suffers %i fire damage.", 255, 36, 0},
      {EffectLightning, "%s suffers %i lightning damage.", 159, 95, 159},
      {EffectIce, "%s suffers %i ice damage.", 141, 182, 205},
  };
  for (const auto& k : kinds) {
    if (!SpellHasEffect(s, k.Effect)) continue;
    const SpellRange r = SpellEffectRange(s, k.Effect, level);
    const int amount = RollSpellAmount(r.Low, r.High);
    f.HP -= amount;
    LogMessage(makecol(k.R, k.G, k.B), k.Format, NameOf(f.Name), amount);
  }
  if (f.HP <= 0) f.HP = 0;
}

// The cast on its target, with its messages and rolls; false when there is nothing to cast on,
// and then the turn stays open.
static bool ApplySpell(const PartyMember& caster, const Spell& s, int level) {
  const int blue = makecol(92, 92, 255);
  if (s.Target == TargetOneAlly) {
    if (SpellTargetMember < 0 || SpellTargetMember >= PartySize) return false;
    LogMessage(blue, "%s casts Lv%i %s on %s...", NameOf(caster.Name), level, s.Name,
               NameOf(Party[SpellTargetMember].Name));
    ShowStep(300);
    if (SpellHasEffect(s, EffectHeal)) HealMember(SpellTargetMember, SpellEffectRange(s, EffectHeal, level));
    return true;
  }
  if (s.Target == TargetAllAllies) {
    LogMessage(blue, "%s casts Lv%i %s on the party...", NameOf(caster.Name), level, s.Name);
    ShowStep(300);
    if (SpellHasEffect(s, EffectHeal)) {
      const SpellRange r = SpellEffectRange(s, EffectHeal, level);
      for (int m = 0; m < PartySize; m++) {
        SpellTargetMember = m;
        if (HealMember(m, r)) ShowStep(300);
      }
    }
    return true;
  }
  if (s.Target == TargetOneFoe) {
    if (!IsFoeSlot(SpellTargetMonster)) return false;
    Monster& f = Monsters[SpellTargetMonster];
    if (f.ShownHP <= 0) {
      // The foe fell after it was named: the choice is cleared and the target menu waits anew.
      KeyDelay = 9;
      ClearSpellTargets();
      return false;
    }
    LogMessage(blue, "%s casts Lv%i %s on %s...", NameOf(caster.Name), level, s.Name, NameOf(f.Name));
    ShowStep(300);
    StrikeFoe(f, s, level);
    return true;
  }
  return false;
}

// One more cast of the slot's spell, and its next proficiency level once the casts reach the count.
static void RaiseProficiency(PartyMember& caster, int slot, const Spell& s) {
  // A count from an edited save stops at the int range's end; past that the level can't rise.
  caster.Mcasts[slot] = ClampToInt(caster.Mcasts[slot] + 1LL);
  ShowStep(300);
  if (caster.Mcasts[slot] < CastsForNextLevel(caster.Mlv[slot])) return;
  LogMessage(makecol(205, 101, 201), "%s's proficiency with %s is now Lv%i.", NameOf(caster.Name), s.Name,
             caster.Mlv[slot] + 1);
  caster.Mlv[slot] += 1;
  caster.Mcasts[slot] = 0;
  ShowStep(300);
}

// The spell's MP paid, the menu's choice cleared and the caster's turn over.
static void EndCast(PartyMember& caster, const Spell& s) {
  ClearSpellTargets();
  caster.MP -= s.MPCost;
  SpellSlot = -1;
  LogEnabled = 1;
  EndMemberTurn(caster, 0.0, 0);
  CastSpell = 0;
  KeyDelay = 9;
}

void PerformCast() {
  if (!HasActingMember() || SpellSlot < 0 || SpellSlot >= NumSpellSlots) return;
  PartyMember& caster = Party[ActiveMember];
  const Spell& s = SpellAt(CastSpell);
  if (!ApplySpell(caster, s, caster.Mlv[SpellSlot])) return;
  RaiseProficiency(caster, SpellSlot, s);
  EndCast(caster, s);
}

void SpellTargetScreen() {
  if (!HasActingMember() || SpellSlot < 0 || SpellSlot >= NumSpellSlots || CastSpell == 0) {
    // Nothing to cast from: the menu sorts it out (or ends the turn without a caster).
    ClearSpellTargets();
    MenuState = SpellMenu;
    return;
  }
  const Spell& s = SpellAt(CastSpell);
  const bool oneTarget = s.Target == TargetOneAlly || s.Target == TargetOneFoe;
  if (s.Target == TargetOneAlly) DrawHelpLines({"[1-4] Cast on ally", "[R]eturn to Magic Menu"});
  if (s.Target == TargetOneFoe) DrawHelpLines({"[1-6] Cast on foe", "[R]eturn to Magic Menu"});

  if (oneTarget) {
    // Keys 5 and 6 name the first member for an ally spell.
    static const int memberOfKey[6] = {0, 1, 2, 3, 0, 0};
    const int n = KeyDelay <= 0 ? HighestHeldDigit(6) : 0;
    if (n != 0) {
      SpellTargetMember = memberOfKey[n - 1];
      SpellTargetMonster = n;
    }
    if (KeyDelay <= 0 && key[KEY_R]) {
      KeyDelay = 6;
      MenuState = SpellMenu;
    }
  } else if (s.Target == TargetAllAllies) {
    KeyDelay = 0;
    SpellTargetMember = 0;
    SpellTargetMonster = 0;
  }

  if (SpellTargetMember > -1 && SpellTargetMonster > -1 && KeyDelay <= 0) PerformCast();
}
