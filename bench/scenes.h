// The game states that the benchmarks run frames in, each set up from a new game.
#pragma once
#include <cstdlib>
#include <string_view>

#include "battle/battle.h"
#include "exploration/exploration.h"
#include "rules/rules.h"
#include "shell/shell.h"

inline void NewGame() { ResetGameState(7); }

inline void Explore(int menu) {
  NewGame();
  MenuState = menu;
}

// Six foes and the fourth member's turn open, as in the middle of a fight.
inline void Battle(int state) {
  NewGame();
  for (int k = 1; k <= 6; k++) Monsters[k] = MakeMonster(MonsterTypes[k % 7], 10.0 * k);
  GameMode = BattleMode;
  MenuState = state;
  if (state != AtbRunning) {
    ActiveMember = 3;
    Party[3].Energy = 100.0;
  }
  if (state == SpellTarget) {
    SpellSlot = 0;
    CastSpell = Party[3].Magic[0];
  }
}

// Every screen and battle state a frame is measured in, named as the benchmarks print them.
struct Scene {
  const char* Name;
  void (*Setup)(int);
  int Arg;
};
inline const Scene Scenes[] = {
    {"map", Explore, MapMenu},
    {"char_setup", Explore, CharSetupMenu},
    {"status", Explore, StatusMenu},
    {"inventory", Explore, InventoryMenu},
    {"town", Explore, TownMenu},
    {"battle_atb", Battle, AtbRunning},
    {"battle_command", Battle, CommandMenu},
    {"battle_attack_target", Battle, AttackTarget},
    {"battle_consider_target", Battle, ConsiderTarget},
    {"battle_spell_menu", Battle, SpellMenu},
    {"battle_spell_target", Battle, SpellTarget},
};

inline const Scene& SceneNamed(std::string_view name) {
  for (const Scene& s : Scenes)
    if (name == s.Name) return s;
  std::abort();
}
