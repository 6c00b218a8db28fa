// Tools > Range: the range the next commands keep to, shown beside the
// device and gone with a new selection.
#include <QLabel>
#include <QPushButton>

#include "gui/window_fixture.h"

namespace voltrix::gui::test {
namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(WindowTest, ToolsRangeSetsTheRangeOfTheNextCommandsAndShowsItBesideTheDevice) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    auto* label = Find<QLabel>("DeviceRange");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isVisible());
    std::vector<std::uint8_t>& cells = Chip();
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = static_cast<std::uint8_t>(i * 3);

    // The dialog proposes the whole device; the read keeps to the range.
    platform->ranges.push_back({"0x100", "1FFh", false});
    Trigger("mnuToolsRange");
    ASSERT_EQ(platform->rangeProposals.size(), 1u);
    EXPECT_EQ(platform->rangeProposals[0].start, "0h");
    EXPECT_EQ(platform->rangeProposals[0].end, "7FFFh");
    window->RefreshFromModel();
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text().toStdString(), "Range 0100h-01FFh (256 bytes)");
    Find<QPushButton>("Read_button")->click();
    EXPECT_TRUE(Has(LogText(), "256 bytes Read from Device, range 0100h to 01FFh")) << LogText();
    EXPECT_EQ(Buffer(0x100), cells[0x100]);
    EXPECT_EQ(Buffer(0x1FF), cells[0x1FF]);
    EXPECT_EQ(Buffer(0xFF), 0xFF);
    EXPECT_EQ(Buffer(0x200), 0xFF);

    // A range past the device is refused in a box naming its size; the
    // range in force stays.
    platform->ranges.push_back({"0x7000", "0x8000", false});
    Trigger("mnuToolsRange");
    EXPECT_EQ(platform->rangeProposals.back().start, "100h");
    ASSERT_FALSE(platform->boxes.empty());
    EXPECT_TRUE(Has(platform->boxes.back().text, "passes the end of the device"));
    EXPECT_TRUE(Has(platform->boxes.back().text, "holds 32768 bytes"));
    window->RefreshFromModel();
    EXPECT_EQ(label->text().toStdString(), "Range 0100h-01FFh (256 bytes)");

    // Whole Device clears it; a new device selection does too.
    platform->ranges.push_back({"", "", true});
    Trigger("mnuToolsRange");
    window->RefreshFromModel();
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(program->selection.Range.Set());
    platform->ranges.push_back({"0", "0", false});
    Trigger("mnuToolsRange");
    window->RefreshFromModel();
    EXPECT_TRUE(label->isVisible());
    ChooseDevice(QStringLiteral("Eprom 27C512"));
    window->RefreshFromModel();
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(program->selection.Range.Set());
}

// Auto erases the whole chip, which a range is there to spare: refused,
// and the chip keeps its bytes. Program names the range in its question.
TEST_F(WindowTest, WithARangeAutoRefusesToEraseAndProgramAsksForTheRangeOnly) {
    CloseWindow();
    chip = "X28C256";
    OpenWindow();
    ChooseDevice(QStringLiteral("Eeprom XICOR X28C256"));
    std::vector<std::uint8_t>& cells = Chip();
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = static_cast<std::uint8_t>(i * 5);
    const std::vector<std::uint8_t> before = cells;
    Load("image.bin", std::vector<unsigned char>(32768, 0x11));
    platform->ranges.push_back({"0x40", "0x7F", false});
    Trigger("mnuToolsRange");
    Trigger("menuAutoProgram");
    EXPECT_TRUE(Has(LogText(), "Auto refused: it erases the whole chip")) << LogText();
    EXPECT_EQ(cells, before);

    platform->boxes.clear();
    Find<QPushButton>("Program_button")->click();
    ASSERT_FALSE(platform->boxes.empty());
    EXPECT_TRUE(Has(platform->boxes.front().text,
                    "Only the range 0040h to 007Fh (64 bytes); the rest of the device is left as "
                    "it is"))
        << platform->boxes.front().text;
    for (std::size_t a = 0; a < cells.size(); ++a)
        ASSERT_EQ(cells[a], a >= 0x40 && a <= 0x7F ? 0x11 : before[a]) << a;
}

}  // namespace
}  // namespace voltrix::gui::test
