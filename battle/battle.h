// Battle: the battle frame and turn order, foe slots and poison, the clock, the commands, the
// monster turn, victory and level-up, the spell menu and casting.
#pragma once

struct PartyMember;

// The values of MenuState (shell/shell.h) in BattleMode.
enum BattleMenus {
  AtbRunning = -1,
  CommandMenu = 0,
  AttackTarget = 1,
  MonsterTurn = 2,
  SpellMenu = 3,
  SpellTarget = 4,
  ConsiderTarget = 5
};

constexpr double Pi = 3.14159265;

// Start values: ResetBattleGlobals (battle/frame.cpp); a new global of the battle needs its reset there.
void ResetBattleGlobals();

// --- Battle frame and turn order -----------------------------------------
extern int ActiveMember;   // the member whose turn is open, -1 for none
extern int ActiveMonster;  // the foe slot whose turn is open, -1 for none
bool HasActingMember();    // ActiveMember names a member
void BattleScreen();
void AnimateMemberHP(int member);  // one step of the member's shown HP toward its HP
void StartTurn();
void GainEnergy();

// --- Foe slots and poison ------------------------------------------------
extern int PoisonDelay;  // frames before the next poison tick
bool IsFoeSlot(int slot);  // 1 to 6
void UpdateFoeSlots();
void PoisonTick(int slot);

// --- Clock ---------------------------------------------------------------
void AtbClock();
void DrawAtbMarker(double energy, int ringColor, int labelColor, int number);

// --- Commands ------------------------------------------------------------
void CommandMenuScreen();
void AttackTargetScreen();
void ConsiderTargetScreen();
void Attack(int slot);
void Defend();
void Consider(int slot);
void Flee();
// Ends the acting member's turn: its Energy set, MenuState back at AtbRunning. Attack, Consider
// and a cast leave ActiveMember at 0, Defend and Flee at -1: no turn is open either way, and the 0
// shows only as member 0 blinking on the panel from the frame its gauge fills, one frame early.
void EndMemberTurn(PartyMember& p, double energy, int nextActiveMember);

// --- Monster turn and party wipe -----------------------------------------
void MonsterTurnScreen();
void CheckPartyWipe();

// --- Victory and level-up ------------------------------------------------
bool VictoryDue();  // every foe's shown HP run down and the members' caught up
void AwardVictory();  // acts only when VictoryDue()
void LevelUp(int member);

// --- Spells --------------------------------------------------------------
extern int SpellSlot;           // the acting member's slot under the held digit, -1 for none
extern int CastSpell;           // the spell id in that slot, 0 for none
extern int SpellTargetMember;   // chosen ally 0-3, -1 for none
extern int SpellTargetMonster;  // chosen foe 1-6, 0 for all allies, -1 for none
void ClearSpellTargets();       // both targets back to none
void SpellMenuScreen();
void SpellTargetScreen();
int RollSpellAmount(int low, int high);
long long CastsForNextLevel(int level);             // 8 x level + 8, wide for any saved level
void PerformCast();
int SlotSpellId(const PartyMember& m, int slot);    // the slot's spell id, 0 for empty or out of table
