// Exploration: the world map, its menus, movement and encounters, the town, the character
// screens (status and inventory) and the bouncing balls.
#pragma once

// Start values: ResetExplorationGlobals (exploration/menus.cpp), the balls' StartBalls and the new
// game's bag; a new global of this folder needs its reset in one of them.
void ResetExplorationGlobals();

// --- World map -----------------------------------------------------------
constexpr int MapW = 100;
constexpr int MapH = 50;
extern const char* WorldMap[MapH];  // 50 rows of 100 terrain characters
extern int wmx;                     // the party's column
extern int wmy;                     // the party's row
constexpr int TownX = 13;           // the town's cell, where the party starts
constexpr int TownY = 8;
void InitWorldMap();
int MapCell(int x, int y);  // 0 for sea or off the map, else the terrain character
void MapView();
bool OnMap(int x, int y);   // whether (x, y) is a cell of the map

// --- Exploration frame and menus -----------------------------------------
// The values of MenuState (shell/shell.h) in ExploreMode.
enum ExploreMenus { MapMenu = 0, CharSetupMenu = 1, StatusMenu = 2, TownMenu = 3, InventoryMenu = 4 };
extern int Cursor;     // status member 0-3 or inventory row 0-23
extern int PartyGold;
void ExplorationScreen();

// --- Movement and encounters ---------------------------------------------
extern int Encounter;
int RollEncounter();
void MoveParty();
void StartBattle();

// --- Town ----------------------------------------------------------------
void TownScreen();
void RestAtInn();

// --- Status screen -------------------------------------------------------
void StatusScreen();

// --- Inventory -----------------------------------------------------------
constexpr int InventorySize = 24;
enum EquipStates { EquipBrowsing = -2, EquipAsking = -1 };
extern int Inventory[InventorySize];
extern int EquipState;
void OpenInventory();      // from the next frame, on its first row with no prompt open
void InventoryScreen();
void InventoryKeys();      // the inventory's key step, after InventoryScreen
void UnequipAll();         // Ctrl with 1-4: the member's worn items into the empty rows
void EquipItem();          // Enter opens the prompt; a digit or C answers it
void OrganizeInventory();  // O: sorts the rows by id and packs them

// --- Bouncing balls ------------------------------------------------------
constexpr int NumBalls = 10;
extern int BallX[NumBalls], BallY[NumBalls], BallDX[NumBalls], BallDY[NumBalls];
extern int BallR[NumBalls], BallG[NumBalls], BallB[NumBalls];
extern int BallDR[NumBalls], BallDG[NumBalls], BallDB[NumBalls];
extern int BallGravity;  // +1 down, -1 up
extern int BallsOn;      // 1 shown and moving, -1 hidden
void StartBalls();       // the start state, drawn by the new game
void UpdateBalls();
