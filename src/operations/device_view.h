#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/clock.h"
#include "base/context.h"
#include "base/dialogs.h"
#include "base/outcome.h"

namespace voltrix {

inline constexpr std::size_t kDevicePageSize = 257;

class Addressing;
class ByteReader;
class CommandScreen;
class Registers;
class Reporter;

// The device view: each page is read from the chip when it is shown.
class DeviceView {
  public:
    DeviceView(Context& ctx, Clock& clock, Dialogs& dialogs, Reporter& report, Registers& regs,
               Addressing& addr, ByteReader& reader, CommandScreen& screen)
        : ctx_(ctx),
          clock_(clock),
          dialogs_(dialogs),
          report_(report),
          regs_(regs),
          addr_(addr),
          reader_(reader),
          screen_(screen) {}

    // What the Display button runs once the view shows the device: the page
    // at the scroll position, read from the chip, for the parts that have
    // contents to show. NotAvailable for the others.
    Outcome DisplayDevice();
    // The page at the scroll position read from the chip and shown;
    // Cancelled when a stop cut it short.
    Outcome DisplayEprom();

    // The 256 bytes of the chip's page the view read last.
    const std::uint8_t* DevicePage() const { return page_.data(); }

  private:
    enum class AddressWriter { None, Eprom, Xicor, Flash };
    AddressWriter WriterOfSelection() const;
    void SetAddress(AddressWriter writer);
    void ShowDevicePage(int page);

    Context& ctx_;
    Clock& clock_;
    Dialogs& dialogs_;
    Reporter& report_;
    Registers& regs_;
    Addressing& addr_;
    ByteReader& reader_;
    CommandScreen& screen_;
    // The chip's page the view read last, with a spare byte.
    std::vector<std::uint8_t> page_ = std::vector<std::uint8_t>(kDevicePageSize, 0);
};

}  // namespace voltrix
