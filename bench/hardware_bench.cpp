#include <benchmark/benchmark.h>

#include "app/program.h"
#include "sim/virtual_board.h"
#include "support/fake_platform.h"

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
        b.program.s.Reg2Value = value;
        value = static_cast<std::int16_t>((value + 1) & 0xFF);
        b.program.regs.SetReg2();
    }
    state.counters["ns_per_access"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 4,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RegisterWrite);

// One byte read is two control writes and two status reads.
void BM_GetNibbles(benchmark::State& state) {
    NullPort port;
    BenchProgram b(port);
    for (auto _ : state) {
        b.program.reader.GetNibbles();
        benchmark::DoNotOptimize(b.program.s.DataByte);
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
        benchmark::DoNotOptimize(b.program.s.DataByte);
    }
    state.counters["ns_per_access"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 4,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GetNibblesVirtualBoard);

// The busy loop really runs: its time grows with the count (a removed loop
// would take the same few nanoseconds for every count).
void BM_BusyLoop(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state)
        Timing::Delay(count);
    state.counters["ns_per_loop"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BusyLoop)->Arg(1000)->Arg(100000);

}  // namespace
}  // namespace voltrix

BENCHMARK_MAIN();
