// The character formulas.
#include <climits>
#include <cmath>
#include <cstdlib>

#include "rules/rules.h"

// A negative attribute can only come from an edited save file, and pow() of a negative base
// with a fractional exponent is not a number: such values count as 0.
static double NonNegative(int v) { return v < 0 ? 0.0 : static_cast<double>(v); }

int CutToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT_MAX;
  if (v <= -2147483648.0) return INT_MIN;
  return static_cast<int>(v);
}

int ClampToInt(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

int ExpForNextLevel(int level) {
  double s = 0;
  for (int i = 1; i <= level; i++) {
    const double next = static_cast<double>(i) + 1.0;
    s = 2500 * std::pow(1.12, next) + s;
    s = 200 * std::pow(next, 2.5) + s;
    // Levels past 140 need more experience than an int holds; a level from an edited save
    // must not keep the loop running for billions of steps.
    if (s / 100 >= 2147483647.0) return INT_MAX;
  }
  return static_cast<int>(s / 100);
}

double CalcMaxHP(int level, int vit) {
  double h = 0.2 * std::pow(NonNegative(vit), 1.65);
  h = h * std::pow(NonNegative(level) + 2, 0.875);
  return h + 15;
}

double CalcMaxMP(int level, int wis) {
  const double m = 0.35 * std::pow(NonNegative(wis), 1.5);
  return m * std::pow(NonNegative(level), 0.3);
}

double CalcEvade(int agi) {
  const double a = NonNegative(agi);
  const double e = 0.35 * std::pow(a, 1.35);
  return e - 0.018 * std::pow(a, 1.875);
}

double CourageFactor(int cou) { return std::pow(NonNegative(cou), 0.5); }

double RollDamage(int str, int wc, int ac) {
  const int r1 = std::rand() % 110;
  const double a = NonNegative(str) * (r1 + 150) / 100.0;
  const double p = std::pow(NonNegative(str), 3.4);
  const int r2 = std::rand() % 41;
  const double b = p * (r2 + 40) / 100000;
  return ((a + b) + wc) - ac;
}

int RollHitDamage(int str, int wc, int ac) {
  double d = RollDamage(str, wc, ac);
  if (d < 1.0) d = 0;
  // A Str from an edited save can roll past the int range.
  return CutToInt(d);
}

int RollHit() { return std::rand() % 1000; }

int EvadeThreshold(int agi) { return CutToInt(10 * CalcEvade(agi)); }

DamageBounds ShownDamageBounds(int str) {
  const double p = std::pow(NonNegative(str), 3.4);
  return DamageBounds{1.5 * str + 0.0004 * p, 2.5 * str + 0.0008 * p};
}

double RollEnergyGain(int cou) {
  const double courage = CourageFactor(cou);
  const int d = std::rand() % (EnergyDivisorHigh - EnergyDivisorLow + 1) + EnergyDivisorLow;
  return ((3.0 * courage) / d) / 2.0;
}

int EnergyPerSecond(int cou, int divisor) {
  return static_cast<int>(CourageFactor(cou) * 20.0 * 3.0 / divisor);
}
