#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/context.h"
#include "base/dialogs.h"

namespace voltrix {

class Reporter;

// The choices a setup keeps, as written to its file.
struct SetupValues {
    std::string name;
    std::string codeFile;
    int deviceIndex = -1;
    std::array<bool, 4> voltage{};
    std::int16_t blankCheck = 0;
    std::int16_t verify = 0;
    std::array<bool, 3> port{};
    std::string portText;
    std::array<bool, 3> lane{};
    std::int32_t speed = 0;
    std::int16_t checkCode = 0;
    std::int16_t checkData = 0;
    std::int16_t fastSequences = 0;
};

// What a setup line restores.
enum class SetupField {
    CodeFile,
    Device,
    Voltage,  // option `index` of the voltage options
    BlankCheck,
    Verify,
    Port,  // option `index` of the port options
    PortText,
    Lane,  // option `index` of the byte-lane options
    Speed,
    CheckCode,
    CheckData,
    FastSequences,
};

// One line of a setup file that names a key, with its value read. A line
// whose value cannot be restored carries the log line that says so.
struct SetupLine {
    SetupField field = SetupField::CodeFile;
    int index = 0;
    std::string text;         // CodeFile, PortText
    bool on = false;          // Voltage, Port, Lane
    std::int32_t number = 0;  // Device, Speed and the check boxes
    std::string skipped;      // non-empty: the line is skipped, and this is logged
};

// The ranges a restored value must lie in.
struct SetupLimits {
    int deviceCount = 0;
    std::int32_t speedMin = 0;
    std::int32_t speedMax = 0;
};

// The four named setups: small text files in the working folder. A restore
// applies the lines in file order, so that it has the effects of the
// operator's own choices made in that order.
class SetupFiles {
  public:
    SetupFiles(Context& ctx, Dialogs& dialogs, Reporter& report)
        : ctx_(ctx), dialogs_(dialogs), report_(report) {}

    // The file of slot 1 .. 4.
    static std::string SlotFileName(int slot);
    // The name the slot's file gives its setup; nullopt when the slot has no
    // file or it cannot be read (which is logged).
    std::optional<std::string> SlotCaption(int slot);
    // Asks for the setup's name and writes the values under fileName.
    void SaveSetupRot(const std::string& fileName, SetupValues values);
    // The lines of the setup file, read whole; nullopt (said in the log and a
    // message box) when there is nothing to restore from it.
    std::optional<std::vector<SetupLine>> ReadSetup(const std::string& fileName,
                                                    const SetupLimits& limits);

  private:
    void RefuseLoad(const std::string& text);

    Context& ctx_;
    Dialogs& dialogs_;
    Reporter& report_;
};

// The text of a setup file holding the values.
std::string SetupFileText(const SetupValues& values);
// The lines of a setup file's text; fileName names the file in the log lines
// of skipped lines.
std::vector<SetupLine> ReadSetupLines(const std::string& fileName, const std::string& text,
                                      const SetupLimits& limits);

}  // namespace voltrix
