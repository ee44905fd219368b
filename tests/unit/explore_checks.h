// Checks shared by the exploration tests: parked balls and the rand sequence replayed from a seed.
#pragma once
#include <cstdlib>
#include <vector>

#include "harness.h"

// The first n values of rand after srand(seed); srand(seed) again afterwards, so the code under
// test draws the same values.
inline std::vector<int> Draws(unsigned seed, int n) {
  std::srand(seed);
  std::vector<int> v;
  for (int i = 0; i < n; i++) v.push_back(std::rand());
  std::srand(seed);
  return v;
}

// How many values of rand were drawn since srand(seed), judged by the next value (at most limit).
inline int DrawsSince(unsigned seed, int limit = 200) {
  const int next = std::rand();
  std::srand(seed);
  for (int i = 0; i < limit; i++)
    if (std::rand() == next) return i;
  return -1;
}

// Puts balls first..9 still, 40 pixels apart along y = 370, below the map box and off every bound.
inline void ParkBalls(int first) {
  for (int i = first; i < NumBalls; i++) {
    BallX[i] = 30 + 40 * i;
    BallY[i] = 370;
    BallDX[i] = BallDY[i] = 0;
    BallR[i] = BallG[i] = BallB[i] = 10;
    BallDR[i] = BallDG[i] = BallDB[i] = 1;
  }
}
