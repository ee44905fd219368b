// Placeholder until this topic is built.
#include "exploration/exploration.h"
#include "battle/battle.h"
#include "rules/rules.h"
#include "shell/shell.h"
#include "save/save.h"
const char* WorldMap[MapH];
int wmx = 13;
int wmy = 8;
void InitWorldMap() {}
int MapCell(int, int) { return 0; }
bool OnMap(int x, int y) { return x >= 0 && x < MapW && y >= 0 && y < MapH; }
void MapView() {}
