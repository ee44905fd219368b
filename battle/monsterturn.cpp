// A foe's turn, and the rule that restores a fallen party.
#include <cstdlib>

#include "battle/battle.h"
#include "rules/rules.h"
#include "shell/shell.h"

static bool AnyMemberStanding() {
  for (const PartyMember& p : Party)
    if (p.HP > 0) return true;
  return false;
}

static void FoeAttacks(int slot) {
  const Monster& f = Monsters[slot];
  // Every member with HP above 0 is equally likely; the shown HP does not count.
  int t = std::rand() % 4;
  while (Party[t].HP <= 0) t = std::rand() % 4;
  PartyMember& m = Party[t];

  const int roll = RollHit();
  // Wide sum: an edited Agi can put the base evade at the int range's end.
  const long long threshold = EvadeThreshold(m.Agi) + 10LL * m.Evade;
  if (roll <= threshold) {
    LogMessage(makecol(200, 24, 24), "[%i] %s attempts hitting %s, but misses.", slot, f.Name, m.Name);
  } else {
    const int damage = RollHitDamage(f.Str, f.WC, m.AC);
    LogMessage(makecol(200, 24, 24), "[%i] %s attacks %s for %i damage.", slot, f.Name, m.Name, damage);
    m.HP -= damage;
    if (m.HP < 0) m.HP = 0;
  }
  ShowStep(400);
}

void MonsterTurnScreen() {
  const int k = ActiveMonster;
  CheckPartyWipe();
  if (IsFoeSlot(k)) {
    if (AnyMemberStanding()) FoeAttacks(k);
    Monsters[k].Energy = 0.0;
  }
  ActiveMonster = -1;
  LogEnabled = 1;
  MenuState = AtbRunning;
}

void CheckPartyWipe() {
  for (const PartyMember& p : Party)
    if (p.CurrentHP > 0) return;
  LogMessage(makecol(128, 32, 32), "Your party got PWNT!");
  for (PartyMember& p : Party) {
    p.HP = p.CurrentHP = p.MaxHP;
    p.MP = p.MaxMP;
  }
}
