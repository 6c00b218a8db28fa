#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "base/selection_state.h"
#include "operations/command_choices.h"
#include "operations/program_routines.h"
#include "sim/flash29f_chip.h"
#include "sim/page_write_chip.h"
#include "sim/serial_eeprom_chip.h"
#include "sim/virtual_board.h"
#include "support/board_program.h"

// What programming a whole chip would take on a real board, estimated on the
// virtual board: its clock runs one LPT access time (1 us) per port access
// plus every wait the program makes. Beside it, the lower bound the chip's
// datasheet sets for the same work: the same port accesses plus one program
// pulse per byte (EPROMs) or one write cycle per page (page EEPROMs), with
// nothing waited beyond that; for a serial EEPROM, every byte's nine clocks
// at the 100 kHz of its standard mode (select byte, word-address bytes and
// the page's data) plus one write cycle per page. Their ratio is the time
// the program's own waits add. The program folder is a temporary one.
namespace voltrix {
namespace {

struct Part {
    const char* chip;
    const char* entry;
};

// Counts the port accesses made while a page part's internal write or a
// flash part's embedded program runs (status polling): they overlap the
// write, so the bound leaves them out.
class BusyAccesses : public sim::PortObserver {
  public:
    explicit BusyAccesses(const sim::SocketChip* chip)
        : page_(dynamic_cast<const sim::PageWriteChip*>(chip)),
          flash_(dynamic_cast<const sim::Flash29fChip*>(chip)) {}
    void PortAccessed(bool, std::uint16_t, std::uint8_t, std::uint64_t nowNs) override {
        if ((page_ && page_->Writing(nowNs)) || (flash_ && flash_->Busy(nowNs)))
            ++count;
    }
    std::uint64_t count = 0;

  private:
    const sim::PageWriteChip* page_;
    const sim::Flash29fChip* flash_;
};

// Runs the part's programming routine over a random image, as the Program
// command would after its preparation: its exact sequence, or in fast mode
// its fast one where it has one.
void ProgramOnce(benchmark::State& state, const Part& part, bool fast) {
    for (auto _ : state) {
        test::BoardProgram t;
        t.Insert(part.chip);
        t.SelectAtDatasheetVoltage(part.entry);
        const DeviceDescriptor& device = Descriptor(t.program.selection.Device);
        const auto size = static_cast<std::size_t>(t.program.selection.DeviceSize);
        const auto image = test::RandomBytes(size, 9);
        t.LoadCode(image);
        t.program.form.CheckCode.Value = 1;
        t.program.options.BuildProgramImage(ByteLane::Both);
        t.program.regs.Reset();
        t.program.addr.SETADR();

        BusyAccesses busy(t.board.Chip());
        t.board.SetPortObserver(&busy);
        const std::uint64_t startNs = t.board.Clock().NowNs();
        const std::uint64_t startAccesses = t.board.AccessCount();
        const Outcome outcome = t.program.routines.Run(device.algorithm, fast);
        if (outcome == Outcome::NotAvailable) {
            state.SkipWithError("no routine");
            return;
        }
        const double boardNs = static_cast<double>(t.board.Clock().NowNs() - startNs);
        const std::uint64_t accesses = t.board.AccessCount() - startAccesses;
        t.board.SetPortObserver(nullptr);
        if (t.program.progress.ProgramFailed() || t.board.Chip()->Contents() != image) {
            state.SkipWithError("the chip does not hold the image");
            return;
        }

        double chipNs = 0;
        double portNs = static_cast<double>(accesses - busy.count) *
                        static_cast<double>(sim::VirtualBoard::kDefaultAccessNs);
        if (const auto* flash = dynamic_cast<const sim::Flash29fChip*>(t.board.Chip())) {
            // One typical byte program per byte that is not FFh.
            std::uint64_t bytes = 0;
            for (std::uint8_t b : image)
                bytes += b != 0xFF;
            chipNs =
                static_cast<double>(bytes) *
                static_cast<double>(sim::Flash29fChip::FindPart(flash->Name())->typical.programNs);
        } else if (device.timing.pulseNs != 0) {
            std::uint64_t bytes = 0;
            for (std::uint8_t b : image)
                bytes += b != 0xFF;
            // A pulse is timed from the start of the register write that
            // begins it, so that write's four accesses run inside the pulse.
            constexpr double kBeginWriteAccesses = 4;
            chipNs =
                static_cast<double>(bytes) *
                (static_cast<double>(device.timing.pulseNs) -
                 kBeginWriteAccesses * static_cast<double>(sim::VirtualBoard::kDefaultAccessNs));
        } else if (device.familyKind == DeviceFamilyKind::SerialEeprom) {
            const SerialGeometry& geometry = device.serial;
            const double pages = static_cast<double>(size / geometry.pageBytes);
            const double pageBytes = 1.0 + geometry.addressBytes + geometry.pageBytes;
            constexpr double kByteAt100kHzNs = 9 * 10'000.0;
            portNs = pages * pageBytes * kByteAt100kHzNs;
            chipNs = pages * static_cast<double>(sim::SerialEepromChip::kWriteCycleNs);
        } else {
            const std::uint64_t pages = size / sim::PageWriteChip::kPageSize;
            // Each page's write starts once its load window (tBLC) has passed.
            chipNs =
                static_cast<double>(pages) * static_cast<double>(sim::PageWriteChip::kWriteTimeNs +
                                                                 sim::PageWriteChip::kLoadWindowNs);
        }
        const double boundNs = portNs + chipNs;
        state.counters["board_s"] = boardNs / 1e9;
        state.counters["bound_s"] = boundNs / 1e9;
        state.counters["ratio"] = boardNs / boundNs;
        state.counters["accesses"] = static_cast<double>(accesses);
        state.counters["per_byte"] = static_cast<double>(accesses) / static_cast<double>(size);
    }
}

// Reads the whole part back, as the Read command does; the time includes
// the command's fixed 500 ms pause before the walk.
void ReadOnce(benchmark::State& state, const Part& part, bool fast) {
    for (auto _ : state) {
        test::BoardProgram t;
        t.Insert(part.chip);
        t.SelectAtDatasheetVoltage(part.entry);
        const auto size = static_cast<std::size_t>(t.program.selection.DeviceSize);
        CommandChoices choices;
        choices.code = true;
        choices.fast = fast;
        const std::uint64_t startNs = t.board.Clock().NowNs();
        const std::uint64_t startAccesses = t.board.AccessCount();
        t.program.deviceReader.RunRead(choices);
        const double accesses = static_cast<double>(t.board.AccessCount() - startAccesses);
        state.counters["board_s"] = static_cast<double>(t.board.Clock().NowNs() - startNs) / 1e9;
        state.counters["accesses"] = accesses;
        state.counters["per_byte"] = accesses / static_cast<double>(size);
    }
}

// One part of each programming routine.
const Part kParts[] = {
    {"2732A", "Eprom 2732A"},
    {"2764", "Eprom 2764"},
    {"27C256", "Eprom 27C256"},
    {"27C010", "Eprom 27C010"},
    {"27C080", "Eprom 27C080"},
    {"X28C256", "Eeprom XICOR X28C256"},
    {"AT29C256", "Flash Atmel AT29C256"},
    {"CAT28F010", "Flash Catalyst CAT28F010"},
    {"24C16", "Eeprom 24C16 Serial (8 pins)"},
    {"AM29F040", "Flash AMD AM29F040"},
    {"SST39SF040", "Flash SST SST39SF040"},
};
const Part kReadParts[] = {
    {"27C256", "Eprom 27C256"},
    {"27C080", "Eprom 27C080"},
};

std::string Label(const Part& part, bool fast) {
    return std::string(part.chip) + (fast ? " fast" : " exact");
}

// Argument 0: the part; argument 1: 0 exact sequences, 1 fast mode.
void BM_RealBoardTime(benchmark::State& state) {
    const Part& part = kParts[static_cast<std::size_t>(state.range(0))];
    ProgramOnce(state, part, state.range(1) != 0);
    state.SetLabel(Label(part, state.range(1) != 0));
}
BENCHMARK(BM_RealBoardTime)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(std::size(kParts)) - 1, 1),
                   {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_RealBoardRead(benchmark::State& state) {
    const Part& part = kReadParts[static_cast<std::size_t>(state.range(0))];
    ReadOnce(state, part, state.range(1) != 0);
    state.SetLabel(Label(part, state.range(1) != 0));
}
BENCHMARK(BM_RealBoardRead)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(std::size(kReadParts)) - 1, 1),
                   {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace voltrix

BENCHMARK_MAIN();
