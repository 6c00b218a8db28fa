#include "operations/device_reader.h"

#include <string>

#include "app/main_form.h"
#include "base/platform.h"
#include "base/reporter.h"
#include "base/state.h"
#include "buffers/code_edits.h"
#include "buffers/hex_view.h"
#include "hardware/addressing.h"
#include "hardware/registers.h"
#include "operations/board_ready.h"
#include "operations/read_outcome.h"
#include "operations/serial/serial_eeprom.h"
#include "operations/stopped_operation.h"

namespace voltrix {

void DeviceReader::Read_button_Click() {
    ctx_.s.CommandOutcome = RunRead();
}

Outcome DeviceReader::RunRead() {
    const MainForm& f = ctx_.form;
    const bool code = f.CheckCode.Value == 1;
    const bool data = f.CheckData.Value == 1;
    if (!code && !data)
        return Outcome::Refused;
    if (!BoardReady(ctx_, report_, "Read"))
        return Outcome::Refused;
    Outcome outcome = Outcome::Succeeded;
    if (code) {
        outcome = ReadCode();
        // Whether complete or stopped, the buffer holds the chip's bytes now.
        CodeBufferRefilled(ctx_.s);
    }
    if (data)
        outcome = ThenOutcome(outcome, ReadData());
    return outcome;
}

Outcome DeviceReader::ReadCode() {
    const State& s = ctx_.s;
    const DeviceDescriptor& device = Descriptor(s.Device);
    if (ReadsInParallel(device))
        return ReadParallelCode();
    if (device.familyKind == DeviceFamilyKind::SerialEeprom)
        return serial_.ReadSerialCode();
    ctx_.platform.MessageBox("Please Write Missing Routines at READCODE", "Routine Not Ready",
                             MsgButtons::Ok, MsgIcon::None, 1);
    return Outcome::NotAvailable;
}

Outcome DeviceReader::ReadParallelCode() {
    State& s = ctx_.s;
    s.OperationName = "Reading";
    report_.DataFlowIndicatorOn();
    regs_.Reset();
    addr_.SETADR();
    ctx_.platform.Sleep(500);
    s.DisplaySource = PageSource::Buffer;
    regs_.REG4OFF();
    addr_.CEOEON();

    // Whole pages, so the page the view shows holds the chip's bytes.
    const std::int32_t length = walk_.CodePagesLength();
    walk_.Prepare(length);
    std::uint8_t* buffer = s.CodeBuffer.data();
    const bool complete = walk_.Run(length, [&](std::int32_t address, std::uint8_t byte) {
        buffer[address] = byte;
        s.CurrentAddress = address + 1;
        return true;
    });
    if (!complete) {
        return EndStoppedOperation(ctx_, report_, regs_);
    }

    ReportDeviceRead(ctx_, report_, view_, walk_.CodeWalkLength());
    regs_.Reset();
    return Outcome::Succeeded;
}

Outcome DeviceReader::ReadData() {
    ctx_.s.DisplaySource = PageSource::Buffer;
    regs_.REG4OFF();
    addr_.CEOEON();
    report_.DataFlowIndicatorOn();
    report_.LogMessage("Start Device Reading Operation");
    ctx_.form.sbStatusBar.SimpleText = "Reading Device... Wait";
    ctx_.platform.MessageBox("Please Write AT90S2313 Eeprom Read Routine", "Routine Not Ready",
                             MsgButtons::Ok, MsgIcon::None, 1);
    return Outcome::NotAvailable;
}

}  // namespace voltrix
