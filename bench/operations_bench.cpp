#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "app/program.h"
#include "sim/chip_factory.h"
#include "sim/eprom_chip.h"
#include "sim/virtual_board.h"
#include "support/fake_platform.h"

namespace voltrix {
namespace {

// The program's port. It passes accesses to the virtual board and records
// what each read returned, or replays those reads at no cost: the program
// then takes the very same path, and what is timed is its own work.
class RecordReplayPort : public PortIo {
  public:
    explicit RecordReplayPort(sim::VirtualBoard& board) : board_(board) {}

    void Out(std::uint16_t port, std::uint8_t value) override {
        ++accesses_;
        if (replaying_) {
            benchmark::DoNotOptimize(value);
            return;
        }
        board_.Out(port, value);
    }
    std::uint8_t In(std::uint16_t port) override {
        ++accesses_;
        if (replaying_)
            return reads_[next_++ % reads_.size()];
        const std::uint8_t value = board_.In(port);
        if (recording_)
            reads_.push_back(value);
        return value;
    }

    void Record() {
        reads_.clear();
        accesses_ = 0;
        recording_ = true;
        replaying_ = false;
    }
    void Replay() {
        next_ = 0;
        accesses_ = 0;
        recording_ = false;
        replaying_ = true;
    }
    void PassThrough() { recording_ = replaying_ = false; }
    std::uint64_t Accesses() const { return accesses_; }

  private:
    sim::VirtualBoard& board_;
    std::vector<std::uint8_t> reads_;
    std::size_t next_ = 0;
    std::uint64_t accesses_ = 0;
    bool recording_ = false;
    bool replaying_ = false;
};

constexpr std::size_t kSize = 1024 * 1024;

// A started program on the virtual board with a 27C080 selected and a
// random 1 MB image in the code buffer.
struct Bench27C080 {
    Bench27C080() : port(board), program(platform, port) {
        program.Start();
        std::string error;
        auto chip = sim::MakeChip("27C080", {}, error);
        eprom = static_cast<sim::EpromChip*>(chip.get());
        board.Insert(std::move(chip));
        auto& list = program.form.Device.List;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].rfind("Eprom 27C080 ", 0) == 0)
                program.form.Device.SetListIndex(static_cast<int>(i));
        std::mt19937 gen(80);
        for (std::size_t i = 0; i < kSize; ++i)
            program.s.CodeBuffer[i] = static_cast<std::uint8_t>(gen() >> 24);
        program.s.CodeLength = static_cast<std::int32_t>(kSize);
        program.s.CodeBufferLoaded = 1;
        program.form.CheckCode.Value = 1;
    }

    sim::VirtualBoard board;
    RecordReplayPort port;
    test::FakePlatform platform;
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
        [&] { b.program.blank.Blank_button_Click(); });
}

void BM_Program27C080(benchmark::State& state) {
    Bench27C080& b = Fixture();
    RunOperation(
        state, [&] { std::fill(b.eprom->Contents().begin(), b.eprom->Contents().end(), 0xFF); },
        [&] { b.program.programCommand.Program_button_Click(); });
}

void BM_Verify27C080(benchmark::State& state) {
    Bench27C080& b = Fixture();
    RunOperation(
        state,
        [&] { std::copy_n(b.program.s.CodeBuffer.begin(), kSize, b.eprom->Contents().begin()); },
        [&] { b.program.verifier.Verify_button_Click(); });
}

void BM_Read27C080(benchmark::State& state) {
    Bench27C080& b = Fixture();
    RunOperation(
        state,
        [&] { std::copy_n(b.program.s.CodeBuffer.begin(), kSize, b.eprom->Contents().begin()); },
        [&] { b.program.deviceReader.Read_button_Click(); });
}

BENCHMARK(BM_Read27C080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlankCheck27C080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Verify27C080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Program27C080)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace voltrix

BENCHMARK_MAIN();
