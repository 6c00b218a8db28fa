#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/socket_file.h"
#include "support/cli_process.h"
#include "support/shell_run.h"
#include "support/temp_folder.h"

namespace voltrix {
namespace {

namespace fs = std::filesystem;

// A 27C256 image with no FFh byte, except at 10h.
std::string Image() {
    std::string bytes(32768, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 37 + (i >> 8)) % 255);
    bytes[0x10] = '\xFF';
    return bytes;
}

const std::string kErased(32768, '\xFF');

// What stands at a path: nothing, a link (and where it leads), or a file
// and its bytes.
std::string Snapshot(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::exists(status))
        return "(nothing)";
    if (fs::is_symlink(status))
        return "link to " + fs::read_symlink(path, ec).string();
    if (!fs::is_regular_file(status))
        return "(special file)";
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void SetAge(const fs::path& path, std::chrono::hours age) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

struct FileCase {
    const char* name;
    std::function<void(const test::TempFolder&)> setup;
    std::vector<std::string> args;  // "@NAME" is the path of NAME in the folder
    int status;
    const char* says;                         // in stdout or stderr; "" = nothing to look for
    std::vector<const char*> unchanged = {};  // files that must stand as they stood
    std::vector<const char*> absent = {};     // nothing may stand there afterwards
    std::vector<const char*> present = {};    // something must stand there afterwards
    std::vector<std::pair<const char*, std::string>> holds = {};  // file, its bytes afterwards
    const char* shell = "";     // run in the tool's shell first ("" = none)
    bool posixOnly = false;     // rests on links, FIFOs, owners, modes, size limits or folders
    const char* lastLine = "";  // stdout's last line holds this
};

void Socket(const test::TempFolder& f, const std::string& bytes) {
    f.Write("socket.bin", bytes);
}
void PortFile(const test::TempFolder& f, const std::string& text) {
    f.Write("program/voltrix6.ini", text);
}
const char* kValidPortFile = "[VOLTRIX5 SETUP]\r\nDATE = old\r\nIO_PORT = 378\r\nMODEL =  6 \r\n";

std::vector<std::string> Board(std::vector<std::string> rest) {
    std::vector<std::string> args{"--board", "virtual:6", "--chip",
                                  "27C256",  "--socket",  "@socket.bin"};
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
}

const FileCase kCases[] = {
    // A port/model file that names no board is no file: the ports are searched.
    {"port key repeated, full chip",
     [](auto& f) {
         Socket(f, Image());
         PortFile(f, "IO_PORT = 378\r\nMODEL = 6\r\nIO_PORT = 278\r\n");
     },
     Board({"blank", "27C256"}),
     1,
     "has 2 IO_PORT lines - searching the LPT ports",
     {"socket.bin"},
     {},
     {},
     {{"program/voltrix6.ini", ""}}},
    {"port 8000h, read",
     [](auto& f) {
         Socket(f, Image());
         PortFile(f, "IO_PORT = 8000\r\nMODEL = 6\r\n");
     },
     Board({"read", "27C256", "@out.bin"}),
     0,
     "names port \"8000\", which is no LPT port address",
     {"socket.bin"},
     {},
     {},
     {{"out.bin", Image()}}},
    {"model 7", [](auto& f) { PortFile(f, "IO_PORT = 378\r\nMODEL = 7\r\n"); },
     Board({"blank", "27C256"}), 0, "names model \"7\", which is no VOLTRIX model (4, 5 or 6)"},
    {"model -6", [](auto& f) { PortFile(f, "IO_PORT = 378\r\nMODEL = -6\r\n"); },
     Board({"blank", "27C256"}), 0, "names model \"-6\""},
    {"no model line", [](auto& f) { PortFile(f, "IO_PORT = 378\r\n"); }, Board({"blank", "27C256"}),
     0, "voltrix6.ini has no MODEL line"},
    // Commands that change nothing write nothing.
    {"blank keeps the port/model file",
     [](auto& f) { PortFile(f, kValidPortFile); },
     Board({"blank", "27C256"}),
     0,
     "",
     {"program/voltrix6.ini"},
     {"socket.bin.lock"}},
    {"read keeps the port/model file",
     [](auto& f) {
         PortFile(f, kValidPortFile);
         Socket(f, Image());
     },
     Board({"read", "27C256", "@out.bin"}),
     0,
     "",
     {"program/voltrix6.ini", "socket.bin"},
     {"socket.bin.lock"}},
    {"verify, show and detect keep it",
     [](auto& f) {
         PortFile(f, kValidPortFile);
         f.Write("image.bin", Image());
     },
     Board({"verify", "27C256", "@image.bin"}),
     1,
     "",
     {"program/voltrix6.ini", "image.bin"}},
    {"show keeps it",
     [](auto& f) { PortFile(f, kValidPortFile); },
     Board({"show", "27C256", "2"}),
     0,
     "",
     {"program/voltrix6.ini"}},
    {"detect keeps it",
     [](auto& f) { PortFile(f, kValidPortFile); },
     Board({"detect"}),
     0,
     "",
     {"program/voltrix6.ini"}},
    {"program removes its lock",
     [](auto& f) { f.Write("image.bin", Image()); },
     Board({"--yes", "program", "27C256", "@image.bin"}),
     0,
     "",
     {"image.bin"},
     {"socket.bin.lock"},
     {},
     {{"socket.bin", Image()}}},
    // Outputs never land on inputs.
    {"trace is the code file",
     [](auto& f) {
         f.Write("image.bin", Image());
         Socket(f, kErased);
     },
     Board({"--trace", "@image.bin", "--yes", "program", "27C256", "@image.bin"}),
     2,
     "is the code file",
     {"image.bin", "socket.bin"}},
    {"trace is the socket file",
     [](auto& f) { Socket(f, Image()); },
     Board({"--trace", "@socket.bin", "read", "27C256", "@out.bin"}),
     2,
     "is the socket file",
     {"socket.bin"},
     {"out.bin"}},
    {"trace is the socket's lock",
     [](auto& f) { Socket(f, Image()); },
     Board({"--trace", "@socket.bin.lock", "blank", "27C256"}),
     2,
     "or its lock",
     {"socket.bin"},
     {"socket.bin.lock"}},
    {"trace is a link to the socket file",
     [](auto& f) {
         Socket(f, Image());
         fs::create_symlink("socket.bin", f.Path("t.vcd"));
     },
     Board({"--trace", "@t.vcd", "blank", "27C256"}),
     2,
     "is the socket file",
     {"socket.bin", "t.vcd"},
     {},
     {},
     {},
     "",
     true},
    {"read into the socket file",
     [](auto& f) { Socket(f, Image()); },
     Board({"read", "27C256", "@socket.bin"}),
     2,
     "the read would overwrite it",
     {"socket.bin"}},
    {"read into a link to the socket file",
     [](auto& f) {
         Socket(f, Image());
         fs::create_symlink("socket.bin", f.Path("out.bin"));
     },
     Board({"read", "27C256", "@out.bin"}),
     2,
     "the read would overwrite it",
     {"socket.bin", "out.bin"},
     {},
     {},
     {},
     "",
     true},
    {"trace with devices",
     [](auto& f) { f.Write("t.vcd", "keep"); },
     Board({"--trace", "@t.vcd", "devices"}),
     0,
     "Eprom 27C256",
     {"t.vcd"}},
    {"trace with sum",
     [](auto& f) { f.Write("image.bin", Image()); },
     Board({"--trace", "@t.vcd", "sum", "27C256", "@image.bin"}),
     0,
     "CRC-32",
     {"image.bin"},
     {"t.vcd"}},
    {"trace with hexdump",
     [](auto& f) { f.Write("t.vcd", "keep"); },
     Board({"--trace", "@t.vcd", "hexdump", "@t.vcd"}),
     0,
     "",
     {"t.vcd"}},
    {"trace into a FIFO",
     [](auto& f) { ::mkfifo(f.Path("t.vcd").c_str(), 0600); },
     Board({"--trace", "@t.vcd", "blank", "27C256"}),
     1,
     "it is a FIFO",
     {"t.vcd"},
     {},
     {},
     {},
     "",
     true},
    // The log only ever grows a file of its own.
    {"log is the socket file",
     [](auto& f) {
         Socket(f, Image());
         f.Write("image.bin", Image());
     },
     Board({"--log", "@socket.bin", "verify", "27C256", "@image.bin"}),
     2,
     "--log ",
     {"socket.bin", "image.bin"}},
    {"log is the code file",
     [](auto& f) {
         Socket(f, kErased);
         f.Write("image.bin", Image());
     },
     Board({"--log", "@image.bin", "--yes", "program", "27C256", "@image.bin"}),
     2,
     "is the code file",
     {"socket.bin", "image.bin"}},
    {"log is a link to the code file",
     [](auto& f) {
         f.Write("image.bin", Image());
         fs::create_symlink("image.bin", f.Path("run.log"));
     },
     Board({"--log", "@run.log", "hexdump", "@image.bin"}),
     2,
     "the log would grow it",
     {"run.log", "image.bin"},
     {},
     {},
     {},
     "",
     true},
    {"log is the socket's lock",
     [](auto& f) { Socket(f, Image()); },
     Board({"--log", "@socket.bin.lock", "blank", "27C256"}),
     2,
     "or its lock; the log would grow it",
     {"socket.bin"},
     {"socket.bin.lock"}},
    {"log is the trace",
     [](auto& f) { Socket(f, Image()); },
     Board({"--trace", "@t.vcd", "--log", "@t.vcd", "blank", "27C256"}),
     2,
     "is the --trace file",
     {"socket.bin"},
     {"t.vcd"}},
    {"log into a FIFO",
     [](auto& f) { ::mkfifo(f.Path("run.log").c_str(), 0600); },
     Board({"--log", "@run.log", "blank", "27C256"}),
     1,
     "the log file",
     {"run.log"},
     {},
     {},
     {},
     "",
     true},
    {"log is read's output",
     [](auto& f) { Socket(f, Image()); },
     Board({"--log", "@out.bin", "read", "27C256", "@out.bin"}),
     2,
     "is the output file",
     {"socket.bin"},
     {"out.bin"}},
    // A log past the file-size limit (one 512-byte block; the log already
    // holds more) is a result lost, no success.
    {"log past the file-size limit",
     [](auto& f) {
         Socket(f, Image());
         f.Write("run.log", std::string(600, 'x'));
     },
     Board({"--log", "@run.log", "blank", "27C256"}),
     1,
     "the log file",
     {"socket.bin", "run.log"},
     {},
     {},
     {},
     "ulimit -f 1; ",
     true},
    // An output that is no regular file is refused before the chip is read;
    // a link is followed, its target replaced and the link kept.
    {"read into a link to a device",
     [](auto& f) {
         Socket(f, Image());
         fs::create_symlink("/dev/null", f.Path("out.bin"));
     },
     Board({"read", "27C256", "@out.bin"}),
     1,
     "is refused: it is a device, not a regular file: nothing was read",
     {"out.bin", "socket.bin"},
     {},
     {},
     {},
     "",
     true},
    {"read into a FIFO",
     [](auto& f) {
         Socket(f, Image());
         ::mkfifo(f.Path("out.bin").c_str(), 0600);
     },
     Board({"read", "27C256", "@out.bin"}),
     1,
     "is refused: it is a FIFO",
     {"out.bin", "socket.bin"},
     {},
     {},
     {},
     "",
     true},
    {"read through a link",
     [](auto& f) {
         Socket(f, Image());
         f.Write("kept.bin", "old");
         fs::create_symlink("kept.bin", f.Path("out.bin"));
     },
     Board({"read", "27C256", "@out.bin"}),
     0,
     "saved to",
     {"out.bin", "socket.bin"},
     {},
     {},
     {{"kept.bin", Image()}},
     "",
     true},
    {"read through a link to no file yet",
     [](auto& f) {
         Socket(f, Image());
         fs::create_symlink("new.bin", f.Path("out.bin"));
     },
     Board({"read", "27C256", "@out.bin"}),
     0,
     "saved to",
     {"out.bin"},
     {},
     {},
     {{"new.bin", Image()}},
     "",
     true},
    {"port/model file through a link",
     [](auto& f) {
         PortFile(f, "");
         f.Write("program/kept.ini", "IO_PORT = 278\r\n");
         fs::remove(f.Path("program/voltrix6.ini"));
         fs::create_symlink("kept.ini", f.Path("program/voltrix6.ini"));
     },
     Board({"detect"}),
     0,
     "",
     {"program/voltrix6.ini"},
     {},
     {},
     {{"program/kept.ini", ""}},
     "",
     true},
    // Files are replaced only as the user could replace them.
    {"socket through a link",
     [](auto& f) {
         f.Write("chip.bin", kErased);
         fs::create_symlink("chip.bin", f.Path("socket.bin"));
         f.Write("image.bin", Image());
     },
     Board({"--yes", "program", "27C256", "@image.bin"}),
     0,
     "",
     {"socket.bin", "image.bin"},
     {"socket.bin.lock", "chip.bin.lock"},
     {},
     {{"chip.bin", Image()}},
     "",
     true},
    {"save past the file-size limit",
     [](auto& f) { Socket(f, Image()); },
     Board({"read", "27C256", "@out.bin"}),
     1,
     "File too large",
     {"socket.bin"},
     {"out.bin"},
     {},
     {},
     "ulimit -f 8; ",
     true},
    {"read-only output",
     [](auto& f) {
         f.Write("out.bin", "mine");
         fs::permissions(f.Path("out.bin"),
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     Board({"read", "27C256", "@out.bin"}),
     1,
     "it is read-only (mode 0444)",
     {"out.bin"},
     {},
     {},
     {},
     "",
     true},
    {"output of another user",
     [](auto& f) {
         f.Write("out.bin", "theirs");
         if (::chown(f.Path("out.bin").c_str(), 65534, 65534) != 0)
             ADD_FAILURE() << "chown";
         if (::geteuid() != 0)
             fs::permissions(f.Path("out.bin"), fs::perms::owner_read);
     },
     Board({"read", "27C256", "@out.bin"}),
     1,
     "refused",
     {"out.bin"},
     {},
     {},
     {},
     "",
     true},
    {"temporaries a killed run left",
     [](auto& f) {
         for (const char* name : {".out.bin.Ab12Cd", ".out.bin.Ef34Gh", ".out.bin.Ab12C",
                                  ".socket.bin.Qw12Er", ".other.bin.Ab12Cd"})
             f.Write(name, "left");
         for (const char* name :
              {".out.bin.Ab12Cd", ".out.bin.Ab12C", ".socket.bin.Qw12Er", ".other.bin.Ab12Cd"})
             SetAge(f.Path(name), std::chrono::hours(1));
         // Written after this run started: another run's, saving now.
         SetAge(f.Path(".out.bin.Ef34Gh"), std::chrono::hours(-1));
     },
     Board({"read", "27C256", "@out.bin"}),
     0,
     "",
     {".out.bin.Ef34Gh", ".out.bin.Ab12C", ".other.bin.Ab12Cd"},
     {".out.bin.Ab12Cd", ".socket.bin.Qw12Er"},
     {},
     {},
     "",
     true},
    {"read-only socket file, program",
     [](auto& f) {
         Socket(f, kErased);
         f.Write("image.bin", Image());
         fs::permissions(f.Path("socket.bin"), fs::perms::owner_read);
     },
     Board({"--yes", "program", "27C256", "@image.bin"}),
     1,
     "cannot be changed: it is read-only (mode 0400)",
     {"socket.bin", "image.bin"},
     {"socket.bin.lock"},
     {},
     {},
     "",
     true},
    {"read-only socket file, read",
     [](auto& f) {
         Socket(f, Image());
         fs::permissions(f.Path("socket.bin"), fs::perms::owner_read);
     },
     Board({"read", "27C256", "@out.bin"}),
     0,
     "",
     {"socket.bin"},
     {"socket.bin.lock"},
     {},
     {{"out.bin", Image()}},
     "",
     true},
    // Settings and board text.
    {"bad Board setting",
     [](auto& f) {
         f.Write("home/.config/voltrix/voltrix.conf", "; mine\n[Settings]\nBoard = bogus\n");
     },
     {"detect"},
     1,
     "voltrix.conf line 3: unknown board \"bogus\"",
     {"home/.config/voltrix/voltrix.conf"},
     {},
     {},
     {},
     "",
     true},  // Windows keeps its settings under %APPDATA%
    {"two hex marks", nullptr, {"--board", "virtual:6@0x278h", "detect"}, 2, "\"0x278h\""},
    // Programming verifies unless told not to.
    {"program verifies",
     [](auto& f) { f.Write("image.bin", Image()); },
     Board({"--yes", "program", "27C256", "@image.bin"}),
     0,
     "Device Contents MATCHES with Buffer Contents",
     {"image.bin"}},
    {"--verify still taken", [](auto& f) { f.Write("image.bin", Image()); },
     Board({"--yes", "program", "27C256", "@image.bin", "--verify"}), 0,
     "Device Contents MATCHES with Buffer Contents"},
    {"--no-verify says so last",
     [](auto& f) { f.Write("image.bin", Image()); },
     Board({"--yes", "program", "27C256", "@image.bin", "--no-verify"}),
     0,
     "",
     {"image.bin"},
     {},
     {},
     {{"socket.bin", Image()}},
     "",
     false,
     "programmed, NOT verified (--no-verify)"},
    {"--verify with --no-verify",
     [](auto& f) {
         f.Write("image.bin", Image());
         Socket(f, kErased);
     },
     Board({"--yes", "program", "27C256", "@image.bin", "--verify", "--no-verify"}),
     2,
     "contradict",
     {"image.bin", "socket.bin"}},
    {"bit stuck at 0 where the file has FFh",
     [](auto& f) { f.Write("image.bin", Image()); },
     Board({"--fault", "stuck:0x10:3:0", "--yes", "program", "27C256", "@image.bin"}),
     1,
     "Device Memory DOES NOT VERIFY with Buffer Contents",
     {"image.bin"}},
    {"stuck bit unseen without verify",
     [](auto& f) { f.Write("image.bin", Image()); },
     Board(
         {"--fault", "stuck:0x10:3:0", "--yes", "program", "27C256", "@image.bin", "--no-verify"}),
     0,
     "",
     {"image.bin"},
     {},
     {},
     {},
     "",
     false,
     "NOT verified"},
};

// The tool under test is the Windows build, run under Wine.
bool UnderWine() {
    return std::getenv("WINEPREFIX") != nullptr;
}

std::string LastLine(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n')
        trimmed.pop_back();
    return trimmed.substr(trimmed.rfind('\n') + 1);
}

TEST(FileSafetyTest, InputsThatLieNeverFoolTheRun) {
    if (test::CliPath().empty())
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    for (const FileCase& c : kCases) {
        if (c.posixOnly && UnderWine())
            continue;
        SCOPED_TRACE(c.name);
        test::TempFolder folder("voltrix-files");
        fs::create_directories(folder.Path("home/.config/voltrix"));
        fs::create_directories(folder.Path("program"));
        if (c.setup)
            c.setup(folder);
        std::map<std::string, std::string> before;
        for (const char* name : c.unchanged)
            before[name] = Snapshot(folder.Path(name));
        // -v: the window's log lines too, which several cases check.
        std::vector<std::string> args{"-v"};
        for (const std::string& a : c.args)
            args.push_back(a[0] == '@' ? folder.Path(a.substr(1)) : a);
        test::CliEnvironment env(folder.Path("home"), folder.Path("program"));
        if (*c.shell != '\0') {
            args.insert(args.begin(),
                        {"-c", std::string(c.shell) + "exec \"$@\"", "sh", test::CliPath()});
            env.executable = "/bin/sh";
        }
        const test::CliResult r = test::RunCli(args, env);
        const std::string all = r.out + r.err;
        EXPECT_EQ(r.status, c.status) << all;
        EXPECT_NE(all.find(c.says), std::string::npos) << "no \"" << c.says << "\" in\n" << all;
        for (const char* name : c.unchanged)
            EXPECT_EQ(Snapshot(folder.Path(name)), before[name]) << name << " changed";
        for (const char* name : c.absent)
            EXPECT_EQ(Snapshot(folder.Path(name)), "(nothing)") << name;
        for (const char* name : c.present)
            EXPECT_NE(Snapshot(folder.Path(name)), "(nothing)") << name;
        for (const auto& [name, bytes] : c.holds) {
            if (bytes.empty())  // any valid port/model file naming the board found
                EXPECT_NE(Snapshot(folder.Path(name)).find("IO_PORT = 378\r\nMODEL =  6 "),
                          std::string::npos)
                    << name;
            else
                EXPECT_TRUE(Snapshot(folder.Path(name)) == bytes) << name << " holds other bytes";
        }
        if (*c.lastLine != '\0') {
            EXPECT_NE(LastLine(r.out).find(c.lastLine), std::string::npos) << r.out;
        }
        for (const std::string& name : folder.Listing())
            EXPECT_EQ(name.find(".out.bin.XXXXXX"), std::string::npos);
    }
}

struct RunCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* says;
};

// Runs each case on a 27C256 whose contents are in socket.bin, checking the
// socket file is left as it was.
void RunOnSocket(const test::TempFolder& folder, const std::vector<RunCase>& cases,
                 const std::string& socket, const std::string& shell = "") {
    const std::string before = Snapshot(socket);
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"-v",     "--board",  "virtual:6", "--chip",
                                      "27C256", "--socket", socket};
        for (const std::string& a : c.args)
            args.push_back(a[0] == '@' ? folder.Path(a.substr(1)) : a);
        test::CliEnvironment env(folder.Path("home"), folder.Path("program"));
        if (!shell.empty()) {
            args.insert(args.begin(), {"-c", shell + "exec \"$@\"", "sh", test::CliPath()});
            env.executable = "/bin/sh";
        }
        const test::CliResult r = test::RunCli(args, env);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << r.out << r.err;
        EXPECT_EQ(Snapshot(socket), before) << "the socket file changed";
    }
}

// While another run reads the chip, a read runs too; a run that would change
// the chip waits its turn.
TEST(FileSafetyTest, ReadsShareTheSocketLock) {
    if (test::CliPath().empty() || UnderWine())
        GTEST_SKIP() << "needs the Linux build (the lock is taken here with flock)";
    test::TempFolder folder("voltrix-files");
    folder.Write("socket.bin", Image());
    folder.Write("zero.bin", std::string(32768, '\0'));
    sim::SocketFileLock reader;
    std::string error;
    ASSERT_TRUE(reader.Acquire(folder.Path("socket.bin"), error, sim::SocketLockMode::kShared))
        << error;
    RunOnSocket(
        folder,
        {{"read", {"read", "27C256", "@out.bin"}, 0, "File Sucessfully Saved"},
         {"blank", {"blank", "27C256"}, 1, "Device IS NOT BLANK"},
         {"program", {"--yes", "program", "27C256", "@zero.bin"}, 1, "is in use by another run"}},
        folder.Path("socket.bin"));
    EXPECT_TRUE(Snapshot(folder.Path("out.bin")) == Image());
    EXPECT_NE(Snapshot(folder.Path("socket.bin.lock")), "(nothing)") << "the other reader's";
    reader.Release();
    EXPECT_EQ(Snapshot(folder.Path("socket.bin.lock")), "(nothing)")
        << "removed by its last holder";
}

// A run through a link to the socket file and a run on the file itself lock
// one lock: the second is refused instead of losing the first's update.
TEST(FileSafetyTest, ALinkToTheSocketFileSharesItsLock) {
    if (test::CliPath().empty() || UnderWine())
        GTEST_SKIP() << "needs the Linux build (links; the lock is taken here with flock)";
    test::TempFolder folder("voltrix-files");
    folder.Write("chip.bin", Image());
    folder.Write("zero.bin", std::string(32768, '\0'));
    fs::create_symlink("chip.bin", folder.Path("socket.bin"));
    sim::SocketFileLock writer;
    std::string error;
    ASSERT_TRUE(writer.Acquire(folder.Path("chip.bin"), error)) << error;
    RunOnSocket(
        folder,
        {{"read", {"read", "27C256", "@out.bin"}, 1, "is in use by another run"},
         {"program", {"--yes", "program", "27C256", "@zero.bin"}, 1, "is in use by another run"}},
        folder.Path("socket.bin"));
    EXPECT_EQ(Snapshot(folder.Path("chip.bin")), Image());
    EXPECT_EQ(Snapshot(folder.Path("socket.bin")), "link to chip.bin");
}

// A result lost on its way to standard output (a full disk) is no
// success, whatever the command.
TEST(FileSafetyTest, AResultLostOnAFullDiskFailsTheRun) {
    if (test::CliPath().empty() || UnderWine())
        GTEST_SKIP() << "needs the Linux build (/dev/full)";
    test::TempFolder folder("voltrix-files");
    folder.Write("socket.bin", kErased);  // every command succeeds on it
    const char* lost = "the standard output could not be written";
    RunOnSocket(folder,
                {{"--json blank", {"--json", "blank", "27C256"}, 1, lost},
                 {"blank", {"blank", "27C256"}, 1, lost},
                 {"devices", {"devices"}, 1, lost},
                 {"hexdump", {"hexdump", "@socket.bin"}, 1, lost},
                 {"read to standard output", {"read", "27C256", "-"}, 1, lost},
                 {"help", {"--help"}, 1, lost}},
                folder.Path("socket.bin"), "exec >/dev/full; ");
}

// Two hard links to one socket file name two lock files; the lock on the
// file itself still keeps a second run out, whichever name it comes by.
TEST(FileSafetyTest, AHardLinkToTheSocketFileSharesItsLock) {
    if (test::CliPath().empty() || UnderWine())
        GTEST_SKIP() << "needs the Linux build (hard links; the lock is taken here with flock)";
    test::TempFolder folder("voltrix-files");
    folder.Write("chip.bin", Image());
    folder.Write("zero.bin", std::string(32768, '\0'));
    fs::create_hard_link(folder.Path("chip.bin"), folder.Path("socket.bin"));
    {
        sim::SocketFileLock writer;
        std::string error;
        ASSERT_TRUE(writer.Acquire(folder.Path("chip.bin"), error)) << error;
        RunOnSocket(folder,
                    {{"read", {"read", "27C256", "@out.bin"}, 1, "through another name of it"},
                     {"program",
                      {"--yes", "program", "27C256", "@zero.bin"},
                      1,
                      "through another name of it"}},
                    folder.Path("socket.bin"));
    }
    {
        sim::SocketFileLock reader;
        std::string error;
        ASSERT_TRUE(reader.Acquire(folder.Path("chip.bin"), error, sim::SocketLockMode::kShared))
            << error;
        RunOnSocket(folder,
                    {{"read", {"read", "27C256", "@out.bin"}, 0, "File Sucessfully Saved"},
                     {"program",
                      {"--yes", "program", "27C256", "@zero.bin"},
                      1,
                      "through another name of it"}},
                    folder.Path("socket.bin"));
    }
    EXPECT_EQ(Snapshot(folder.Path("chip.bin")), Image());
    EXPECT_EQ(fs::hard_link_count(folder.Path("chip.bin")), 2u) << "the link was split";
}

// A socket file on read-only media (a tmpfs remounted read-only in a mount
// namespace of the tool's own) is read without a lock; a run that would
// write it is refused before it starts.
TEST(FileSafetyTest, ASocketOnReadOnlyMediaIsReadButNeverWritten) {
    if (test::CliPath().empty() || UnderWine())
        GTEST_SKIP() << "needs the Linux build";
    test::TempFolder folder("voltrix-files");
    const std::string media = folder.Path("media");
    fs::create_directories(media);
    folder.Write("chip.bin", Image());
    folder.Write("zero.bin", std::string(32768, '\0'));
    const std::string mount = "mount -t tmpfs tmpfs '" + media + "' && cp '" +
                              folder.Path("chip.bin") + "' '" + media +
                              "/socket.bin' && mount -o remount,ro '" + media + "' && ";
    if (test::RunShell("unshare -m sh -c \"" + mount + "true\" 2>/dev/null").status != 0)
        GTEST_SKIP() << "no mount namespace here (unshare -m needs CAP_SYS_ADMIN)";
    // The tool runs in the namespace; the media holds the image there.
    const std::string shell =
        "exec unshare -m sh -c \"" + mount + "exec \\\"\\$@\\\"\" sh \"$@\"; ";
    RunOnSocket(folder,
                {{"read", {"read", "27C256", "@out.bin"}, 0, "File Sucessfully Saved"},
                 {"program",
                  {"--yes", "program", "27C256", "@zero.bin"},
                  1,
                  "cannot be changed: no lock file can be made beside it (Read-only file system)"}},
                media + "/socket.bin", shell);
    EXPECT_TRUE(Snapshot(folder.Path("out.bin")) == Image());
}

}  // namespace
}  // namespace voltrix
