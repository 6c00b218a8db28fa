#include "operations/serial/serial_eeprom.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "base/buffer_state.h"
#include "base/device_descriptor.h"
#include "base/number_text.h"
#include "base/progress.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "base/stop_request.h"
#include "buffers/buffer_diff.h"
#include "hardware/addressing.h"
#include "hardware/registers.h"
#include "operations/command_screen.h"
#include "operations/operation_start.h"
#include "operations/programming_report.h"
#include "operations/read_outcome.h"
#include "operations/serial/serial_bus.h"
#include "operations/stopped_operation.h"

namespace voltrix {

namespace {

constexpr std::int16_t kSelectWrite = 0xA0;
constexpr std::int16_t kSelectRead = 0xA1;
constexpr std::uint8_t kNoAck = 0x80;

constexpr const char* kNoAckWhileReading =
    "*** Serial Eeprom does not Acknowledge - Reading Aborted ***";
constexpr const char* kNoAckWhileProgramming = "*** Serial Eeprom does not Acknowledge ***";
constexpr const char* kNoAckWhileVerifying =
    "*** Serial Eeprom does not Acknowledge - Verify Aborted ***";
constexpr const char* kNoAckWhileBlankChecking =
    "*** Serial Eeprom does not Acknowledge - Blank Check Aborted ***";

}  // namespace

bool SerialEeprom::TwoAddressBytes() const {
    return Descriptor(ctx_.selection.Device).serial.addressBytes == 2;
}

std::int32_t SerialEeprom::PageBytes() const {
    const std::int32_t page = Descriptor(ctx_.selection.Device).serial.pageBytes;
    assert(page > 0 && "every serial row names its write page");
    return page;
}

std::int16_t SerialEeprom::SelectByte(std::int32_t index) const {
    if (TwoAddressBytes())
        return kSelectWrite;
    return static_cast<std::int16_t>(kSelectWrite + 2 * (index / 256));
}

void SerialEeprom::Send(std::uint8_t byte) {
    programByte_ = byte;
    bus_.SendByteAck24CXX(byte);
}

bool SerialEeprom::Address24CXX(std::int32_t index) {
    bus_.Start24CXX();
    Send(static_cast<std::uint8_t>(SelectByte(index)));
    if (TwoAddressBytes() && !bus_.AckTimedOut())
        Send(static_cast<std::uint8_t>((index >> 8) & 0xFF));
    if (!bus_.AckTimedOut())
        Send(static_cast<std::uint8_t>(index & 0xFF));
    return !bus_.AckTimedOut();
}

void SerialEeprom::EndSilentTransfer(const char* message) {
    bus_.Stop24CXX();
    report_.LogMessage(message);
}

template <typename Take>
bool SerialEeprom::ReadSequential(std::int32_t first, std::int32_t count, Take take) {
    BoardRegisters& board = regs_.board;
    if (first > 0 && first >= count)
        return true;  // a range past the bytes there are: nothing to read
    addr_.OEOFF();
    clock_.Sleep(50);
    bus_.ClearAckTimeout();
    if (!Address24CXX(first))
        return false;
    bus_.Start24CXX();  // repeated start, no stop before it
    // The read select names the same block as the write select before it.
    Send(static_cast<std::uint8_t>(SelectByte(first) | (kSelectRead - kSelectWrite)));
    if (bus_.AckTimedOut())
        return false;
    regs_.REG4OFF();
    board.Reg4Value = 0x00;
    regs_.SetReg4();
    for (std::int32_t b = first; b < count; ++b) {
        bus_.ReadByte24CXX();
        const bool taken = take(b, board.DataByte);
        // Every 16 bytes the window may repaint the bar and take a Stop;
        // the part waits with SCL low as long as that takes.
        if ((b & 15) == 0)
            dialogs_.Refresh();
        const bool more = taken && b + 1 < count && !StopRequested();
        // The last byte is not acknowledged: an acknowledged part goes on
        // sending and may hold SDA low through the stop condition.
        if (more) {
            bus_.Ack24CXX();
        } else {
            bus_.NoAck24CXX();
            break;
        }
    }
    bus_.Stop24CXX();
    return true;
}

// A sequential read wraps at the part's end and would start over at
// address 0, so it stops there, as the parallel walk does; a range ends
// where the range does.
std::int32_t SerialEeprom::ReadLength() const {
    const AddressRange& range = ctx_.selection.Range;
    if (range.Set())
        return range.End(ctx_.selection.DeviceSize);
    return std::max<std::int32_t>(0, std::min(ctx_.buffers.CodeLength, ctx_.selection.DeviceSize));
}

// The progress moves by 16 every 16 bytes, never past its maximum.
void SerialEeprom::StepProgress16() {
    Progress& progress = ctx_.progress;
    progress.SetValue(std::min(progress.Value() + 16, progress.Max()));
}

bool SerialEeprom::Read24CXX() {
    const std::int32_t count = ReadLength();
    const std::int32_t first = ctx_.selection.Range.Begin();
    std::uint8_t* buffer = ctx_.buffers.CodeBuffer.data();
    if (ctx_.selection.Range.Set()) {
        ctx_.buffers.CodeLength = ctx_.selection.DeviceSize;
        std::fill_n(buffer, ctx_.selection.DeviceSize, std::uint8_t{0xFF});
    }
    const bool answered = ReadSequential(first, count, [&](std::int32_t b, std::uint8_t byte) {
        if (b % 16 == 0)
            StepProgress16();
        buffer[b] = byte;
        return true;
    });
    if (!answered)
        EndSilentTransfer(kNoAckWhileReading);
    return answered;
}

template <typename Expected>
SerialEeprom::Check SerialEeprom::CompareSequential(std::int32_t first, std::int32_t count,
                                                    Expected expected,
                                                    std::int32_t& failingAddress) {
    BoardRegisters& board = regs_.board;
    failingAddress = -1;
    const bool answered = ReadSequential(first, count, [&](std::int32_t b, std::uint8_t byte) {
        if (b % 16 == 0)
            StepProgress16();
        board.CurrentAddress = b;
        const std::uint8_t want = expected(b);
        if (byte == want)
            return true;
        failingAddress = b;
        programByte_ = want;
        return false;
    });
    if (!answered)
        return Check::Silent;
    return failingAddress < 0 ? Check::Matches : Check::Differs;
}

SerialEeprom::Check SerialEeprom::Verify24CXX(DifferenceList& differences) {
    BoardRegisters& board = regs_.board;
    const std::int32_t count =
        ctx_.selection.Range.End(std::min(ctx_.buffers.CodeLength, ctx_.selection.DeviceSize));
    const std::int32_t first = ctx_.selection.Range.Begin();
    const std::uint8_t* buffer = ctx_.buffers.CodeBuffer.data();
    differences.Clear();
    // The read goes on past a difference, so every byte that differs is
    // known from this one pass.
    const bool answered = ReadSequential(first, count, [&](std::int32_t b, std::uint8_t byte) {
        if (b % 16 == 0)
            StepProgress16();
        board.CurrentAddress = b;
        if (byte != buffer[b]) {
            if (differences.Empty())
                programByte_ = buffer[b];
            differences.Note(b, buffer[b], byte);
        }
        return true;
    });
    if (!answered) {
        EndSilentTransfer(kNoAckWhileVerifying);
        if (differences.Empty())
            programByte_ = buffer[first];
        board.DataByte = 0xFF;  // an idle bus reads high
        return Check::Silent;
    }
    return differences.Empty() ? Check::Matches : Check::Differs;
}

SerialEeprom::Check SerialEeprom::Blank24CXX(std::int32_t& failingAddress) {
    // A range is checked over the whole write pages it touches.
    const AddressRange pages = ctx_.selection.Range.Blocks(PageBytes(), ctx_.selection.DeviceSize);
    const std::int32_t count = pages.End(
        std::max<std::int32_t>(0, std::min(ctx_.buffers.CodeLength, ctx_.selection.DeviceSize)));
    return ReadsFF(pages.Begin(), count, failingAddress, kNoAckWhileBlankChecking);
}

SerialEeprom::Check SerialEeprom::ReadsFF(std::int32_t first, std::int32_t count,
                                          std::int32_t& failingAddress, const char* silentMessage) {
    const Check check = CompareSequential(
        first, count, [](std::int32_t) { return std::uint8_t{0xFF}; }, failingAddress);
    if (check == Check::Silent)
        EndSilentTransfer(silentMessage);
    return check;
}

// The part has no erase of its own: every byte is written FFh through the
// page writes programming uses, then the whole part is read back.
Outcome SerialEeprom::Erase24CXX() {
    BoardRegisters& board = regs_.board;
    const std::int32_t size = ctx_.selection.DeviceSize;
    ctx_.progress.NameOperation("Erasing");
    report_.LogMessage("Erasing Serial Eeprom: every byte to FFh");
    report_.ProgramIndicatorOn();
    regs_.Reset();
    addr_.SETADR();
    clock_.Sleep(500);
    progress_.ClearFailure();
    Outcome outcome = WritePages(0, size, [](std::int32_t) { return std::uint8_t{0xFF}; });
    if (outcome == Outcome::Succeeded) {
        ctx_.progress.SetMax(size);
        ctx_.progress.SetValue(0);
        std::int32_t failing = -1;
        const Check check = ReadsFF(0, size, failing, kNoAckWhileVerifying);
        if (check == Check::Differs) {
            report_.LogMessage(
                "*** Erase Failure: " + HexText(static_cast<std::uint32_t>(failing), 4) +
                "h reads " + HexText(board.DataByte) + "h, not FFh ***");
        }
        outcome = check == Check::Matches ? Outcome::Succeeded : Outcome::Failed;
    }
    // A stop leaves the socket in full idle.
    if (outcome == Outcome::Cancelled || StopRequested())
        return EndStoppedOperation(ctx_, report_, regs_, screen_);
    if (outcome == Outcome::Succeeded) {
        report_.LogMessage("Serial Eeprom Erased: every byte reads FFh");
        report_.ProgramIndicatorOff();
        report_.PlaySoundEvent(Sound::Ok);
    } else if (!progress_.ProgramFailed()) {
        // A failed page write has reported itself; a read-back that found
        // a byte is said here.
        report_.RaiseErrorAlert();
        report_.PlaySoundEvent(Sound::Error);
    }
    ctx_.progress.SetValue(0);
    LeaveSerialIdle();
    return outcome;
}

// Pages of the part's write page cover the code, never more than the part
// holds; a short last page writes only the bytes left, so the buffer past
// the code never reaches the part.
Outcome SerialEeprom::Program24CXX() {
    const std::uint8_t* code = ctx_.buffers.CodeBuffer.data();
    // A range writes its own bytes only, in the write pages it touches.
    return WritePages(
        ctx_.selection.Range.Begin(),
        ctx_.selection.Range.End(std::min(ctx_.buffers.CodeLength, ctx_.selection.DeviceSize)),
        [code](std::int32_t j) { return code[j]; });
}

template <typename ByteAt>
Outcome SerialEeprom::WritePages(std::int32_t first, std::int32_t length, ByteAt byteAt) {
    BoardRegisters& board = regs_.board;
    Progress& progress = ctx_.progress;
    // A short last page writes only the bytes left, and a first page
    // entered at first only those from there.
    const std::int32_t pageBytes = PageBytes();
    const std::int32_t pages =
        (std::max<std::int32_t>(length, 0) + pageBytes - 1) / pageBytes - first / pageBytes;
    addr_.OEOFF();
    clock_.Sleep(50);
    progress.SetMax(pages);
    bus_.ClearAckTimeout();
    const auto fail = [&](std::int32_t index) {
        EndSilentTransfer(kNoAckWhileProgramming);
        board.CurrentAddress = index;
        progress_.ReportProgrammingFailure(programByte_);
        return Outcome::Failed;
    };
    std::int32_t j = first;
    for (std::int32_t k = 1; k <= pages; ++k) {
        // A stop ends the walk between pages, after the last page's write
        // cycle has been given its acknowledge polling.
        if (StopRequested()) {
            bus_.Stop24CXX();
            return Outcome::Cancelled;
        }
        const std::int32_t pageStart = j;
        board.AddressMid = j / 256;
        board.AddressLow = j - board.AddressMid * 256;
        if (!Address24CXX(j))
            return fail(pageStart);
        const std::int32_t pageEnd = std::min((pageStart / pageBytes + 1) * pageBytes, length);
        while (j < pageEnd) {
            Send(byteAt(j));
            if (bus_.AckTimedOut())
                return fail(j);
            ++j;
        }
        bus_.Stop24CXX();
        progress.SetValue(std::min(progress.Value() + 1, progress.Max()));
        // The window repaints here (it keeps to a few frames a second)
        // while the part runs its write cycle.
        dialogs_.Refresh();

        // Acknowledge polling: the part answers its select byte again once
        // its write cycle is over. The probes follow each other without a
        // pause, so the next page starts within one probe of the cycle's
        // end. The successful probe is left open; the next page begins with
        // a start condition.
        // The time is taken before each probe: only a probe begun after the
        // bound that still goes unanswered fails the page.
        const std::uint64_t pollEnd = clock_.MonotonicNs() + SerialBus::kAckTimeoutNs;
        bool late = false;
        do {
            late = clock_.ReadingNs(ClockReading::Check) >= pollEnd;
            bus_.Start24CXX();
            programByte_ = static_cast<std::uint8_t>(SelectByte(pageStart));
            bus_.SendByte24CXX(programByte_);
        } while (board.DataByte == kNoAck && !late);
        if (board.DataByte == kNoAck)
            return fail(pageStart);
    }
    bus_.Stop24CXX();
    board.Reg4Value = 0x00;
    regs_.SetReg4();
    regs_.REG4ON();
    return Outcome::Succeeded;
}

void SerialEeprom::LeaveSerialIdle() {
    BoardRegisters& board = regs_.board;
    regs_.Reset();
    addr_.CEON();
    addr_.OEON();
    board.Reg0Value = 64;
    board.Reg1Value = 0;
    board.Reg2Value = 0;
    regs_.SetReg1();
    regs_.SetReg2();
}

Outcome SerialEeprom::ReadSerialCode() {
    BeginOperation(ctx_, report_, regs_, addr_, clock_, "Reading");
    ctx_.buffers.DisplaySource = PageSource::Buffer;
    ctx_.progress.SetMax(ReadLength());

    const bool answered = Read24CXX();
    if (StopRequested()) {
        return EndStoppedOperation(ctx_, report_, regs_, screen_);
    }
    if (!answered) {
        report_.DataFlowIndicatorOff();
        report_.RaiseErrorAlert();
        report_.PlaySoundEvent(Sound::Error);
        ctx_.progress.SetValue(0);
        LeaveSerialIdle();
        return Outcome::Failed;
    }

    ReportDeviceRead(ctx_, report_, screen_, ReadLength());
    LeaveSerialIdle();
    return Outcome::Succeeded;
}

}  // namespace voltrix
