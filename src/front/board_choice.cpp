#include "front/board_choice.h"

namespace voltrix {

namespace {

// Until the real backends exist every board is an unconnected port.
class UnconnectedPort : public PortIo {
  public:
    void Out(std::uint16_t, std::uint8_t) override {}
    std::uint8_t In(std::uint16_t) override { return 0xFF; }
    std::string AccessProblem() const override { return "no port access backend is built in"; }
};

}  // namespace

std::unique_ptr<BoardSession> OpenBoard(const BoardOptions& /*options*/, std::string& /*error*/) {
    auto session = std::make_unique<BoardSession>();
    session->port = std::make_unique<UnconnectedPort>();
    session->description = "no board";
    return session;
}

}  // namespace voltrix
