#include "operations/device_reader.h"

#include <string>

#include "app/main_form.h"
#include "app/platform.h"
#include "app/reporting.h"
#include "app/state.h"
#include "buffers/hex_view.h"
#include "hardware/addressing.h"
#include "hardware/registers.h"
#include "operations/read_outcome.h"
#include "operations/serial/serial_eeprom.h"

namespace voltrix {

void DeviceReader::Read_button_Click() {
    if (ctx_.form.CheckCode.Value == 1)
        ReadCode();
    if (ctx_.form.CheckData.Value == 1)
        ReadData();
}

void DeviceReader::ReadCode() {
    const State& s = ctx_.s;
    if (s.DeviceCode == "EN" || s.DeviceFamily == "P" || s.DeviceFamily == "F") {
        ReadParallelCode();
    } else if (s.DeviceFamily == "S") {
        serial_.ReadSerialCode();
    } else {
        ctx_.platform.MessageBox("Please Write Missing Routines at READCODE", "Routine Not Ready",
                                 MsgButtons::Ok, MsgIcon::None, 1);
    }
}

void DeviceReader::ReadParallelCode() {
    State& s = ctx_.s;
    s.OperationName = "Reading";
    report_.DataFlowIndicatorOn();
    regs_.Reset();
    addr_.SETADR();
    ctx_.platform.Sleep(500);
    s.DisplaySource = "Read";
    regs_.REG4OFF();
    addr_.CEOEON();

    const std::int32_t length = walk_.CodeWalkLength();
    walk_.Prepare(length);
    std::uint8_t* buffer = s.CodeBuffer.data();
    walk_.Run(length, [&](std::int32_t address, std::uint8_t byte) {
        buffer[address] = byte;
        s.CurrentAddress = address + 1;
        return true;
    });

    ReportDeviceRead(ctx_, report_, view_, length);
    regs_.Reset();
}

void DeviceReader::ReadData() {
    ctx_.s.DisplaySource = "Read";
    regs_.REG4OFF();
    addr_.CEOEON();
    report_.DataFlowIndicatorOn();
    report_.LogMessage("Start Device Reading Operation");
    ctx_.form.sbStatusBar.SimpleText = "Reading Device... Wait";
    ctx_.platform.MessageBox("Please Write AT90S2313 Eeprom Read Routine", "Routine Not Ready",
                             MsgButtons::Ok, MsgIcon::None, 1);
}

}  // namespace voltrix
