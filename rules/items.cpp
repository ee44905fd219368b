// The item table and the equipment totals.
#include "rules/rules.h"

// Spreads the few defined items over a table indexed by id, and turns the ids a member wears into
// combat totals. InitItems has to run first, since it gives the unused rows the marker that
// IsEmptyItem looks for. Lookups go through ItemAt, which answers a bad id with row 0, and
// RecalcEquipment builds on it to refresh each member of Party. The totals are stored copies, so
// they stay stale after a worn id changes until RecalcEquipment runs again.
Item Items[NumItems];

// Pairs a row with its id because the ids are sparse: they jump from 1 to 100, and then by slot in
// hundreds.
struct ItemRow {
  int Id;
  Item Row;
};

// clang-format off
static const ItemRow DefinedItems[] = {
  // id   Name                 Description                                   Modifiers                  Slot Price WC AC Hit Eva EnA Heal Poi
  {1,   {"Old Healing Herb", "Restores 20HP to one ally",                  "+20HP",                   0,  10,  0, 0,  0,  0,  0, 20, 0}},
  {100, {"Plastic Knife",    "Looks like a child's toy",                   "+1WC",                    1,   5,  1, 0,  0,  0,  0,  0, 0}},
  {101, {"Cedar Staff",      "Staff crafted of lightweight cedar",         "+3WC",                    1,  15,  3, 0,  0,  0,  0,  0, 0}},
  {102, {"Stone Dagger",     "Dagger carved from stone",                   "+6WC",                    1,  50,  6, 0,  0,  0,  0,  0, 0}},
  {103, {"Bronze Dagger",    "A short bronze dagger",                      "+9WC",                    1, 120,  9, 0,  0,  0,  0,  0, 0}},
  {104, {"Poison Dagger",    "A short, poisonous dagger",                  "+9WC, Poison1",           1, 200,  9, 0,  0,  0,  0,  0, 1}},
  {105, {"Stone Sword",      "A heavy, yet dull sword carved from stone",  "+12WC, -5H%, -5E%, -2EA", 1, 120, 12, 0, -5, -5, -2,  0, 0}},
  {106, {"Bronze Sword",     "A short bronze sword",                       "+14WC, +3H%, -1EA",       1, 275, 15, 0,  3,  0, -1,  0, 0}},
  {200, {"Clay Shield",      "Shield crafted out of clay",                 "+1AC, +5E%",              2,  20,  0, 1,  0,  5,  0,  0, 0}},
  {201, {"Cedar Shield",     "Shield crafted of lightweight cedar",        "+2AC, +7E%",              2,  50,  0, 2,  0,  7,  0,  0, 0}},
  {300, {"Grassy Cap",       "Cap composed of interwoven grass",           "+1AC",                    3,  10,  0, 1,  0,  0,  0,  0, 0}},
  {301, {"Clay Helmet",      "Helmet crafted out of clay",                 "+2AC",                    3,  30,  0, 2,  0,  0,  0,  0, 0}},
  {302, {"Cedar Helmet",     "Helmet crafted of lightweight cedar",        "+3AC",                    3,  60,  0, 3,  0,  0,  0,  0, 0}},
  {400, {"Rags",             "Dirty rags",                                 "+1AC",                    4,   5,  0, 1,  0,  0,  0,  0, 0}},
  {401, {"Clay Suit",        "A Nasty, bulky clay suit",                   "+3AC, -2E%",              4,  40,  0, 3,  0, -2,  0,  0, 0}},
  {402, {"Cedar Armor",      "Body armor crafted of lightweight cedar",    "+5AC",                    4, 100,  0, 5,  0,  0,  0,  0, 0}},
  {500, {"Attack Ring",      "Ring that increases chance to hit",          "+5H%",                    5, 100,  0, 0,  5,  0,  0,  0, 0}},
  {600, {"Speed Boots",      "Boots that increase energy gain rate",       "+3EA",                    6, 125,  0, 0,  0,  0,  3,  0, 0}},
};
// clang-format on

void InitItems() {
  // Blanking comes first, as it would wipe the defined rows otherwise. It also makes a second call
  // start afresh.
  for (Item& it : Items) it = Item{BlankString, BlankString, BlankString, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // The id is used as an index without a check, so each Id in DefinedItems must stay below
  // NumItems. Of two rows with the same id, the later would win.
  for (const ItemRow& r : DefinedItems) Items[r.Id] = r.Row;
}

// Id 700 or -1 gives row 0, which stays blank as long as no defined row takes id 0.
const Item& ItemAt(int id) { return (id >= 0 && id < NumItems) ? Items[id] : Items[0]; }

// Compares addresses, not characters: a description of " " from another array would not count as
// empty.
bool IsEmptyItem(int id) { return ItemAt(id).Description == BlankString; }

// The pointer leads into m itself, so a write through it changes the member.
int* EquipField(PartyMember& m, int slot) {
  switch (slot) {
    case SlotRHand: return &m.RHand;
    case SlotLHand: return &m.LHand;
    case SlotHead: return &m.Head;
    case SlotTorso: return &m.Torso;
    case SlotJewelry: return &m.Jewelry;
    case SlotMisc: return &m.Misc;
  }
  // Slot 0, a consumable, also ends here, so a caller must keep to 1-6 or check for null.
  return nullptr;
}

void RecalcEquipment() {
  for (PartyMember& m : Party) {
    const int worn[NumEquipSlots] = {m.RHand, m.LHand, m.Head, m.Torso, m.Jewelry, m.Misc};
    int dam = 0, ac = 0, hit = 0, evade = 0, enadj = 0;
    for (int id : worn) {
      // An id from outside the table counts as nothing worn.
      const Item& it = ItemAt(id);
      dam += it.WC;
      ac += it.AC;
      hit += it.HitAdj;
      evade += it.EvadeAdj;
      enadj += it.EnAdj;
    }
    // The sums replace the old totals, so repeated calls don't add up. Stone Sword, Clay Shield
    // and Rags give DAM 12, AC 0+1+1 = 2, Hit -5, Evade -5+5 = 0 and EnAdj -2.
    m.DAM = dam;
    m.AC = ac;
    m.Hit = hit;
    m.Evade = evade;
    m.EnAdj = enadj;
  }
}
