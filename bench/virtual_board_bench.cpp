#include <benchmark/benchmark.h>

#include "sim/test_memory.h"
#include "sim/virtual_board.h"
#include "support/own_folders.h"

namespace {

// The board's own cost per port access, so that it can be subtracted from
// the program's benchmarks: a register write (data, idle, strobe, idle) and
// a byte read (two nibble selects, two status reads) on model 6.
void BM_RegisterWriteEmptySocket(benchmark::State& state) {
    voltrix::sim::VirtualBoard board(6);
    std::uint8_t value = 0;
    for (auto _ : state) {
        board.Out(0x378, value++);
        board.Out(0x37A, 0x07);
        board.Out(0x37A, 0x06);
        board.Out(0x37A, 0x07);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 4);
}
BENCHMARK(BM_RegisterWriteEmptySocket);

void BM_ByteReadWithTestMemory(benchmark::State& state) {
    voltrix::sim::VirtualBoard board(6);
    board.Insert(std::make_unique<voltrix::sim::TestMemory>());
    board.Out(0x378, 0x40);  // register 3: chip enabled, register 4 off the bus
    board.Out(0x37A, 0x0E);
    board.Out(0x37A, 0x0F);
    board.Out(0x378, 0x00);  // register 0: output enable on
    board.Out(0x37A, 0x04);
    board.Out(0x37A, 0x05);
    for (auto _ : state) {
        board.Out(0x37A, 0x05);
        benchmark::DoNotOptimize(board.In(0x379));
        board.Out(0x37A, 0x01);
        benchmark::DoNotOptimize(board.In(0x379));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 4);
}
BENCHMARK(BM_ByteReadWithTestMemory);

}  // namespace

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
