// A member's turn: the command menu, the choice of a foe, and Attack, Defend, Consider, Flee.
#include "battle/battle.h"
#include "exploration/exploration.h"
#include "rules/rules.h"
#include "shell/shell.h"

// The command states act for ActiveMember; without one there is nobody to serve.
static bool ServesActingMember() {
  if (HasActingMember()) return true;
  MenuState = AtbRunning;
  return false;
}

void EndMemberTurn(PartyMember& p, double energy, int nextActiveMember) {
  p.Energy = energy;
  ActiveMember = nextActiveMember;
  MenuState = AtbRunning;
}

void CommandMenuScreen() {
  DrawHelpLines({"[A]ttack", "[D]efend", "[C]onsider", "[S]pells", "[I]tem", "[F]lee"});
  if (!ServesActingMember()) return;
  if (key[KEY_A]) {
    LogEnabled = 1;
    MenuState = AttackTarget;
  }
  bool defended = false;
  if (key[KEY_D] && KeyDelay <= 0) {
    Defend();
    defended = true;
  }
  // Defend has ended the turn: there is no acting member left to consider or cast for.
  if (key[KEY_C] && !defended) MenuState = ConsiderTarget;
  if (key[KEY_S] && !defended) {
    LogEnabled = 1;
    MenuState = SpellMenu;
  }
  if (key[KEY_F]) Flee();
}

static void ChooseFoe(void (*command)(int)) {
  if (key[KEY_R]) {
    LogEnabled = 1;
    MenuState = CommandMenu;
  }
  // The highest held digit names the slot, even when a lower one names a living foe.
  const int n = HighestHeldDigit(6);
  if (n == 0) return;
  if (Monsters[n].HP > 0) command(n);
}

void AttackTargetScreen() {
  DrawHelpLines({"[1-6] Attack foe", "[R]eturn"});
  if (!ServesActingMember()) return;
  ChooseFoe(Attack);
}

void ConsiderTargetScreen() {
  DrawHelpLines({"[1-6] Consider foe", "[R]eturn"});
  if (!ServesActingMember()) return;
  ChooseFoe(Consider);
}

void Attack(int slot) {
  if (!IsFoeSlot(slot) || !HasActingMember()) return;
  PartyMember& p = Party[ActiveMember];
  Monster& f = Monsters[slot];
  LogEnabled = 1;
  const Item& weapon = ItemAt(p.RHand);
  char weaponText[30];
  if (p.RHand <= 0)
    uszprintf(weaponText, sizeof weaponText, "%s", "fists drawn");
  else
    uszprintf(weaponText, sizeof weaponText, "a %s", weapon.Name);
  LogMessage(makecol(164, 164, 164), "%s runs at [%i] %s with %s...", p.Name, slot, f.Name, weaponText);
  ShowStep(300);

  // Wide sum: Hit is the equipment's total, but stands as the save file wrote it until recounted.
  const long long roll = RollHit() + 10LL * p.Hit;
  if (roll <= EvadeThreshold(f.Agi)) {
    LogMessage(makecol(255, 0, 0), "%s attempts hitting [%i] %s, but misses.", p.Name, slot, f.Name);
  } else {
    const int damage = RollHitDamage(p.Str, p.DAM, f.AC);
    LogMessage(makecol(255, 0, 0), "%s attacks [%i] %s for %i damage.", p.Name, slot, f.Name, damage);
    if (p.RHand > 0 && weapon.Poison > 0) {
      f.Poison = weapon.Poison;
      LogMessage(makecol(0, 255, 0), "[%i] %s is poisoned!", slot, f.Name);
    }
    f.HP -= damage;
    if (f.HP <= 0) f.HP = 0;
  }
  ShowStep(300);
  EndMemberTurn(p, 0.0, 0);
}

void Defend() {
  if (!HasActingMember()) return;
  PartyMember& p = Party[ActiveMember];
  KeyDelay = 9;
  int heal = p.MaxHP / 10;
  const long long healed = static_cast<long long>(p.HP) + heal;
  if (healed > p.MaxHP) {
    heal -= static_cast<int>(healed - p.MaxHP);
    p.HP = p.MaxHP;
  } else {
    p.HP = static_cast<int>(healed);
  }
  LogMessage(makecol(128, 128, 128), "%s defends and recovers %i HP.", p.Name, heal);
  EndMemberTurn(p, 25.0, -1);
}

void Consider(int slot) {
  if (!IsFoeSlot(slot) || !HasActingMember()) return;
  PartyMember& p = Party[ActiveMember];
  const Monster& f = Monsters[slot];
  LogMessage(makecol(164, 164, 164), "%s considers [%i] %s...", p.Name, slot, f.Name);
  LogMessage(makecol(164, 164, 164), "%s has %i agility; therefore base evade: %.1f%s", f.Name, f.Agi,
             CalcEvade(f.Agi), "%");
  ShowStep(300);
  EndMemberTurn(p, 0.0, 0);
}

void Flee() {
  LogEnabled = 1;
  LogMessage(makecol(128, 128, 128), "Your party runs away. All members lose 50 energy.");
  for (PartyMember& p : Party)
    if (p.CurrentHP > 0) p.Energy -= 50.0;
  // No turn is open after this, as after Defend: see EndMemberTurn.
  ActiveMember = -1;
  GameMode = ExploreMode;
  MenuState = MapMenu;
}
