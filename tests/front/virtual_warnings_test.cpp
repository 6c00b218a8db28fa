#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/program.h"
#include "front/board_choice.h"
#include "sim/virtual_board.h"
#include "support/board_program.h"

namespace voltrix {
namespace {

// The virtual board's warnings, as the command-line tool prints them after
// a command (behind "virtual board: "): a 24Cxx clocked faster than its standard mode says which
// bus times fell short and how often; one that was not says nothing.
TEST(VirtualWarningsTest, ShortTwoWireBusTimesAreReported) {
    for (const bool tooFast : {false, true}) {
        BoardOptions options;
        options.boardText = "virtual";
        options.chip = "24C16";
        std::string error;
        std::unique_ptr<BoardSession> session = OpenBoard(options, error);
        ASSERT_NE(session, nullptr) << error;
        auto* board = dynamic_cast<sim::VirtualBoard*>(session->port.get());
        ASSERT_NE(board, nullptr);
        test::BoardPlatform platform;
        platform.board = board;
        Program program(platform, *board);
        program.Start();
        program.serialBus.Start24CXX();
        program.serialBus.SendByte24CXX(0xA0);
        if (tooFast) {
            // Clocks of one register write each way: SCL low 4 us.
            for (int bit = 0; bit < 8; ++bit) {
                program.addr.CEOFF();
                program.addr.CEON();
            }
        }
        program.serialBus.Stop24CXX();
        const std::string warning = session->virtualWarnings();
        if (!tooFast) {
            EXPECT_EQ(warning, "");
            continue;
        }
        EXPECT_EQ(warning,
                  "24C16 saw 8 two-wire bus times below the 100 kHz minimum "
                  "(SCL low 8); a real chip may misread the transfer");
    }
}

}  // namespace
}  // namespace voltrix
