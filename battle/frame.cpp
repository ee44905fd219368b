// The battle frame and its turn order: the order of a frame's steps, the members' hit-point
// animation, the opening of turns and the filling of the energy gauges.
#include "battle/battle.h"
#include "rules/rules.h"
#include "shell/shell.h"

int ActiveMember;
int ActiveMonster;

bool HasActingMember() { return ActiveMember >= 0 && ActiveMember < PartySize; }

void ResetBattleGlobals() {
  ActiveMember = -1;
  ActiveMonster = -1;
  PoisonDelay = 0;
  SpellSlot = -1;
  CastSpell = 0;
  ClearSpellTargets();
}

static void DrawBattleArea() {
  rectfill(BackBuffer, 0, 0, 800, 190, makecol(40, 24, 24));
  rect(BackBuffer, 1, 5, 799, 189, makecol(128, 32, 32));
  textprintf_centre_ex(BackBuffer, font, 399, 30, makecol(255, 0, 0), -1, "BATTLE SCENE");
}

static void ServeBattleState() {
  switch (MenuState) {
    case CommandMenu: CommandMenuScreen(); break;
    case AttackTarget: AttackTargetScreen(); break;
    case MonsterTurn: MonsterTurnScreen(); break;
    case SpellMenu: SpellMenuScreen(); break;
    case SpellTarget: SpellTargetScreen(); break;
    case ConsiderTarget: ConsiderTargetScreen(); break;
    default: break;
  }
}

void BattleScreen() {
  DrawBattleArea();
  if (PoisonDelay > 0) PoisonDelay -= 1;
  UpdateFoeSlots();
  AwardVictory();
  CheckPartyWipe();
  AtbClock();
  for (int m = 0; m < PartySize; m++) {
    AnimateMemberHP(m);
    const PartyMember& p = Party[m];
    if (p.CurrentHP > 0 && p.Energy >= 0.0)
      DrawAtbMarker(p.Energy, makecol(0, 0, 255), makecol(64, 64, 255), m + 1);
  }
  // A victory has switched to the map: no battle state is served in its frame.
  if (GameMode != BattleMode) return;
  if (MenuState == AtbRunning) {
    StartTurn();
    if (MenuState == AtbRunning) GainEnergy();
    return;
  }
  ServeBattleState();
}

void AnimateMemberHP(int member) {
  if (MenuState != AtbRunning || member < 0 || member >= PartySize) return;
  PartyMember& p = Party[member];
  // Wide arithmetic: an edited save can hold any int, and each step stays between the two values.
  const long long hp = p.HP;
  long long shown = p.CurrentHP;
  if (shown > hp) {
    shown -= (shown - hp) / 10 + 1;
    p.CurrentHP = static_cast<int>(shown);
    if (shown <= 0) {
      LogMessage(makecol(128, 32, 32), "%s dies!", p.Name);
      p.CurrentHP = 0;
      p.HP = 0;
      p.Energy = 0.0;
      return;
    }
  }
  if (shown < hp) {
    // Only an edited save brings CurrentHP to -10 or below; the run-up must still move.
    long long divisor = shown + 10;
    if (divisor <= 0) divisor = 1;
    p.CurrentHP = static_cast<int>(shown + hp / divisor + 1);
  }
}

void StartTurn() {
  if (MenuState != AtbRunning) return;
  for (int m = 0; m < PartySize; m++) {
    const PartyMember& p = Party[m];
    if (p.Energy == 100.0 && p.CurrentHP > 0) {
      LogMessage(makecol(255, 255, 255), "%s's turn. Enter a command.", p.Name);
      ActiveMember = m;
      MenuState = CommandMenu;
      return;
    }
  }
  for (int k = 1; k < NumMonsterSlots; k++) {
    const Monster& f = Monsters[k];
    if (f.Energy == 100.0 && f.ShownHP > 0) {
      ActiveMonster = k;
      MenuState = MonsterTurn;
      return;
    }
  }
}

void GainEnergy() {
  if (MenuState != AtbRunning) return;
  for (PartyMember& p : Party) {
    p.Energy = p.Energy + RollEnergyGain(p.Cou);
    p.Energy = p.Energy + p.EnAdj / 40.0;
    if (p.Energy > 100.0) p.Energy = 100.0;
    if (p.CurrentHP <= 0) p.Energy = 0.0;
  }
  for (int k = 1; k < NumMonsterSlots; k++) {
    Monster& f = Monsters[k];
    if (f.ShownHP > 0) f.Energy = f.Energy + RollEnergyGain(f.Cou);
    if (f.Energy > 100.0) f.Energy = 100.0;
  }
}
