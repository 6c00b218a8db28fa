/*
 * Records and announces a byte that did not take, and turns counted bytes into moves of the
 * progress bar.
 */
#include "operations/programming_report.h"

#include "base/number_text.h"
#include "base/progress.h"
#include "base/reporter.h"
#include "base/state.h"
#include "hardware/addressing.h"
#include "hardware/registers.h"

namespace voltrix {

void ProgrammingReport::ReportProgrammingFailure(std::uint8_t programByte) {
    BoardRegisters& board = regs_.board;
    // Copied before the board is idled, so LastFailure() keeps the address and bytes of the failed
    // write.
    failure_ = {board.CurrentAddress, programByte, board.DataByte};
    board.Reg0Value = 0;
    regs_.SetReg0();
    addr_.CEOFF();
    addr_.OEOFF();
    report_.LogMessage("*** Programming Failure ***");
    report_.LogMessage("*** Address:" + HexText(board.CurrentAddress) + "h, Programming BYTE:" +
                       HexText(programByte) + "h, Read BYTE:" + HexText(board.DataByte) + "h");
    report_.LogMessage("*** Aborting Programming - Click on [ERROR] Indicator to Reset");
    report_.RaiseErrorAlert();
    report_.ProgramIndicatorOn();
    programFailed_ = true;
    report_.PlaySoundEvent(Sound::Error);
}

void ProgrammingReport::GoProgressiveBar1() {
    ++progressCount_;
    // ProgramCommand sets the step to ProgramLength / 99: 32768 bytes give 330, so 99 moves. Under
    // 99 bytes the step is 0, which the count, already 1 here, does not match.
    if (progressCount_ != progressStep_)
        return;
    progressCount_ = 0;
    ctx_.progress.Step();
}

}  // namespace voltrix
