#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/buffer_state.h"
#include "buffers/load_file_formats.h"
#include "support/started_program.h"

namespace voltrix {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    const std::string s = all.str();
    return {s.begin(), s.end()};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Bytes a text-mode file would mangle, then every value once.
std::vector<std::uint8_t> AwkwardBytes() {
    std::vector<std::uint8_t> bytes = {0x00, 0x0D, 0x0A, 0x1A, 0x0D, 0x0D, 0x0A, 0x00};
    for (int b = 0x80; b <= 0xFF; ++b)
        bytes.push_back(static_cast<std::uint8_t>(b));
    for (int b = 0; b <= 0xFF; ++b)
        bytes.push_back(static_cast<std::uint8_t>(b));
    return bytes;
}

// The sums line as an independent tool computes it: zlib's CRC-32 and the
// plain byte sum, over the file's bytes followed by FFh up to size.
std::string SumsLine(std::vector<std::uint8_t> image, std::size_t size) {
    image.resize(size, 0xFF);
    unsigned sum = 0;
    for (const std::uint8_t b : image)
        sum += b;
    const uLong crc = crc32(0L, image.data(), static_cast<uInt>(image.size()));
    char text[80];
    std::snprintf(text, sizeof text, "Image of %zu bytes - Sum: %04Xh  CRC-32: %08lXh", size,
                  sum & 0xFFFF, static_cast<unsigned long>(crc));
    return text;
}

// The file-name caption: the path as it is, upper case only where the file
// system ignores case (so it still names the same file).
std::string Caption(std::string s) {
#ifdef _WIN32
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
#endif
    return s;
}

class BinaryFilesTest : public ::testing::Test {
  protected:
    void OpenCode(const fs::path& path) {
        t.platform.openAnswers.push_back(path.string());
        t.program.form.mnuFileOpenCode.Click();
    }
    void OpenData(const fs::path& path) {
        t.platform.openAnswers.push_back(path.string());
        t.program.form.mnuFileOpenData.Click();
    }

    test::TempWorkingDirectory dir;
    test::StartedProgram t;
};

TEST_F(BinaryFilesTest, CodeFileRoundTripKeepsEveryByte) {
    const std::vector<std::uint8_t> bytes = AwkwardBytes();
    const fs::path in = dir.path() / "image.bin";
    const fs::path out = dir.path() / "Copy Of Image.bin";
    WriteBytes(in, bytes);
    t.Select("Eprom 27C256");
    t.ClearLog();
    t.platform.sounds.clear();

    OpenCode(in);
    MainForm& f = t.program.form;
    EXPECT_EQ(t.platform.dialogTitles.back(), "Open Code File");
    EXPECT_EQ(t.platform.dialogFilters.back(), kCodeFileFilter);
    EXPECT_EQ(t.program.buffers.CodeLength, static_cast<std::int32_t>(bytes.size()));
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), t.program.buffers.CodeBuffer.begin()));
    EXPECT_EQ(f.FileNameCodeText.Caption, Caption(in.string()));
    EXPECT_EQ(f.FileNameCodeSize.Caption, "(" + std::to_string(bytes.size()) + ")");
    EXPECT_EQ(t.LogLines(),
              (std::vector<std::string>{"File " + in.string() + " - was read into Buffer. " +
                                            std::to_string(bytes.size()) + " bytes long.",
                                        "File is 392 bytes, shorter than the 32768 bytes of "
                                        "Eprom 27C256: programming leaves bytes 0188h to "
                                        "7FFFh of the device as they are; a blank check "
                                        "covers bytes 0188h to 01FFh, not the rest",
                                        SumsLine(bytes, 32768),
                                        "You can Install a Blank Eprom for Programming"}));
    EXPECT_EQ(t.platform.sounds, std::vector<std::string>{"./done.wav"});
    EXPECT_EQ(t.program.buffers.CodeBufferLoaded, 1);
    EXPECT_TRUE(f.Program_button.Enabled);
    EXPECT_TRUE(f.Verify_button.Enabled);
    EXPECT_TRUE(f.mnuFileSaveCode.Enabled);
    EXPECT_EQ(f.CheckCode.Value, 1);
    EXPECT_EQ(f.sbStatusBar.SimpleText, "");
    // 392 bytes: the partial second page can still be scrolled to.
    EXPECT_EQ(f.VScroll1.Max, 1);
    EXPECT_EQ(f.BufferDisplay.Text().substr(2, 34), "000000| 000D0A1A 0D0D0A00 80818283");

    t.platform.saveAnswers.push_back(out.string());
    f.mnuFileSaveCodeAs.Click();
    EXPECT_EQ(t.platform.dialogTitles.back(), "Save CODE BUFFER As...");
    EXPECT_EQ(ReadBytes(out), bytes);
    EXPECT_EQ(f.FileNameCodeText.Caption, out.string());
    EXPECT_EQ(t.program.buffers.CodeFileName, out.string());
    EXPECT_EQ(t.LogLines().back(), "File Sucessfully Saved as " + out.string());
}

TEST_F(BinaryFilesTest, ShortCodeFileSetsCodeLengthAndSaveWritesJustThat) {
    t.Select("Eprom 27C256");
    const fs::path file = dir.path() / "short.bin";
    WriteBytes(file, std::vector<std::uint8_t>(100, 0x5A));
    OpenCode(file);
    EXPECT_EQ(t.program.buffers.CodeLength, 100);
    EXPECT_EQ(t.program.buffers.CodeBuffer[100], 0xFF);  // past the file: erased

    t.program.buffers.CodeBuffer[0] = 0x11;
    const std::size_t dialogs = t.platform.dialogTitles.size();
    t.program.form.mnuFileSaveCode.Click();
    EXPECT_EQ(t.platform.dialogTitles.size(), dialogs);  // the open file's name is used
    const std::vector<std::uint8_t> saved = ReadBytes(file);
    ASSERT_EQ(saved.size(), 100u);
    EXPECT_EQ(saved[0], 0x11);
}

TEST_F(BinaryFilesTest, ShorterFileMovesTheViewFromAPageItNoLongerHas) {
    t.Select("Eprom 27C080");
    MainForm& f = t.program.form;
    f.Show_button.Click();
    f.VScroll1.SetValue(4000);
    const fs::path file = dir.path() / "small.bin";
    WriteBytes(file, std::vector<std::uint8_t>(1024, 0x3C));
    OpenCode(file);
    // The scroll bar cannot stay beyond its new end; the page follows it.
    EXPECT_EQ(f.VScroll1.Max, 3);
    EXPECT_EQ(f.VScroll1.Value(), 3);
    EXPECT_EQ(f.BufferDisplay.Text().substr(0, 10), "\r\n000300| ");
    EXPECT_EQ(f.BufferDisplay.Text().substr(10, 8), "3C3C3C3C");
}

struct RefusedCase {
    const char* name;
    const char* file;
    void (*make)(const fs::path&);
    const char* mentioned;  // text the log line must hold besides the file name
};

const RefusedCase kRefused[] = {
    {"empty file", "empty.bin", [](const fs::path& p) { WriteBytes(p, {}); }, "0 bytes"},
    {"bigger than the code buffer", "huge.bin",
     [](const fs::path& p) {
         WriteBytes(p, {1});
         fs::resize_file(p, 2100002);
     },
     "2100002 bytes"},
    {"missing", "missing.bin", [](const fs::path&) {}, "No such file or directory"},
    {"a directory", "folder.bin", [](const fs::path& p) { fs::create_directory(p); },
     "Is a directory"},
    {"record past the code buffer", "past.hex",
     [](const fs::path& p) {
         const std::string text = ":020000040040BA\r\n:0100000001FE\r\n:00000001FF\r\n";
         WriteBytes(p, {text.begin(), text.end()});
     },
     "line 2: address 400000h is beyond the code buffer (2100001 bytes) - Will Not Open"},
    {"bad record checksum", "sum.s19",
     [](const fs::path& p) {
         const std::string text = "S1050000414200\r\n";
         WriteBytes(p, {text.begin(), text.end()});
     },
     "line 1: checksum mismatch"},
    {"HEX text with a bad checksum named .bin", "code.bin",
     [](const fs::path& p) {
         const std::string text = ":0100000041BE\r\n:0100010042BD\r\n:00000001FF\r\n";
         WriteBytes(p, {text.begin(), text.end()});
     },
     "line 2: checksum mismatch (01 != 00) - Will Not Open"},
    {"records above the device", "high.hex",
     [](const fs::path& p) {
         const std::string text = ":01800000413E\r\n:00000001FF\r\n";
         WriteBytes(p, {text.begin(), text.end()});
     },
     ": none of its records falls inside the 32768 bytes of the device"},
    {"binary file with a HEX name", "bin.hex",
     [](const fs::path& p) {
         WriteBytes(p, {0, 1, 2});
     },
     "line 1: not Intel HEX text"},
};

TEST_F(BinaryFilesTest, RefusedCodeFilesChangeNothing) {
    t.Select("Eprom 27C256");
    const fs::path good = dir.path() / "good.bin";
    WriteBytes(good, std::vector<std::uint8_t>(300, 0x42));
    OpenCode(good);
    MainForm& f = t.program.form;

    for (const RefusedCase& c : kRefused) {
        SCOPED_TRACE(c.name);
        const fs::path bad = dir.path() / c.file;
        c.make(bad);
        t.ClearLog();
        t.platform.messageBoxes.clear();
        const std::string shown = f.BufferDisplay.Text();

        OpenCode(bad);

        EXPECT_EQ(t.program.buffers.CodeLength, 300);
        EXPECT_EQ(t.program.buffers.CodeBuffer[0], 0x42);
        EXPECT_EQ(t.program.buffers.CodeFileName, good.string());
        EXPECT_EQ(f.FileNameCodeText.Caption, Caption(good.string()));
        EXPECT_EQ(f.FileNameCodeSize.Caption, "(300)");
        EXPECT_EQ(f.BufferDisplay.Text(), shown);
        EXPECT_EQ(f.sbStatusBar.SimpleText, "");
        EXPECT_EQ(f.DataFlow_label.ForeColor, kGrayText);
        ASSERT_EQ(t.platform.messageBoxes.size(), 1u);
        EXPECT_NE(t.platform.messageBoxes[0].text.find(bad.string()), std::string::npos);
        const std::vector<std::string> log = t.LogLines();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(bad.string()), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(c.mentioned), std::string::npos) << log[0];
    }
    // Save Code still goes to the file that was accepted.
    f.mnuFileSaveCode.Click();
    EXPECT_EQ(ReadBytes(good).size(), 300u);
}

TEST_F(BinaryFilesTest, BytesPastTheFileAreErasedAndASizeDifferenceIsLogged) {
    struct Case {
        const char* name;
        const char* device;
        std::size_t size;
        const char* fit;  // the size line, or "" when there is none
    };
    const Case cases[] = {
        {"short file", "Eprom 27C256", 1000,
         "File is 1000 bytes, shorter than the 32768 bytes of Eprom 27C256: programming leaves "
         "bytes 03E8h to 7FFFh of the device as they are; a blank check covers bytes 03E8h to "
         "03FFh, "
         "not the rest"},
        {"exact file", "Eprom 27C256", 32768, ""},
        {"long file", "Eprom 27C256", 65536,
         "File is 65536 bytes, longer than the 32768 bytes of Eprom 27C256: bytes from 8000h on "
         "are left out"},
        {"short file for a serial part", "Eeprom 24C08 Serial (8 pins)", 1000,
         "File is 1000 bytes, shorter than the 1024 bytes of Eeprom 24C08 Serial (8 pins): "
         "programming leaves bytes 03E8h to 03FFh of the device as they are; no check covers "
         "them"},
    };
    for (const Case& c : cases) {
        t.Select(c.device);
        // What an earlier read or file left behind.
        std::fill(t.program.buffers.CodeBuffer.begin(), t.program.buffers.CodeBuffer.end(),
                  std::uint8_t{0x33});
        const fs::path file = dir.path() / "file.bin";
        WriteBytes(file, std::vector<std::uint8_t>(c.size, 0x00));
        t.ClearLog();

        OpenCode(file);

        ASSERT_EQ(t.program.buffers.CodeLength, static_cast<std::int32_t>(c.size)) << c.name;
        EXPECT_EQ(t.program.buffers.CodeBuffer[c.size - 1], 0x00) << c.name;
        const auto firstNotErased =
            std::find_if(t.program.buffers.CodeBuffer.begin() + static_cast<std::ptrdiff_t>(c.size),
                         t.program.buffers.CodeBuffer.begin() + 1048576,
                         [](std::uint8_t b) { return b != 0xFF; });
        EXPECT_EQ(firstNotErased - t.program.buffers.CodeBuffer.begin(), 1048576) << c.name;
        const std::vector<std::string> log = t.LogLines();
        const bool logged = std::find(log.begin(), log.end(), c.fit) != log.end();
        EXPECT_EQ(logged, *c.fit != '\0') << c.name;
        if (*c.fit == '\0') {
            EXPECT_EQ(log.size(), 3u) << c.name << ": " << log[1];
        }
    }
}

TEST_F(BinaryFilesTest, SavedCodeFileTakesTheFormatOfItsExtension) {
    t.Select("Eprom 2732");
    t.program.buffers.CodeLength = 2048;
    for (std::int32_t i = 0; i < t.program.buffers.CodeLength; ++i)
        t.program.buffers.CodeBuffer[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(i * 13);
    const std::vector<std::uint8_t> image(t.program.buffers.CodeBuffer.begin(),
                                          t.program.buffers.CodeBuffer.begin() + 2048);
    struct Case {
        const char* file;
        const char* start;  // how the saved file begins
    };
    const Case cases[] = {{"out.hex", ":"},  {"out.s19", "S0"}, {"out.SREC", "S0"},
                          {"out.mot", "S0"}, {"out.bin", ""},   {"out.rom", ""}};
    for (const Case& c : cases) {
        const fs::path file = dir.path() / c.file;
        t.platform.saveAnswers.push_back(file.string());
        t.program.form.mnuFileSaveCodeAs.Click();
        EXPECT_EQ(t.platform.dialogFilters.back(), kCodeFileFilter) << c.file;
        const std::vector<std::uint8_t> saved = ReadBytes(file);
        if (*c.start == '\0') {
            EXPECT_EQ(saved, image) << c.file;
            continue;
        }
        ASSERT_GT(saved.size(), 2u) << c.file;
        EXPECT_EQ(std::string(saved.begin(),
                              saved.begin() + static_cast<std::ptrdiff_t>(std::strlen(c.start))),
                  c.start)
            << c.file;
        // Reopened, the file gives the image back.
        std::fill_n(t.program.buffers.CodeBuffer.begin(), 2048, std::uint8_t{0});
        OpenCode(file);
        EXPECT_EQ(t.program.buffers.CodeLength, 2048) << c.file;
        EXPECT_TRUE(std::equal(image.begin(), image.end(), t.program.buffers.CodeBuffer.begin()))
            << c.file;
    }
}

// Save Code over the load file it came from keeps its format, record size,
// address records and base, whatever the name says.
TEST_F(BinaryFilesTest, SaveCodeWritesALoadFileBackAsItCame) {
    t.Select("Eprom 2732");
    t.program.buffers.CodeFileOffset = 0x10000;
    std::vector<std::uint8_t> image(100);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    std::vector<std::uint8_t> text;
    std::string error;
    ASSERT_TRUE(EncodeCodeFile({LoadFileFormat::IntelHex, 8, 3}, image.data(), image.size(),
                               0x10000, text, error));
    const fs::path file = dir.path() / "code.dat";
    WriteBytes(file, text);
    OpenCode(file);
    ASSERT_EQ(t.program.buffers.CodeLength, 100);
    t.program.form.mnuFileSaveCode.Click();
    EXPECT_EQ(ReadBytes(file), text);
    EXPECT_EQ(std::string(text.begin(), text.begin() + 15), ":020000021000EC");
}

TEST_F(BinaryFilesTest, DataFileOfUpTo8192BytesLoadsAndLargerIsRefused) {
    const fs::path fits = dir.path() / "fits.eep";
    const fs::path big = dir.path() / "big.eep";
    std::vector<std::uint8_t> bytes(8192);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 13);
    WriteBytes(fits, bytes);
    WriteBytes(big, std::vector<std::uint8_t>(8193, 0x77));
    MainForm& f = t.program.form;

    OpenData(fits);
    EXPECT_EQ(t.platform.dialogTitles.back(), "Open Data File (eeprom)");
    EXPECT_EQ(t.program.buffers.DataLength, 8192);
    EXPECT_EQ(t.program.buffers.DataBufferLoaded, 1);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), t.program.buffers.DataBuffer.begin()));
    EXPECT_EQ(f.FileNameDataText.Caption, fits.string());
    EXPECT_TRUE(f.mnuFileSaveData.Enabled);
    EXPECT_EQ(t.LogLines().front(),
              "File " + fits.string() + " - was read into DataBuffer. 8192 bytes long.");

    t.ClearLog();
    OpenData(big);
    EXPECT_EQ(t.LogLines(),
              std::vector<std::string>{
                  "Data File Size is 8193 bytes, bigger than the 8192 allowed - Will Not Open"});
    ASSERT_EQ(t.platform.messageBoxes.size(), 1u);
    EXPECT_EQ(t.platform.messageBoxes[0].title, "Data File to Big");
    EXPECT_EQ(t.platform.messageBoxes[0].text, "Can't Open Data File Bigger than 8192 Bytes");
    EXPECT_EQ(t.platform.messageBoxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(t.program.buffers.DataLength, 8192);
    EXPECT_EQ(t.program.buffers.DataBuffer[1], bytes[1]);
    EXPECT_EQ(t.program.buffers.DataFileName, fits.string());
    EXPECT_EQ(f.FileNameDataText.Caption, fits.string());

    // Save Data writes the data that was accepted, to the file it came from.
    t.program.buffers.DataBuffer[0] = 0xEE;
    f.mnuFileSaveData.Click();
    const std::vector<std::uint8_t> saved = ReadBytes(fits);
    ASSERT_EQ(saved.size(), 8192u);
    EXPECT_EQ(saved[0], 0xEE);
    EXPECT_EQ(ReadBytes(big).size(), 8193u);
}

TEST_F(BinaryFilesTest, DataRoundTripKeepsEveryByte) {
    const std::vector<std::uint8_t> bytes = AwkwardBytes();
    const fs::path in = dir.path() / "data.eep";
    const fs::path out = dir.path() / "data-copy.eep";
    WriteBytes(in, bytes);
    OpenData(in);
    t.program.buffers.DataFileName.clear();  // so Save Data asks for a name
    t.platform.saveAnswers.push_back(out.string());
    t.program.form.mnuFileSaveData.Click();
    EXPECT_EQ(t.platform.dialogTitles.back(), "Save DATA Buffer ...");
    EXPECT_EQ(ReadBytes(out), bytes);
    EXPECT_EQ(t.program.form.FileNameDataText.Caption, out.string());
}

TEST_F(BinaryFilesTest, SaveDataWithNoDataFileWritesAnEmptyFile) {
    const fs::path out = dir.path() / "nothing.eep";
    t.platform.saveAnswers.push_back(out.string());
    t.program.bufferHandlers.mnuFileSaveData_Click();
    ASSERT_TRUE(fs::exists(out));
    EXPECT_EQ(fs::file_size(out), 0u);
}

TEST_F(BinaryFilesTest, SaveThatFailsIsReportedAndKeepsTheName) {
    t.Select("Eprom 2732A");
    const fs::path good = dir.path() / "good.bin";
    WriteBytes(good, std::vector<std::uint8_t>(16, 0x01));
    OpenCode(good);
    t.ClearLog();
    const fs::path nowhere = dir.path() / "no such folder" / "out.bin";
    t.platform.saveAnswers.push_back(nowhere.string());

    t.program.form.mnuFileSaveCodeAs.Click();

    EXPECT_EQ(t.program.buffers.CodeFileName, good.string());
    EXPECT_EQ(t.program.form.FileNameCodeText.Caption, Caption(good.string()));
    EXPECT_EQ(t.program.form.sbStatusBar.SimpleText, "");
    ASSERT_EQ(t.platform.messageBoxes.size(), 1u);
    EXPECT_NE(t.platform.messageBoxes[0].text.find(nowhere.string()), std::string::npos);
    ASSERT_EQ(t.LogLines().size(), 1u);
    EXPECT_NE(t.LogLines()[0].find("No such file or directory"), std::string::npos);
}

TEST_F(BinaryFilesTest, SaveOverADirectoryLeavesItAlone) {
    const fs::path folder = dir.path() / "taken";
    fs::create_directory(folder);
    fs::path inside = folder / "keep.txt";
    WriteBytes(inside, {1, 2, 3});
    t.platform.saveAnswers.push_back(folder.string());
    t.program.bufferHandlers.mnuFileSaveCode_Click();
    EXPECT_EQ(ReadBytes(inside), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(t.platform.messageBoxes.size(), 1u);
    EXPECT_EQ(t.program.buffers.CodeFileName, "");
}

TEST_F(BinaryFilesTest, FileNameLabelOpensOnlyWhileNoFileIsShown) {
    const fs::path file = dir.path() / "label.bin";
    WriteBytes(file, {9, 8, 7});
    t.platform.openAnswers.push_back(file.string());
    t.program.form.FileNameCodeText.Click();
    EXPECT_EQ(t.program.buffers.CodeLength, 3);
    ASSERT_EQ(t.platform.dialogTitles.size(), 1u);

    t.program.form.FileNameCodeText.Click();
    EXPECT_EQ(t.platform.dialogTitles.size(), 1u);
}

TEST_F(BinaryFilesTest, CancelledDialogChangesNothing) {
    t.program.form.mnuFileOpenCode.Click();  // no answer queued: cancelled
    EXPECT_EQ(t.program.buffers.CodeFileName, "");
    EXPECT_EQ(t.program.form.FileNameCodeText.Caption, "Click To Select a File");
    EXPECT_TRUE(t.LogLines().empty());
    EXPECT_TRUE(t.platform.messageBoxes.empty());
}

}  // namespace
}  // namespace voltrix
