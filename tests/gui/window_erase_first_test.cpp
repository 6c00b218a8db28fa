// The "Erase before programming" box: where it is offered, and a program
// run over a flash chip that holds another image.
#include <QCheckBox>
#include <QTest>

#include <algorithm>

#include "gui/window_fixture.h"

namespace voltrix::gui::test {
namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::vector<unsigned char> Image(std::size_t size) {
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>((i * 29 + (i >> 8) + 1) & 0xFF);
    return bytes;
}

TEST_F(WindowTest, EraseBeforeProgrammingIsOfferedForTheRowsTheBoardCanErase) {
    QCheckBox* box = Find<QCheckBox>("EraseBeforeProgramming");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Erase before programming"));
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->isEnabled()) << "no device, no erase";
    struct Case {
        const char* device;
        bool offered;
    };
    const Case cases[] = {
        {"Flash AMD AM29F010", true},   {"Eprom 27C256", false},
        {"Eeprom XICOR X28C256", true}, {"Eeprom 24C16 Serial (8 pins)", true},
        {"Eprom 27C080", false},        {"Flash SST SST39SF010A", true},
    };
    // A tick stays from one row that can be erased to the next, as the
    // other options do; a row that cannot be erased clears it.
    bool ticked = false;
    for (const Case& c : cases) {
        ChooseDevice(QString::fromLatin1(c.device));
        EXPECT_EQ(box->isEnabled(), c.offered) << c.device;
        ticked = ticked && c.offered;
        EXPECT_EQ(box->isChecked(), ticked) << c.device;
        EXPECT_EQ(program->form.EraseBeforeProgramming.Value, ticked ? 1 : 0) << c.device;
        if (c.offered && !ticked) {
            QTest::mouseClick(box, Qt::LeftButton);
            EXPECT_TRUE(box->isChecked()) << c.device;
            EXPECT_EQ(program->form.EraseBeforeProgramming.Value, 1) << c.device;
            ticked = true;
        }
    }
}

TEST_F(WindowTest, ProgramWithTheBoxTickedErasesAFlashChipFirst) {
    CloseWindow();
    chip = "AM29F010";
    OpenWindow();
    ChooseDevice(QStringLiteral("Flash AMD AM29F010"));
    std::fill(Chip().begin(), Chip().end(), std::uint8_t{0x00});
    const std::vector<unsigned char> image = Image(131072);
    platform->openFiles.push_back(WriteFile("image.bin", image));
    Trigger("mnuFileOpenCode");

    // Unticked, the first byte with a 1 fails, and the log names the box.
    Trigger("menuProgramCode");
    EXPECT_EQ(program->lastCommand.CommandOutcome, Outcome::Failed);
    EXPECT_TRUE(Has(LogText(), "tick \"Erase before programming\"")) << LogText();
    program->form.Error_label.Click();

    QTest::mouseClick(Find<QCheckBox>("EraseBeforeProgramming"), Qt::LeftButton);
    platform->boxes.clear();
    Trigger("menuProgramCode");
    ASSERT_FALSE(platform->boxes.empty());
    EXPECT_TRUE(Has(platform->boxes.front().text, "Erase and program the Device?\n"));
    EXPECT_TRUE(Has(platform->boxes.front().text, "Erase first: every byte"));
    EXPECT_EQ(program->lastCommand.CommandOutcome, Outcome::Succeeded) << LogText();
    EXPECT_TRUE(Has(LogText(), "Flash Erased Successfully"));
    EXPECT_TRUE(std::equal(image.begin(), image.end(), Chip().begin()));
}

}  // namespace
}  // namespace voltrix::gui::test
