// The town of Vured and its inn.
#include "exploration/exploration.h"
#include "rules/rules.h"
#include "shell/shell.h"

// Shows the town screen and sells a rest that refills the whole party. TownScreen draws the page,
// then reads its keys: R calls RestAtInn and L returns to the map menu. The price is also written
// out in the screen's text, so the two must change together.
constexpr int InnPrice = 20;

void RestAtInn() {
  // Exactly 20 gold is enough and leaves 0; 19 is refused.
  if (PartyGold < InnPrice) {
    LogMessage(makecol(164, 164, 164), "Your party does not have enough gold!");
    DrawPartyPanel();
    return;
  }
  PartyGold -= InnPrice;
  LogMessage(makecol(127, 127, 255), "Your party rests and restores HP/MP to the max!");
  for (PartyMember& m : Party) {
    m.HP = m.MaxHP;
    m.CurrentHP = m.MaxHP;
    m.MP = m.MaxMP;
  }
  Pause(100);
}

void TownScreen() {
  LogEnabled = 1;
  const int white = makecol(255, 255, 255);
  textprintf_centre_ex(BackBuffer, font, 395, 20, makecol(192, 192, 255), -1, "Welcome to Vured!");
  rectfill(BackBuffer, 80, 61, 720, 336, makecol(0, 48, 0));
  rect(BackBuffer, 80, 61, 720, 336, makecol(34, 139, 34));
  rect(BackBuffer, 79, 60, 721, 337, makecol(48, 192, 48));
  textprintf_ex(BackBuffer, sfont, 83, 65, white, -1, "[R]est at the Inn (20g)");
  textprintf_right_ex(BackBuffer, sfont, 570, 345, makecol(238, 201, 0), -1, "%i gold ", PartyGold);
  DrawHelpLines({"[L]eave Town "});

  if (key[KEY_R] && KeyDelay <= 0) {
    RestAtInn();
    KeyDelay = 10;
  }
  if (key[KEY_L]) {
    // On the map menu L loads a game while the party stands on the town's cell, so a held L must
    // first wait out this delay.
    KeyDelay = 9;
    Pause(100);
    MenuState = MapMenu;
  }
}
