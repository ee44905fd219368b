// Start-up and shut-down.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

#include "battle/battle.h"
#include "exploration/exploration.h"
#include "rules/rules.h"
#include "shell/shell.h"

// Brings the library, tables, bitmaps and fonts up, runs the game and takes the bitmaps down
// again. RunGame does this with a window, StartHeadless without opening one, and both share
// InitTables, LoadFonts and ClearMessageLog. A failure inside init ends the process at once, while
// a missing bitmap or font is reported through the return value.
BITMAP* BackBuffer = nullptr;
BITMAP* MessageLog = nullptr;
FONT* sfont = nullptr;
FONT* esfont = nullptr;
FONT* eesfont = nullptr;
FONT* fixedfont = nullptr;

void init() {
  // Without a display the library cannot start, and the next library call would crash.
  if (allegro_init() != 0) {
    std::fprintf(stderr,
                 "gravelmoor: no display could be opened (%s).\n"
                 "The game needs a graphical desktop: start it from a desktop session with DISPLAY set.\n",
                 allegro_error);
    std::exit(-1);
  }
  int depth = desktop_color_depth();
  // A depth of 0 means the desktop's depth is unknown. The depth has to be set before the window
  // and the bitmaps are made, because both take it over.
  if (depth == 0) depth = 32;
  set_color_depth(depth);
  if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, WindowW, WindowH, 0, 0) != 0) {
    allegro_message("%s\n", allegro_error);
    std::exit(-1);
  }
  LastWindowed = 1;
  install_timer();
  install_keyboard();
  std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void deinit() { clear_keybuf(); }

bool LoadFonts(const std::string& folder) {
  struct FontFile {
    const char* File;
    FONT** Target;
  };
  // The first entry replaces Allegro's own global font, so text drawn with the default font
  // changes too.
  const FontFile files[] = {
      {"font.pcx", &font}, {"sfont.pcx", &sfont},     {"esfont.pcx", &esfont},
      {"eesfont.pcx", &eesfont}, {"fixed.pcx", &fixedfont},
  };
  for (const FontFile& f : files) {
    const std::string path = folder.empty() ? f.File : folder + "/" + f.File;
    FONT* loaded = load_font(path.c_str(), default_palette, nullptr);
    if (!loaded) {
      std::string where = folder;
      if (where.empty()) {
        char cwd[1024];
        where = getcwd(cwd, sizeof cwd) ? cwd : "the working folder";
      }
      std::fprintf(stderr, "gravelmoor: the font image \"%s\" could not be loaded from %s.\n", f.File,
                   where.c_str());
      // Fonts loaded before the missing one stay in place.
      return false;
    }
    *f.Target = loaded;
  }
  return true;
}

void InitTables() {
  InitClasses();
  InitSpells();
  InitItems();
  InitWorldMap();
  InitMonsterTypes();
}

// Leaves the start values and the party alone; ResetGameState sets those.
bool StartHeadless(const std::string& fontFolder, int system) {
  if (install_allegro(system, &errno, atexit) != 0) return false;
  set_color_depth(32);
  BackBuffer = create_bitmap(800, 600);
  MessageLog = create_bitmap(550, 120);
  if (!BackBuffer || !MessageLog || !LoadFonts(fontFolder)) return false;
  InitTables();
  ClearMessageLog();
  return true;
}

int RunGame() {
  // Must come before init, which opens the window at WindowW by WindowH; until this call both are
  // 0.
  SetStartValues();
  init();
  InitTables();
  BackBuffer = create_bitmap(800, 600);
  MessageLog = create_bitmap(550, 120);
  if (!BackBuffer || !MessageLog) {
    std::fprintf(stderr, "gravelmoor: out of memory: the 800x600 picture could not be made.\n");
    return 1;
  }
  // A new bitmap holds undefined pixels, so the picture is blackened before its first use.
  rectfill(BackBuffer, 0, 0, 800, 600, makecol(0, 0, 0));
  rectfill(screen, 0, 0, 800, 600, makecol(0, 0, 0));
  ClearMessageLog();
  if (!LoadFonts()) return 1;
  // Opens the gate before the new game and the first frame, since LogMessage drops everything
  // until then.
  LogEnabled = 1;
  SetUpNewGame();
  // Returns once RunFrame reports Escape, and only then are the bitmaps it draws into destroyed.
  FrameLoop();
  destroy_bitmap(BackBuffer);
  BackBuffer = nullptr;
  destroy_bitmap(MessageLog);
  MessageLog = nullptr;
  deinit();
  return 0;
}
