#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/board_program.h"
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
         "[Safety Question] Erase the Device?\n\nDevice: Flash AMD AM29F040\nErase: every "
         "byte\nContents: not known, the chip has not been read\n"
         "voltrix-cli: Erasing of AM29F040 failed\n",
         0, 0x80000, 0x10000, 0x20000},
        {"a blank protected sector is refused, not erased", "AM29F040", 512 * kKiB, 0xFF,
         "--fault protected-sector:2 erase AM29F040 --sector 2", 1,
         "*** No sector erase: sector 2 (20000h-2FFFFh) is protected, and an erase leaves it as "
         "it is ***",
         "[Safety Question] Erase the Device?\n\nDevice: Flash AMD AM29F040\nErase: sector "
         "2\nContents: not known, the chip has not been read\n"
         "voltrix-cli: Erasing refused: sector 2 (20000h-2FFFFh) is protected, and an erase "
         "leaves it as it is; leave out `--sector` to erase the whole chip\n",
         0, 0},
        {"an empty socket never shows an erase", "none", 0, 0xFF, "erase AM29F010 --no-id-check", 1,
         "*** Erase Failure: the chip never showed an erase under way, so none was done (an "
         "empty socket, or a part that does not take this flash's commands) ***",
         "[Safety Question] Erase the Device?\n\nDevice: Flash AMD AM29F010\nErase: every "
         "byte\nContents: not known, the chip has not been read\n"
         "voltrix-cli: Erasing of AM29F010 failed\n",
         0, 0},
        {"an EPROM ignores the erase commands", "27C256", 32 * kKiB, 0x00,
         "erase AM29F010 --no-id-check", 1,
         "*** Erase Failure: the chip never showed an erase under way", nullptr, 0, 0},
        {"an SST part let through as an AMD row is erased as an SST part", "SST39SF040", 512 * kKiB,
         0x00, "erase AM29F040 --no-id-check", 0, "Flash Erased Successfully",
         "[Safety Question] Erase the Device?\n\nDevice: Flash AMD AM29F040\nErase: every "
         "byte\nContents: not known, the chip has not been read\n",
         0, 0x80000},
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

// One chip of a 16-bit pair takes its lane of the first twice its size:
// every odd or even byte of a 64 KiB file lands on a 27C256, and the
// verify compares the same bytes.
TEST(ChipClaimsCliTest, ALaneTakesEveryOtherByteOfTwiceTheChip) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    struct Case {
        const char* lane;
        std::size_t first;  // the file byte the chip's byte 0 comes from
    };
    const Bytes file = test::RandomBytes(64 * kKiB, 29);
    for (const Case c : {Case{"hi", 1}, Case{"low", 0}}) {
        test::TempWorkingDirectory dir;
        WriteFile("in.bin", file);
        const test::CliResult r = test::RunCli("--board virtual --socket socket.bin --yes --lane " +
                                               std::string(c.lane) + " program 27C256 in.bin");
        EXPECT_EQ(r.status, 0) << c.lane << "\n" << r.err;
        EXPECT_TRUE(Has(r.out, "\nProgrammed 32768 bytes into 27C256 and verified them in "))
            << c.lane << "\n"
            << r.out;
        Bytes lane;
        for (std::size_t i = c.first; i < file.size(); i += 2)
            lane.push_back(file[i]);
        EXPECT_EQ(ReadFile("socket.bin"), lane) << c.lane;
    }
}

// A serial EEPROM takes the file's bytes as they are: a lane asked for is
// refused before any chip cycle, not ignored, and a long file is not told
// to take one.
TEST(ChipClaimsCliTest, ASerialPartRefusesALaneAndIsNotOfferedOne) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    test::TempWorkingDirectory dir;
    WriteFile("in.bin", test::RandomBytes(4 * kKiB, 3));
    for (const char* lane : {"hi", "low"}) {
        const test::CliResult r = test::RunCli("--board virtual --socket socket.bin --yes --lane " +
                                               std::string(lane) + " program 24C16 in.bin");
        EXPECT_EQ(r.status, 2) << lane;
        EXPECT_EQ(r.err, "voltrix-cli: --lane " + std::string(lane) +
                             " does not apply to 24C16: a serial EEPROM takes the file's bytes "
                             "as they are\n");
        EXPECT_FALSE(std::filesystem::exists("socket.bin")) << lane;
    }
    const test::CliResult r =
        test::RunCli("--board virtual --socket socket.bin --yes program 24C16 in.bin");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, "more than the 2048 of 24C16; give `-s` to leave the end out")) << r.err;
    EXPECT_FALSE(Has(r.err, "--lane")) << r.err;
}

// The count is the file's bytes that reached the chip, and the line says
// what became of the rest: left as it was, or written with FFh by the
// routines that write the chip whole.
TEST(ChipClaimsCliTest, ProgramCountsTheBytesWrittenAndNamesTheRest) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    struct Case {
        const char* chip;
        std::size_t chipSize;
        std::size_t fileSize;
        const char* result;  // the last line of stdout
        std::uint8_t rest;   // the chip past the file, where it held 00h
    };
    const Case cases[] = {
        {"24C08", 1 * kKiB, 1016,
         "Programmed 1016 bytes into 24C08 and verified them in 1.7 s of virtual time; bytes "
         "03F8h to 03FFh were left as they were\n",
         0x00},
        {"27C512", 64 * kKiB, 4 * kKiB,
         "Programmed 4096 bytes into 27C512 and verified them in 3.7 s of virtual time; bytes "
         "1000h to FFFFh were left as they were\n",
         0x00},
        {"X28C256", 32 * kKiB, 4 * kKiB,
         "Programmed 4096 bytes into X28C256 and verified them in 4.5 s of virtual time; bytes "
         "1000h to 7FFFh were written with FFh\n",
         0xFF},
    };
    for (const Case& c : cases) {
        test::TempWorkingDirectory dir;
        const Bytes file = test::RandomBytes(c.fileSize, 5);
        WriteFile("in.bin", file);
        // Erased where the file goes, programmed past it.
        Bytes socket(c.chipSize, 0x00);
        std::fill(socket.begin(), socket.begin() + static_cast<std::ptrdiff_t>(c.fileSize),
                  std::uint8_t{0xFF});
        WriteFile("socket.bin", socket);
        const test::CliResult r = test::RunCli(
            "--board virtual --socket socket.bin --yes program " + std::string(c.chip) + " in.bin");
        EXPECT_EQ(r.status, 0) << c.chip << "\n" << r.err;
        const std::size_t last = r.out.rfind("Programmed ");
        ASSERT_NE(last, std::string::npos) << c.chip << "\n" << r.out;
        EXPECT_EQ(r.out.substr(last), c.result) << c.chip;
        Bytes expected(c.chipSize, c.rest);
        std::copy(file.begin(), file.end(), expected.begin());
        EXPECT_EQ(ReadFile("socket.bin"), expected) << c.chip;
    }
}

// id DEVICE succeeds only when DEVICE's part answers; another part, or an
// identifier no row knows, is named and fails.
TEST(ChipClaimsCliTest, IdSucceedsOnlyForTheDeviceAskedFor) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    struct Case {
        const char* args;
        int status;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {"id AM29F040", 0, "Read maker 01h (AMD), device A4h: Flash AMD AM29F040 (row 25)\n", ""},
        {"--chip AM29F040 id SST39SF040", 1,
         "Read maker 01h (AMD), device A4h: Flash AMD AM29F040 (row 25)\n",
         "voltrix-cli: the part in the socket is not SST39SF040\n"},
        {"--fault wrong-id:89A4 id AM29F040", 1,
         "Read maker 89h (Intel), device A4h: no catalog row matches\n",
         "voltrix-cli: the part in the socket is not AM29F040\n"},
    };
    for (const Case& c : cases) {
        const test::CliResult r = test::RunCli(std::string("--board virtual ") + c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.out, c.out) << c.args;
        EXPECT_EQ(r.err, c.err) << c.args;
    }
}

// A 28C256 where an AT29C256 is selected takes the identifier command's
// write at 2AAAh as data (at its own 6AAAh): every command that reads the
// identifier gives the byte back, so the socket holds what it held, and a
// refusal that says the chip was not changed is true.
TEST(ChipClaimsCliTest, AnEepromInTheFlashPlaceKeepsItsBytes) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    struct Case {
        const char* args;
        int status;
        const char* err;         // "" for none; nullptr not checked
        bool writesBack = true;  // the AT29C256 wiring's identifier command
    };
    const Case commands[] = {
        {"--yes erase AT29C256", 1,
         "voltrix-cli: Erasing refused: the chip gives no identifier (empty socket, or a part that "
         "gives no identifier), not the identifier of the selected \"Flash Atmel AT29C256\"; give "
         "`--no-id-check` to go on all the same\n"},
        {"--yes program AT29C256 in.bin", 1,
         "voltrix-cli: Programming refused: the chip gives no identifier (empty socket, or a part "
         "that gives no identifier), not the identifier of the selected \"Flash Atmel AT29C256\"; "
         "give `--no-id-check` to go on all the same\n"},
        {"id AT29C256", 1,
         "voltrix-cli: No identifier read from the socket: empty socket, or a part that gives "
         "no identifier\n"},
        {"select AT29C256", 0, ""},
        {"id", 1, "voltrix-cli: no flash part answers with an identifier\n"},
        // The 32-pin wiring leaves a 28-pin part unpowered: nothing to give back.
        {"--yes erase AM29F040", 1, nullptr, false},
    };
    for (const char* chip : {"X28C256", "CAT28C256"}) {
        for (const Case& c : commands) {
            test::TempWorkingDirectory dir;
            Bytes socket = test::RandomBytes(32 * kKiB, 30);
            socket[0x6AAA] = 0x12;
            WriteFile("socket.bin", socket);
            WriteFile("in.bin", test::RandomBytes(32 * kKiB, 31));
            const test::CliResult r =
                test::RunCli("--board virtual -v --chip " + std::string(chip) +
                             " --socket socket.bin " + c.args);
            EXPECT_EQ(r.status, c.status) << chip << " " << c.args << "\n" << r.out << r.err;
            if (c.err != nullptr) {
                EXPECT_TRUE(Has(r.err, c.err)) << chip << " " << c.args << "\n" << r.err;
            }
            EXPECT_EQ(Has(r.out, "h again: the chip is as it was"), c.writesBack)
                << chip << " " << c.args << "\n"
                << r.out;
            EXPECT_EQ(ReadFile("socket.bin"), socket) << chip << " " << c.args;
        }
    }
}

}  // namespace
}  // namespace voltrix
