// The party's steps over the map and the random encounters they meet.
#include <cstdlib>

#include "battle/battle.h"
#include "exploration/exploration.h"
#include "rules/rules.h"
#include "shell/shell.h"

int Encounter;

int RollEncounter() { return (std::rand() & 3) == 0 ? 1 : 0; }

static void Step(int dx, int dy) {
  if (MapCell(wmx + dx, wmy + dy) == 0) return;
  wmx += dx;
  wmy += dy;
  if (RollEncounter() == 1) Encounter = 1;
}

void MoveParty() {
  if (key[KEY_UP]) Step(0, -1);
  if (key[KEY_DOWN]) Step(0, 1);
  if (key[KEY_LEFT]) Step(-1, 0);
  if (key[KEY_RIGHT]) Step(1, 0);
  KeyDelay = 6;
  if (Encounter == 1) StartBattle();
}

// The monster type of one foe, drawn by the terrain the party stands on.
static int FoeType(int terrain) {
  if (terrain == '1') return std::rand() % 4;
  if (terrain == '2') return std::rand() % 5 + 2;
  return 0;
}

void StartBattle() {
  ClearMonsters();
  Encounter = 0;
  const int n = std::rand() % 6 + 1;
  for (int k = 1; k <= n; k++) {
    // A position off the map (from an edited save) has no terrain and meets type 0.
    const int terrain = OnMap(wmx, wmy) ? WorldMap[wmy][wmx] : '0';
    const MonsterType& t = MonsterTypes[FoeType(terrain)];
    const double energy = std::rand() % 100;
    Monsters[k] = MakeMonster(t, energy);
  }
  LogEnabled = 1;
  LogMessage(makecol(255, 0, 0), "Your party is surrounded by foes!");
  MenuState = AtbRunning;
  GameMode = BattleMode;
}
