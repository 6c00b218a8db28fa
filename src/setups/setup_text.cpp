#include "setups/setup_text.h"

#include "base/number_text.h"
#include "base/text.h"

namespace voltrix {

const SetupKey kSetupKeys[kSetupKeyCount] = {
    {"SetupName = ", SetupValueKind::Name},
    {"sFILE = ", SetupValueKind::Text},
    {"Device.Index = ", SetupValueKind::Decimal},
    {"Voltage_button(0).value = ", SetupValueKind::Boolean},
    {"Voltage_button(1).value = ", SetupValueKind::Boolean},
    {"Voltage_button(2).value = ", SetupValueKind::Boolean},
    {"Voltage_button(3).value = ", SetupValueKind::Boolean},
    {"CheckBlankPriorProgramming.Value = ", SetupValueKind::Decimal},
    {"VerifyAfterProgramming.Value = ", SetupValueKind::Decimal},
    {"LPTSelection(0).Value = ", SetupValueKind::Boolean},
    {"LPTSelection(1).Value = ", SetupValueKind::Boolean},
    {"LPTSelection(2).Value = ", SetupValueKind::Boolean},
    {"PortSelected.Text = ", SetupValueKind::Text},
    {"HiLow_button(0).Value = ", SetupValueKind::Boolean},
    {"HiLow_button(1).Value = ", SetupValueKind::Boolean},
    {"HiLow_button(2).Value = ", SetupValueKind::Boolean},
    {"Slider1.Value = ", SetupValueKind::Decimal},
    {"CheckCode.Value = ", SetupValueKind::Decimal},
    {"CheckData.Value = ", SetupValueKind::Decimal},
    {"FastSequences.Value = ", SetupValueKind::Decimal},
};

namespace {

// The blanks the number reading skips.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the text, blanks left out, is one complete decimal number:
// sign, digits with an optional point, optional exponent.
bool IsWholeNumber(std::string_view text) {
    std::string compact;
    for (char c : text)
        if (!IsBlank(c))
            compact += c;
    std::size_t i = 0;
    const std::size_t n = compact.size();
    if (i < n && (compact[i] == '+' || compact[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < n && IsDigit(compact[i])) {
        ++i;
        ++digits;
    }
    if (i < n && compact[i] == '.') {
        ++i;
        while (i < n && IsDigit(compact[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n &&
        (compact[i] == 'e' || compact[i] == 'E' || compact[i] == 'd' || compact[i] == 'D')) {
        ++i;
        if (i < n && (compact[i] == '+' || compact[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        while (i < n && IsDigit(compact[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    return i == n;
}

}  // namespace

std::vector<std::string_view> SplitSetupLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

int MatchSetupKey(std::string_view line) {
    // The name is read only by the menu refresh, never restored.
    for (int k = 1; k < kSetupKeyCount; ++k)
        if (line.starts_with(kSetupKeys[k].text))
            return k;
    return -1;
}

std::optional<std::int32_t> SetupDecimal(std::string_view value) {
    return RoundToInt32(DecimalTextValue(value));
}

std::optional<bool> SetupBoolean(std::string_view value) {
    const std::string word = Trim(value, kWhiteSpace);
    if (EqualsIgnoringCase(word, "True"))
        return true;
    if (EqualsIgnoringCase(word, "False"))
        return false;
    if (!IsWholeNumber(word))
        return std::nullopt;
    return DecimalTextValue(word) != 0.0;
}

std::string SetupCaption(std::string_view firstLine) {
    constexpr std::size_t kNameStart = 12;  // after "SetupName = "
    return firstLine.size() > kNameStart ? std::string(firstLine.substr(kNameStart))
                                         : std::string();
}

}  // namespace voltrix
