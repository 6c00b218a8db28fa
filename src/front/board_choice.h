#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hardware/port_io.h"
#include "sim/virtual_clock.h"

namespace voltrix {

// What a front end asks for when it opens the board.
struct BoardOptions {
    std::string boardText;            // --board text; "" = the user's setting (default auto)
    std::string socketFile;           // virtual board: keep the chip's contents here
    std::string chip;                 // virtual board: the chip in the socket ("none" = empty)
    std::vector<std::string> faults;  // virtual board: faults to inject
    std::string traceFile;            // virtual board: VCD trace of the socket lines
    // Virtual board without a chip named: the device the command works on;
    // the socket then holds that device's chip, or nothing when the virtual
    // board has no model of it.
    std::string deviceChip = {};
    // false: the command never touches the board, so any board but the
    // virtual one opens as no port, silently (no device is opened or claimed).
    // The socket file and the trace belong to commands that touch the
    // board; for the others neither is opened (nor the trace created).
    bool needsPort = true;
    // false: the command only reads the chip, so it shares the socket
    // file's lock with other readers, and can read a socket file where no
    // lock can be made (read-only media).
    bool changesChip = true;
};

// An opened board: the port the program talks to, and for the virtual board
// its clock, which the platform's clock, sleeps and waits then follow.
struct BoardSession {
    std::unique_ptr<PortIo> port;
    std::string description;                    // e.g. "virtual board model 6 at 378h"
    sim::VirtualClock* virtualClock = nullptr;  // set only for the virtual board
    // What the virtual board saw that a real board would have suffered
    // from: pulses too short to program ("" when none), and the voltage that
    // ruined the chip, which fails the run ("" while the chip is intact).
    std::function<std::string()> virtualWarnings;
    std::function<std::string()> virtualDamage;
    // false when the virtual socket is not in its safe idle state.
    std::function<bool()> virtualSocketIdle;
    std::string portModelFolder;  // "" = the program's folder
    // Ends the trace and saves the socket file; returns what could not be
    // written ("" when all was).
    std::function<std::string()> close;

    // Runs close once and returns its problems; a session destroyed without
    // it prints them on stderr.
    std::string Close();
    ~BoardSession();
};

// Why OpenBoard gave no session: the options themselves are wrong (a usage
// error), or a file they name cannot serve (the run is refused).
enum class BoardOpenFailure { Usage, Refused };

// Opens the board the options ask for (the board text syntax is described
// in front/board_option.h). An empty board text takes the per-user setting
// [Settings] Board, default "auto". Chip names match as device names do
// (case and blanks aside, a part number alone names its chip). A board text
// that cannot be parsed, an unknown chip or fault, a fault with no chip in
// the socket or on a board that is not virtual (usage errors), a socket file
// that cannot be read, has the wrong size or is in use by another run, or a
// trace file that cannot be created (refusals) return nullptr with error
// set, and failure says which when given. A socket file that is a link is
// locked, read and saved as the file it leads to; one that is a FIFO or a
// device, or that a run that changes the chip could not write, is refused,
// and so is a trace file that is not a regular file. A board that cannot be reached
// still returns a session, whose port reports the problem through
// AccessProblem().
std::unique_ptr<BoardSession> OpenBoard(const BoardOptions& options, std::string& error,
                                        BoardOpenFailure* failure = nullptr);

// The same with the setting given (what an empty board text falls back to).
// A setting that cannot be parsed is refused (not a usage error: the
// command line was right).
std::unique_ptr<BoardSession> OpenBoard(const BoardOptions& options, const std::string& setting,
                                        std::string& error, BoardOpenFailure* failure = nullptr);

}  // namespace voltrix
