// Every wait of the game passes through here, so tests can record waits instead of sleeping.
#include <algorithm>
#include <chrono>
#include <thread>

#include "shell/shell.h"

bool RecordPauses = false;
std::vector<int> PauseLog;

// rest_callback calls its callback back to back until the time is up, which would keep a core
// busy for the whole wait. After each call the processor is given back for three quarters of a
// millisecond, never past the end of the wait, so the wait still ends on time.
static constexpr std::chrono::microseconds Breather(750);
static void (*WaitCallback)() = nullptr;
static std::chrono::steady_clock::time_point WaitEnd;

static void CallThenBreathe() {
  WaitCallback();
  std::this_thread::sleep_until(std::min(std::chrono::steady_clock::now() + Breather, WaitEnd));
}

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
  WaitCallback = callback;
  WaitEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  rest_callback(ms, CallThenBreathe);
}
