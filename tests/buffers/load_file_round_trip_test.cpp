// Load files made and read by srecord's own srec_cat, through the window's
// commands and a virtual 27C256.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/buffer_state.h"
#include "support/board_program.h"
#include "support/shell_run.h"
#include "support/started_program.h"

namespace voltrix {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

bool Logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The sums line as zlib and a plain byte sum give it.
std::string SumsLine(const std::vector<std::uint8_t>& image) {
    unsigned sum = 0;
    for (const std::uint8_t b : image)
        sum += b;
    const uLong crc = crc32(0L, image.data(), static_cast<uInt>(image.size()));
    char text[80];
    std::snprintf(text, sizeof text, "Image of %zu bytes - Sum: %04Xh  CRC-32: %08lXh",
                  image.size(), sum & 0xFFFF, static_cast<unsigned long>(crc));
    return text;
}

bool SrecCat(const std::string& arguments) {
    return test::RunShell("srec_cat " + arguments + " 2>/dev/null").status == 0;
}

class LoadFileRoundTrip : public ::testing::Test {
  protected:
    void SetUp() override {
        if (test::RunShell("command -v srec_cat >/dev/null").status != 0)
            GTEST_SKIP() << "srec_cat (Debian package srecord) is not installed";
    }
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }

    test::TempWorkingDirectory dir;
};

TEST_F(LoadFileRoundTrip, FilesFromSrecCatProgramAChipThatReadsBackAsTheImage) {
    struct Case {
        const char* name;
        const char* file;
        const char* format;  // srec_cat's output option
        const char* saved;   // the read is saved under this name
        const char* savedFormat;
    };
    const Case cases[] = {
        {"Intel HEX", "image.hex", "-intel", "read.hex", "-intel"},
        {"S19", "image.s19", "-motorola", "read.s19", "-motorola"},
        {"Intel HEX saved as S-records", "image.ihx", "-intel", "read.srec", "-motorola"},
    };
    for (const Case& c : cases) {
        test::BoardProgram t;
        sim::EpromChip* chip = t.Insert("27C256");
        ASSERT_NE(chip, nullptr);
        t.Select("Eprom 27C256");
        const std::vector<std::uint8_t> image = test::RandomBytes(32768, 0x5EC);
        WriteBytes(Path("image.bin"), image);
        ASSERT_TRUE(SrecCat(Path("image.bin") + " -binary -o " + Path(c.file) + " " + c.format))
            << c.name;

        t.platform.openAnswers.push_back(Path(c.file));
        t.program.form.mnuFileOpenCode.Click();
        ASSERT_EQ(t.program.buffers.CodeLength, 32768) << c.name;
        EXPECT_TRUE(Logged(t.LogLines(), SumsLine(image))) << c.name;

        t.program.form.VerifyAfterProgramming.Value = 1;
        t.program.deviceCommands.Program_button_Click();
        EXPECT_TRUE(chip->Contents() == image) << c.name << ": the chip differs from the image";
        EXPECT_TRUE(Logged(t.LogLines(), "Device Contents MATCHES with Buffer Contents")) << c.name;

        std::fill_n(t.program.buffers.CodeBuffer.begin(), 32768, std::uint8_t{0});
        t.ClearLog();
        t.program.deviceCommands.Read_button_Click();
        EXPECT_TRUE(Logged(t.LogLines(), SumsLine(image))) << c.name;

        t.platform.saveAnswers.push_back(Path(c.saved));
        t.program.form.mnuFileSaveCodeAs.Click();
        ASSERT_TRUE(
            SrecCat(Path(c.saved) + " " + c.savedFormat + " -o " + Path("back.bin") + " -binary"))
            << c.name;
        EXPECT_TRUE(ReadBytes(Path("back.bin")) == image) << c.name << ": saved file differs";
    }
}

// A 27C256 that sits at 8000h in its target: the offset moves its records
// to the chip's own addresses, and saving puts them back.
TEST_F(LoadFileRoundTrip, OffsetTakesTheTargetsBaseAddressOff) {
    test::StartedProgram t;
    t.Select("Eprom 27C256");
    const std::vector<std::uint8_t> image = test::RandomBytes(32768, 0x8000);
    WriteBytes(Path("image.bin"), image);
    ASSERT_TRUE(SrecCat(Path("image.bin") + " -binary -offset 0x8000 -o " + Path("target.hex") +
                        " -intel"));

    t.program.buffers.CodeFileOffset = 0x8000;
    t.platform.openAnswers.push_back(Path("target.hex"));
    t.program.form.mnuFileOpenCode.Click();
    ASSERT_EQ(t.program.buffers.CodeLength, 32768);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), t.program.buffers.CodeBuffer.begin()));

    t.platform.saveAnswers.push_back(Path("again.hex"));
    t.program.form.mnuFileSaveCodeAs.Click();
    ASSERT_TRUE(
        SrecCat(Path("again.hex") + " -intel -offset -0x8000 -o " + Path("back.bin") + " -binary"));
    EXPECT_TRUE(ReadBytes(Path("back.bin")) == image);
}

}  // namespace
}  // namespace voltrix
