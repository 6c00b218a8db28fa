#include "operations/flash/fast_flash.h"

#include <algorithm>

#include "base/buffer_state.h"
#include "base/progress.h"
#include "base/selection_state.h"
#include "base/stop_request.h"
#include "hardware/fast_latches.h"
#include "hardware/registers.h"
#include "operations/flash/flash_programming.h"
#include "operations/programming_report.h"

namespace voltrix {

namespace {

constexpr int kReg0 = 0, kReg1 = 1, kReg2 = 2, kReg3 = 3, kReg4 = 4;
constexpr std::uint8_t kReg0OutputsOff = 0x40;
constexpr std::uint8_t kReg3Reg4Off = 0x40;
constexpr std::uint8_t kReg3WriteEnable = 0x04;  // WE#, active low
constexpr std::uint8_t kReg3ChipDisabled = 0x80;

// The 29F write and read timing: WE# low at least tWP, the outputs valid
// tOE after OE# falls and off again tDF after it rises. Every 5 V part of
// the catalog is faster than these.
constexpr std::uint64_t kWritePulseNs = 100;
constexpr std::uint64_t kOutputValidNs = 100;
constexpr std::uint64_t kOutputFloatNs = 100;

constexpr std::uint8_t kPollingBit = 0x80;                     // D7: complement while busy
constexpr std::uint8_t kTimeLimitBit = 0x20;                   // D5: the operation failed
constexpr int kTries = 50;                                     // counted down first: 49 tries
constexpr std::uint8_t kUnlockHigh = 0x55, kUnlockLow = 0x55;  // 5555h
constexpr std::uint8_t kUnlockSecond = 0xAA;                   // AAAAh: 2AAAh with A15 set
constexpr std::uint8_t kReset = 0xF0;

// The 28F010 quick-pulse program: 40h, the data (the pulse starts as its
// WE# rises), C0h no sooner than 10 us later (tWHWH1), the verify read 6 us
// after that (tWHGL); 25 pulses at most. 00h returns it to reading.
constexpr std::uint8_t kProgramSetup = 0x40;
constexpr std::uint8_t kProgramVerify = 0xC0;
constexpr std::uint64_t kProgramPulseNs = 10'000;
constexpr std::uint64_t kVerifyDelayNs = 6'000;
constexpr int kProgramPulses = 25;

}  // namespace

void FastFlash::WriteCycle(std::uint8_t reg1, std::uint8_t reg2, std::uint8_t data,
                           std::uint64_t afterNs) {
    fast_.Load(kReg1, reg1);
    fast_.Load(kReg2, reg2);
    fast_.Load(kReg4, data);
    // Register 4 back on the bus with WE# falling: the data counts only at
    // its rising edge, and the outputs have been off since the last poll.
    fast_.LoadAfter(kReg3, writing_, std::max(afterNs, kOutputFloatNs));
    fast_.LoadAfter(kReg3, idle_, kWritePulseNs);
}

std::uint8_t FastFlash::ReadByte(std::uint64_t outputsOnNs) {
    fast_.Load(kReg3, static_cast<std::uint8_t>(idle_ | kReg3Reg4Off));
    fast_.WaitUntil(outputsOnNs);
    fast_.Load(kReg0, fast_.Changed(kReg0, 0, kReg0OutputsOff));
    const std::uint8_t read = fast_.Read(kOutputValidNs);
    fast_.Load(kReg0, fast_.Changed(kReg0, kReg0OutputsOff, 0));
    return read;
}

FastFlash::Poll FastFlash::Await(std::uint8_t data, std::uint64_t deadlineNs) {
    bool settled = false;
    for (;;) {
        // The time is taken before the read: only a read begun after the
        // deadline decides a time-out.
        const bool late = clock_.ReadingNs(ClockReading::Check) >= deadlineNs;
        const std::uint8_t read = ReadByte();
        if (read == data)
            return Poll::Done;
        if (((read ^ data) & kPollingBit) == 0) {
            // D7 shows the data: the program has ended. The other bits may
            // follow a moment later, so one more read decides.
            if (settled)
                return Poll::Wrong;
            settled = true;
            continue;
        }
        settled = false;
        if (timeLimitFlag_ && (read & kTimeLimitBit) != 0) {
            if (ReadByte() == data)
                return Poll::Done;
            return Poll::Failed;
        }
        if (late)
            return Poll::Failed;
    }
}

void FastFlash::UseAddress(std::int32_t address) {
    const SelectionState& d = ctx_.selection;
    reg1_ = static_cast<std::uint8_t>(
        d.MidAddressMap[static_cast<std::size_t>((address >> 8) & 0xFF)] | d.Reg1ExtraBits);
    idle_ = static_cast<std::uint8_t>((d.HighAddressMap[static_cast<std::size_t>(address >> 16)] |
                                       d.Reg3ExtraBits | kReg3WriteEnable) &
                                      ~kReg3ChipDisabled);
    writing_ = static_cast<std::uint8_t>(idle_ & ~kReg3WriteEnable);
}

bool FastFlash::ProgramByte(std::int32_t address) {
    const auto data = ctx_.buffers.ProgramImage[static_cast<std::size_t>(address)];
    UseAddress(address);
    const std::uint8_t mid = reg1_;
    const auto low = static_cast<std::uint8_t>(address & 0xFF);
    int tries = kTries;
    for (;;) {
        if (--tries == 0) {
            progress_.ReportProgrammingFailure(data);
            return false;
        }
        Poll poll = Poll::Done;
        if (data == 0xFF) {
            // An FFh changes no cell; its address is read back only.
            fast_.Load(kReg1, mid);
            fast_.Load(kReg2, low);
            fast_.Load(kReg3, idle_);
            poll = ReadByte() == data ? Poll::Done : Poll::Failed;
        } else {
            WriteCycle(kUnlockHigh, kUnlockLow, 0xAA);
            WriteCycle(kUnlockSecond, kUnlockSecond, 0x55);
            WriteCycle(kUnlockHigh, kUnlockLow, 0xA0);
            WriteCycle(mid, low, data);
            poll = Await(data, clock_.MonotonicNs() + programMaxNs_ + programMaxNs_ / 2);
        }
        if (poll == Poll::Done)
            return true;
        const auto read = regs_.board.DataByte;
        if (poll == Poll::Failed || (read & data) != data) {
            // F0h returns a part that gave up to reading.
            if (data != 0xFF)
                WriteCycle(mid, low, kReset);
            progress_.ReportProgrammingFailure(data);
            return false;
        }
    }
}

Outcome FastFlash::ProgramFlash() {
    FlashProgramming::FlashRun run;
    Outcome start = Outcome::Succeeded;
    if (!exact_.BeginProgramFlash(run, start))
        return start;
    programMaxNs_ = run.programMaxNs;
    timeLimitFlag_ = run.timeLimitFlag;
    BoardRegisters& board = regs_.board;
    Progress& progress = ctx_.progress;
    fast_.Forget();
    // The bytes the exact loop walks, each at its own image index.
    const std::int32_t pagesEnd = std::min(run.limit, run.end);
    for (std::int32_t a = run.first; a < pagesEnd; ++a) {
        if (StopRequested())
            return Outcome::Cancelled;
        if (a % 256 == 0)
            progress.SetValue(std::min(progress.Value() + 1, progress.Max()));
        board.CurrentAddress = a;
        if (!ProgramByte(a))
            return Outcome::Failed;
    }
    board.CurrentAddress = pagesEnd;
    return Outcome::Succeeded;
}

bool FastFlash::ProgramByte28F(std::int32_t address, std::uint8_t data) {
    UseAddress(address);
    const auto low = static_cast<std::uint8_t>(address & 0xFF);
    for (int pulse = 0; pulse < kProgramPulses; ++pulse) {
        WriteCycle(reg1_, low, kProgramSetup);
        WriteCycle(reg1_, low, data);
        WriteCycle(reg1_, low, kProgramVerify, kProgramPulseNs);
        if (ReadByte(fast_.MarkNs() + kVerifyDelayNs) == data)
            return true;
    }
    return false;
}

void FastFlash::BeginP28F010() {
    fast_.Forget();
}

}  // namespace voltrix
