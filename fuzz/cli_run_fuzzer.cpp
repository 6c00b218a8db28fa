// libFuzzer entry for the whole command-line tool: each input is one run of
// voltrix-cli on the virtual board, in a folder of its own, with generated
// files (the port/model file, the settings file, the socket file and the
// code file) and a command line of generated options and words. Build and
// run with `make fuzz` (clang, ASan and UBSan). The run works in its own
// folder, so the corpus is named by its absolute path.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_session.h"

namespace {

namespace fs = std::filesystem;

// Small parts of every family, so that a run stays short.
const char* const kDevices[] = {"2732A",    "2764",        "27C256",    "24C01",
                                "24C16",    "X28C256",     "AT29C256",  "CAT28C256",
                                "AM29F010", "SST39SF010A", "CAT28F010", "bogus"};
const char* const kCommands[] = {"devices", "select",  "detect", "read", "blank",
                                 "verify",  "program", "erase",  "id",   "show",
                                 "hexdump", "sum",     "info"};
const char* const kCodeNames[] = {"code.bin", "code.hex", "code.s19", "code.mcs", "code"};
const char* const kBoards[] = {"virtual", "virtual:4", "virtual:5@278", "virtual:6@3BC", "none"};
const char* const kFaults[] = {
    "empty",        "pulses:3",  "weak:0x10:2",   "stuck:0x10:3:0", "not-erased:0",
    "vpp:21",       "silent",    "stop-ack:2",    "write-protect",  "slow-write",
    "stuck-page:1", "protected", "wrong-id:1F5D", "slow",           "protected-sector:1"};
const char* const kLanes[] = {"both", "hi", "low"};
const char* const kVoltages[] = {"5", "12", "12.5", "21", "25"};
const char* const kFormats[] = {"bin", "ihex", "srec"};

// The runs' folder, removed when the fuzzer ends (a crash keeps it, its
// artifact goes beside the corpus).
fs::path& RootPath() {
    static fs::path path;
    return path;
}

void RemoveRoot() {
    std::error_code ec;
    fs::remove_all(RootPath(), ec);
}

// One folder for every run; emptied before each.
fs::path Root() {
    static const fs::path root = [] {
        char name[] = "/tmp/voltrix-cli-fuzz-XXXXXX";
        const char* made = ::mkdtemp(name);
        if (!made)
            std::abort();
        const fs::path path(made);
        // The run's home, settings and program folder are all in there,
        // never the user's own.
        ::setenv("HOME", (path / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (path / "home/.config").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (path / "home/.cache").c_str(), 1);
        ::setenv("VOLTRIX_PROGRAM_DIR", (path / "program").c_str(), 1);
        RootPath() = path;
        std::atexit(RemoveRoot);
        return path;
    }();
    return root;
}

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

template <std::size_t N>
const char* Pick(FuzzedDataProvider& data, const char* const (&table)[N]) {
    return table[data.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
}

// A value as a person might type it: mostly one of the table's, sometimes
// any text at all.
template <std::size_t N>
std::string Value(FuzzedDataProvider& data, const char* const (&table)[N]) {
    if (data.ConsumeIntegralInRange<int>(0, 3) == 0)
        return data.ConsumeRandomLengthString(16);
    return Pick(data, table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const fs::path root = Root();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root, ec))
        fs::remove_all(entry.path(), ec);
    fs::create_directories(root / "home/.config/voltrix", ec);
    fs::create_directories(root / "program", ec);
    fs::create_directories(root / "work", ec);
    fs::current_path(root / "work", ec);

    FuzzedDataProvider data(bytes, size);
    const std::string command = Pick(data, kCommands);
    const std::string device =
        data.ConsumeBool() ? Pick(data, kDevices) : data.ConsumeRandomLengthString(12);
    const std::string codeName = Pick(data, kCodeNames);
    const unsigned flags = data.ConsumeIntegral<std::uint32_t>();
    const auto flag = [flags](int bit) { return (flags >> bit & 1) != 0; };

    // Only the virtual board, or none: a generated text must never reach a
    // real port ("direct", "ppdev:...", or "auto" finding one).
    std::string board = Pick(data, kBoards);
    if (board != "none" && data.ConsumeIntegralInRange<int>(0, 3) == 0)
        board = "virtual" + data.ConsumeRandomLengthString(12);
    std::vector<std::string> words{"voltrix-cli", "--board", board};
    if (flag(0))
        words.push_back("--json");
    if (flag(1))
        words.push_back(flag(2) ? "-v" : "-q");
    if (flag(3))
        words.push_back("--yes");
    if (flag(4))
        words.insert(words.end(), {"--socket", "socket.bin"});
    if (flag(5))
        words.insert(words.end(), {"--chip", Value(data, kDevices)});
    if (flag(6))
        words.insert(words.end(), {"--fault", Value(data, kFaults)});
    if (flag(7))
        words.insert(words.end(), {"--fault", Value(data, kFaults)});
    if (flag(8))
        words.insert(words.end(), {"--offset", data.ConsumeRandomLengthString(10)});
    if (flag(9))
        words.insert(words.end(), {"--length", data.ConsumeRandomLengthString(10)});
    if (flag(10))
        words.insert(words.end(), {"--lane", Value(data, kLanes)});
    if (flag(11))
        words.insert(words.end(), {"--voltage", Value(data, kVoltages)});
    if (flag(12))
        words.insert(words.end(), {"--speed", data.ConsumeRandomLengthString(4)});
    if (flag(13))
        words.insert(words.end(), {"--trace", flag(14) ? "trace.vcd" : "socket.bin"});
    if (flag(15))
        words.insert(words.end(), {"--log", flag(16) ? "run.log" : codeName});
    if (flag(17))
        words.push_back("-s");
    if (flag(29))
        words.insert(words.end(), {"--format", Value(data, kFormats)});
    words.push_back(command);
    if (command != "devices" && command != "detect" && command != "hexdump")
        words.push_back(device);
    if (command == "read")
        words.push_back(flag(18) ? "-" : flag(19) ? "out.hex" : "out.bin");
    if (command == "verify" || command == "program" || command == "sum" || command == "hexdump")
        words.push_back(flag(18) ? "-" : codeName);
    if (command == "show" || command == "hexdump") {
        if (flag(20))
            words.push_back(data.ConsumeRandomLengthString(8));
    }
    if (command == "program" && flag(21))
        words.push_back(flag(22) ? "--blank-check" : "--no-verify");
    if ((command == "program" || command == "erase") && flag(23))
        words.push_back("--no-id-check");
    if (command == "erase" && flag(24))
        words.insert(words.end(), {"--sector", data.ConsumeRandomLengthString(6)});

    if (flag(25))
        Write(root / "program/voltrix6.ini", data.ConsumeRandomLengthString(200));
    if (flag(26))
        Write(root / "home/.config/voltrix/voltrix.conf", data.ConsumeRandomLengthString(200));
    if (flag(27)) {
        // Mostly a socket file of a chip's size, made of a short pattern.
        const std::string pattern = data.ConsumeRandomLengthString(64);
        const std::size_t length = flag(28) ? data.ConsumeIntegralInRange<std::size_t>(0, 300)
                                            : std::size_t{1} << data.ConsumeIntegralInRange(7, 17);
        std::string socket(length, '\xFF');
        for (std::size_t i = 0; !pattern.empty() && i < length; ++i)
            socket[i] = pattern[i % pattern.size()];
        Write(root / "work/socket.bin", socket);
    }
    const std::string standardInput = data.ConsumeRandomLengthString(4096);
    Write(root / "work" / codeName, data.ConsumeRemainingBytesAsString());

    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::ostringstream out, err;
    std::istringstream in(standardInput);
    const int status = voltrix::cli::Run(static_cast<int>(words.size()), argv.data(), out, err, in);
    // Every run ends with one of the tool's exit statuses.
    if (status != 0 && status != 1 && status != 2)
        __builtin_trap();
    return 0;
}
