// An LD_PRELOAD probe that measures any SDL2 program to its first presented frame, the
// game and the bare peer alike, without an option in either: it wraps SDL_RenderPresent,
// and after the first real present prints one line to standard error and ends the
// process at once,
//
//   first-frame <wall ns, CLOCK_REALTIME> <user+system CPU µs> <peak RSS KiB>
//
// CPU is the whole process's (every thread) from exec to that moment; the wall clock is
// for the caller to subtract its own time taken just before exec.

#include <SDL.h>

#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using Present = void (*)(SDL_Renderer*);

void Report()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long long cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                          usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    std::fprintf(stderr, "first-frame %lld %lld %ld\n",
                 static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, cpu,
                 usage.ru_maxrss);
    std::fflush(stderr);
}

} // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer)
{
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    Report();
    if (const char* copy = std::getenv("FIRST_FRAME_SMAPS")) {
        std::FILE* in = std::fopen("/proc/self/smaps", "r");
        std::FILE* out = std::fopen(copy, "w");
        char buffer[4096];
        size_t n = 0;
        while (in && out && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            std::fwrite(buffer, 1, n, out);
        if (in) std::fclose(in);
        if (out) std::fclose(out);
    }
    // Nothing after the first frame is measured; quitting properly would only add the
    // program's own tear-down to its time.
    _exit(0);
}
