#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace voltrix {

// One virtual board: its model and the standard port it sits on.
struct VirtualBoardOption {
    int model = 6;
    std::uint16_t base = 0x378;
    bool operator==(const VirtualBoardOption&) const = default;
};

// A parsed board choice.
//   auto                     Linux: ppdev when a /dev/parportN sits at a standard port,
//                            else none; Windows: inpout
//   none                     no port access
//   direct                   ioperm/inb/outb (x86 Linux, CAP_SYS_RAWIO)
//   ppdev[:DEVICE]           DEVICE: /dev/parportN, parportN or N (Linux)
//   inpout                   the InpOut32/InpOutx64 port driver's DLL (Windows)
//   virtual[:MODEL][@PORT]   MODEL 4, 5 or 6 (default 6); PORT 378, 278 or 3BC
//                            (default 378; "h" suffix or "0x" prefix allowed)
//   virtual...+virtual...    two boards on two different ports, e.g.
//                            virtual:5@278+virtual:6@3BC; the socket is the first one's
struct BoardOption {
    enum class Kind { kAuto, kNone, kDirect, kPpdev, kInpout, kVirtual };
    Kind kind = Kind::kAuto;
    std::string device;                      // ppdev: "" = by base address
    std::vector<VirtualBoardOption> boards;  // virtual: one or two
};

// Parses text (case-insensitive, surrounding blanks ignored). On failure
// returns false with error saying what is wrong.
bool ParseBoardOption(const std::string& text, BoardOption& parsed, std::string& error);

}  // namespace voltrix
