// The six-line scrolling message log.
#include <cstdarg>

#include "shell/shell.h"

// Keeps the log twice, as pixels in MessageLog, which the party panel copies into the picture, and
// as text in LogLines. LogMessage scrolls both by one line and does nothing unless LogEnabled is
// 1.
int LogEnabled = 0;
LogLine LogLines[6];
int LogCount;

static void FillLogBackground(BITMAP* b) {
  clear_to_color(b, makecol(0, 0, 0));
  rectfill(b, 4, 0, 549, 119, makecol(48, 48, 48));
}

void ClearMessageLog() {
  FillLogBackground(MessageLog);
  for (LogLine& l : LogLines) l = LogLine{"", 0};
  LogCount = 0;
}

void LogMessage(int color, const char* format, ...) {
  if (LogEnabled != 1) return;
  char line[80];
  va_list args;
  va_start(args, format);
  uvszprintf(line, sizeof line, format, args);
  va_end(args);

  BITMAP* scratch = create_bitmap(550, 120);
  if (!scratch) return;
  FillLogBackground(scratch);
  // Copying to y -20 pushes the oldest row off the top, and the new text goes at y 100 in the
  // freed bottom row.
  blit(MessageLog, scratch, 0, 0, 0, -20, 550, 120);
  textout_ex(scratch, sfont, line, 10, 100, color, -1);
  blit(scratch, MessageLog, 0, 0, 0, 0, 550, 120);
  destroy_bitmap(scratch);

  for (int i = 0; i < 5; i++) LogLines[i] = LogLines[i + 1];
  LogLines[5] = LogLine{line, color};
  LogCount += 1;
}
