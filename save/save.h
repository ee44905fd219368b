// Save and load: the party, the bag, the gold and the map position in "1.cfg".
#pragma once

extern const char* SaveFileName;  // "1.cfg", in the working folder
void SaveGame();
void LoadGame();
