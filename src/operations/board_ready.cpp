#include "operations/board_ready.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "base/device_descriptor.h"
#include "base/number_text.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "hardware/byte_reader.h"
#include "hardware/port_io.h"
#include "hardware/registers.h"
#include "hardware/timing.h"

namespace voltrix {

namespace {

constexpr const char* kTitle = "No Programmer Board";
constexpr const char* kWhatToDo =
    " Connect and power the board, then click Test LPT Ports (or force its model in the Setup "
    "menu).";

// Models 4, 5 and 6 are found by the port search or the port/model file,
// or forced by the operator from the Setup menu.
bool KnownModel(std::int16_t model) {
    return model >= 4 && model <= 6;
}

// The bytes register 4 echoes through the status port: each of D0..D6 is
// seen once low and once high. D7 stays high, so the SDA line of a 24Cxx
// never moves while its SCL (the chip-enable line) is high, which would be
// a start condition.
constexpr std::uint8_t kEchoPatterns[] = {0xA5, 0xDA};
// D7 is high in both, as on a port with nothing attached, so it tells
// nothing; and a 24Cxx left holding SDA low must not make a present board
// look absent.
constexpr std::uint8_t kEchoMask = 0x7F;

// The idle states the probe may run in: no programming voltage on pin 24,
// 3 or 1 (register 0 bits 7, 5, 4), register 4 off the data lines (register
// 3 bit 6), and a parallel chip disabled with its outputs off (register 3
// bit 7, register 0 bit 6). A serial part in the 8-pin socket hears only
// SCL (the chip-enable line) and SDA (D7), and D7 never moves here.
bool BoardIdle(const BoardRegisters& board, DeviceKey device) {
    if ((board.Reg0Value & 0xB0) != 0 || (board.Reg3Value & 0x40) == 0)
        return false;
    if (Descriptor(device).familyKind == DeviceFamilyKind::SerialEeprom)
        return true;
    return (board.Reg0Value & 0x40) != 0 && (board.Reg3Value & 0x80) != 0;
}

// Whether the board answers on its port. With the board idle, no status
// line depends on anything but the socket's data lines, which nothing
// drives then: they float to FFh, and the status port reads 7Fh, exactly
// what a PC port with nothing attached reads. So no probe that leaves every
// latch alone can see the board. This one puts register 4 on the data lines
// (register 3 rewritten with only bit 6 changed) and reads two bytes back,
// as every read of the chip does. The chip stays disabled with its outputs
// off and no programming voltage anywhere, so its data pins are ignored
// (a deselected EPROM, EEPROM or flash part latches nothing), and D7 never
// moves. Outside those idle states the probe is skipped: the board found
// before is trusted. It costs 24 port accesses.
bool BoardAnswers(Context& ctx, Clock& clock, Registers& regs) {
    BoardRegisters& board = regs.board;
    if (!BoardIdle(regs.board, ctx.selection.Device))
        return true;
    Timing timing(ctx, clock);
    ByteReader reader(ctx, regs, timing);
    const std::uint8_t lastRead = board.DataByte;
    bool answers = true;
    bool onBus = false;
    for (const std::uint8_t pattern : kEchoPatterns) {
        board.Reg4Value = pattern;
        regs.SetReg4();
        if (!onBus) {
            regs.REG4ON();
            onBus = true;
        }
        timing.Delay10Loops();
        reader.GetNibbles();
        answers = answers && ((board.DataByte ^ pattern) & kEchoMask) == 0;
    }
    regs.REG4OFF();
    board.DataByte = lastRead;
    return answers;
}

// The commands that walk the chip and judge the bytes they read back. The
// erase and identifier commands are left out: on flash types they run no
// cycle at all, and an identifier read from an empty port already shows as
// none.
bool JudgesWhatItReads(std::string_view command) {
    for (const std::string_view walk : {"Read", "Blank Chk", "Verify", "Program"})
        if (command == walk)
            return true;
    return false;
}

}  // namespace

bool BoardReady(Context& ctx, Clock& clock, Dialogs& dialogs, Registers& regs, Reporter& report,
                const char* command) {
    std::string why;
    if (std::string problem = ctx.port.AccessProblem(); !problem.empty()) {
        // The backend's sentence goes in parentheses, so its own full stop goes.
        if (problem.back() == '.')
            problem.pop_back();
        why = std::string(command) + " refused: the LPT port cannot be reached (" + problem +
              "). Give your user access to the port (add it to group lp and log in again), "
              "then click Test LPT Ports.";
    } else if (!KnownModel(ctx.s.HardwareModel)) {
        why = std::string(command) + " refused: no VOLTRIX board was found on the LPT ports." +
              kWhatToDo;
    } else if (JudgesWhatItReads(command) && !BoardAnswers(ctx, clock, regs)) {
        why = std::string(command) + " refused: the VOLTRIX-" +
              std::to_string(ctx.s.HardwareModel) + " board does not answer at Port " +
              HexText(static_cast<std::uint16_t>(ctx.s.PortBase)) + "." + kWhatToDo;
    } else {
        return true;
    }
    report.LogMessage(why);
    dialogs.MessageBox(why, kTitle, MsgButtons::Ok, MsgIcon::Exclamation, 1);
    return false;
}

}  // namespace voltrix
