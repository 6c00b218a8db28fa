#include "hardware/port_model_file.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string_view>

#include "app/atomic_file.h"
#include "app/number_text.h"
#include "app/os/os_paths.h"
#include "app/platform.h"
#include "app/print_format.h"
#include "app/read_file.h"
#include "app/reporting.h"
#include "app/state.h"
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

// What one pass over the file found: each key's last representable value
// and how often it was seen.
struct FileEntries {
    std::optional<std::int16_t> port;
    std::optional<std::int16_t> model;
    int portLines = 0;
    int modelLines = 0;
};

// Keys are case-sensitive and must start the line. A value that does not
// fit its 16-bit field (a port above FFFFh, a model beyond +-32767) makes
// the line count as absent; this program never writes such a file.
void ParseLine(std::string_view line, FileEntries& entries) {
    if (line.substr(0, kPortKey.size()) == kPortKey) {
        if (auto port = HexTextToInt16(line.substr(kPortKey.size()))) {
            entries.port = port;
            ++entries.portLines;
        }
    } else if (line.substr(0, kModelKey.size()) == kModelKey) {
        if (auto model = RoundToInt16(DecimalTextValue(line.substr(kModelKey.size())))) {
            entries.model = model;
            ++entries.modelLines;
        }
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

}  // namespace

std::string PortModelFile::FilePath() const {
    const std::string dir = ctx_.platform.PortModelFolder();
    if (dir.empty())
        return kFileName;
    return os::PathToUtf8(os::PathFromUtf8(dir) / kFileName);
}

void PortModelFile::SavePortModelFile() {
    const State& s = ctx_.s;
    const DateTime now = ctx_.platform.Now();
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
    const std::string path = FilePath();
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
    std::istringstream in(text);
    FileEntries entries;
    ParseStream(in, entries);
    if (entries.port) {
        s.PortBase = *entries.port;
        regs_.UpdatePortAddresses();
    }
    if (entries.model)
        s.HardwareModel = *entries.model;
    // The file names the board only when each key appears exactly once.
    if (entries.portLines == 1 && entries.modelLines == 1) {
        if (!BoardStillThere(path))
            return;
        s.FoundPort = s.PortBase;
    }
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
    // No model to look for, or a port no board can sit at: nothing is
    // reported as found anyway.
    if (model < 4 || model > 6 || s.PortBase <= 0)
        return true;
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
