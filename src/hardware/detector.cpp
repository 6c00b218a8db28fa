#include "hardware/detector.h"

#include <cstdint>
#include <string>

#include "base/number_text.h"
#include "base/reporter.h"
#include "base/state.h"
#include "hardware/board_display.h"
#include "hardware/byte_reader.h"
#include "hardware/port_io.h"
#include "hardware/port_model_file.h"
#include "hardware/registers.h"
#include "hardware/timing.h"

namespace voltrix {

namespace {

// Probe order: a board on a later port overrides an earlier one.
constexpr std::int16_t kProbePorts[] = {0x278, 0x378, 0x3BC};

// Status bits 4..6 read 0 after the board drove 00h and 1 after FFh.
constexpr int kEchoPattern = 0x70;
// The echo's low byte. The status lines show the low nibble, so only data
// lines 1..3 matter; line 7 is held high. It is the SDA of a 24Cxx in the
// socket, and with the chip-enable line (its SCL) high, 00h would give the
// part a start condition and FFh a stop right after it: a message with no
// clock, which logic-analyser decoders take for the start of a transfer.
constexpr std::uint8_t kEchoLow = 0x80;

// The model-6 marker: with register 3 bit 5 set, data line 4 is pulled low
// on a model 6 and floats high on a model 5.
constexpr std::uint8_t kModel6MarkerLow = 0xEF;
constexpr std::uint8_t kModel6MarkerHigh = 0xFF;

std::string PortText(std::int16_t port) {
    return HexText(static_cast<std::uint16_t>(port));
}

}  // namespace

void Detector::SearchPorts() {
    State& s = ctx_.s;
    s.FoundPort = 0;
    s.HardwareModel = 0;
    // The model-6 test decodes two bytes. Start-up searches before it builds
    // the decoding tables, and with empty tables a model 6 would read as a
    // model 5; the tables are constants, so building them here is harmless.
    reader_.BuildDecodingTables();
    // A port that could not be opened or claimed before is tried again.
    ctx_.port.RetryAccess();
    const std::int16_t remembered = s.PortBase;
    for (std::int16_t port : kProbePorts) {
        s.PortBase = port;
        CheckHardware();
    }
    s.PortBase = remembered;
    regs_.UpdatePortAddresses();
    // Without port access every port reads as unconnected; say why, or the
    // search looks like a plain missing board.
    if (const std::string problem = ctx_.port.AccessProblem(); !problem.empty())
        report_.LogMessage("LPT ports cannot be reached: " + problem);
    ReportHardwareFound();
}

std::int16_t Detector::ProbePort() {
    State& s = ctx_.s;
    s.HardwareModel = 0;
    s.FoundPort = 0;
    reader_.BuildDecodingTables();
    CheckHardware();
    regs_.UpdatePortAddresses();
    return s.FoundPort == s.PortBase ? s.HardwareModel : std::int16_t{0};
}

void Detector::CheckHardware() {
    State& s = ctx_.s;
    BoardRegisters& board = regs_.board;
    regs_.UpdatePortAddresses();
    PortIo& port = ctx_.port;
    const auto data = static_cast<std::uint16_t>(s.PortBase);
    const auto status = static_cast<std::uint16_t>(board.StatusPort);
    const auto control = static_cast<std::uint16_t>(board.ControlPort);
    report_.DataFlowIndicatorOn();

    // Model 5/6 echo: latch 9Fh into register 3 (chip off, register 4 on the
    // bus), then 80h and FFh into register 4, reading the bus back each time
    // with register 2 strobed (control 06h).
    port.Out(data, 0x9F);
    port.Out(control, 0x0E);
    port.Out(control, 0x00);
    port.Out(data, kEchoLow);
    port.Out(control, 0x06);
    timing_.WaitSettlingTime();
    const std::uint8_t s1 = port.In(status);
    port.Out(control, 0x00);
    port.Out(data, 0xFF);
    port.Out(control, 0x06);
    timing_.WaitSettlingTime();
    const std::uint8_t s2 = port.In(status);
    const int a = (s1 & 0x70) * 256 + (s2 & 0x70);

    // Model 4 echo with the model-4 codes: register 3 = BFh, then register
    // 4 = 80h and FFh, read with register 2 strobed.
    port.Out(control, 9);
    port.Out(data, 0xBF);
    port.Out(control, 1);
    port.Out(control, 9);
    port.Out(data, kEchoLow);
    port.Out(control, 15);
    port.Out(control, 9);
    timing_.WaitSettlingTime();
    const std::uint8_t s3 = port.In(status);
    port.Out(data, 0xFF);
    port.Out(control, 15);
    port.Out(control, 9);
    timing_.WaitSettlingTime();
    const std::uint8_t s4 = port.In(status);
    const int b = (s3 & 0x70) * 256 + (s4 & 0x70);
    port.Out(control, 8);

    report_.DataFlowIndicatorOff();
    if (a == kEchoPattern) {
        s.HardwareModel = 5;
        s.FoundPort = s.PortBase;
    }
    // Checked second: a port that passes both counts as model 4.
    if (b == kEchoPattern) {
        s.HardwareModel = 4;
        s.FoundPort = s.PortBase;
    }
    if (s.HardwareModel == 5) {
        // Read through the model-5/6 byte path even if no model was ever
        // selected before.
        regs_.SelectRegisterMap();
        port.Out(data, 0x60);
        port.Out(control, 0x0E);
        port.Out(control, 0x00);
        timing_.WaitSettlingTime();
        reader_.GetNibbles();
        const std::uint8_t c1 = board.DataByte;
        port.Out(data, 0x40);
        port.Out(control, 0x0E);
        port.Out(control, 0x00);
        timing_.WaitSettlingTime();
        reader_.GetNibbles();
        const std::uint8_t c2 = board.DataByte;
        if (c1 == kModel6MarkerLow && c2 == kModel6MarkerHigh)
            s.HardwareModel = 6;
    }
    if (a != kEchoPattern && b != kEchoPattern)
        report_.LogMessage("Port " + PortText(s.PortBase) + " Not Responding");
}

void Detector::ReportHardwareFound() {
    State& s = ctx_.s;
    if (s.FoundPort <= 0)
        return;
    UsePort(s.FoundPort);
    // The display may take the port as the operator's choice, which sets
    // the same port again.
    display_.ShowPortFound(s.PortBase);
    const int model = s.HardwareModel;
    if (model == 4 || model == 5 || model == 6) {
        report_.LogMessage("VOLTRIX-" + std::to_string(model) +
                           " Device was FOUND at Port: " + PortText(s.PortBase));
        display_.ShowModelFound(model, s.PortBase);
        portFile_.SavePortModelFile();
        regs_.SelectRegisterMap();
        // Models 5 and 6 blink the board lamp once as a sign of life.
        if (model != 4) {
            regs_.ProgramLedOn();
            clock_.Sleep(200);
            regs_.ProgramLedOff();
        }
    }
    regs_.Reset();
}

void Detector::UsePort(std::int16_t base) {
    ctx_.s.PortBase = base;
    regs_.UpdatePortAddresses();
}

void Detector::ForceModel(int model) {
    ctx_.s.HardwareModel = static_cast<std::int16_t>(model);
    report_.LogMessage("VOLTRIX-" + std::to_string(model) + " Device was FORCED by Operator");
    display_.ShowModelForced(model);
    regs_.SelectRegisterMap();
    regs_.Reset();
}

}  // namespace voltrix
