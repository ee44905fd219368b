// The exploration frame: the map box, the screen that MenuState names, the map window and the
// walk; and the two menus shown beside the map.
#include "exploration/exploration.h"
#include "rules/rules.h"
#include "save/save.h"
#include "shell/shell.h"

// Runs one exploration frame and holds the cursor and gold that the screens share.
// ExplorationScreen draws the map box, lets the screen chosen by MenuState draw and read its keys,
// then draws the map window and walks the party. Screens hand over by writing MenuState, so the
// map checks after the switch already follow the new value.
int Cursor;
int PartyGold;

void ResetExplorationGlobals() {
  Cursor = 0;
  PartyGold = 0;
  wmx = TownX;
  wmy = TownY;
  Encounter = 0;
  EquipState = EquipBrowsing;
}

// Relies on the order of ExploreMenus: MapMenu is 0 and CharSetupMenu 1, so a new screen that
// hides the map needs a value above 1.
static bool ShowsMap() { return MenuState <= CharSetupMenu; }

static void MapBox() {
  if (BallsOn == 1) UpdateBalls();
  rect(BackBuffer, 229, 60, 561, 337, makecol(80, 80, 80));
  rect(BackBuffer, 228, 59, 562, 338, makecol(48, 48, 48));
  rect(BackBuffer, 227, 58, 563, 339, makecol(24, 24, 24));
  textprintf_centre_ex(BackBuffer, font, 395, 20, makecol(192, 192, 255), -1, "Gravelmoor World Map");
  textprintf_right_ex(BackBuffer, sfont, 570, 345, makecol(238, 201, 0), -1, "%i gold ", PartyGold);
  if (key[KEY_B] && KeyDelay <= 0) {
    // Flips between 1 and -1; from 0 the key would do nothing, so StartBalls has to set it first.
    BallsOn = -BallsOn;
    KeyDelay = 4;
  }
}

static void MapMenuScreen() {
  if (MapCell(wmx, wmy) != '0') {
    DrawHelpLines({"[C]har. Setup", "[ESC] Quit "});
    if (key[KEY_C]) MenuState = CharSetupMenu;
    return;
  }
  DrawHelpLines({"[E]nter Town", "[C]har. Setup", "[S]ave Game", "[L]oad Game", "[ESC] Quit "});
  if (key[KEY_C]) {
    LogEnabled = 1;
    MenuState = CharSetupMenu;
  }
  if (key[KEY_E] && KeyDelay <= 0) MenuState = TownMenu;
  if (key[KEY_L] && KeyDelay <= 0) LoadGame();
  if (key[KEY_S] && KeyDelay <= 0) SaveGame();
}

static void CharSetupScreen() {
  DrawHelpLines({"[S]tatus", "[I]nventory", "[R]eturn to map menu", BlankString, BlankString, BlankString});
  if (key[KEY_S]) {
    Cursor = 0;
    MenuState = StatusMenu;
    Pause(10);
  }
  if (key[KEY_I]) OpenInventory();
  // R also leads here from the status and inventory screens. They set KeyDelay to 6 and 9, and
  // this test keeps a held R from going straight on to the map.
  if (key[KEY_R] && KeyDelay <= 0) {
    LogEnabled = 0;
    MenuState = MapMenu;
  }
}

void ExplorationScreen() {
  if (MenuState == MapMenu && KeyDelay <= 0) {
    LogMessage(makecol(34, 139, 34), "Your party is exploring the world map. (use arrow keys)");
    LogEnabled = 0;
  }

  if (ShowsMap()) MapBox();

  switch (MenuState) {
    case MapMenu:
      MapMenuScreen();
      break;
    case CharSetupMenu:
      CharSetupScreen();
      break;
    case StatusMenu:
      StatusScreen();
      break;
    case InventoryMenu:
      InventoryScreen();
      InventoryKeys();
      break;
    case TownMenu:
      TownScreen();
      break;
    default:
      break;
  }

  if (ShowsMap()) MapView();

  const bool arrow = key[KEY_UP] || key[KEY_DOWN] || key[KEY_LEFT] || key[KEY_RIGHT];
  // Last in the frame because MoveParty may start a battle and change GameMode.
  if (arrow && KeyDelay == 0 && ShowsMap()) MoveParty();
}
