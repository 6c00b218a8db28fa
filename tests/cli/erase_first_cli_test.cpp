/*
 * Checks that programming can erase the chip first, wholly or by sectors, and that the tool tells
 * exactly what it erased. The helpers put raw images into the working directory, the tool runs on
 * them as a virtual board's socket, and the socket file is read back to see what the chip holds.
 * The first test goes through chips and options in a table, the second reads the JSON form of the
 * same facts, and the third covers the separate erase command and its question.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/board_program.h"
#include "support/cli_process.h"
#include "support/started_program.h"

namespace voltrix {
namespace {

// Opening for output empties a file that is already there, so a shorter image leaves no old bytes
// behind it.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty vector, which then fails the size check or the
// comparison in the caller.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An empty part is found in any text. The tables rely on this: "" in a column means there is
// nothing to look for.
bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// program over a socket that holds another image, with and without the
// erase first: what the lines say, the exit status, and what the socket
// holds afterwards.
TEST(EraseFirstCliTest, ProgramOverAnotherImageErasesAsAsked) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    // One program run over a chip that already holds other bytes.
    struct Case {
        const char* name;
        const char* chip;
        std::size_t chipBytes;
        // Must not be above chipBytes, because the file is compared with the start of the socket
        // image and the comparison would run past its end.
        std::size_t fileBytes;
        const char* options;
        int status;
        const char* out;        // in stdout
        const char* err;        // in stderr
        // False does not by itself mean the chip is unchanged; the checks after the run tell a
        // refusal from a run that failed on the way.
        bool programmed;        // the socket holds the file afterwards
        const char* rest = "";  // what the result line says of the chip past the file
    };
    // The ranges follow from the sizes. On the AM29F010, sectors 0 to 2 end at 0BFFFh, so one
    // sector is 4000h bytes. A file of 40000 bytes ends before 09C40h, inside sector 2; the rest
    // of that sector is erased and not refilled, and 0C000h onwards is left alone. On the
    // SST39SF010A 4096 bytes fill sector 0 exactly, so no erased tail is reported.
    const Case cases[] = {
        {"flash, no erase", "AM29F010", 131072, 131072, "", 1, "",
         "the chip is not erased there (or the bit is stuck at 0); run `erase AM29F010` first, "
         "or program with `--erase`",
         false},
        {"flash, chip erase", "AM29F010", 131072, 131072, "--erase", 0,
         "Erased every byte of AM29F010\nProgrammed 131072 bytes into AM29F010 and verified", "",
         true},
        {"flash, sectors", "AM29F010", 131072, 40000, "--erase=sectors", 0,
         "Erased sectors 0 to 2 (00000h to 0BFFFh) of AM29F010", "", true,
         "; bytes 09C40h to 0BFFFh were erased; bytes 0C000h to 1FFFFh were left as they were\n"},
        {"39SF, one sector", "SST39SF010A", 131072, 4096, "--erase=sectors", 0,
         "Erased sector 0 (00000h to 00FFFh) of SST39SF010A", "", true,
         "; bytes 01000h to 1FFFFh were left as they were\n"},
        {"serial EEPROM", "24C16", 2048, 1000, "--erase", 0, "Erased every byte of 24C16", "", true,
         "; bytes 03E8h to 07FFh were erased\n"},
        {"UV EPROM refused", "27C256", 32768, 32768, "--erase", 1, "",
         "Programming refused: 27C256 is a UV EPROM: the board cannot erase it; erase it under "
         "ultraviolet light; program it without `--erase`",
         false},
        {"no sectors refused", "X28C256", 32768, 32768, "--erase=sectors", 1, "",
         "X28C256 has no sectors that erase on their own; `--erase` without `=sectors` erases "
         "the whole chip",
         false},
        {"not an erase", "AM29F010", 131072, 131072, "--erase=all", 2, "",
         "--erase: \"all\" is not an erase", false},
    };
    for (const Case& c : cases) {
        // The command is one string with bare file names, so the tool has to find socket.bin and
        // image.bin in the current directory.
        test::TempWorkingDirectory dir;
        // The old contents and the image are drawn with different numbers, 5 and 6, so they
        // differ. Programming without an erase then meets bits that are 0 and would have to become
        // 1.
        const std::vector<std::uint8_t> before = test::RandomBytes(c.chipBytes, 5);
        const std::vector<std::uint8_t> image = test::RandomBytes(c.fileBytes, 6);
        WriteFile("socket.bin", before);
        WriteFile("image.bin", image);
        const test::CliResult run =
            test::RunCli(std::string("--board virtual --socket socket.bin --yes program ") +
                         c.chip + " image.bin " + c.options);
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.out << run.err;
        EXPECT_TRUE(Holds(run.out, c.out)) << c.name << "\n" << run.out;
        EXPECT_TRUE(Holds(run.err, c.err)) << c.name << "\n" << run.err;
        EXPECT_TRUE(Holds(run.out, c.rest)) << c.name << "\n" << run.out;
        const std::vector<std::uint8_t> socket = ReadFile("socket.bin");
        // This has to stop the test on a wrong size, because std::equal below reads as many socket
        // bytes as the image has.
        ASSERT_EQ(socket.size(), c.chipBytes) << c.name;
        if (c.programmed) {
            // Only the file's length is compared. What became of the bytes after it is covered by
            // the result line in rest.
            EXPECT_TRUE(std::equal(image.begin(), image.end(), socket.begin())) << c.name;
        } else if (c.status == 2 || Holds(run.err, "refused")) {
            // Reached for bad arguments and for runs whose stderr has the word "refused". Another
            // failure, such as flash that was not erased, may come after some bytes were written,
            // so its contents are not compared.
            EXPECT_EQ(socket, before) << c.name << ": a refusal changes nothing";
        }
    }
}

// --json names the erase asked for and what it covered; a byte that was
// not erased is said so.
TEST(EraseFirstCliTest, JsonSaysWhatWasErased) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    test::TempWorkingDirectory dir;
    WriteFile("socket.bin", test::RandomBytes(131072, 5));
    WriteFile("image.bin", test::RandomBytes(20000, 6));
    // Both runs use this line; the second only adds the erase option, so the difference in the
    // result comes from that option.
    const std::string program =
        "--board virtual --socket socket.bin --yes --json program AM29F010 "
        "image.bin";
    // This run may leave the socket partly programmed. That does not disturb the next one, which
    // erases the sectors it writes.
    const test::CliResult failed = test::RunCli(program);
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(Holds(failed.out, "\"erase\": \"none\"")) << failed.out;
    EXPECT_TRUE(Holds(failed.out, "\"not_erased\": true")) << failed.out;
    const test::CliResult sectors = test::RunCli(program + " --erase=sectors");
    EXPECT_EQ(sectors.status, 0) << sectors.out << sectors.err;
    // 20000 bytes reach past the first 16384-byte sector into the second, so sectors 0 and 1 are
    // erased. The end is the first address after them, 2 x 16384 = 32768, not the last erased
    // byte.
    EXPECT_TRUE(Holds(sectors.out,
                      "\"erase\": \"sectors\", \"erased\": {\"whole_chip\": false, \"start\": 0, "
                      "\"end\": 32768, \"first_sector\": 0, \"last_sector\": 1}"))
        << sectors.out;
}

// erase of a 24Cxx asks first, as the flash erase does: unanswered it
// leaves the part as it was; with --yes every byte reads FFh.
TEST(EraseFirstCliTest, EraseOfASerialEepromAsksThenFillsItWithFF) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    test::TempWorkingDirectory dir;
    const std::vector<std::uint8_t> before = test::RandomBytes(4096, 7);
    WriteFile("socket.bin", before);
    // Without --yes the question stays open, and the run must end with status 1 instead of going
    // ahead.
    const test::CliResult unanswered =
        test::RunCli("--board virtual --socket socket.bin erase 24C32");
    EXPECT_EQ(unanswered.status, 1) << unanswered.out << unanswered.err;
    EXPECT_EQ(ReadFile("socket.bin"), before);
    const test::CliResult erased =
        test::RunCli("--board virtual --socket socket.bin --yes erase 24C32");
    EXPECT_EQ(erased.status, 0) << erased.out << erased.err;
    EXPECT_TRUE(Holds(erased.out, "Erased every byte of 24C32")) << erased.out;
    // Comparing with 4096 bytes of FFh checks the size of the 24C32 image along with its contents.
    EXPECT_EQ(ReadFile("socket.bin"), std::vector<std::uint8_t>(4096, 0xFF));
}

}  // namespace
}  // namespace voltrix
