#include "front/board_option.h"

#include <algorithm>
#include <cctype>

#include "base/text.h"

namespace voltrix {

namespace {

// One form of hexadecimal, as everywhere in the program: 378, 378h or
// 0x378, never both marks at once.
bool ParsePort(std::string text, std::uint16_t& base) {
    if (text.size() > 2 && text.compare(0, 2, "0x") == 0)
        text.erase(0, 2);
    else if (!text.empty() && text.back() == 'h')
        text.pop_back();
    if (text == "378")
        base = 0x378;
    else if (text == "278")
        base = 0x278;
    else if (text == "3bc")
        base = 0x3BC;
    else
        return false;
    return true;
}

bool ParseVirtual(const std::string& text, VirtualBoardOption& board, std::string& error) {
    const std::string word = "virtual";
    if (text.compare(0, word.size(), word) != 0) {
        error = "\"" + text + "\" is not a virtual board (virtual[:MODEL][@PORT])";
        return false;
    }
    std::string rest = text.substr(word.size());
    if (const auto at = rest.find('@'); at != std::string::npos) {
        if (!ParsePort(rest.substr(at + 1), board.base)) {
            error = "virtual board port \"" + rest.substr(at + 1) + "\" is not 378, 278 or 3BC";
            return false;
        }
        rest.erase(at);
    }
    if (rest.empty())
        return true;
    if (rest == ":4" || rest == ":5" || rest == ":6") {
        board.model = rest[1] - '0';
        return true;
    }
    error = "virtual board model \"" + rest + "\" is not :4, :5 or :6";
    return false;
}

std::string PpdevDevice(const std::string& name) {
    if (name.empty() || name[0] == '/')
        return name;
    if (std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); }))
        return "/dev/parport" + name;
    return "/dev/" + name;
}

}  // namespace

bool ParseBoardOption(const std::string& original, BoardOption& parsed, std::string& error) {
    const std::string trimmed = Trim(original, kWhiteSpace);
    const std::string text = LowerCase(trimmed);
    parsed = BoardOption{};
    if (text == "auto" || text.empty())
        return true;
    if (text == "none") {
        parsed.kind = BoardOption::Kind::kNone;
        return true;
    }
    if (text == "direct") {
        parsed.kind = BoardOption::Kind::kDirect;
        return true;
    }
    if (text == "inpout") {
        parsed.kind = BoardOption::Kind::kInpout;
        return true;
    }
    if (text == "ppdev" || text.compare(0, 6, "ppdev:") == 0) {
        parsed.kind = BoardOption::Kind::kPpdev;
        // Device names keep their case.
        parsed.device = text.size() > 6 ? PpdevDevice(trimmed.substr(6)) : std::string();
        if (text.size() == 6 && text.back() == ':') {
            error = "board \"" + trimmed + "\" names no device";
            return false;
        }
        return true;
    }
    if (text.compare(0, 7, "virtual") == 0) {
        parsed.kind = BoardOption::Kind::kVirtual;
        std::size_t begin = 0;
        while (true) {
            const auto plus = text.find('+', begin);
            VirtualBoardOption board;
            if (!ParseVirtual(text.substr(begin, plus == std::string::npos ? plus : plus - begin),
                              board, error))
                return false;
            for (const auto& other : parsed.boards)
                if (other.base == board.base) {
                    error = "two virtual boards on one port in \"" + trimmed + "\"";
                    return false;
                }
            parsed.boards.push_back(board);
            if (plus == std::string::npos)
                break;
            begin = plus + 1;
        }
        if (parsed.boards.size() > 2) {
            error = "at most two virtual boards in \"" + trimmed + "\"";
            return false;
        }
        return true;
    }
    error = "unknown board \"" + trimmed +
            "\" (use auto, none, direct, ppdev[:DEVICE], inpout or virtual[:MODEL][@PORT])";
    return false;
}

}  // namespace voltrix
