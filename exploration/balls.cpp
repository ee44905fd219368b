// The ten bouncing balls around the world-map box.
#include <algorithm>
#include <cstdlib>

#include "exploration/exploration.h"
#include "shell/shell.h"

int BallX[NumBalls], BallY[NumBalls], BallDX[NumBalls], BallDY[NumBalls];
int BallR[NumBalls], BallG[NumBalls], BallB[NumBalls];
int BallDR[NumBalls], BallDG[NumBalls], BallDB[NumBalls];
int BallGravity;
int BallsOn;

static int Coin() { return std::rand() % 2; }

void StartBalls() {
  BallsOn = 1;
  BallGravity = 1;
  for (int i = 0; i < NumBalls; i++) {
    BallX[i] = std::rand() % 800;
    BallY[i] = std::rand() % 350;
    do {
      BallDX[i] = std::rand() % 41 - 20;
    } while (BallDX[i] == 0);
    BallDY[i] = -4;
    BallR[i] = std::rand() % 22 + 4;
    BallG[i] = std::rand() % 22 + 4;
    BallB[i] = std::rand() % 22 + 4;
    BallDR[i] = BallDG[i] = BallDB[i] = 1;
  }
}

// A velocity component brought one coin closer to 0; a component at 0 draws no coin.
static void Slow(int& v) {
  if (v > 0)
    v -= Coin();
  else if (v < 0)
    v += Coin();
}

static void Collide(int i, int k) {
  std::swap(BallDX[i], BallDX[k]);
  std::swap(BallDY[i], BallDY[k]);
  const int sx = BallX[i] >= BallX[k] ? 1 : -1;
  BallX[i] += sx;
  BallX[k] -= sx;
  const int sy = BallY[i] >= BallY[k] ? 1 : -1;
  BallY[i] += sy;
  BallY[k] -= sy;
  // Each axis draws one number it never uses: the game's sequence of chance, and so every later
  // ball and encounter, depends on it.
  std::rand();
  Slow(BallDX[i]);
  Slow(BallDX[k]);
  std::rand();
  Slow(BallDY[i]);
  Slow(BallDY[k]);
}

static void Bounce(int i) {
  int& x = BallX[i];
  int& y = BallY[i];
  int& dx = BallDX[i];
  int& dy = BallDY[i];
  if (x <= 9) {
    dx = -dx - Coin();
    x = 10;
  }
  if (x > 790) {
    dx = Coin() - dx;
    x = 790;
  }
  if (FrameCount % 4 == 0) dy += BallGravity;
  if (y > 381) {
    dy = -dy + (BallGravity == 1 ? 2 : 0);
    y = 381;
  }
  if (y <= 7) {
    dy = -dy - (BallGravity == -1 ? 2 : 0);
    y = 8;
  }
  if (x > 220 && x <= 395 && y > 60 && y <= 336) {
    dx = Coin() - dx;
    x = 221 + Coin();
  }
  if (x > 395 && x <= 569 && y > 60 && y <= 336) {
    dx = -dx - Coin();
    x = 569 - Coin();
  }
  if (x > 229 && x <= 560 && y > 51 && y <= 198) {
    dy = -dy + (BallGravity == 1 ? 2 : 0);
    y = 51;
  }
  if (x > 229 && x <= 560 && y > 198 && y <= 345) {
    dy = -dy - (BallGravity == -1 ? 2 : 0);
    y = 346;
  }
}

// One base moves by 0 or 1 in its drift direction; the remainder keeps the sign of the product.
static void Drift(int& base, int dir) { base += (std::rand() * dir) % 2; }

// A base above 24 turns down and one at 4 or less turns up.
static void TurnDrifts(int i) {
  int* const bases[] = {&BallR[i], &BallG[i], &BallB[i]};
  int* const dirs[] = {&BallDR[i], &BallDG[i], &BallDB[i]};
  for (int c = 0; c < 3; c++)
    if (*bases[c] > 24) *dirs[c] = -1;
  for (int c = 0; c < 3; c++)
    if (*bases[c] <= 4) *dirs[c] = 1;
}

static void MoveBall(int i) {
  Bounce(i);
  for (int k = 0; k < NumBalls; k++) {
    if (k == i) continue;
    if (std::abs(BallX[i] - BallX[k]) <= 13 && std::abs(BallY[i] - BallY[k]) <= 13) Collide(i, k);
  }
  BallX[i] += BallDX[i];
  BallY[i] += BallDY[i];
  Drift(BallR[i], BallDR[i]);
  Drift(BallG[i], BallDG[i]);
  Drift(BallB[i], BallDB[i]);
  TurnDrifts(i);
}

static void FlipGravity() {
  for (int i = 0; i < NumBalls; i++)
    if (BallDX[i] < -3 || BallDX[i] > 3) return;
  if (FrameCount % 60 != 0) return;
  BallGravity = -BallGravity;
  for (int i = 0; i < NumBalls; i++) BallDX[i] = std::rand() % 41 - 20;
}

// A base of 26 asks for 260 at the centre disc; makecol takes 8-bit components.
static int Component(int v) { return std::min(v, 255); }

static void DrawBalls() {
  for (int i = 0; i < NumBalls; i++)
    for (int k = 1; k <= 10; k++)
      circlefill(BackBuffer, BallX[i], BallY[i], 11 - k,
                 makecol(Component(k * BallR[i]), Component(k * BallG[i]), Component(k * BallB[i])));
}

void UpdateBalls() {
  for (int i = 0; i < NumBalls; i++) MoveBall(i);
  FlipGravity();
  DrawBalls();
}
