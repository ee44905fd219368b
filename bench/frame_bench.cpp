// The cost of one frame of each screen, headless, into a memory "window" of 800x600 and of
// 1520x1140, as microseconds and as a multiple of one memcpy of the 800x600 picture.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "scenes.h"

static double MemcpySeconds = 0;  // one copy of the 800x600 32-bit picture

static void Frame() {
  KeyDelay = 5;  // keeps held-key effects out of the measurement
  FrameBody();
  PauseLog.clear();
}

static void RunScreen(benchmark::State& state, void (*setup)(int), int arg, int windowW, int windowH) {
  BITMAP* window = create_bitmap(windowW, windowH);
  screen = window;
  // The new game puts the window back at 800x600: the size is set after every set-up.
  const auto prepare = [&] {
    setup(arg);
    WindowW = windowW;
    WindowH = windowH;
  };
  prepare();
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
    // Each frame starts from the same state, set up again outside the timing.
    prepare();
  }
  state.counters["x_memcpy"] = total / static_cast<double>(state.iterations()) / MemcpySeconds;
  screen = nullptr;
  destroy_bitmap(window);
}

static void Register() {
  const int sizes[][2] = {{800, 600}, {1520, 1140}};
  for (const Scene& s : Scenes)
    for (const auto& size : sizes) {
      const std::string name = std::string(s.Name) + "/" + std::to_string(size[0]) + "x" + std::to_string(size[1]);
      benchmark::RegisterBenchmark(name.c_str(), RunScreen, s.Setup, s.Arg, size[0], size[1])
          ->Unit(benchmark::kMicrosecond)->UseManualTime();
    }
}

static void MeasureMemcpy() {
  std::vector<char> from(800 * 600 * 4, 1), to(800 * 600 * 4);
  const int rounds = 2000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; i++) {
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  MemcpySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

int main(int argc, char** argv) {
  if (!StartHeadless(GRAVELMOOR_SOURCE_DIR "/fonts")) return 1;
  RecordPauses = true;
  MeasureMemcpy();
  Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
