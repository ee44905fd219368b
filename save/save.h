// Save and load: the party, the bag, the gold and the map position in "1.cfg".
#pragma once

extern const char* SaveFileName;  // "1.cfg", in the working folder; a save goes through "1.cfg.tmp"
void SaveGame();
void LoadGame();
// Whether the file at path, read as a load reads it, holds every key of the game with the
// party's values as they stand, and ends with a complete line; leaves what it holds as the
// current configuration.
bool SaveFileHolds(const char* path);
