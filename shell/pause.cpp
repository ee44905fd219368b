// Every wait of the game passes through here, so tests can record waits instead of sleeping.
#include "shell/shell.h"

bool RecordPauses = false;
std::vector<int> PauseLog;

void Pause(int ms) {
  if (RecordPauses) {
    PauseLog.push_back(ms);
    return;
  }
  rest(ms);
}

void PauseWhile(int ms, void (*callback)()) {
  if (RecordPauses) {
    PauseLog.push_back(ms);
    callback();
    return;
  }
  rest_callback(ms, callback);
}
