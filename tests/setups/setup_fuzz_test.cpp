#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "setups/setup_test_fixture.h"
#include "setups/setup_text.h"

namespace voltrix {
namespace {

// Setup files may hold anything: hand edits, other programs' files, damaged
// disks. A generated corpus of random and mutated files goes through the
// whole restore; none may crash, hang or leave a control in a state the
// window cannot show.
class SetupFuzzTest : public test::SetupFixture {
  protected:
    std::mt19937 rng{20261218};

    std::size_t Below(std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    }
    std::string RandomBytes(std::size_t maxLength) {
        std::string s(Below(maxLength + 1), '\0');
        for (char& c : s)
            c = static_cast<char>(Below(256));
        return s;
    }
    std::string RandomValue() {
        static const char* const kTokens[] = {
            "-1",    "9999", "1e400", "-1e400", "nan",        "inf",           "True",
            "fAlse", "",     "   ",   "0.5",    "1.5",        "2147483648",    "-2147483649",
            "&H10",  "1d2",  "+",     "-.",     "1e99999999", "0000000000001", "\t7\t"};
        switch (Below(3)) {
            case 0:
                return kTokens[Below(std::size(kTokens))];
            case 1:
                return std::string(Below(400), static_cast<char>('0' + Below(10)));
            default:
                return RandomBytes(40);
        }
    }
    std::string Mutate(std::string text) {
        const std::size_t steps = 1 + Below(6);
        for (std::size_t i = 0; i < steps; ++i) {
            switch (Below(5)) {
                case 0:  // overwrite a byte
                    if (!text.empty())
                        text[Below(text.size())] = static_cast<char>(Below(256));
                    break;
                case 1:  // cut a stretch
                    if (!text.empty()) {
                        const std::size_t at = Below(text.size());
                        text.erase(at, Below(text.size() - at + 1));
                    }
                    break;
                case 2: {  // a known key with a hostile value
                    const int key = 2 + static_cast<int>(Below(kSetupKeyCount - 2));
                    text.insert(Below(text.size() + 1),
                                std::string(kSetupKeys[key].text) + RandomValue() + "\r\n");
                    break;
                }
                case 3:  // repeat a stretch
                    if (!text.empty()) {
                        const std::size_t at = Below(text.size());
                        text.insert(at, text.substr(at, Below(200)));
                    }
                    break;
                default:  // random junk
                    text.insert(Below(text.size() + 1), RandomBytes(64));
                    break;
            }
        }
        return text;
    }

    void ExpectShowableControls(const std::string& what) {
        const MainForm& f = form();
        EXPECT_GE(f.Device.ListIndex(), -1) << what;
        EXPECT_LT(f.Device.ListIndex(), f.Device.ListCount()) << what;
        EXPECT_GE(f.Slider1.Value(), f.Slider1.Min) << what;
        EXPECT_LE(f.Slider1.Value(), f.Slider1.Max) << what;
        for (const CheckBox* box : {&f.CheckBlankPriorProgramming, &f.VerifyAfterProgramming,
                                    &f.CheckCode, &f.CheckData}) {
            EXPECT_TRUE(box->Value == 0 || box->Value == 1) << what << " " << box->Name;
        }
        for (const OptionGroup* group : {&f.Voltage_button, &f.LPTSelection, &f.HiLow_button}) {
            int chosen = 0;
            for (const OptionButton& b : group->Buttons)
                chosen += b.Value ? 1 : 0;
            EXPECT_LE(chosen, 1) << what;
        }
    }
};

TEST_F(SetupFuzzTest, RandomAndMutatedFilesRestoreWithoutHarm) {
    platform.inputAnswers.push_back("seed");
    form().Device.SetListIndex(DeviceIndex("27C256"));
    program->setups.SaveSetupClick(1);
    const std::string seed = ReadFile("VXSetup1.INI");
    ASSERT_FALSE(seed.empty());

    constexpr int kRuns = 1000;
    for (int run = 0; run < kRuns; ++run) {
        // A fresh program now and then keeps the log from growing without end.
        if (run % 50 == 49)
            NewProgram();
        const std::string text = run % 4 == 0 ? RandomBytes(2000) : Mutate(seed);
        WriteFile("VXSetup1.INI", text);
        program->setups.Setup_Click();
        program->setups.LoadSetupClick(1);
        ExpectShowableControls("run " + std::to_string(run));
        if (HasFailure())
            break;
    }
}

TEST_F(SetupFuzzTest, TextHelpersTakeAnyInput) {
    for (int run = 0; run < 5000; ++run) {
        const std::string text = run % 2 ? RandomBytes(300) : RandomValue();
        std::size_t covered = 0;
        for (std::string_view line : SplitSetupLines(text)) {
            EXPECT_EQ(line.find_first_of("\r\n"), std::string_view::npos) << "run " << run;
            covered += line.size();
        }
        EXPECT_LE(covered, text.size()) << "run " << run;
        (void)SetupDecimal(text);
        (void)SetupBoolean(text);
        (void)MatchSetupKey(text);
        (void)SetupCaption(text);
    }
}

}  // namespace
}  // namespace voltrix
