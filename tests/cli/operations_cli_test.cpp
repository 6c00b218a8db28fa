#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sim/socket_file.h"
#include "support/shell_run.h"

namespace {

namespace fs = std::filesystem;

struct CliRun {
    int status = -1;
    std::string out;
};

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs voltrix-cli on the virtual board with a 27C256 whose contents live in
// the socket file; stdin is not a terminal.
class OperationsCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* cli = std::getenv("VOLTRIX_CLI");
        if (!cli)
            GTEST_SKIP() << "VOLTRIX_CLI not set";
        cli_ = cli;
        std::string tmpl = (fs::temp_directory_path() / "voltrix-cli-ops-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty())
            fs::remove_all(dir_, ec);
    }

    // The tool with a 27C256 in the socket file socket.bin.
    CliRun Run(const std::vector<std::string>& args) {
        std::vector<std::string> all{"--board", "virtual:6", "--chip",
                                     "27C256",  "--socket",  Path("socket.bin")};
        all.insert(all.end(), args.begin(), args.end());
        return RunTool(all);
    }
    // The tool with these arguments only, printing the window's log lines
    // too (-v), which these cases check; shell (run first, in the same
    // shell) can set limits for it.
    CliRun RunTool(const std::vector<std::string>& args, const std::string& shell = "") {
        std::string command = shell + Quote(cli_) + " -v";
        for (const auto& a : args)
            command += " " + Quote(a);
        command += " </dev/null 2>" + Quote(Path("stderr.txt"));
        const voltrix::test::ShellRun run = voltrix::test::RunShell(command);
        return {run.status, run.out};
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string ReadAll(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static std::string Image() {
        std::string bytes(32768, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i * 37 + (i >> 8)) & 0xFF);
        return bytes;
    }

    std::string cli_;
    fs::path dir_;
};

TEST_F(OperationsCliTest, ProgramWithYesThenReadBackGivesTheSameFile) {
    Write("image.bin", Image());
    const CliRun program =
        Run({"--yes", "program", "27C256", Path("image.bin"), "--blank-check", "--verify"});
    EXPECT_EQ(program.status, 0) << program.out << ReadAll("stderr.txt");
    EXPECT_NE(program.out.find("Programming Device Successfull"), std::string::npos);
    EXPECT_NE(program.out.find("Device Contents MATCHES with Buffer Contents"), std::string::npos);

    const CliRun read = Run({"read", "27C256", Path("back.bin")});
    EXPECT_EQ(read.status, 0) << read.out;
    EXPECT_TRUE(ReadAll("back.bin") == Image()) << "the file read back differs from the image";
}

TEST_F(OperationsCliTest, ProgramWithoutAnAnswerIsCancelledAndFails) {
    Write("image.bin", Image());
    const CliRun run = Run({"program", "27C256", Path("image.bin")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Programming was Canceled by Operator"), std::string::npos);
    EXPECT_EQ(ReadAll("socket.bin").find_first_not_of('\xFF'), std::string::npos)
        << "the chip stays erased";
}

// The sums as zlib and a plain byte sum give them: as the log line ends,
// or as the last line voltrix-cli sum prints.
std::string SumsText(const std::string& image, bool logLine = false) {
    unsigned sum = 0;
    for (const char c : image)
        sum += static_cast<unsigned char>(c);
    const uLong crc =
        crc32(0L, reinterpret_cast<const Bytef*>(image.data()), static_cast<uInt>(image.size()));
    char text[64];
    std::snprintf(text, sizeof text,
                  logLine ? "Sum: %04Xh  CRC-32: %08lXh\n" : "sum %04Xh, CRC-32 %08lXh\n",
                  sum & 0xFFFF, static_cast<unsigned long>(crc));
    return text;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(OperationsCliTest, LoadFilesProgramReadAndSum) {
    if (voltrix::test::RunShell("command -v srec_cat >/dev/null").status != 0)
        GTEST_SKIP() << "srec_cat (Debian package srecord) is not installed";
    Write("image.bin", Image());
    ASSERT_EQ(voltrix::test::RunShell("srec_cat " + Quote(Path("image.bin")) + " -binary -o " +
                                      Quote(Path("image.hex")) + " -intel && srec_cat " +
                                      Quote(Path("image.bin")) + " -binary -offset 0x8000 -o " +
                                      Quote(Path("target.s19")) + " -motorola")
                  .status,
              0);

    const CliRun program = Run({"--yes", "program", "27C256", Path("image.hex"), "--verify"});
    EXPECT_EQ(program.status, 0) << program.out << ReadAll("stderr.txt");
    EXPECT_TRUE(ReadAll("socket.bin") == Image()) << "the chip differs from the image";

    const CliRun read = Run({"read", "27C256", Path("out.hex")});
    EXPECT_EQ(read.status, 0) << read.out;
    EXPECT_NE(read.out.find("Image of 32768 bytes - " + SumsText(Image(), true)), std::string::npos)
        << read.out;
    ASSERT_EQ(voltrix::test::RunShell("srec_cat " + Quote(Path("out.hex")) + " -intel -o " +
                                      Quote(Path("back.bin")) + " -binary")
                  .status,
              0);
    EXPECT_TRUE(ReadAll("back.bin") == Image()) << "the saved HEX file differs from the chip";

    struct SumCase {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* stdoutEnd;  // "" when nothing is checked
        const char* saysWhy;    // in stdout or stderr
    };
    Write("short.bin", Image().substr(0, 1000));
    const std::string full = SumsText(Image());
    const std::string shortSums = SumsText(Image().substr(0, 1000) + std::string(31768, '\xFF'));
    const SumCase cases[] = {
        {"HEX file", {"sum", "27C256", Path("image.hex")}, 0, full.c_str(), ""},
        {"S19 at 8000h",
         {"--offset", "0x8000", "sum", "27C256", Path("target.s19")},
         0,
         full.c_str(),
         ""},
        {"offset in the program's own hex",
         {"--offset", "8000h", "sum", "27C256", Path("target.s19")},
         0,
         full.c_str(),
         ""},
        {"short file",
         {"sum", "27C256", Path("short.bin")},
         0,
         shortSums.c_str(),
         "File is 1000 bytes, shorter than the 32768 bytes of Eprom 27C256"},
        {"records below the offset",
         {"--offset", "0x9000", "sum", "27C256", Path("target.s19")},
         1,
         "",
         "lies below the offset 9000h"},
    };
    for (const SumCase& c : cases) {
        const CliRun run = Run(c.args);
        const std::string err = ReadAll("stderr.txt");
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.out << err;
        EXPECT_TRUE(EndsWith(run.out, c.stdoutEnd)) << c.name << "\n" << run.out;
        EXPECT_NE((run.out + err).find(c.saysWhy), std::string::npos) << c.name << "\n" << err;
    }
}

struct StatusCase {
    const char* name;
    bool chipHoldsImage;
    std::vector<std::string> args;  // "@image" stands for the image file
    int status;
    const char* line;
};

TEST_F(OperationsCliTest, ExitStatusFollowsTheOutcome) {
    const StatusCase cases[] = {
        {"blank chip", false, {"blank", "27C256"}, 0, "Device IS BLANK (ERASED)"},
        {"chip not blank", true, {"blank", "27C256"}, 1, "Device IS NOT BLANK (ERASED)"},
        {"verify matches",
         true,
         {"verify", "27C256", "@image"},
         0,
         "Device Contents MATCHES with Buffer Contents"},
        {"verify differs",
         false,
         {"verify", "27C256", "@image"},
         1,
         "Device Memory DOES NOT VERIFY with Buffer Contents"},
        {"file refused", false, {"verify", "27C256", "@missing"}, 1, ""},
        {"device view", true, {"show", "27C256", "1"}, 0, "000100| "},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        Write("image.bin", Image());
        Write("socket.bin", c.chipHoldsImage ? Image() : std::string(32768, '\xFF'));
        std::vector<std::string> args;
        for (const auto& a : c.args)
            args.push_back(a == "@image"     ? Path("image.bin")
                           : a == "@missing" ? Path("missing.bin")
                                             : a);
        const CliRun run = Run(args);
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
    }
}

// The device view reads parallel parts; a serial part, smaller than a page
// at 128 bytes for the 24C01, is refused instead of shown as an empty page.
TEST_F(OperationsCliTest, ShowRefusesSerialParts) {
    for (const char* part : {"24C01", "24C02", "24C16", "24C512"}) {
        SCOPED_TRACE(part);
        const CliRun run = RunTool({"--board", "virtual:6", "show", part});
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(ReadAll("stderr.txt").find(std::string("not available for ") + part),
                  std::string::npos)
            << ReadAll("stderr.txt");
    }
}

// Without a board every command that needs one is refused and exits 1;
// nothing is saved as if it had been read.
TEST_F(OperationsCliTest, WithoutABoardDeviceCommandsAreRefused) {
    Write("image.bin", Image());
    const std::vector<std::vector<std::string>> commands = {
        {"read", "27C256", "@out"},     {"blank", "27C256"},
        {"verify", "27C256", "@image"}, {"--yes", "program", "27C256", "@image", "--verify"},
        {"erase", "X28C256"},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0] + " " + command[1]);
        std::vector<std::string> args{"--board", "none"};
        for (const auto& a : command)
            args.push_back(a == "@out" ? Path("out.bin") : a == "@image" ? Path("image.bin") : a);
        const CliRun run = RunTool(args);
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find("refused: the LPT port cannot be reached"), std::string::npos)
            << run.out;
        EXPECT_NE(ReadAll("stderr.txt").find("[No Programmer Board]"), std::string::npos);
        EXPECT_EQ(run.out.find("Successfull"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("MATCHES"), std::string::npos) << run.out;
        EXPECT_FALSE(fs::exists(Path("out.bin")));
    }
}

TEST_F(OperationsCliTest, FailuresOfOtherDevicesExitOne) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* line;
    };
    const Case cases[] = {
        {"24Cxx blank check", {"--chip", "24C08", "blank", "24C08"}, 0, "Device IS BLANK (ERASED)"},
        {"24Cxx that does not answer",
         {"--chip", "24C08", "--fault", "silent", "blank", "24C08"},
         1,
         "*** Serial Eeprom does not Acknowledge - Blank Check Aborted ***"},
        {"a byte that never takes",
         {"--chip", "27C256", "--fault", "weak:0x10:300", "--yes", "program", "27C256", "@image"},
         1,
         "*** Programming Failure ***"},
        {"an empty socket",
         {"--chip", "none", "verify", "27C256", "@image"},
         1,
         "Device Memory DOES NOT VERIFY with Buffer Contents"},
        {"no identifier",
         {"--chip", "X28C256", "id", "X28C256"},
         1,
         "Reading Flash Code ID_________________ wait"},
    };
    Write("image.bin", Image());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"--board", "virtual:6"};
        for (const auto& a : c.args)
            args.push_back(a == "@image" ? Path("image.bin") : a);
        const CliRun run = RunTool(args);
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
    }
}

// Short, exact and long files programmed into an erased chip: the chip
// holds the file as far as it goes and FFh past its end, and the verify
// after programming passes.
TEST_F(OperationsCliTest, ProgrammedFilesLeaveTheChipErasedPastTheirEnd) {
    struct Chip {
        const char* name;
        std::size_t size;
    };
    const Chip chips[] = {{"27C256", 32768}, {"X28C256", 32768}, {"24C08", 1024}};
    for (const Chip& chip : chips) {
        for (const std::size_t length : {chip.size / 3, chip.size, chip.size + chip.size / 4}) {
            SCOPED_TRACE(std::string(chip.name) + ", " + std::to_string(length) + " bytes");
            std::string file(length, '\0');
            for (std::size_t i = 0; i < length; ++i)
                file[i] = static_cast<char>((i * 7 + (i >> 5)) % 255);  // never FFh
            Write("image.bin", file);
            fs::remove(Path("socket.bin"));
            // -s: the long file's end is left out on purpose.
            const CliRun run = RunTool({"--board", "virtual:6", "--chip", chip.name, "--socket",
                                        Path("socket.bin"), "--yes", "-s", "program", chip.name,
                                        Path("image.bin"), "--verify"});
            EXPECT_EQ(run.status, 0) << run.out << ReadAll("stderr.txt");
            EXPECT_NE(run.out.find("Device Contents MATCHES with Buffer Contents"),
                      std::string::npos)
                << run.out;
            const std::string cells = ReadAll("socket.bin");
            ASSERT_EQ(cells.size(), chip.size);
            const std::size_t kept = std::min(length, chip.size);
            EXPECT_TRUE(cells.compare(0, kept, file, 0, kept) == 0) << "the file's bytes";
            EXPECT_EQ(cells.find_first_not_of('\xFF', kept), std::string::npos) << "past the file";
        }
    }
}

TEST_F(OperationsCliTest, ASocketFileOfAnotherSizeIsRefusedAndLeftAlone) {
    Write("image.bin", Image());
    Write("socket.bin", std::string(1000, '\x11'));
    const CliRun run = Run({"--yes", "program", "27C256", Path("image.bin")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(ReadAll("stderr.txt")
                  .find("holds 1000 bytes, but the chip in the socket holds 32768: refused, "
                        "nothing was written"),
              std::string::npos)
        << ReadAll("stderr.txt");
    EXPECT_EQ(ReadAll("socket.bin"), std::string(1000, '\x11'));
}

// The socket file is replaced only by a run that changed the chip.
TEST_F(OperationsCliTest, CommandsThatChangeNothingDoNotRewriteTheSocketFile) {
    const CliRun fresh = Run({"blank", "27C256"});
    EXPECT_EQ(fresh.status, 0) << fresh.out;
    EXPECT_FALSE(fs::exists(Path("socket.bin"))) << "an erased chip needs no file";

    Write("socket.bin", Image());
    Write("image.bin", Image());
    const auto inode = [&] {
        struct stat st {};
        ::stat(Path("socket.bin").c_str(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"verify", "27C256", Path("image.bin")},
          std::vector<std::string>{"read", "27C256", Path("out.bin")},
          std::vector<std::string>{"show", "27C256", "3"}}) {
        const CliRun run = Run(args);
        EXPECT_EQ(run.status, 0) << args[0] << "\n" << run.out;
        EXPECT_EQ(inode(), before) << args[0] << " rewrote the socket file";
    }
}

TEST_F(OperationsCliTest, AFailedSocketSaveFailsTheRun) {
    Write("image.bin", Image());
    // A file size limit lets the 32 KB save fail even for root; the signal
    // it raises is ignored so the write reports EFBIG instead.
    const CliRun run =
        RunTool({"--board", "virtual:6", "--chip", "27C256", "--socket", Path("socket.bin"),
                 "--yes", "program", "27C256", Path("image.bin")},
                "trap '' XFSZ; ulimit -f 8; ");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("Programming Device Successfull"), std::string::npos);
    EXPECT_NE(ReadAll("stderr.txt").find("Cannot save socket file " + Path("socket.bin") + ": "),
              std::string::npos)
        << ReadAll("stderr.txt");
    EXPECT_FALSE(fs::exists(Path("socket.bin")));
}

TEST_F(OperationsCliTest, ASecondRunOnALockedSocketFileIsRefused) {
    Write("socket.bin", Image());
    voltrix::sim::SocketFileLock other;
    std::string error;
    ASSERT_TRUE(other.Acquire(Path("socket.bin"), error)) << error;
    const CliRun run = Run({"blank", "27C256"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(ReadAll("stderr.txt").find("is in use by another run"), std::string::npos)
        << ReadAll("stderr.txt");
    EXPECT_EQ(run.out.find("Checking Device"), std::string::npos) << "nothing ran";
}

TEST_F(OperationsCliTest, ATraceThatCannotBeWrittenFailsTheRun) {
    struct Case {
        const char* name;
        std::string trace;
        const char* shell;  // run first, in the tool's shell
        const char* error;
        // Windows knows no POSIX devices, and `ulimit -f` binds Wine's own
        // files too: left out when the tool is the Windows build under Wine.
        bool posixOnly;
    };
    const Case cases[] = {
        {"cannot be created", Path("no-such-folder/t.vcd"), "", "Cannot create trace file ", false},
        {"a device", "/dev/full", "", "Cannot create trace file /dev/full: it is a device", true},
        // The limit (8 KB) leaves the program its small files; the trace
        // of a whole read is far larger.
        {"past the file-size limit", Path("t.vcd"), "ulimit -f 8; ", ": File too large", true},
    };
    for (const Case& c : cases) {
        if (c.posixOnly && std::getenv("WINEPREFIX"))
            continue;
        SCOPED_TRACE(c.name);
        const CliRun run = RunTool({"--board", "virtual:6", "--chip", "27C256", "--socket",
                                    Path("socket.bin"), "--trace", c.trace, "blank", "27C256"},
                                   c.shell);
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(ReadAll("stderr.txt").find(c.error), std::string::npos) << ReadAll("stderr.txt");
    }
}

}  // namespace

// 25 V for the 2764 row (the 12.5 V A-version the catalog suggests) would
// ruin the chip: the run is refused before the first pulse and says which
// voltage to give; at 12.5 V the run succeeds and nothing is said.
TEST_F(OperationsCliTest, OverVoltageIsRefusedBeforeItReachesTheChip) {
    Write("small.bin", Image().substr(0, 8192));
    struct Case {
        const char* voltage;
        const char* said;  // on stderr when refused
        int status;
    };
    for (const Case c :
         {Case{"25",
               "voltrix-cli: 2764: datasheet VPP 12.5 V; 25 V selected\n"
               "voltrix-cli: Programming refused: 2764: datasheet VPP 12.5 V; 25 V selected; "
               "--voltage 12.5 selects the datasheet's: the chip was not changed\n",
               1},
          Case{"12.5", "refused", 0}}) {
        const CliRun run =
            RunTool({"--board", "virtual:6", "--chip", "2764", "--socket", Path("socket.bin"),
                     "--voltage", c.voltage, "--yes", "program", "2764", Path("small.bin")});
        const std::string err = ReadAll("stderr.txt");
        EXPECT_EQ(run.status, c.status) << c.voltage << " V: " << err;
        EXPECT_EQ(err.find(c.said) != std::string::npos, c.status == 1)
            << c.voltage << " V: " << err;
        EXPECT_EQ(err.find("datasheet VPP") != std::string::npos, c.status == 1)
            << c.voltage << " V: " << err;
        std::remove(Path("socket.bin").c_str());
    }
}
