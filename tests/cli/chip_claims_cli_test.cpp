#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/cli_process.h"
#include "support/started_program.h"

// What the command line says about the chip matches what the chip got: an
// erase that left bytes, or never ran, is a failure; the bytes are compared
// in the socket file before and after.
namespace voltrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

constexpr std::size_t kKiB = 1024;

struct EraseCase {
    const char* what;
    const char* chip;  // in the socket
    std::size_t size;  // of the socket file
    std::uint8_t before;
    const char* args;  // after --yes
    int status;
    const char* logLine;  // in the -v log
    const char* err;      // the whole of stderr
    // The bytes after: before, with [blankFrom, blankTo) erased but for
    // [keptFrom, keptTo).
    std::size_t blankFrom;
    std::size_t blankTo;
    std::size_t keptFrom = 0;
    std::size_t keptTo = 0;
};

TEST(ChipClaimsCliTest, EraseSaysWhatTheChipGot) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    const EraseCase cases[] = {
        {"a chip erase passes a protected sector by", "AM29F040", 512 * kKiB, 0x00,
         "--fault protected-sector:1 erase AM29F040", 1,
         "*** Erase Failure: sector 1 (10000h-1FFFFh) is protected, and the erase left it as it "
         "was ***",
         "voltrix-cli: Erasing of AM29F040 failed\n", 0, 0x80000, 0x10000, 0x20000},
        {"a blank protected sector is refused, not erased", "AM29F040", 512 * kKiB, 0xFF,
         "--fault protected-sector:2 erase AM29F040 --sector 2", 1,
         "*** No sector erase: sector 2 (20000h-2FFFFh) is protected, and an erase leaves it as "
         "it is ***",
         "voltrix-cli: Erasing cancelled: the chip was not changed\n", 0, 0},
        {"an empty socket never shows an erase", "none", 0, 0xFF, "erase AM29F010 --no-id-check", 1,
         "*** Erase Failure: the chip never showed an erase under way, so none was done (an "
         "empty socket, or a part that does not take this flash's commands) ***",
         "voltrix-cli: Erasing of AM29F010 failed\n", 0, 0},
        {"an EPROM ignores the erase commands", "27C256", 32 * kKiB, 0x00,
         "erase AM29F010 --no-id-check", 1,
         "*** Erase Failure: the chip never showed an erase under way", nullptr, 0, 0},
        {"an SST part let through as an AMD row is erased as an SST part", "SST39SF040", 512 * kKiB,
         0x00, "erase AM29F040 --no-id-check", 0, "Flash Erased Successfully", "", 0, 0x80000},
    };
    for (const EraseCase& c : cases) {
        test::TempWorkingDirectory dir;
        std::string socket;
        Bytes expected;
        if (c.size > 0) {
            WriteFile("socket.bin", Bytes(c.size, c.before));
            socket = "--socket socket.bin ";
            expected = Bytes(c.size, c.before);
            for (std::size_t i = c.blankFrom; i < c.blankTo; ++i)
                if (i < c.keptFrom || i >= c.keptTo)
                    expected[i] = 0xFF;
        }
        const test::CliResult r = test::RunCli("--board virtual -v --yes --chip " +
                                               std::string(c.chip) + " " + socket + c.args);
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.out << r.err;
        EXPECT_TRUE(Has(r.out, c.logLine)) << c.what << "\n" << r.out;
        if (c.err != nullptr) {
            EXPECT_EQ(r.err, c.err) << c.what;
        }
        if (c.size > 0) {
            EXPECT_EQ(ReadFile("socket.bin"), expected) << c.what;
        }
    }
}

}  // namespace
}  // namespace voltrix
