// A stand-in for the InpOut32/InpOutx64 DLL, for tests only: its Out32 and
// Inp32 reach a virtual board instead of the LPT registers, so the Windows
// port backend runs end to end under Wine. The environment sets it up:
//   VOLTRIX_FAKE_INPOUT_BOARD   MODEL@PORT, e.g. 5@278 (default 6@378)
//   VOLTRIX_FAKE_INPOUT_CHIP    the chip in the socket (default: empty)
//   VOLTRIX_FAKE_INPOUT_SOCKET  file holding the chip's contents between runs
//   VOLTRIX_FAKE_INPOUT_DRIVER  "closed": IsInpOutDriverOpen answers 0
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "base/os/os_paths.h"
#include "sim/chip_factory.h"
#include "sim/socket_file.h"
#include "sim/virtual_board.h"

namespace {

using voltrix::os::EnvironmentValue;

std::uint16_t PortFrom(const std::string& text) {
    if (text == "278")
        return 0x278;
    if (text == "3BC" || text == "3bc")
        return 0x3BC;
    return 0x378;
}

class FakeMachine {
  public:
    FakeMachine() : start_(std::chrono::steady_clock::now()) {
        const std::string boardText = EnvironmentValue("VOLTRIX_FAKE_INPOUT_BOARD");
        const auto at = boardText.find('@');
        const int model = boardText.empty() ? 6 : boardText[0] - '0';
        board_ = std::make_unique<voltrix::sim::VirtualBoard>(
            model,
            at == std::string::npos ? std::uint16_t{0x378} : PortFrom(boardText.substr(at + 1)));
        // A real port takes its time: the board's clock follows the real one.
        board_->SetAccessNs(0);
        driverOpen_ = EnvironmentValue("VOLTRIX_FAKE_INPOUT_DRIVER") != "closed";
        std::string error;
        auto chip = voltrix::sim::MakeChip(EnvironmentValue("VOLTRIX_FAKE_INPOUT_CHIP"), {}, error);
        socketFile_ = EnvironmentValue("VOLTRIX_FAKE_INPOUT_SOCKET");
        if (chip && !socketFile_.empty() &&
            !voltrix::sim::LoadSocketFile(socketFile_, chip->Contents(), error))
            std::fprintf(stderr, "fake inpout: %s\n", error.c_str());
        board_->Insert(std::move(chip));
    }
    ~FakeMachine() {
        std::string error;
        if (!socketFile_.empty() && board_->Chip() &&
            !voltrix::sim::SaveSocketFile(socketFile_, board_->Chip()->Contents(), error))
            std::fprintf(stderr, "fake inpout: %s\n", error.c_str());
    }

    voltrix::sim::VirtualBoard& Board() {
        const auto elapsed =
            static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                           std::chrono::steady_clock::now() - start_)
                                           .count());
        auto& clock = board_->Clock();
        if (elapsed > clock.NowNs())
            clock.AdvanceNs(elapsed - clock.NowNs());
        return *board_;
    }
    bool DriverOpen() const { return driverOpen_; }

  private:
    std::chrono::steady_clock::time_point start_;
    std::unique_ptr<voltrix::sim::VirtualBoard> board_;
    std::string socketFile_;
    bool driverOpen_ = true;
};

FakeMachine& Machine() {
    static FakeMachine machine;
    return machine;
}

}  // namespace

extern "C" {

__declspec(dllexport) void __stdcall Out32(short port, short value) {
    Machine().Board().Out(static_cast<std::uint16_t>(port), static_cast<std::uint8_t>(value));
}

__declspec(dllexport) short __stdcall Inp32(short port) {
    return Machine().Board().In(static_cast<std::uint16_t>(port));
}

__declspec(dllexport) int __stdcall IsInpOutDriverOpen() {
    return Machine().DriverOpen() ? 1 : 0;
}

}  // extern "C"
