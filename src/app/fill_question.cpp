/*
 * Builds the proposed answer to the fill question and carries out the answer given, checking all
 * three texts before the editor is touched.
 */
#include "app/fill_question.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "base/dialogs.h"
#include "buffers/buffer_editor.h"
#include "buffers/buffer_search.h"

namespace voltrix {

FillAnswer FillProposal(BufferEditor& editor) {
    char end[16];
    // The end is the last address, inclusive: a length of 32768 proposes "7FFF", and an empty
    // buffer "0" rather than -1.
    std::snprintf(end, sizeof end, "%X",
                  static_cast<unsigned>(std::max(editor.Edits().Length() - 1, 0)));
    FillAnswer answer;
    answer.start = "0";
    answer.end = end;
    return answer;
}

void FillAsAnswered(BufferEditor& editor, Dialogs& dialogs, const FillAnswer& answer) {
    const std::optional<std::int32_t> start = ParseAddressText(answer.start);
    const std::optional<std::int32_t> end = ParseAddressText(answer.end);
    const std::optional<std::int32_t> value = ParseAddressText(answer.value);
    // The limit must be checked before the cast to a byte below, which would turn 1FFh into FFh.
    if (!start || !end || !value || *value > 0xFF) {
        dialogs.MessageBox("Fill takes hex numbers: a start, an end and a byte value (00 to FF).",
                           "Fill", MsgButtons::Ok, MsgIcon::Exclamation, 1);
        return;
    }
    editor.Fill(*start, *end, static_cast<std::uint8_t>(*value));
}

}  // namespace voltrix
