// The battle clock: the ring, its 12 o'clock mark and the combatants' markers.
#include <cmath>

#include "battle/battle.h"
#include "rules/rules.h"
#include "shell/shell.h"

void AtbClock() {
  const int grey = makecol(128, 128, 128), white = makecol(255, 255, 255);
  // The grey circles sit one pixel to either side of the white ring's centre, so they come first
  // and the white ring lies on top.
  static const int shadow[6][2] = {{401, 289}, {401, 290}, {401, 291}, {399, 289}, {399, 290}, {399, 291}};
  for (const auto& c : shadow) circle(BackBuffer, c[0], c[1], 90, grey);
  circle(BackBuffer, 400, 290, 90, white);
  textprintf_centre_ex(BackBuffer, font, 400, 275, white, -1, "ATB");
  line(BackBuffer, 399, 195, 399, 215, grey);
  line(BackBuffer, 401, 195, 401, 215, grey);
  line(BackBuffer, 400, 194, 400, 216, white);
  for (int k = 1; k < NumMonsterSlots; k++)
    if (Monsters[k].ShownHP > 0)
      DrawAtbMarker(Monsters[k].Energy, makecol(255, 0, 0), makecol(255, 127, 127), k);
}

// Energy 0 to 100 makes one clockwise turn from 12 o'clock around (400, 290). Energy 50 gives the
// angle Pi, sine about 0 and cosine -1, so the marker lands at (400, 380), the bottom of the ring;
// 100 is back at the top.
void DrawAtbMarker(double energy, int ringColor, int labelColor, int number) {
  const double a = ((Pi + Pi) / 100.0) * energy;
  const double s = std::sin(a), c = std::cos(a);
  const int x = static_cast<int>(400 + 90 * s);
  const int y = static_cast<int>(290 - 90 * c);
  circlefill(BackBuffer, x, y, 8, makecol(0, 0, 0));
  circle(BackBuffer, x, y, 8, ringColor);
  textprintf_centre_ex(BackBuffer, esfont, static_cast<int>(401 + 90 * s), static_cast<int>(284 - 90 * c),
                       labelColor, -1, "%i", number);
}
