#include "setups/setup_files.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "base/atomic_file.h"
#include "base/read_file.h"
#include "base/reporter.h"
#include "base/text.h"
#include "setups/setup_text.h"

namespace voltrix {

namespace fs = std::filesystem;

namespace {

constexpr int kSlotCount = 4;
// A setup file is some 600 bytes. Anything far beyond that is not one, and
// reading it whole would only stall the window.
constexpr std::uintmax_t kMaxSetupFileSize = 1 << 20;

// Key indexes into kSetupKeys.
enum : int {
    kKeyName = 0,
    kKeyFile = 1,
    kKeyDevice = 2,
    kKeyVoltage0 = 3,
    kKeyBlankCheck = 7,
    kKeyVerify = 8,
    kKeyPort0 = 9,
    kKeyPortText = 12,
    kKeyLane0 = 13,
    kKeySlider = 16,
    kKeyCode = 17,
    kKeyData = 18,
    kKeyFast = 19,
};

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The setup files were named on a system whose file names ignore case, and
// the program itself spells them two ways. Here a name finds its file in the
// working folder whatever the case: the preferred spelling when it exists,
// then the exact one, else the first of the others in name order.
std::optional<fs::path> FindFileIgnoringCase(const std::string& name,
                                             const std::string& preferred) {
    if (IsFile(preferred))
        return fs::path(preferred);
    if (IsFile(name))
        return fs::path(name);
    std::vector<std::string> matches;
    std::error_code ec;
    for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (EqualsIgnoringCase(entry, name) && IsFile(it->path()))
            matches.push_back(entry);
    }
    if (matches.empty())
        return std::nullopt;
    return fs::path(*std::min_element(matches.begin(), matches.end()));
}

enum class ReadResult { Ok, Unreadable, TooLarge };

// Only a regular file is read (a FIFO or a device standing under a setup
// file's name would hang or flood the read).
ReadResult ReadSetupFile(const fs::path& path, std::string& text) {
    std::vector<std::uint8_t> bytes;
    std::uint64_t size = 0;
    std::string error;
    switch (ReadWholeFile(path.string(), kMaxSetupFileSize, bytes, size, error)) {
        case ReadFileResult::Ok:
            text.assign(bytes.begin(), bytes.end());
            return ReadResult::Ok;
        case ReadFileResult::TooLarge:
            return ReadResult::TooLarge;
        case ReadFileResult::Failed:
            break;
    }
    return ReadResult::Unreadable;
}

// A value that held a line break would split its line in the file and come
// back as two; it is written with blanks instead.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

std::string SetupFiles::SlotFileName(int slot) {
    return "VXSetup" + std::to_string(slot) + ".INI";
}

std::optional<std::string> SetupFiles::SlotCaption(int slot) {
    assert(slot >= 1 && slot <= kSlotCount);
    const std::string lookup = "VXSETUP" + std::to_string(slot) + ".INI";
    const std::optional<fs::path> path = FindFileIgnoringCase(lookup, SlotFileName(slot));
    if (!path)
        return std::nullopt;
    std::string text;
    if (ReadSetupFile(*path, text) != ReadResult::Ok) {
        report_.LogMessage("Setup file " + path->string() + " cannot be read");
        return std::nullopt;
    }
    // An empty file still gets its entry: loading it then says why nothing
    // can be restored from it.
    const std::vector<std::string_view> lines = SplitSetupLines(text);
    return SetupCaption(lines.empty() ? std::string_view() : lines.front());
}

std::string SetupFileText(const SetupValues& v) {
    std::vector<std::string> values;
    values.push_back(OneLine(v.name));
    values.push_back(OneLine(v.codeFile));
    values.push_back(std::to_string(v.deviceIndex));
    for (bool on : v.voltage)
        values.push_back(TrueFalse(on));
    values.push_back(std::to_string(v.blankCheck));
    values.push_back(std::to_string(v.verify));
    for (bool on : v.port)
        values.push_back(TrueFalse(on));
    values.push_back(OneLine(v.portText));
    for (bool on : v.lane)
        values.push_back(TrueFalse(on));
    values.push_back(std::to_string(v.speed));
    values.push_back(std::to_string(v.checkCode));
    values.push_back(std::to_string(v.checkData));
    values.push_back(std::to_string(v.fastSequences));
    assert(values.size() == static_cast<std::size_t>(kSetupKeyCount));

    const int written = v.fastSequences != 0 ? kSetupKeyCount : kSetupKeysAlwaysWritten;
    std::string text;
    for (int k = 0; k < written; ++k)
        text += kSetupKeys[k].text + values[static_cast<std::size_t>(k)] + "\r\n";
    return text;
}

void SetupFiles::SaveSetupRot(const std::string& fileName, SetupValues values) {
    std::string name = dialogs_.InputBox("Please input a NAME for this Setup", "Saving Name Input");
    // The eighth character of a slot's file name is its digit.
    if (name.empty())
        name = "No Name Setup " + (fileName.size() > 7 ? fileName.substr(7, 1) : std::string());
    values.name = name;

    // Overwrite the slot's file under whatever spelling it already has, so
    // that one slot never ends up as two files.
    const fs::path path = FindFileIgnoringCase(fileName, fileName).value_or(fs::path(fileName));
    std::string error;
    if (!WriteFileAtomically(path.string(), SetupFileText(values), error)) {
        const std::string text = "Setup could not be saved as " + fileName + ": " + error;
        report_.LogMessage(text);
        dialogs_.MessageBox(text, "Save Setup", MsgButtons::Ok, MsgIcon::Exclamation, 1);
        return;
    }
    report_.LogMessage("Setup Saved as " + fileName + ", named:" + OneLine(name));
}

void SetupFiles::RefuseLoad(const std::string& text) {
    report_.LogMessage(text);
    dialogs_.MessageBox(text, "Load Setup", MsgButtons::Ok, MsgIcon::Exclamation, 1);
}

namespace {

SetupLine ReadLine(const std::string& fileName, int lineNumber, int key, std::string_view value,
                   const SetupLimits& limits) {
    SetupLine line;
    const std::string shown(value);
    const auto skip = [&](const std::string& why) {
        line.skipped =
            fileName + " line " + std::to_string(lineNumber) + ": " + why + ", line skipped";
        return line;
    };

    if (kSetupKeys[key].kind == SetupValueKind::Boolean) {
        const std::optional<bool> on = SetupBoolean(value);
        if (key < kKeyBlankCheck) {
            line.field = SetupField::Voltage;
            line.index = key - kKeyVoltage0;
        } else if (key < kKeyPortText) {
            line.field = SetupField::Port;
            line.index = key - kKeyPort0;
        } else {
            line.field = SetupField::Lane;
            line.index = key - kKeyLane0;
        }
        if (!on)
            return skip("\"" + shown + "\" is not True, False or a number");
        line.on = *on;
        return line;
    }

    switch (key) {
        case kKeyFile:
            line.field = SetupField::CodeFile;
            line.text = shown;
            return line;
        case kKeyPortText:
            line.field = SetupField::PortText;
            line.text = shown;
            return line;
        default:
            break;
    }

    const std::optional<std::int32_t> number = SetupDecimal(value);
    line.number = number.value_or(0);
    switch (key) {
        case kKeyDevice:
            line.field = SetupField::Device;
            if (!number || *number < -1 || *number >= limits.deviceCount)
                return skip("device index " + shown + " is outside the device list");
            return line;
        case kKeySlider:
            line.field = SetupField::Speed;
            if (!number || *number < limits.speedMin || *number > limits.speedMax)
                return skip("speed " + shown + " is outside " + std::to_string(limits.speedMin) +
                            " to " + std::to_string(limits.speedMax));
            return line;
        default:
            break;
    }

    assert(key == kKeyBlankCheck || key == kKeyVerify || key == kKeyCode || key == kKeyData ||
           key == kKeyFast);
    line.field = key == kKeyBlankCheck ? SetupField::BlankCheck
                 : key == kKeyVerify   ? SetupField::Verify
                 : key == kKeyCode     ? SetupField::CheckCode
                 : key == kKeyData     ? SetupField::CheckData
                                       : SetupField::FastSequences;
    if (!number || (*number != 0 && *number != 1))
        return skip("check box state " + shown + " is neither 0 nor 1");
    return line;
}

}  // namespace

std::vector<SetupLine> ReadSetupLines(const std::string& fileName, const std::string& text,
                                      const SetupLimits& limits) {
    std::vector<SetupLine> lines;
    int lineNumber = 0;
    for (std::string_view line : SplitSetupLines(text)) {
        ++lineNumber;
        const int key = MatchSetupKey(line);
        if (key < 0)
            continue;
        lines.push_back(ReadLine(fileName, lineNumber, key,
                                 line.substr(std::char_traits<char>::length(kSetupKeys[key].text)),
                                 limits));
    }
    return lines;
}

std::optional<std::vector<SetupLine>> SetupFiles::ReadSetup(const std::string& fileName,
                                                            const SetupLimits& limits) {
    // The file is read whole before anything changes, so a file that went
    // away since the menu opened, or holds nothing, leaves every control
    // as it was.
    const std::optional<fs::path> path = FindFileIgnoringCase(fileName, fileName);
    if (!path) {
        RefuseLoad("Setup file " + fileName + " was not found; nothing restored");
        return std::nullopt;
    }
    std::string text;
    switch (ReadSetupFile(*path, text)) {
        case ReadResult::Unreadable:
            RefuseLoad("Setup file " + fileName + " cannot be read; nothing restored");
            return std::nullopt;
        case ReadResult::TooLarge:
            RefuseLoad("Setup file " + fileName + " is too large for a setup; nothing restored");
            return std::nullopt;
        case ReadResult::Ok:
            break;
    }
    if (text.empty()) {
        RefuseLoad("Setup file " + fileName + " is empty; nothing restored");
        return std::nullopt;
    }
    return ReadSetupLines(fileName, text, limits);
}

}  // namespace voltrix
