#include "operations/flash/flash_programming.h"

#include <algorithm>

#include "base/buffer_state.h"
#include "base/progress.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "base/stop_request.h"
#include "devices/programming_options.h"
#include "hardware/addressing.h"
#include "hardware/byte_reader.h"
#include "hardware/registers.h"
#include "operations/board_ready.h"
#include "operations/command_screen.h"
#include "operations/flash/erase_question.h"
#include "operations/flash/fast_pages.h"
#include "operations/flash/flash_commands.h"
#include "operations/flash/flash_id.h"
#include "operations/flash/flash_parts.h"
#include "operations/flash/page_span.h"
#include "operations/flash/page_write_wait.h"
#include "operations/programming_report.h"
#include "operations/stopped_operation.h"

namespace voltrix {

// What differs between the AT29C256 and the 28C256 in the page algorithm.
struct FlashProgramming::PageDevice {
    bool xicor;  // 28C256 wiring: SETADR_XICOR, A14 on register 1 bit 7
    const char* startMessage;
    const char* endMessage;
    int pauseAfterProtectionOff;  // ms
    std::int16_t writeEnable;     // register 1 bit, active low
};

namespace {

constexpr std::int32_t kPages = 512;
constexpr std::int32_t kPageBytes = kWritePageBytes;
constexpr int kPageAttempts = 80;    // counted down before each attempt: 79 attempts
constexpr int kFlashByteTries = 50;  // likewise: 49 tries per byte
constexpr std::int32_t kChipSize = kPages * kPageBytes;
constexpr std::int16_t kChipEnable = 0x80;  // register 3 bit 7, active low

// Maker codes the byte loop programs: AMD, EON, Atmel, AMIC, SST.
constexpr std::int16_t kMakerAtmel = 0x1F;
bool SupportedMaker(std::int16_t maker) {
    return maker == 0x01 || maker == 0x1C || maker == kMakerAtmel || maker == 0x37 || maker == 0xBF;
}
// A part whose row gives no byte program time: the longest of the family.
constexpr std::uint64_t kDefaultByteProgramNs = 300'000;

}  // namespace

int FlashProgramming::SpeedGap() const {
    return commands_.SpeedGap();
}

void FlashProgramming::SetPageAddress(const PageDevice& device) {
    if (device.xicor)
        addr_.SETADR_XICOR();
    else
        addr_.SETADR_FLASH();
}

Outcome FlashProgramming::P29C256() {
    flashId_.ReadFlashID();
    if (!flashId_.IdentityMatches())
        return Outcome::Refused;
    static const PageDevice kAt29c256{false, "Programming Atmel AT29C256",
                                      "FLASH Atmel AT29C256 Programmed Sucessfully", 50, 0x80};
    // A sector takes only whole loads: its bytes not loaded become FFh. A
    // range writes the whole sectors it touches.
    return ProgramPages(kAt29c256, ctx_.selection.Range.Set()
                                       ? ctx_.selection.Range.Blocks(kPageBytes, kChipSize)
                                       : AddressRange{0, kChipSize});
}

Outcome FlashProgramming::P28C256() {
    // A page write changes only the bytes loaded: a range writes its own.
    return Program28C256(ctx_.selection.Range.Set() ? ctx_.selection.Range
                                                    : AddressRange{0, kChipSize});
}

Outcome FlashProgramming::Program28C256(const AddressRange& bytes) {
    static const PageDevice kX28c256{true, "Programming 28C256 XICOR Device",
                                     "XICOR 28C256 Programmed Sucessfully", 40, 0x40};
    return ProgramPages(kX28c256, bytes);
}

// The whole chip, 512 pages of 64 bytes, whatever the code length, or the
// pages a range touches: each page is loaded as a burst of write cycles
// (its bytes within bytes), given its internal write time and read back,
// up to 79 times.
Outcome FlashProgramming::ProgramPages(const PageDevice& device, const AddressRange& bytes) {
    BoardRegisters& board = regs_.board;
    board.CurrentAddress = 0;
    addr_.Endereco2Adr();
    SetPageAddress(device);
    clock_.Sleep(500);
    regs_.REG4ON();
    addr_.OEOFF();
    addr_.CEOFF();
    report_.LogMessage(device.startMessage);
    regs_.Reset();

    SetPageAddress(device);
    if (device.xicor)
        commands_.SDPOFF_XICOR();
    else
        commands_.SDPOFF_FLASH();
    clock_.Sleep(device.pauseAfterProtectionOff);
    addr_.OEOFF();
    addr_.CEOFF();

    ctx_.progress.SetMax(64);
    progress_.StartSteps(8);
    const std::int32_t pagesEnd = (bytes.end + kPageBytes - 1) / kPageBytes;
    for (std::int32_t page = bytes.first / kPageBytes; page < pagesEnd; ++page) {
        // A stop ends the walk between pages; the caller resets the board.
        if (StopRequested())
            return Outcome::Cancelled;
        int attempts = kPageAttempts;
        for (;;) {
            if (--attempts == 0) {
                progress_.ReportProgrammingFailure(programByte_);
                board.Reg0Value = 0;
                regs_.SetReg0();
                return Outcome::Failed;
            }
            if (attempts < kPageAttempts - 1)
                clock_.Sleep(SpeedGap() + 1);
            regs_.REG4ON();
            if (fastPages != nullptr) {
                fastPages->Load(page, bytes, device.xicor,
                                static_cast<std::uint8_t>(device.writeEnable));
                regs_.REG4OFF();
                fastPages->WaitWriteCycle(page);
                if (fastPages->Verifies(page, bytes, programByte_))
                    break;
                continue;
            }
            LoadPage(device, page, bytes);
            regs_.REG4OFF();
            WaitWriteCycle(page);
            if (PageVerifies(page, bytes))
                break;
        }
        if (page % 8 == 0)
            regs_.ToggleProgramLed();
        progress_.GoProgressiveBar1();
    }
    report_.LogMessage(device.endMessage);
    regs_.Reset();
    return Outcome::Succeeded;
}

void FlashProgramming::LoadPage(const PageDevice& device, std::int32_t page,
                                const AddressRange& bytes) {
    BoardRegisters& board = regs_.board;
    board.CurrentAddress = page * kPageBytes;
    addr_.Endereco2Adr();
    std::int32_t high = board.AddressMid;
    if (device.xicor && high != 0)
        high += 64;
    const auto reg1 = static_cast<std::int16_t>(high | ctx_.selection.Reg1ExtraBits);
    if (reg1 != board.Reg1Value) {
        board.Reg1Value = reg1;
        regs_.SetReg1();
    }
    const PageSpan span = PageSpanOf(page, bytes);
    for (std::int32_t b = span.from; b < span.to; ++b) {
        board.CurrentAddress = page * kPageBytes + b;
        addr_.Endereco2Adr();
        board.Reg2Value = static_cast<std::int16_t>(board.AddressLow);
        regs_.SetReg2();
        programByte_ = ctx_.buffers.ProgramImage[static_cast<std::size_t>(board.CurrentAddress)];
        regs_.REG4ON();
        board.Reg4Value = programByte_;
        regs_.SetReg4();
        board.Reg3Value = static_cast<std::int16_t>(board.Reg3Value & ~kChipEnable);
        regs_.SetReg3();
        board.Reg1Value = static_cast<std::int16_t>(board.Reg1Value & ~device.writeEnable);
        regs_.SetReg1();
        board.Reg1Value = static_cast<std::int16_t>(board.Reg1Value | device.writeEnable);
        regs_.SetReg1();
        board.Reg3Value = static_cast<std::int16_t>(board.Reg3Value | kChipEnable);
        regs_.SetReg3();
    }
}

bool FlashProgramming::WaitWriteCycle(std::int32_t page) {
    // The address is still that of the page's last load.
    return AwaitPageWrite(ctx_, clock_, page, [this] {
        addr_.CEOEON();
        reader_.GetNibbles();
        addr_.OEOFF();
        return static_cast<std::uint8_t>(regs_.board.DataByte);
    });
}

bool FlashProgramming::PageVerifies(std::int32_t page, const AddressRange& bytes) {
    BoardRegisters& board = regs_.board;
    const PageSpan span = PageSpanOf(page, bytes);
    for (std::int32_t b = span.from; b < span.to; ++b) {
        board.CurrentAddress = page * kPageBytes + b;
        addr_.Endereco2Adr();
        board.Reg2Value = static_cast<std::int16_t>(board.AddressLow);
        regs_.SetReg2();
        addr_.CEOEON();
        reader_.GetNibbles();
        addr_.OEOFF();
        const std::uint8_t expected =
            ctx_.buffers.ProgramImage[static_cast<std::size_t>(board.CurrentAddress)];
        if (board.DataByte != expected) {
            programByte_ = expected;
            return false;
        }
    }
    return true;
}

// Erasing a 28C256 is programming it with FFh; the image is rebuilt from
// the code buffer afterwards so the fill does not outlive the erase. Each
// page was read back as it was written; the whole chip is read once more
// at the end, so a write that disturbed a page already done is seen too.
Outcome FlashProgramming::Erase28C256(ByteLane lane) {
    ctx_.progress.NameOperation("Erasing");
    std::fill_n(ctx_.buffers.ProgramImage.begin(), kChipSize, std::uint8_t{0xFF});
    report_.LogMessage("Erasing Program Buffer");
    report_.LogMessage("Erasing XICOR 28C256");
    const Outcome outcome = Program28C256(AddressRange{0, kChipSize});
    options_.BuildProgramImage(lane);
    if (StopRequested()) {
        EndStoppedOperation(ctx_, report_, regs_, screen_);
        return outcome;
    }
    if (outcome != Outcome::Succeeded)
        return outcome;
    EraseRange range;
    range.size = kChipSize;
    range.end = kChipSize;
    const bool erased = RangeReadsErased(range);
    regs_.Reset();
    return EraseOutcome(erased, "XICOR 28C256 Erased: every byte reads FFh");
}

bool FlashProgramming::BeginProgramFlash(FlashRun& run, Outcome& outcome) {
    BoardRegisters& board = regs_.board;
    flashId_.ReadFlashID();
    run.maker = flashId_.FlashMakerCode();
    outcome = Outcome::Refused;
    if (!SupportedMaker(run.maker)) {
        report_.LogMessage("Device ID# " + flashId_.FlashID() + " - Not Supported");
        return false;
    }
    if (!flashId_.IdentityMatches())
        return false;
    report_.LogMessage("Device ID# " + flashId_.FlashID() + " - Start programming");
    const FlashPart* part = flashId_.PartInSocket();
    programMaxNs_ = part != nullptr ? part->programMaxNs : kDefaultByteProgramNs;
    timeLimitFlag_ = part != nullptr && part->timeLimitFlag;
    run.programMaxNs = programMaxNs_;
    run.timeLimitFlag = timeLimitFlag_;

    // The walk covers the code length, but never more than the device holds
    // nor more than the image (a long code file may exceed both).
    run.limit = std::min<std::int32_t>(ctx_.selection.DeviceSize, kProgramImageSize);
    run.length = std::min(ctx_.buffers.CodeLength, run.limit);
    const AddressRange& range = ctx_.selection.Range;
    run.first = range.Begin();
    run.end = range.Set() ? range.End(run.length) : (run.length + 255) / 256 * 256;
    ctx_.progress.SetMax(std::max<std::int32_t>(run.length, 0) / 256);
    regs_.REG4ON();
    addr_.OEOFF();
    addr_.CEOFF();
    board.CurrentAddress = run.first;
    outcome = Outcome::Succeeded;
    return run.length > 0 && run.first < run.end;
}

Outcome FlashProgramming::ProgramFlash() {
    BoardRegisters& board = regs_.board;
    FlashRun run;
    Outcome start = Outcome::Succeeded;
    if (!BeginProgramFlash(run, start))
        return start;
    const std::int16_t maker = run.maker;
    const std::int32_t limit = run.limit;
    Progress& progress = ctx_.progress;

    // Each byte at its own image index: register 3 is composed at the walk's
    // start and at each 64 KB bank, register 1 at its start and at each page.
    for (std::int32_t address = run.first; address < run.end; ++address) {
        const bool walkStart = address == run.first;
        if (walkStart || (address & 0xFFFF) == 0)
            board.Reg3Value = static_cast<std::int16_t>(
                ctx_.selection.HighAddressMap[static_cast<std::size_t>(address >> 16)] |
                ctx_.selection.Reg3ExtraBits | kChipEnable);
        const int low = address & 0xFF;
        if (walkStart || low == 0) {
            board.Reg1Value = static_cast<std::int16_t>(
                ctx_.selection.MidAddressMap[static_cast<std::size_t>((address >> 8) & 0xFF)] |
                ctx_.selection.Reg1ExtraBits);
            progress.SetValue(std::min(progress.Value() + 1, progress.Max()));
        }
        if (board.CurrentAddress >= limit)
            return Outcome::Succeeded;
        if (StopRequested())
            return Outcome::Cancelled;
        board.Reg2Value = static_cast<std::int16_t>(low);
        if (!ProgramOneByte(maker))
            return Outcome::Failed;
        ++board.CurrentAddress;
    }
    return Outcome::Succeeded;
}

// One byte of the loop: written, its embedded program awaited, read back.
// Only a write that ended and read back wrong is tried again; a write
// that did not end, or a bit that reads 0 where the image has 1 (only an
// erase sets it), ends the run with the failure report.
bool FlashProgramming::ProgramOneByte(std::int16_t maker) {
    BoardRegisters& board = regs_.board;
    int tries = kFlashByteTries;
    for (;;) {
        if (--tries == 0) {
            progress_.ReportProgrammingFailure(programByte_);
            return false;
        }
        programByte_ = ctx_.buffers.ProgramImage[static_cast<std::size_t>(board.CurrentAddress)];
        WriteFlashByte();
        if (maker == kMakerAtmel)
            clock_.Sleep(1);
        PollFlashByte();
        if (pollPending_ == 0)
            return true;
        const auto expected = static_cast<std::uint8_t>(programByte_);
        const auto read = static_cast<std::uint8_t>(board.DataByte);
        if (lastEnd_ != EmbeddedEnd::Done || (read & expected) != expected) {
            progress_.ReportProgrammingFailure(programByte_);
            return false;
        }
    }
}

void FlashProgramming::PollFlashByte() {
    BoardRegisters& board = regs_.board;
    regs_.REG4OFF();
    pollPending_ = 1;
    addr_.CEON();
    addr_.OEON();
    reader_.GetNibbles();
    addr_.OEOFF();
    addr_.CEOFF();
    if (board.DataByte == programByte_)
        pollPending_ = 0;
    regs_.REG4ON();
}

// The byte program of the 29F parts: AAh, 55h, A0h, then the byte at the
// address the loop has placed in the register shadows, and the wait for
// the embedded program to end. An FFh changes no cell, so it is not
// written; only its address is set for the read-back.
void FlashProgramming::WriteFlashByte() {
    BoardRegisters& board = regs_.board;
    const auto data = static_cast<std::uint8_t>(programByte_);
    if (data == 0xFF) {
        regs_.FastRegisterWrite(1, board.Reg1Value);
        regs_.FastRegisterWrite(2, board.Reg2Value);
        regs_.FastRegisterWrite(3, board.Reg3Value);
        lastEnd_ = EmbeddedEnd::Done;
        return;
    }
    commands_.SendProgram29F(board.Reg1Value, board.Reg2Value, board.Reg3Value, data);
    lastEnd_ = WaitEmbedded(programMaxNs_, 0, timeLimitFlag_);
}

}  // namespace voltrix
