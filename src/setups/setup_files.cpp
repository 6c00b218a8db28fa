#include "setups/setup_files.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "base/atomic_file.h"
#include "app/main_form.h"
#include "base/platform.h"
#include "base/read_file.h"
#include "base/reporter.h"
#include "base/state.h"
#include "base/text.h"
#include "buffers/binary_files.h"
#include "setups/setup_text.h"

namespace voltrix {

namespace fs = std::filesystem;

namespace {

constexpr int kSlotCount = 4;
constexpr const char* kRestoreMarker = ">>>>>>>>>>>>";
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
};

std::string SlotFileName(int slot) {
    return "VXSetup" + std::to_string(slot) + ".INI";
}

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

void SetupFiles::Setup_Click() {
    MainForm& f = ctx_.form;
    for (MenuItem& item : f.LoadSetups)
        item.Enabled = false;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const std::string lookup = "VXSETUP" + std::to_string(slot) + ".INI";
        const std::optional<fs::path> path = FindFileIgnoringCase(lookup, SlotFileName(slot));
        if (!path)
            continue;
        std::string text;
        if (ReadSetupFile(*path, text) != ReadResult::Ok) {
            report_.LogMessage("Setup file " + path->string() + " cannot be read");
            continue;
        }
        // An empty file still gets its entry: loading it then says why
        // nothing can be restored from it.
        const std::vector<std::string_view> lines = SplitSetupLines(text);
        MenuItem& item = f.LoadSetups[static_cast<std::size_t>(slot - 1)];
        item.Enabled = true;
        item.Caption = SetupCaption(lines.empty() ? std::string_view() : lines.front());
        ctx_.platform.Refresh();
    }
}

void SetupFiles::SaveSetupClick(int slot) {
    assert(slot >= 1 && slot <= kSlotCount);
    SaveSetupRot(SlotFileName(slot));
}

void SetupFiles::LoadSetupClick(int slot) {
    assert(slot >= 1 && slot <= kSlotCount);
    LoadSetupRot(SlotFileName(slot));
}

std::string SetupFiles::SetupText(const std::string& name) const {
    const MainForm& f = ctx_.form;
    std::vector<std::string> values;
    values.push_back(OneLine(name));
    values.push_back(OneLine(ctx_.s.CodeFileName));
    values.push_back(std::to_string(f.Device.ListIndex()));
    for (int i = 0; i < 4; ++i)
        values.push_back(TrueFalse(f.Voltage_button[i].Value));
    values.push_back(std::to_string(f.CheckBlankPriorProgramming.Value));
    values.push_back(std::to_string(f.VerifyAfterProgramming.Value));
    for (int i = 0; i < 3; ++i)
        values.push_back(TrueFalse(f.LPTSelection[i].Value));
    values.push_back(OneLine(f.PortSelected.Text()));
    for (int i = 0; i < 3; ++i)
        values.push_back(TrueFalse(f.HiLow_button[i].Value));
    values.push_back(std::to_string(f.Slider1.Value()));
    values.push_back(std::to_string(f.CheckCode.Value));
    values.push_back(std::to_string(f.CheckData.Value));
    assert(values.size() == static_cast<std::size_t>(kSetupKeyCount));

    std::string text;
    for (int k = 0; k < kSetupKeyCount; ++k)
        text += kSetupKeys[k].text + values[static_cast<std::size_t>(k)] + "\r\n";
    return text;
}

void SetupFiles::SaveSetupRot(const std::string& fileName) {
    std::string name =
        ctx_.platform.InputBox("Please input a NAME for this Setup", "Saving Name Input");
    // The eighth character of a slot's file name is its digit.
    if (name.empty())
        name = "No Name Setup " + (fileName.size() > 7 ? fileName.substr(7, 1) : std::string());

    // Overwrite the slot's file under whatever spelling it already has, so
    // that one slot never ends up as two files.
    const fs::path path = FindFileIgnoringCase(fileName, fileName).value_or(fs::path(fileName));
    std::string error;
    if (!WriteFileAtomically(path.string(), SetupText(name), error)) {
        const std::string text = "Setup could not be saved as " + fileName + ": " + error;
        report_.LogMessage(text);
        ctx_.platform.MessageBox(text, "Save Setup", MsgButtons::Ok, MsgIcon::Exclamation, 1);
        return;
    }
    report_.LogMessage("Setup Saved as " + fileName + ", named:" + OneLine(name));
}

void SetupFiles::RefuseLoad(const std::string& text) {
    report_.LogMessage(text);
    ctx_.platform.MessageBox(text, "Load Setup", MsgButtons::Ok, MsgIcon::Exclamation, 1);
}

void SetupFiles::SkipLine(const std::string& fileName, int lineNumber, const std::string& why) {
    report_.LogMessage(fileName + " line " + std::to_string(lineNumber) + ": " + why +
                       ", line skipped");
}

void SetupFiles::ApplyLine(const std::string& fileName, int lineNumber, int key,
                           std::string_view value) {
    MainForm& f = ctx_.form;
    const std::string shown(value);

    if (kSetupKeys[key].kind == SetupValueKind::Boolean) {
        const std::optional<bool> on = SetupBoolean(value);
        if (!on) {
            SkipLine(fileName, lineNumber, "\"" + shown + "\" is not True, False or a number");
            return;
        }
        if (key < kKeyBlankCheck)
            f.Voltage_button.SetValue(key - kKeyVoltage0, *on);
        else if (key < kKeyPortText)
            f.LPTSelection.SetValue(key - kKeyPort0, *on);
        else
            f.HiLow_button.SetValue(key - kKeyLane0, *on);
        return;
    }

    switch (key) {
        case kKeyFile:
            ctx_.s.CodeFileName = shown;
            return;
        case kKeyPortText:
            f.PortSelected.SetText(shown);
            return;
        default:
            break;
    }

    const std::optional<std::int32_t> number = SetupDecimal(value);
    switch (key) {
        case kKeyDevice:
            if (!number || *number < -1 || *number >= f.Device.ListCount()) {
                SkipLine(fileName, lineNumber,
                         "device index " + shown + " is outside the device list");
                return;
            }
            f.Device.SetListIndex(*number);
            return;
        case kKeySlider:
            if (!number || *number < f.Slider1.Min || *number > f.Slider1.Max) {
                SkipLine(fileName, lineNumber,
                         "speed " + shown + " is outside " + std::to_string(f.Slider1.Min) +
                             " to " + std::to_string(f.Slider1.Max));
                return;
            }
            f.Slider1.SetValue(*number);
            return;
        default:
            break;
    }

    CheckBox* box = key == kKeyBlankCheck ? &f.CheckBlankPriorProgramming
                    : key == kKeyVerify   ? &f.VerifyAfterProgramming
                    : key == kKeyCode     ? &f.CheckCode
                                          : &f.CheckData;
    assert(key == kKeyBlankCheck || key == kKeyVerify || key == kKeyCode || key == kKeyData);
    if (!number || (*number != 0 && *number != 1)) {
        SkipLine(fileName, lineNumber, "check box state " + shown + " is neither 0 nor 1");
        return;
    }
    box->Value = static_cast<std::int16_t>(*number);
}

void SetupFiles::LoadSetupRot(const std::string& fileName) {
    MainForm& f = ctx_.form;
    State& s = ctx_.s;

    // The file is read whole before anything changes, so a file that went
    // away since the menu opened, or holds nothing, leaves every control
    // as it was.
    const std::optional<fs::path> path = FindFileIgnoringCase(fileName, fileName);
    if (!path) {
        RefuseLoad("Setup file " + fileName + " was not found; nothing restored");
        return;
    }
    std::string text;
    switch (ReadSetupFile(*path, text)) {
        case ReadResult::Unreadable:
            RefuseLoad("Setup file " + fileName + " cannot be read; nothing restored");
            return;
        case ReadResult::TooLarge:
            RefuseLoad("Setup file " + fileName + " is too large for a setup; nothing restored");
            return;
        case ReadResult::Ok:
            break;
    }
    if (text.empty()) {
        RefuseLoad("Setup file " + fileName + " is empty; nothing restored");
        return;
    }

    report_.LogMessage(kRestoreMarker);
    report_.LogMessage("RESTORING SETUP FROM " + fileName);
    // A code file the restore cannot load must not become the name that
    // Save Code overwrites: it is put back as File > Open does.
    const std::string previousFile = s.CodeFileName;
    const std::string previousCaption = f.FileNameCodeText.Caption;
    int lineNumber = 0;
    for (std::string_view line : SplitSetupLines(text)) {
        ++lineNumber;
        const int key = MatchSetupKey(line);
        if (key < 0)
            continue;
        ApplyLine(fileName, lineNumber, key,
                  line.substr(std::char_traits<char>::length(kSetupKeys[key].text)));
    }

    // The device selection may have hidden these; a setup always shows them.
    f.FrameVoltageSelection.Visible = true;
    f.Frame5.Visible = true;
    f.FileNameCodeText.Caption = s.CodeFileName;
    if (!s.CodeFileName.empty() && !files_.ReadBinaryFile()) {
        s.CodeFileName = previousFile;
        f.FileNameCodeText.Caption = previousCaption;
    }
    report_.LogMessage("SETUP RESTORED FROM " + fileName);
    report_.LogMessage(kRestoreMarker);
}

}  // namespace voltrix
