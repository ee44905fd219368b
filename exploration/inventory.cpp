// Placeholder until this topic is built.
#include "exploration/exploration.h"
#include "battle/battle.h"
#include "rules/rules.h"
#include "shell/shell.h"
#include "save/save.h"
int Inventory[InventorySize];
int EquipState = EquipBrowsing;
void InventoryScreen() {}
void InventoryKeys() {}
void UnequipAll(int) {}
void EquipItem(int) {}
void OrganizeInventory() {}
