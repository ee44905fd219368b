// The keys that several menus read the same way.
#include "shell/shell.h"

bool CtrlHeld() { return key[KEY_LCONTROL] || key[KEY_RCONTROL]; }

int HighestHeldDigit(int last) {
  int digit = 0;
  for (int d = 1; d <= last && d <= 9; d++)
    if (key[KEY_0 + d]) digit = d;
  return digit;
}
