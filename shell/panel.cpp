// The party panel at the foot of every picture, the presentation and the help lines beside the log.
#include "battle/battle.h"
#include "rules/rules.h"
#include "shell/shell.h"

// Draws the log, the party rows and the frames over the lower part of BackBuffer, then copies the
// whole picture to the screen. A mode's screen and its help lines must therefore be drawn before
// DrawPartyPanel runs, and FrameBody clears the picture only afterwards. ShowStep uses the same
// path to show a half-finished frame.
void DrawPartyPanel() {
  blit(MessageLog, BackBuffer, 0, 0, 0, 480, 550, 120);
  rectfill(BackBuffer, 5, 391, 795, 478, makecol(24, 24, 48));
  rect(BackBuffer, 4, 391, 796, 479, makecol(96, 96, 164));

  for (int i = 0; i < PartySize; i++) {
    const PartyMember& m = Party[i];
    const int y = 396 + 20 * i;
    int nameColor = makecol(255, 255, 255);
    int levelColor = makecol(164, 164, 164);
    int hpColor = makecol(255, 127, 127);
    int mpColor = makecol(127, 127, 255);
    int energyColor = makecol(139, 90, 43);
    // The active member's row turns grey for three frames out of six, and only while the gauge is
    // exactly 100.
    if (m.Energy == 100.0 && GameMode == BattleMode && ActiveMember == i && FrameCount % 6 <= 2) {
      const int blink = makecol(200, 200, 200);
      nameColor = levelColor = hpColor = mpColor = energyColor = blink;
    }
    textout_ex(BackBuffer, sfont, m.Name ? m.Name : "", 10, y, nameColor, -1);
    textprintf_ex(BackBuffer, sfont, 130, y, levelColor, -1, "Lv %i %s", m.Level, m.Class ? m.Class : "");
    // CurrentHP is the number shown and the difference to HP is the pending change: HP 30 with
    // CurrentHP 42 reads "42" and "(-12)".
    if (m.HP < m.CurrentHP)
      textprintf_ex(BackBuffer, sfont, 310, y, makecol(200, 24, 24), -1, "HP: %i/%i (-%i)", m.CurrentHP,
                    m.MaxHP, m.CurrentHP - m.HP);
    else if (m.HP > m.CurrentHP)
      textprintf_ex(BackBuffer, sfont, 310, y, makecol(0, 255, 0), -1, "HP: %i/%i (+%i)", m.CurrentHP,
                    m.MaxHP, m.HP - m.CurrentHP);
    else
      textprintf_ex(BackBuffer, sfont, 310, y, hpColor, -1, "HP: %i/%i", m.CurrentHP, m.MaxHP);
    // The cost is only a preview beside an unchanged MP. Testing CastSpell last keeps SpellAt from
    // being asked for spell 0.
    if (SpellTargetMember > -1 && SpellTargetMonster > -1 && ActiveMember == i && CastSpell != 0)
      textprintf_ex(BackBuffer, sfont, 480, y, makecol(192, 192, 255), -1, "MP: %i/%i (-%i)", m.MP, m.MaxMP,
                    SpellAt(CastSpell).MPCost);
    else
      textprintf_ex(BackBuffer, sfont, 480, y, mpColor, -1, "MP: %i/%i", m.MP, m.MaxMP);
    textprintf_ex(BackBuffer, sfont, 640, y, energyColor, -1, "Energy: %.0f", m.Energy);
  }

  // Drawn after the log was copied in, since that copy covers the left and top edges of this
  // frame.
  rect(BackBuffer, 4, 480, 550, 599, makecol(164, 164, 164));
  rect(BackBuffer, 551, 480, 796, 599, makecol(164, 164, 164));

  if (!screen) return;
  // At the picture's own size the stretch is a plain copy, and blit does it many times faster.
  if (WindowW == 800 && WindowH == 600)
    blit(BackBuffer, screen, 0, 0, 0, -5, 800, 600);
  else
    stretch_blit(BackBuffer, screen, 0, 0, 800, 600, 0, -5, WindowW, WindowH);
}

void ShowStep(int ms) {
  DrawPartyPanel();
  Pause(ms);
}

void DrawHelpLines(std::initializer_list<const char*> lines) {
  int y = 480;
  for (const char* line : lines) {
    // Rows run from 480 to 580 in steps of 20, so a seventh line, at 600, would fall below the
    // picture and is dropped.
    if (y > 580) return;
    textprintf_ex(BackBuffer, sfont, 555, y, makecol(255, 255, 255), -1, "%s", line);
    y += 20;
  }
}
