// The six foe slots of the battle screen: poison, the shown hit points' run-down, the names,
// the bars and the death note.
#include "battle/battle.h"
#include "rules/rules.h"
#include "shell/shell.h"

int PoisonDelay;

// The top left of each slot's number; slots 1-3 are the lower row.
static const int SlotX[NumMonsterSlots] = {0, 20, 280, 540, 20, 280, 540};
static const int SlotY[NumMonsterSlots] = {0, 140, 140, 140, 80, 80, 80};

bool IsFoeSlot(int slot) { return slot >= 1 && slot < NumMonsterSlots; }

void PoisonTick(int slot) {
  if (!IsFoeSlot(slot)) return;
  Monster& f = Monsters[slot];
  if (f.Poison <= 0 || static_cast<int>(f.Energy) % 25 != 0 || PoisonDelay != 0 || MenuState != AtbRunning)
    return;
  f.HP -= f.Poison;
  LogMessage(makecol(0, 255, 0), "[%i] %s suffers 1 damage from poison.", slot, f.Name);
  if (f.HP <= 0) f.HP = 0;
  PoisonDelay = 6;
}

static void RunDown(Monster& f) {
  if (f.ShownHP > f.HP && f.MaxHP != 0 && f.ShownHP >= 0 && MenuState == AtbRunning)
    f.ShownHP -= (f.ShownHP - f.HP) / 10 + 1;
}

static void DrawFoeSlot(int k, int nameColor) {
  const Monster& f = Monsters[k];
  const int x = SlotX[k], y = SlotY[k];
  textprintf_ex(BackBuffer, font, x, y, makecol(128, 128, 128), -1, "[%i]", k);
  if (f.MaxHP == 0) return;
  textprintf_ex(BackBuffer, font, x + 40, y, nameColor, -1, "%s", f.Name);
  rect(BackBuffer, x + 40, y + 28, x + 160, y + 33, makecol(164, 16, 16));
  if (f.ShownHP <= 0) return;
  rectfill(BackBuffer, x + 40, y + 29, x + 40 + f.ShownHP * 120 / f.MaxHP, y + 32, makecol(128, 32, 32));
  if (f.HP >= 0)
    rectfill(BackBuffer, x + 40, y + 29, x + 40 + f.HP * 120 / f.MaxHP, y + 32, makecol(200, 24, 24));
}

static void DeathNote(int k) {
  Monster& f = Monsters[k];
  if (f.ShownHP > 0 || f.HP > 0 || f.MaxHP <= 0) return;
  if (f.HP != DeathAnnounced) {
    LogMessage(makecol(164, 164, 164), "[%i] %s has died.", k, f.Name);
    f.Poison = 0;
    // The line shows at once; a wait of 0 holds nothing and only yields the processor.
    ShowStep(0);
  }
  f.HP = DeathAnnounced;
}

void UpdateFoeSlots() {
  for (int k = 1; k < NumMonsterSlots; k++) {
    Monster& f = Monsters[k];
    PoisonTick(k);
    RunDown(f);
    int nameColor;
    if (f.ShownHP <= 0) {
      f.ShownHP = 0;
      nameColor = makecol(128, 32, 32);
    } else {
      nameColor = f.Poison > 0 ? makecol(0, 255, 0) : makecol(255, 255, 255);
    }
    DrawFoeSlot(k, nameColor);
    DeathNote(k);
  }
}
