/*
 * Runs the Read command, which copies the chip's code bytes into the shared code buffer. RunRead
 * checks the choices and the board, then ReadCode picks a path by device: parallel parts are
 * walked here byte by byte, serial EEPROMs go to the serial reader, and the rest get a message and
 * NotAvailable. The walk relies on the board set-up done just before it.
 */
#include "operations/device_reader.h"

#include <algorithm>
#include <string>

#include "base/buffer_state.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "buffers/code_edits.h"
#include "hardware/addressing.h"
#include "hardware/registers.h"
#include "operations/board_ready.h"
#include "operations/command_screen.h"
#include "operations/operation_start.h"
#include "operations/read_outcome.h"
#include "operations/serial/serial_eeprom.h"
#include "operations/stopped_operation.h"

namespace voltrix {

ReadResult DeviceReader::RunRead(const CommandChoices& choices) {
    walk_.UseFast(choices.fast);
    ReadResult result;
    // With no area chosen the board is not touched and the outcome stays Refused.
    if (!choices.code && !choices.data)
        return result;
    if (!BoardReady(ctx_, clock_, dialogs_, regs_, report_, "Read"))
        return result;
    // A data-only read needs this as the first operand of ThenOutcome.
    result.outcome = Outcome::Succeeded;
    if (choices.code) {
        result.outcome = ReadCode();
        // Set before the data read, so that read's outcome cannot change it.
        result.codeRead = result.outcome == Outcome::Succeeded;
        // Whether complete or stopped, the buffer holds the chip's bytes now.
        CodeBufferRefilled(ctx_.buffers);
    }
    if (choices.data)
        result.outcome = ThenOutcome(result.outcome, ReadData());
    return result;
}

Outcome DeviceReader::ReadCode() {
    const DeviceDescriptor& device = Descriptor(ctx_.selection.Device);
    if (ReadsInParallel(device))
        return ReadParallelCode();
    if (device.familyKind == DeviceFamilyKind::SerialEeprom)
        return serial_.ReadSerialCode();
    dialogs_.MessageBox("Please Write Missing Routines at READCODE", "Routine Not Ready",
                        MsgButtons::Ok, MsgIcon::None, 1);
    return Outcome::NotAvailable;
}

Outcome DeviceReader::ReadParallelCode() {
    BoardRegisters& board = regs_.board;
    BeginOperation(ctx_, report_, regs_, addr_, clock_, "Reading");
    ctx_.buffers.DisplaySource = PageSource::Buffer;
    // Register 4 lets go of the bus before the chip's outputs come on, or both would drive the
    // same lines.
    regs_.REG4OFF();
    addr_.CEOEON();

    // Whole pages, so the page the view shows holds the chip's bytes; a
    // range reads its own bytes only, and the buffer holds FFh elsewhere.
    const AddressRange& range = ctx_.selection.Range;
    // An exclusive end address, not a byte count.
    const std::int32_t length =
        range.Set() ? range.End(ctx_.selection.DeviceSize) : walk_.CodePagesLength();
    const std::int32_t first = range.Begin();
    std::uint8_t* buffer = ctx_.buffers.CodeBuffer.data();
    if (range.Set()) {
        ctx_.buffers.CodeLength = ctx_.selection.DeviceSize;
        std::fill_n(buffer, ctx_.selection.DeviceSize, std::uint8_t{0xFF});
    }
    // Takes a byte count: a range from 512 up to 1024 gives 512 / 256 = 2 progress steps.
    walk_.Prepare(length - first);
    const bool complete =
        walk_.RunRange(first, length, [&](std::int32_t address, std::uint8_t byte) {
            // Indexed by device address, not by offset into the range, so bytes outside the range
            // keep their FFh.
            buffer[address] = byte;
            board.CurrentAddress = address + 1;
            return true;
        });
    if (!complete) {
        // Bytes stored before the stop stay in the buffer.
        return EndStoppedOperation(ctx_, report_, regs_, screen_);
    }

    ReportDeviceRead(ctx_, report_, screen_, walk_.CodeWalkLength());
    regs_.Reset();
    return Outcome::Succeeded;
}

Outcome DeviceReader::ReadData() {
    ctx_.buffers.DisplaySource = PageSource::Buffer;
    regs_.REG4OFF();
    addr_.CEOEON();
    report_.DataFlowIndicatorOn();
    report_.LogMessage("Start Device Reading Operation");
    screen_.ShowStatus("Reading Device... Wait");
    dialogs_.MessageBox("Please Write AT90S2313 Eeprom Read Routine", "Routine Not Ready",
                        MsgButtons::Ok, MsgIcon::None, 1);
    return Outcome::NotAvailable;
}

}  // namespace voltrix
