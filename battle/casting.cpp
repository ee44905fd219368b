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

void PerformCast() {
  if (!HasCaster() || SpellSlot < 0 || SpellSlot >= NumSpellSlots) return;
  PartyMember& caster = Party[ActiveMember];
  const Spell& s = SpellAt(CastSpell);
  const int level = caster.Mlv[SpellSlot];
  const int blue = makecol(92, 92, 255);

  if (s.Target == TargetOneAlly) {
    if (SpellTargetMember < 0 || SpellTargetMember >= PartySize) return;
    LogMessage(blue, "%s casts Lv%i %s on %s...", NameOf(caster.Name), level, s.Name,
               NameOf(Party[SpellTargetMember].Name));
    DrawPartyPanel();
    Pause(300);
    if (SpellHasEffect(s, EffectHeal)) HealMember(SpellTargetMember, SpellEffectRange(s, EffectHeal, level));
  } else if (s.Target == TargetAllAllies) {
    LogMessage(blue, "%s casts Lv%i %s on the party...", NameOf(caster.Name), level, s.Name);
    DrawPartyPanel();
    Pause(300);
    if (SpellHasEffect(s, EffectHeal)) {
      const SpellRange r = SpellEffectRange(s, EffectHeal, level);
      for (int m = 0; m < PartySize; m++) {
        SpellTargetMember = m;
        if (HealMember(m, r)) {
          DrawPartyPanel();
          Pause(300);
        }
      }
    }
  } else if (s.Target == TargetOneFoe) {
    if (SpellTargetMonster < 1 || SpellTargetMonster >= NumMonsterSlots) return;
    Monster& f = Monsters[SpellTargetMonster];
    if (f.ShownHP <= 0) {
      KeyDelay = 9;
      ClearSpellTargets();
      return;
    }
    LogMessage(blue, "%s casts Lv%i %s on %s...", NameOf(caster.Name), level, s.Name, NameOf(f.Name));
    DrawPartyPanel();
    Pause(300);
    StrikeFoe(f, s, level);
  } else {
    return;
  }

  // A count from an edited save stops at the int range's end; past that the level can't rise.
  caster.Mcasts[SpellSlot] = ClampToInt(caster.Mcasts[SpellSlot] + 1LL);
  DrawPartyPanel();
  Pause(300);
  if (caster.Mcasts[SpellSlot] >= CastsForNextLevel(caster.Mlv[SpellSlot])) {
    LogMessage(makecol(205, 101, 201), "%s's proficiency with %s is now Lv%i.", NameOf(caster.Name), s.Name,
               caster.Mlv[SpellSlot] + 1);
    caster.Mlv[SpellSlot] += 1;
    caster.Mcasts[SpellSlot] = 0;
    DrawPartyPanel();
    Pause(300);
  }

  ClearSpellTargets();
  caster.MP -= s.MPCost;
  SpellSlot = -1;
  LogEnabled = 1;
  caster.Energy = 0.0;
  ActiveMember = 0;
  MenuState = AtbRunning;
  CastSpell = 0;
  KeyDelay = 9;
}

void SpellTargetScreen() {
  if (!HasCaster() || SpellSlot < 0 || SpellSlot >= NumSpellSlots || CastSpell == 0) {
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
