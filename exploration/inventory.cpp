// The shared bag: the inventory screen, equipping, unequipping and sorting.
#include "exploration/exploration.h"
#include "rules/rules.h"
#include "shell/shell.h"

// Holds the party's bag as 24 item ids and runs the screen that shows and changes it. In a frame,
// InventoryScreen moves Cursor and draws the rows, then InventoryKeys unequips, equips and sorts.
// Equipping spans frames: Enter takes EquipState from EquipBrowsing to EquipAsking, and a later
// digit or C brings it back. KeyDelay, which the other screens also use, spaces out repeats of a
// held key.
int Inventory[InventorySize];
int EquipState;

namespace {

constexpr int LastRow = InventorySize - 1;

// The highest held digit 1-4 as a member index, -1 when none is held.
int HeldMember() { return HighestHeldDigit(PartySize) - 1; }

// The Cursor row, or -1 when Cursor doesn't name a row (it can't once the screen has wrapped it).
int CursorRow() { return (Cursor >= 0 && Cursor <= LastRow) ? Cursor : -1; }

int CursorItem() {
  const int row = CursorRow();
  return row < 0 ? 0 : Inventory[row];
}

// The hundreds of the id pick the tint, so 250 is light green; ids outside 100-699, 0 among them,
// fall through to grey.
int RowColour(int id) {
  if (id >= 100 && id <= 199) return makecol(255, 200, 200);
  if (id >= 200 && id <= 299) return makecol(200, 255, 200);
  if (id >= 300 && id <= 399) return makecol(200, 200, 255);
  if (id >= 400 && id <= 499) return makecol(200, 200, 145);
  if (id >= 500 && id <= 599) return makecol(200, 145, 200);
  if (id >= 600 && id <= 699) return makecol(255, 200, 120);
  return makecol(200, 200, 200);
}

void PickItem() {
  if (!key[KEY_ENTER] || KeyDelay > 0 || EquipState != EquipBrowsing) return;
  const int id = CursorItem();
  if (ItemAt(id).Slot <= 0) return;
  EquipState = EquipAsking;
  LogMessage(makecol(255, 255, 255), "Equip %s on whom? (1-4 or C to cancel)", ItemAt(id).Name);
  // ChooseMember runs next in this same frame; the delay makes it return, so an answer is read
  // only once the delay has run out.
  KeyDelay = 3;
}

void ChooseMember() {
  if (EquipState != EquipAsking || KeyDelay > 0) return;
  // The digit is read after C, so with both held the digit wins. With neither, EquipState stays at
  // -1 and the prompt waits.
  if (key[KEY_C]) EquipState = EquipBrowsing;
  const int held = HeldMember();
  if (held >= 0) EquipState = held;
  if (EquipState < 0) return;

  PartyMember& m = Party[EquipState];
  const int row = CursorRow();
  const int id = CursorItem();
  int* field = EquipField(m, ItemAt(id).Slot);
  // The cursor may have moved onto an empty row or the herb while the prompt waited: nothing
  // can wear it, so the prompt just closes.
  if (row >= 0 && field) {
    // A swap: if the row holds 105 and the member wears 101, the field gets 105 and the row 101. A
    // bare slot's 0 empties the row.
    const int old = *field;
    *field = id;
    if (old > 0) LogMessage(makecol(164, 164, 164), "%s unequips %s.", m.Name, ItemAt(old).Name);
    Inventory[row] = old;
    LogMessage(makecol(164, 164, 164), "%s equips %s.", m.Name, ItemAt(id).Name);
  }
  KeyDelay = 9;
  EquipState = EquipBrowsing;
}

}  // namespace

void OpenInventory() {
  Cursor = 0;
  // S and R leave the screen without closing an open prompt, so it has to be closed here.
  EquipState = EquipBrowsing;
  MenuState = InventoryMenu;
}

void InventoryScreen() {
  rectfill(BackBuffer, 5, 10, 795, 399, makecol(48, 48, 112));
  rect(BackBuffer, 4, 10, 796, 400, makecol(96, 96, 164));

  DrawHelpLines({"[Up/Down] Scroll", "[Enter] Use/Equip", "[(1-4)+CTRL] Unequip", "[O]rganize Inventory",
                 "[S]tatus", "[R]eturn to Char. Setup"});

  if (key[KEY_DOWN] && KeyDelay <= 0) {
    KeyDelay = 3;
    Cursor += 1;
  }
  if (key[KEY_UP] && KeyDelay <= 0) {
    KeyDelay = 3;
    Cursor -= 1;
  }
  // Wrapped before the rows are drawn and before InventoryKeys, so both see a real row: 24 becomes
  // 0 and -1 becomes 23.
  if (Cursor > LastRow) Cursor = 0;
  if (Cursor < 0) Cursor = LastRow;
  if (key[KEY_S] && KeyDelay <= 0) {
    KeyDelay = 6;
    Cursor = 0;
    MenuState = StatusMenu;
  }
  if (key[KEY_R] && KeyDelay <= 0) {
    KeyDelay = 9;
    Cursor = 0;
    MenuState = CharSetupMenu;
  }

  const int white = makecol(255, 255, 255);
  textprintf_ex(BackBuffer, sfont, 10, 12, white, -1, "Items");
  textprintf_ex(BackBuffer, sfont, 220, 12, white, -1, "Description");
  textprintf_ex(BackBuffer, sfont, 580, 12, white, -1, "Modifiers");

  for (int i = 0; i < InventorySize; i++) {
    const int id = Inventory[i];
    const Item& it = ItemAt(id);
    // Rows are 15 pixels high: the last, i = 23, has its text at 376 and ends at 390, inside the
    // box. A 25th would end at 405, below the box's edge at 399.
    const int y = 31 + 15 * i;
    if (i % 2 == 0) rectfill(BackBuffer, 5, 30 + 15 * i, 795, 45 + 15 * i, makecol(32, 32, 96));
    int colour = RowColour(id);
    if (i == Cursor && FrameCount % 6 <= 2) colour = makecol(128, 128, 128);
    textprintf_ex(BackBuffer, esfont, 10, y, colour, -1, "[%i] %s", i + 1, it.Name);
    textprintf_ex(BackBuffer, esfont, 220, y, colour, -1, "%s", it.Description);
    textprintf_ex(BackBuffer, esfont, 580, y, colour, -1, "%s", it.Modifiers);
  }
}

// Each empty row takes the first item still worn, in slot order. With two empty rows and three
// worn items, the first two move to the bag and the third stays on the member.
void UnequipAll() {
  if (!CtrlHeld() || EquipState != EquipBrowsing || KeyDelay > 0) return;
  const int member = HeldMember();
  if (member < 0) return;

  PartyMember& m = Party[member];
  for (int row = 0; row < InventorySize; row++) {
    if (!IsEmptyItem(Inventory[row])) continue;
    for (int slot = SlotRHand; slot <= SlotMisc; slot++) {
      int* field = EquipField(m, slot);
      const int id = *field;
      // An item whose own slot differs from the field it sits in is passed over and stays worn.
      if (id == 0 || ItemAt(id).Slot != slot) continue;
      LogMessage(makecol(164, 164, 164), "%s unequips %s.", m.Name, ItemAt(id).Name);
      *field = 0;
      // The player sees the line while the row is still empty, then the item lands.
      InventoryScreen();
      ShowStep(100);
      Inventory[row] = id;
      break;
    }
  }
  KeyDelay = 9;
}

void EquipItem() {
  PickItem();
  ChooseMember();
}

// Goes through the ids in ascending order and collects every copied row that matches, so
// duplicates survive: 300, 0, 105, 105 becomes 105, 105, 300, 0. Sorting a sorted bag changes
// nothing, so a held O needs no KeyDelay.
void OrganizeInventory() {
  if (!key[KEY_O]) return;
  int copy[InventorySize];
  for (int i = 0; i < InventorySize; i++) {
    copy[i] = Inventory[i];
    Inventory[i] = 0;
  }
  int next = 0;
  for (int id = 1; id < NumItems; id++)
    for (int i = 0; i < InventorySize; i++)
      if (copy[i] == id && !IsEmptyItem(id)) Inventory[next++] = id;
}

void InventoryKeys() {
  UnequipAll();
  EquipItem();
  OrganizeInventory();
}
