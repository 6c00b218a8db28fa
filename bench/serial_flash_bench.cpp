// Serial EEPROM read and program (24C16) and X28C256 page programming on
// the virtual board: port accesses per byte, the program's own time per
// port access (each operation is recorded once on the board, then replayed
// with the recorded reads so only the program's work is timed), and the
// pauses per page, which the speed slider sets for the page algorithm.
#include <benchmark/benchmark.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "app/program.h"
#include "base/buffer_state.h"
#include "base/selection_state.h"
#include "replay_port.h"
#include "sim/chip_factory.h"
#include "sim/virtual_board.h"
#include "support/board_program.h"
#include "support/own_folders.h"

namespace voltrix {
namespace {

using ReplayPort = bench::RecordReplayPort;

struct Bench {
    Bench(const char* chip, const char* entry) : port(board), program(platform, port) {
        platform.board = &board;
        program.Start();
        std::string error;
        board.Insert(sim::MakeChip(chip, {}, error));
        auto& list = program.form.Device.List;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].rfind(entry, 0) == 0)
                program.form.Device.SetListIndex(static_cast<int>(i));
        const auto bytes =
            test::RandomBytes(static_cast<std::size_t>(program.selection.DeviceSize), 16);
        std::copy(bytes.begin(), bytes.end(), program.buffers.CodeBuffer.begin());
        program.buffers.CodeBufferLoaded = 1;
        program.form.CheckCode.Value = 1;
    }
    sim::VirtualBoard board;
    ReplayPort port;
    test::BoardPlatform platform;
    Program program;
};

// Records op on the board, then times its replays.
void Measure(benchmark::State& state, Bench& b, std::int32_t bytes, std::int32_t pages,
             const std::function<void()>& op) {
    b.platform.sleeps.clear();
    b.port.Record();
    op();
    const std::uint64_t accesses = b.port.Accesses();
    const long long sleptMs =
        std::accumulate(b.platform.sleeps.begin(), b.platform.sleeps.end(), 0LL);
    for (auto _ : state) {
        b.port.Replay();
        op();
        b.program.form.SystemLog.SetText("");
    }
    state.counters["accesses_per_byte"] = static_cast<double>(accesses) / bytes;
    state.counters["program_s_per_access"] = benchmark::Counter(
        static_cast<double>(accesses),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["pause_ms_per_page"] = static_cast<double>(sleptMs) / pages;
}

void BM_Read24C16(benchmark::State& state) {
    static Bench b("24C16", "Eeprom 24C16");
    Measure(state, b, 2048, 128, [] { b.program.serial.Read24CXX(); });
}
BENCHMARK(BM_Read24C16)->Unit(benchmark::kMillisecond);

void BM_Program24C16(benchmark::State& state) {
    static Bench b("24C16", "Eeprom 24C16");
    Measure(state, b, 2048, 128, [] { b.program.serial.Program24CXX(); });
}
BENCHMARK(BM_Program24C16)->Unit(benchmark::kMillisecond);

// Argument: the speed slider's position (0 slowest .. 20 fastest).
void BM_ProgramX28C256(benchmark::State& state) {
    static Bench b("X28C256", "Eeprom XICOR X28C256");
    b.program.form.Slider1.SetValue(static_cast<int>(state.range(0)));
    b.program.options.BuildProgramImage(ByteLane::Both);
    Measure(state, b, 32768, 512, [] { b.program.flash.P28C256(); });
}
BENCHMARK(BM_ProgramX28C256)->Arg(0)->Arg(18)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace voltrix

// Benchmarks run in a temporary folder of their own: whatever the program
// writes (port/model file, logs) never lands in the user's folders.
int main(int argc, char** argv) {
    voltrix::test::UseOwnFolders();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
