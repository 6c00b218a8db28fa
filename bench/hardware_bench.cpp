#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "app/program.h"
#include "base/selection_state.h"
#include "sim/virtual_board.h"
#include "support/fake_platform.h"
#include "support/own_folders.h"

namespace voltrix {
namespace {

// A port whose accesses cost nothing, so what is measured is the program's
// own work around each access.
class NullPort : public PortIo {
  public:
    void Out(std::uint16_t, std::uint8_t value) override { benchmark::DoNotOptimize(value); }
    std::uint8_t In(std::uint16_t) override { return 0x78; }
};

struct BenchProgram {
    explicit BenchProgram(PortIo& port) : program(platform, port) {
        program.regs.InitRegisterMaps();
        program.reader.BuildDecodingTables();
        program.s.HardwareModel = 6;
        program.s.PortBase = 0x378;
        program.regs.SelectRegisterMap();
    }
    test::FakePlatform platform;
    Program program;
};

// One register write is four port writes; settle counts are 0, as before
// the first speed setting.
void BM_RegisterWrite(benchmark::State& state) {
    NullPort port;
    BenchProgram b(port);
    std::int16_t value = 0;
    for (auto _ : state) {
        b.program.regs.board.Reg2Value = value;
        value = static_cast<std::int16_t>((value + 1) & 0xFF);
        b.program.regs.SetReg2();
    }
    state.counters["ns_per_access"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 4,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RegisterWrite);

// The same at the start position of the slider with a 27C256 selected: each
// register write now makes its two settle waits, on the fake platform's
// virtual clock (what the virtual board does), so what is measured is the
// cost of asking for them.
void BM_RegisterWriteWithSettleWaits(benchmark::State& state) {
    NullPort port;
    BenchProgram b(port);
    b.program.selection.Device = DeviceKey::Eprom27C256;
    b.program.selection.SettleFactor = 5;
    b.program.selection.PortSettleCount = 12;
    std::int16_t value = 0;
    for (auto _ : state) {
        b.program.regs.board.Reg2Value = value;
        value = static_cast<std::int16_t>((value + 1) & 0xFF);
        b.program.regs.SetReg2();
    }
    state.counters["ns_per_access"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 4,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RegisterWriteWithSettleWaits);

// One byte read is two control writes and two status reads.
void BM_GetNibbles(benchmark::State& state) {
    NullPort port;
    BenchProgram b(port);
    for (auto _ : state) {
        b.program.reader.GetNibbles();
        benchmark::DoNotOptimize(b.program.regs.board.DataByte);
    }
    state.counters["ns_per_access"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 4,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GetNibbles);

// The same two operations on the virtual board: the difference to the
// null port is the board model's own cost.
void BM_RegisterWriteVirtualBoard(benchmark::State& state) {
    sim::VirtualBoard board(6, 0x378);
    BenchProgram b(board);
    for (auto _ : state)
        b.program.regs.SetReg2();
    state.counters["ns_per_access"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 4,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RegisterWriteVirtualBoard);

void BM_GetNibblesVirtualBoard(benchmark::State& state) {
    sim::VirtualBoard board(6, 0x378);
    BenchProgram b(board);
    for (auto _ : state) {
        b.program.reader.GetNibbles();
        benchmark::DoNotOptimize(b.program.regs.board.DataByte);
    }
    state.counters["ns_per_access"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 4,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GetNibblesVirtualBoard);

// A wait on the real monotonic clock lasts at least what was asked, and
// not much more: the short ones spin, the long ones sleep and spin the rest.
class SteadyPlatform : public test::FakePlatform {
  public:
    std::uint64_t MonotonicNs() override { return Platform::MonotonicNs(); }
    void WaitNs(std::uint64_t ns) override { Platform::WaitNs(ns); }
};

void BM_WaitOnClock(benchmark::State& state) {
    SteadyPlatform platform;
    const auto ns = static_cast<std::uint64_t>(state.range(0));
    std::uint64_t shortest = UINT64_MAX;
    for (auto _ : state) {
        const std::uint64_t start = platform.MonotonicNs();
        platform.WaitNs(ns);
        shortest = std::min(shortest, platform.MonotonicNs() - start);
    }
    state.counters["shortest_ns"] = static_cast<double>(shortest);
    state.counters["ns_per_wait"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WaitOnClock)->Arg(120)->Arg(100'000)->Arg(5'000'000);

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
