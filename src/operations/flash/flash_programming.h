#pragma once

#include <cstdint>
#include <string>

#include "app/context.h"
#include "app/outcome.h"

namespace voltrix {

class Addressing;
class ByteReader;
class FlashCommands;
class FlashId;
class ProgrammingOptions;
class ProgrammingReport;
class Registers;
class Reporting;

// Erase and programming of the electrically erasable parallel parts: the
// 64-byte page algorithm of the AT29C256 and the 28C256, the byte loop of
// the 29F-type flash, and the Erase Flsh command.
//
// A page's internal write is awaited by DATA polling (D7 reads complemented
// and D6 toggles until the write is done), bounded by the part's datasheet
// maximum plus a margin, so a slow part programs each page on its first load
// at every speed. The speed slider's pause comes before a page's retry.
class FlashProgramming {
  public:
    FlashProgramming(Context& ctx, Reporting& report, Registers& regs, Addressing& addr,
                     ByteReader& reader, FlashCommands& commands, FlashId& flashId,
                     ProgrammingOptions& options, ProgrammingReport& progress)
        : ctx_(ctx),
          report_(report),
          regs_(regs),
          addr_(addr),
          reader_(reader),
          commands_(commands),
          flashId_(flashId),
          options_(options),
          progress_(progress) {}

    void P29C256();
    void P28C256();
    void Erase28C256();
    void ProgramFlash();
    void PollFlashByte();
    // The button: RunErase, its outcome kept as the command's.
    void EraseFlash_button_Click();
    Outcome RunErase();
    void WriteFlashByte();
    void EraseFlash29F();
    void EraseFlash29C();

  private:
    struct PageDevice;
    void ProgramPages(const PageDevice& device);
    void SetPageAddress(const PageDevice& device);
    // Page p as 64 write cycles from ProgramImage.
    void LoadPage(const PageDevice& device, std::int32_t page);
    // Reads page p back; false at the first byte that differs from the
    // image, with ProgramByte holding the image byte.
    bool PageVerifies(std::int32_t page);
    // Waits for the internal write of page p to end by DATA polling at its
    // last byte; true when it ended within the datasheet maximum and margin.
    bool WaitWriteCycle(std::int32_t page);
    int SpeedGap() const;

    Context& ctx_;
    Reporting& report_;
    Registers& regs_;
    Addressing& addr_;
    ByteReader& reader_;
    FlashCommands& commands_;
    FlashId& flashId_;
    ProgrammingOptions& options_;
    ProgrammingReport& progress_;
    // PollPending: 1 while PollFlashByte has not read back ProgramByte.
    std::int16_t pollPending_ = 0;
};

}  // namespace voltrix
