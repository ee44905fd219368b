// Placeholder until this topic is built.
#include "exploration/exploration.h"
#include "battle/battle.h"
#include "rules/rules.h"
#include "shell/shell.h"
#include "save/save.h"
int BallX[NumBalls], BallY[NumBalls], BallDX[NumBalls], BallDY[NumBalls];
int BallR[NumBalls], BallG[NumBalls], BallB[NumBalls];
int BallDR[NumBalls], BallDG[NumBalls], BallDB[NumBalls];
int BallGravity = 1;
int BallsOn = 1;
void StartBalls() {}
void UpdateBalls() {}
