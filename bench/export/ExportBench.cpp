// bench_export: 10 s of scene 7 at 25 fps written by the tavelo program in
// each format, side by side. Scene 7 recolours every tile every frame, the
// hardest case for every format. Counters: speed, how many times faster than
// the animation plays (wall clock); cpu_s, the program's processor time over
// all its threads; MB, the file's size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

constexpr double kSeconds = 10;

double ChildrenCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_Export(benchmark::State& state, const std::string& file, const std::string& options)
{
    const fs::path folder = fs::temp_directory_path() / "tavelo-bench-export";
    fs::create_directories(folder);
    const fs::path output = folder / file;
    const std::string command = std::string(TAVELO_PROGRAM) + " export '" + output.string() +
                                "' --scene 7 --seconds 10 --fps 25 " + options + " 2>/dev/null";
    double cpu = 0;
    for (auto _ : state) {
        const double before = ChildrenCpuSeconds();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("tavelo export failed");
            break;
        }
        cpu += ChildrenCpuSeconds() - before;
    }
    std::error_code ec;
    const double bytes = double(fs::file_size(output, ec));
    fs::remove_all(folder, ec);
    state.counters["MB"] = bytes / 1e6;
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    // Seconds of animation per second of wall clock.
    state.counters["speed"] = benchmark::Counter(kSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK_CAPTURE(BM_Export, gif, "clip.gif", "")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
// Lossy video: the sheet at 2x by default, and the canvas's own pixels.
BENCHMARK_CAPTURE(BM_Export, mp4, "clip.mp4", "")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_Export, webm, "clip.webm", "")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Export, mp4_canvas_scale1, "clip.mp4", "--canvas --scale 1")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Export, webm_canvas_scale1, "clip.webm", "--canvas --scale 1")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Export, mp4_lossless, "clip.mp4", "--lossless")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Export, webm_lossless, "clip.webm", "--lossless")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
