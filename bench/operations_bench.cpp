#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "app/program.h"
#include "base/buffer_state.h"
#include "replay_port.h"
#include "sim/chip_factory.h"
#include "sim/eprom_chip.h"
#include "sim/virtual_board.h"
#include "support/board_program.h"
#include "support/own_folders.h"

namespace voltrix {
namespace {

using bench::RecordReplayPort;

constexpr std::size_t kSize = 1024 * 1024;

// A started program on the virtual board with a 27C080 selected and a
// random 1 MB image in the code buffer. Waits pass on the board's clock, so
// the virtual chip sees its programming pulses at their full width.
struct Bench27C080 {
    Bench27C080() : port(board), program(platform, port) {
        platform.board = &board;
        program.Start();
        std::string error;
        auto chip = sim::MakeChip("27C080", {}, error);
        eprom = static_cast<sim::EpromChip*>(chip.get());
        board.Insert(std::move(chip));
        auto& list = program.form.Device.List;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].substr(0, list[i].find_last_not_of(' ') + 1) == "Eprom 27C080")
                program.form.Device.SetListIndex(static_cast<int>(i));
        std::mt19937 gen(80);
        for (std::size_t i = 0; i < kSize; ++i)
            program.buffers.CodeBuffer[i] = static_cast<std::uint8_t>(gen() >> 24);
        program.buffers.CodeLength = static_cast<std::int32_t>(kSize);
        program.buffers.CodeBufferLoaded = 1;
        program.form.CheckCode.Value = 1;
    }

    sim::VirtualBoard board;
    RecordReplayPort port;
    test::BoardPlatform platform;
    Program program;
    sim::EpromChip* eprom = nullptr;
};

Bench27C080& Fixture() {
    static Bench27C080 fixture;
    return fixture;
}

// Runs op once on the board to record it, then times it on the replay.
void RunOperation(benchmark::State& state, const std::function<void()>& prepare,
                  const std::function<void()>& op) {
    Bench27C080& b = Fixture();
    prepare();
    b.port.Record();
    op();
    const std::uint64_t accesses = b.port.Accesses();
    b.program.form.SystemLog.SetText("");
    for (auto _ : state) {
        b.port.Replay();
        op();
        b.program.form.SystemLog.SetText("");
    }
    b.port.PassThrough();
    state.counters["accesses_per_byte"] = static_cast<double>(accesses) / kSize;
    state.counters["program_s_per_access"] = benchmark::Counter(
        static_cast<double>(accesses),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BlankCheck27C080(benchmark::State& state) {
    Bench27C080& b = Fixture();
    RunOperation(
        state, [&] { std::fill(b.eprom->Contents().begin(), b.eprom->Contents().end(), 0xFF); },
        [&] { b.program.deviceCommands.Blank_button_Click(); });
}

void BM_Program27C080(benchmark::State& state) {
    Bench27C080& b = Fixture();
    RunOperation(
        state, [&] { std::fill(b.eprom->Contents().begin(), b.eprom->Contents().end(), 0xFF); },
        [&] { b.program.deviceCommands.Program_button_Click(); });
}

void BM_Verify27C080(benchmark::State& state) {
    Bench27C080& b = Fixture();
    RunOperation(
        state,
        [&] {
            std::copy_n(b.program.buffers.CodeBuffer.begin(), kSize, b.eprom->Contents().begin());
        },
        [&] { b.program.deviceCommands.Verify_button_Click(); });
}

void BM_Read27C080(benchmark::State& state) {
    Bench27C080& b = Fixture();
    RunOperation(
        state,
        [&] {
            std::copy_n(b.program.buffers.CodeBuffer.begin(), kSize, b.eprom->Contents().begin());
        },
        [&] { b.program.deviceCommands.Read_button_Click(); });
}

BENCHMARK(BM_Read27C080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlankCheck27C080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Verify27C080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Program27C080)->Unit(benchmark::kMillisecond);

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
