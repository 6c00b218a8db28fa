#include "hardware/port_model_file.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string_view>

#include "base/atomic_file.h"
#include "base/number_text.h"
#include "base/os/os_paths.h"
#include "base/print_format.h"
#include "base/read_file.h"
#include "base/reporter.h"
#include "base/state.h"
#include "hardware/detector.h"
#include "hardware/registers.h"

namespace voltrix {

namespace {

constexpr const char* kFileName = "voltrix6.ini";
constexpr std::string_view kPortKey = "IO_PORT = ";
constexpr std::string_view kModelKey = "MODEL = ";
// The file has four short lines; one of several MB is not one of ours (and
// a link to a device such as /dev/zero is refused before it is read).
constexpr std::size_t kMaxFileBytes = 8 << 20;

// What one pass over the file found: each key's last value (empty when
// it does not fit its 16-bit field), its text, and how often the key came.
struct FileEntries {
    std::optional<std::int16_t> port;
    std::optional<std::int16_t> model;
    std::string portText;
    std::string modelText;
    int portLines = 0;
    int modelLines = 0;
};

// A value as the message about it shows it: trimmed, printable, short.
std::string ShownValue(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        if (c == ' ' || c == '\t')
            continue;
        shown += (c > ' ' && c < 0x7F) ? c : '?';
        if (shown.size() == 16) {
            shown += "...";
            break;
        }
    }
    return shown;
}

// Keys are case-sensitive and must start the line.
void ParseLine(std::string_view line, FileEntries& entries) {
    if (line.substr(0, kPortKey.size()) == kPortKey) {
        const std::string_view value = line.substr(kPortKey.size());
        entries.port = HexTextToInt16(value);
        entries.portText = ShownValue(value);
        ++entries.portLines;
    } else if (line.substr(0, kModelKey.size()) == kModelKey) {
        const std::string_view value = line.substr(kModelKey.size());
        entries.model = RoundToInt16(DecimalTextValue(value));
        entries.modelText = ShownValue(value);
        ++entries.modelLines;
    }
}

// Lines end at CR LF as written here, and at a lone LF or CR as other
// editors leave them; the empty pieces between CR and LF are ignored lines.
void ParseStream(std::istream& in, FileEntries& entries) {
    std::string line;
    while (std::getline(in, line, '\n')) {
        std::string_view rest(line);
        for (std::size_t cr = rest.find('\r'); cr != std::string_view::npos; cr = rest.find('\r')) {
            ParseLine(rest.substr(0, cr), entries);
            rest.remove_prefix(cr + 1);
        }
        ParseLine(rest, entries);
    }
}

FileEntries ParseText(const std::string& text) {
    std::istringstream in(text);
    FileEntries entries;
    ParseStream(in, entries);
    return entries;
}

std::string KeyCount(int lines, const char* key) {
    return lines == 0 ? std::string("has no ") + key + " line"
                      : "has " + std::to_string(lines) + " " + key + " lines";
}

// What makes the file name no board, "" when it names one: exactly one
// port line with a port address of 1..7FFFh (the 16-bit field holds 8000h
// and up as negative numbers, and no LPT port sits at 0), and exactly one
// model line naming model 4, 5 or 6.
std::string FileProblem(const FileEntries& e) {
    std::string problems;
    const auto add = [&problems](const std::string& problem) {
        problems += (problems.empty() ? "" : "; ") + problem;
    };
    if (e.portLines != 1)
        add(KeyCount(e.portLines, "IO_PORT"));
    else if (!e.port || *e.port <= 0)
        add("names port \"" + e.portText + "\", which is no LPT port address (1 to 7FFF)");
    if (e.modelLines != 1)
        add(KeyCount(e.modelLines, "MODEL"));
    else if (!e.model || *e.model < 4 || *e.model > 6)
        add("names model \"" + e.modelText + "\", which is no VOLTRIX model (4, 5 or 6)");
    return problems;
}

}  // namespace

std::string PortModelFile::FilePath() const {
    const std::string dir = paths_.PortModelFolder();
    if (dir.empty())
        return kFileName;
    return os::PathToUtf8(os::PathFromUtf8(dir) / kFileName);
}

// The file already names this port and model: a rewrite would only change
// its date, and a run that changed nothing writes nothing.
bool PortModelFile::FileNamesCurrentBoard(const std::string& path) const {
    const State& s = ctx_.s;
    std::string text, error;
    bool exists = false;
    if (!ReadTextFile(path, kMaxFileBytes, text, exists, error) || !exists)
        return false;
    const FileEntries entries = ParseText(text);
    return FileProblem(entries).empty() && *entries.port == s.PortBase &&
           *entries.model == s.HardwareModel;
}

void PortModelFile::SavePortModelFile() {
    const State& s = ctx_.s;
    const std::string path = FilePath();
    if (FileNamesCurrentBoard(path))
        return;
    const DateTime now = clock_.Now();
    char date[64];
    std::snprintf(date, sizeof date, "%02d-%02d-%04d %02d:%02d:%02d", now.month, now.day, now.year,
                  now.hour, now.minute, now.second);
    std::string text = "[VOLTRIX5 SETUP]\r\n";
    text += "DATE = ";
    text += date;
    text += "\r\nIO_PORT = ";
    text += HexText(static_cast<std::uint16_t>(s.PortBase));
    text += "\r\nMODEL = ";
    text += PrintNumber(s.HardwareModel);
    text += "\r\n";
    std::string error;
    if (!WriteFileAtomically(path, text, error))
        report_.LogMessage("Port/model file " + path + " could not be written: " + error);
}

void PortModelFile::LoadPortModelFile() {
    State& s = ctx_.s;
    staleNotice_.clear();
    const std::string path = FilePath();
    std::string text, error;
    bool exists = false;
    if (!ReadTextFile(path, kMaxFileBytes, text, exists, error)) {
        report_.LogMessage("Port/model file " + path + " could not be read: " + error);
        return;
    }
    if (!exists)
        return;
    const FileEntries entries = ParseText(text);
    // A file that names no board is no file: trusting a port where nothing
    // answers would make every read return what idle status lines float to
    // (FFh), and a blank check pass over a full chip. The search finds the
    // board and rewrites the file.
    if (const std::string problem = FileProblem(entries); !problem.empty()) {
        staleNotice_ = "Port/model file " + path + " " + problem + " - searching the LPT ports";
        return;
    }
    s.PortBase = *entries.port;
    s.HardwareModel = *entries.model;
    regs_.UpdatePortAddresses();
    if (!BoardStillThere(path))
        return;
    s.FoundPort = s.PortBase;
    detector_.ReportHardwareFound();
}

// A board moved to another port, another model plugged in, or none at all:
// trusting the file then makes every read return what the idle status lines
// float to (FFh), and a blank check pass over a full chip. The port the file
// names is probed once; when the model it names does not answer there, the
// file is not used and start-up searches the ports (PortBase is 0 again).
bool PortModelFile::BoardStillThere(const std::string& path) {
    State& s = ctx_.s;
    const std::int16_t model = s.HardwareModel;
    if (detector_.ProbePort() == model)
        return true;
    staleNotice_ = "Port/model file " + path + " names VOLTRIX-" + std::to_string(model) +
                   " at Port " + HexText(static_cast<std::uint16_t>(s.PortBase)) +
                   ", but it does not answer there - searching the LPT ports";
    s.PortBase = 0;
    s.FoundPort = 0;
    s.HardwareModel = 0;
    regs_.UpdatePortAddresses();
    return false;
}

}  // namespace voltrix
