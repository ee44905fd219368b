// The end of a won battle: experience, level-up, gold and the way back to the map.
#include <climits>

#include "battle/battle.h"
#include "exploration/exploration.h"
#include "rules/rules.h"
#include "shell/shell.h"

bool VictoryDue() {
  for (const PartyMember& p : Party)
    if (p.HP != p.CurrentHP) return false;
  for (int k = 1; k < NumMonsterSlots; k++)
    if (Monsters[k].ShownHP > 0) return false;
  return true;
}

void AwardVictory() {
  if (!VictoryDue()) return;
  LogMessage(makecol(0, 0, 255), "Your party has defeated the enemies.");
  ShowStep(300);

  int exp = 0, gold = 0;
  for (int k = 1; k < NumMonsterSlots; k++) {
    exp += Monsters[k].ExpReward;
    gold += Monsters[k].GoldReward;
  }
  LogMessage(makecol(205, 101, 201), "Members obtain %i EXP each.", exp);
  ShowStep(300);

  for (int m = 0; m < PartySize; m++) {
    // Exp, gold and points from an edited save can stand near the int range's end: they stop there.
    if (Party[m].HP > 0) Party[m].Exp = ClampToInt(static_cast<long long>(Party[m].Exp) + exp);
    DrawPartyPanel();
    LevelUp(m);
  }

  LogMessage(makecol(238, 201, 0), "Party obtains %i gold.", gold);
  ShowStep(800);
  PartyGold = ClampToInt(static_cast<long long>(PartyGold) + gold);
  ClearMonsters();
  LogEnabled = 1;
  MenuState = MapMenu;
  GameMode = ExploreMode;
}

void LevelUp(int member) {
  if (member < 0 || member >= PartySize) return;
  PartyMember& m = Party[member];
  // No level lies beyond the int range.
  if (m.Exp < ExpForNextLevel(m.Level) || m.Level == INT_MAX) return;

  // Each line of a level-up is shown for a second before the next one.
  m.Level += 1;
  LogMessage(makecol(164, 164, 164), "%s progresses to level %i!", m.Name, m.Level);
  ShowStep(1000);

  const int newHP = CutToInt(CalcMaxHP(m.Level, m.Vit));
  LogMessage(makecol(255, 127, 127), "%s's MaxHP increases by %i.", m.Name,
             newHP - CutToInt(CalcMaxHP(m.Level - 1, m.Vit)));
  m.MaxHP = newHP;
  ShowStep(1000);

  const int newMP = CutToInt(CalcMaxMP(m.Level, m.Wis));
  LogMessage(makecol(127, 127, 255), "%s's MaxMP increases by %i.", m.Name,
             newMP - CutToInt(CalcMaxMP(m.Level - 1, m.Wis)));
  m.MaxMP = newMP;
  ShowStep(1000);

  LogMessage(makecol(205, 101, 201), "%s obtains %i attribute points.", m.Name, 3);
  m.StatPoints = ClampToInt(m.StatPoints + 3LL);
  ShowStep(1000);
}
