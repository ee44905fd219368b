// Game shell: start-up and shut-down, the new game, the frame loop, the message log and the
// party panel.
#pragma once
#include <allegro.h>

#include <initializer_list>
#include <string>
#include <vector>

// --- Bitmaps and fonts ---------------------------------------------------
extern BITMAP* BackBuffer;  // the 800x600 picture every screen draws into
extern BITMAP* MessageLog;  // 550x120, the six log lines
extern FONT* sfont;         // party panel, log, menu lines ('font' is Allegro's own global)
extern FONT* esfont;        // status values, inventory and spell rows, clock labels
extern FONT* eesfont;       // the spell description line
extern FONT* fixedfont;     // world-map glyphs

// --- Start-up and shut-down ----------------------------------------------
void init();
void deinit();
// Loads the five font images from the folder (the working folder when empty); false, with a
// message on stderr, when one is missing.
bool LoadFonts(const std::string& folder = "");
// Builds the fixed tables, in the order the start-up needs.
void InitTables();
// Allegro without a display, 32-bit memory bitmaps, the fonts and the tables: for the tests,
// the benchmarks and the fuzzer. Without a display the library has no timer and its waits return
// at once; SYSTEM_AUTODETECT brings them back, and needs an X server though no window opens.
bool StartHeadless(const std::string& fontFolder, int system = SYSTEM_NONE);
// Each folder's globals at their start values: the game sets them once at start.
void SetStartValues();
// Every global back to its start value, srand(seed) and a new game; all keys released.
void ResetGameState(unsigned seed);
void ReleaseKeys();
// The whole program: start-up, frame loop, shut-down. Returns the exit status.
int RunGame();

// --- Frame loop ----------------------------------------------------------
// Start values: ResetFrameGlobals (shell/frame.cpp); a new global of the shell needs its reset there.
void ResetFrameGlobals();
enum GameModes { ExploreMode = 0, BattleMode = 1 };
extern int GameMode;    // selects the per-frame routine
extern int MenuState;   // the screen or battle phase within the mode (ExploreMenus, BattleMenus)
extern int KeyDelay;    // frames before a delayed key may act again
extern int FrameCount;  // frames since start
extern int WindowW;     // window size in pixels
extern int WindowH;
extern int LastWindowed;  // whether the mode now shown is a window

void FrameLoop();
// One pass of the loop; false when Escape ended it before the frame ran.
bool RunFrame();
// A frame's own work, between the keys and the wait: the mode's screen, the party panel with
// the presentation, the clear and the count. frame_bench times exactly this.
void FrameBody();
// The display-mode keys of one frame.
void HandleDisplayKeys();
// The wait at the end of a frame, in ms, for the current window width.
int FrameWait();

// --- Waits (the one seam tests use to record instead of sleeping) --------
void Pause(int ms);                            // rest(ms)
void PauseWhile(int ms, void (*callback)());   // rest_callback(ms, callback), resting between calls
extern bool RecordPauses;        // when true, waits are recorded and not slept
extern std::vector<int> PauseLog;  // the recorded waits, in ms

// --- Message log ---------------------------------------------------------
extern int LogEnabled;  // the gate: messages show only while it is 1
void LogMessage(int color, const char* format, ...);
void ClearMessageLog();  // the start fill, the lines and the count
// The text and colour of the six visible lines, oldest first, kept beside the bitmap.
struct LogLine {
  std::string Text;
  int Color;
};
extern LogLine LogLines[6];
// How many lines LogMessage has drawn since start (tests count lines with it).
extern int LogCount;

// --- Party panel and presentation -----------------------------------------
void DrawPartyPanel();
// A step shown inside a frame: the party panel presents the picture as drawn so far, then a wait.
void ShowStep(int ms);
// A screen's help lines, at most six, in white down the box beside the log from (555, 480).
void DrawHelpLines(std::initializer_list<const char*> lines);

// --- Keys the menus read ---------------------------------------------------
bool CtrlHeld();                 // either Ctrl key
int HighestHeldDigit(int last);  // the highest held digit of 1 to last, 0 when none is held

// --- New game ------------------------------------------------------------
void SetUpNewGame();
