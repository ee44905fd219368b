// Save and load: the party, the bag, the gold and the map position in "1.cfg".
#pragma once

extern const char* SaveFileName;  // "1.cfg", in the working folder
extern const char* SaveTempName;  // "1.cfg.tmp": a save is written here, then renamed over 1.cfg
void SaveGame();
void LoadGame();
// Whether the file at path holds every key of the game with the party's values as they stand,
// and ends with a complete line; leaves path as the current configuration file.
bool SaveFileHolds(const char* path);
