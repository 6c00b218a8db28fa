/*
 * Records and announces a byte that failed to program, and paces the progress display during a
 * run. The failure report takes the address and read-back byte from the board state, switches the
 * chip lines off, then logs, raises the alert and sets the flag that ProgramFailed returns.
 */
#include "operations/programming_report.h"

#include "base/device_descriptor.h"
#include "base/number_text.h"
#include "base/progress.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "base/text.h"
#include "hardware/addressing.h"
#include "hardware/registers.h"

namespace voltrix {

namespace {

// The parts whose programming only turns bits from 1 to 0: a 0 read back
// where the byte has a 1 is a byte that was not erased, and no further
// pulse or write can raise it.
bool ProgrammingOnlyClearsBits(const DeviceDescriptor& d) {
    return d.familyKind == DeviceFamilyKind::Eprom || d.algorithm == ProgramAlgorithm::Flash29F ||
           d.algorithm == ProgramAlgorithm::P28F010;
}

}  // namespace

void ProgrammingReport::ReportProgrammingFailure(std::uint8_t programByte) {
    BoardRegisters& board = regs_.board;
    const auto read = static_cast<std::uint8_t>(board.DataByte);
    const DeviceDescriptor& device = Descriptor(ctx_.selection.Device);
    // The mask keeps bits written as 1 but read as 0. Writing A5h and reading 25h leaves 80h, so
    // notErased is set on a part that only clears bits; writing 25h and reading A5h leaves 0, a
    // bit that failed to clear.
    failure_ = {board.CurrentAddress, programByte, board.DataByte,
                ProgrammingOnlyClearsBits(device) && (programByte & ~read) != 0};
    board.Reg0Value = 0;
    regs_.SetReg0();
    addr_.CEOFF();
    addr_.OEOFF();
    report_.LogMessage("*** Programming Failure ***");
    report_.LogMessage("*** Address:" + HexText(board.CurrentAddress) + "h, Programming BYTE:" +
                       HexText(programByte) + "h, Read BYTE:" + HexText(board.DataByte) + "h");
    if (failure_.notErased) {
        const std::string_view offBoard = OffBoardEraseText(device);
        report_.LogMessage(
            "*** A bit reads 0 where the byte has 1: the chip is not erased there (or the bit is "
            "stuck at 0), and programming cannot raise it. " +
            (offBoard.empty()
                 ? std::string("Erase the chip first (Erase Flsh), or tick \"Erase before "
                               "programming\"")
                 : UpperCase(offBoard.substr(0, 1)) + std::string(offBoard.substr(1))));
    }
    report_.LogMessage("*** Aborting Programming - Click on [ERROR] Indicator to Reset");
    report_.RaiseErrorAlert();
    report_.ProgramIndicatorOn();
    // Stays set until ClearFailure or BeginRun. Those leave failure_ untouched, so LastFailure
    // describes the current run only while this flag is true.
    programFailed_ = true;
    report_.PlaySoundEvent(Sound::Error);
}

// With a step of 4, three calls only count and the fourth resets the count and moves the bar. The
// step must be at least 1, because the count is already 1 at the first comparison.
void ProgrammingReport::GoProgressiveBar1() {
    ++progressCount_;
    if (progressCount_ != progressStep_)
        return;
    progressCount_ = 0;
    ctx_.progress.Step();
}

}  // namespace voltrix
