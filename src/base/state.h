#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/device_descriptor.h"
#include "base/outcome.h"

namespace voltrix {

// Control-port codes of one board register: the latch is closed on
// IdleCode and loads from the data port on StrobeCode.
struct RegisterCodes {
    std::int16_t IdleCode = 0;
    std::int16_t StrobeCode = 0;
};

inline constexpr std::int32_t kCodeBufferSize = 2100001;
inline constexpr std::int32_t kProgramImageSize = 1048577;
inline constexpr std::int32_t kDataBufferSize = 8292;
inline constexpr std::int32_t kDevicePageSize = 257;

// What the hex view pages through when the scroll bar moves: nothing yet,
// the code or data buffer, or the chip itself, a page read per move.
enum class PageSource { None, Buffer, Device };

// The shared state record: every procedure reads and writes these fields
// directly. Field names and widths are the program's documented ones.
struct State {
    State();

    // Device selection.
    std::string SelectedDeviceName;
    std::string DeviceFamily;
    std::string DeviceSubtype;
    std::string DeviceCode;
    // The selected row's typed descriptor key; the text fields above are for
    // display and the files that store them.
    DeviceKey Device = DeviceKey::None;
    std::int32_t DeviceSize = 0;
    std::int32_t CodeLength = 0;
    std::int16_t VoltageClass = 0;
    std::int16_t ProgrammingVoltage = 0;
    std::int16_t Reg1ExtraBits = 0;
    std::int16_t Reg3ExtraBits = 0;
    std::array<std::int16_t, 256> MidAddressMap{};
    std::array<std::int16_t, 256> HighAddressMap{};

    // Timing.
    std::int32_t SettleFactor = 0;
    std::int32_t PulseFactor = 0;
    std::int32_t ExtraPulseFactor = 0;
    std::int32_t PortSettleCount = 0;
    std::int32_t ProgramPulseCount = 0;
    std::int32_t ExtraPulseCount = 0;

    // Programmer hardware.
    std::int16_t HardwareModel = 0;
    std::int16_t PortBase = 0;
    std::int16_t StatusPort = 0;
    std::int16_t ControlPort = 0;
    std::int16_t FoundPort = 0;
    std::int16_t NibbleSelectLow = 0;
    std::int16_t NibbleSelectHigh = 0;
    std::array<RegisterCodes, 5> Model4Codes{};
    std::array<RegisterCodes, 5> Model56Codes{};
    std::array<RegisterCodes, 5> RegisterMap{};
    std::int16_t Reg0Value = 0;
    std::int16_t Reg1Value = 0;
    std::int16_t Reg2Value = 0;
    std::int16_t Reg3Value = 0;
    std::int16_t Reg4Value = 0;
    std::int32_t CurrentAddress = 0;
    std::int32_t AddressLow = 0;
    std::int32_t AddressMid = 0;
    std::int32_t AddressHigh = 0;
    std::uint8_t DataByte = 0;
    std::array<std::uint8_t, 256> Model4ByteMap{};
    std::array<std::uint8_t, 256> LowNibbleMap{};
    std::array<std::uint8_t, 256> HighNibbleMap{};

    // Buffers and files; allocated once, never resized.
    std::vector<std::uint8_t> CodeBuffer;
    std::vector<std::uint8_t> DataBuffer;
    std::vector<std::uint8_t> ProgramImage;
    std::vector<std::uint8_t> DevicePage;
    std::int32_t ProgramLength = 0;
    std::int16_t CodeBufferLoaded = 0;
    std::int16_t DataBufferLoaded = 0;
    std::int32_t DataLength = 0;
    std::string CodeFileName;
    // Base address subtracted from the record addresses of a load file
    // (8000h for a 27C256 that sits at 8000h in its target system).
    std::uint32_t CodeFileOffset = 0;
    std::string DataFileName;
    // Raised by every command that fills the code buffer anew and by every
    // save of it (CodeBufferRefilled, CodeBufferSaved); the buffer editor
    // takes its starting point from them.
    std::uint32_t CodeBufferRefills = 0;
    std::uint32_t CodeBufferSaves = 0;
    // Bytes of the code buffer that differ from it as it came in or was
    // saved; written by the buffer editor only.
    std::int64_t CodeBufferChangedBytes = 0;
    // The bytes of the last complete device read and the device they came
    // from, kept for comparing with the code buffer and for taking the
    // chip's contents as code again.
    std::vector<std::uint8_t> LastDeviceRead;
    std::string LastDeviceReadName;

    // Operation bookkeeping.
    // The outcome of the last device command (read, blank check, verify,
    // program, erase, identify); front ends report from it.
    Outcome CommandOutcome = Outcome::Succeeded;
    // What the running device operation is doing ("Reading", "Programming",
    // ...), for the front ends' progress text; each operation names itself
    // when it starts and the front end clears it before a command.
    std::string OperationName;
    PageSource DisplaySource = PageSource::None;

    // Constants and texts set at start.
    std::int32_t PageSize = 0;
    std::int32_t BankSize = 0;
    std::string NewLine;
    std::string PrintableChars;
};

}  // namespace voltrix
