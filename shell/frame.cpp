// The frame loop and the display-mode keys.
#include <cstdio>
#include <cstdlib>

#include "battle/battle.h"
#include "exploration/exploration.h"
#include "rules/rules.h"
#include "shell/shell.h"

int GameMode;
int MenuState;
int KeyDelay;
int FrameCount;
int WindowW;
int WindowH;
int LastWindowed = 1;

void ResetFrameGlobals() {
  GameMode = ExploreMode;
  MenuState = MapMenu;
  KeyDelay = 0;
  FrameCount = 0;
  WindowW = 800;
  WindowH = 600;
}

// The last mode the display accepted, to fall back on when it refuses one.
static int ShownW = 800;
static int ShownH = 600;

static bool TrySetMode(bool windowed, int w, int h) {
  if (set_gfx_mode(windowed ? GFX_AUTODETECT_WINDOWED : GFX_AUTODETECT_FULLSCREEN, w, h, 0, 0) != 0)
    return false;
  ShownW = w;
  ShownH = h;
  LastWindowed = windowed;
  WindowW = w;
  WindowH = h;
  // The presentation leaves the bottom rows alone, so a new window starts black.
  if (screen) clear_to_color(screen, makecol(0, 0, 0));
  return true;
}

// A refused mode leaves no screen at all: bring back the last one that worked.
static void SetDisplayMode(bool windowed, int w, int h) {
  if (TrySetMode(windowed, w, h)) return;
  if (TrySetMode(LastWindowed, ShownW, ShownH)) return;
  if (TrySetMode(true, 800, 600)) return;
  std::fprintf(stderr, "gravelmoor: the display refused every mode, even an 800x600 window.\n");
  std::exit(1);
}

// A window larger than the desktop can kill the process with an X error.
static bool FitsDesktop(int w, int h) {
  int dw = 0, dh = 0;
  if (get_desktop_resolution(&dw, &dh) != 0 || dw <= 0 || dh <= 0) return w <= 4000 && h <= 3000;
  return w <= dw && h <= dh;
}

void HandleDisplayKeys() {
  if ((key[KEY_ALT] || key[KEY_ALTGR]) && key[KEY_ENTER]) {
    WindowW = 800;
    WindowH = 600;
    SetDisplayMode(!is_windowed_mode(), 800, 600);
  }
  if (key[KEY_PGUP] && FitsDesktop(WindowW + 80, WindowH + 60))
    SetDisplayMode(true, WindowW + 80, WindowH + 60);
  if (key[KEY_PGDN] && WindowW - 80 >= 80 && WindowH - 60 >= 60)
    SetDisplayMode(true, WindowW - 80, WindowH - 60);
}

int FrameWait() {
  int d = 0;
  if (WindowW > 800) d = (WindowW - 800) / 30;
  if (d > 24) d = 24;
  return 25 - d;
}

void FrameBody() {
  if (GameMode == ExploreMode) ExplorationScreen();
  if (GameMode == BattleMode) BattleScreen();
  DrawPartyPanel();
  clear_to_color(BackBuffer, 0);
  FrameCount += 1;
}

bool RunFrame() {
  if (key[KEY_ESC]) return false;
  HandleDisplayKeys();
  if (KeyDelay > 0) KeyDelay -= 1;
  FrameBody();
  PauseWhile(FrameWait(), RecalcEquipment);
  return true;
}

void FrameLoop() {
  while (RunFrame()) {
  }
}
