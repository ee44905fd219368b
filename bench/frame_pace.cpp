// The pace of the real frame loop: RunFrame with its waits slept, about ten seconds on each of
// three screens, drawn into an 800x600 memory window (no window opens). Prints the frames a
// second and the processor time of the whole process over those seconds, as a percent of one core.
// Usage: frame_pace [seconds per screen]
#include <allegro.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "scenes.h"

static double ProcessorSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: %s [seconds per screen, above 0]\n", argv[0]);
    return 2;
  }
  if (!StartHeadless(GRAVELMOOR_SOURCE_DIR "/fonts", SYSTEM_AUTODETECT) || install_timer() != 0) {
    std::fprintf(stderr,
                 "frame_pace: the library could not start: its waits need an X server, though no window\n"
                 "opens. Without a desktop, run it as  xvfb-run -a %s\n",
                 argv[0]);
    return 1;
  }
  BITMAP* window = create_bitmap(800, 600);
  screen = window;
  RecordPauses = false;
  std::printf("%-16s %8s %9s %10s %12s\n", "screen", "frames", "seconds", "frames/s", "cpu % core");
  for (const char* name : {"map", "status", "battle_command"}) {
    const Scene& s = SceneNamed(name);
    s.Setup(s.Arg);
    const auto start = std::chrono::steady_clock::now();
    const double startCpu = ProcessorSeconds();
    int frames = 0;
    double elapsed = 0;
    while (elapsed < seconds) {
      RunFrame();
      frames += 1;
      elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double cpu = ProcessorSeconds() - startCpu;
    std::printf("%-16s %8d %9.2f %10.2f %12.1f\n", s.Name, frames, elapsed, frames / elapsed,
                100.0 * cpu / elapsed);
    std::fflush(stdout);
  }
  screen = nullptr;
  destroy_bitmap(window);
  return 0;
}
