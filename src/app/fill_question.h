#pragma once

#include <string>

namespace voltrix {

class BufferEditor;
class Dialogs;

// Edit > Fill's question as every window asks it: the first and last
// address and the byte value, as hex text the way the view shows them.
struct FillAnswer {
    std::string start;
    std::string end;
    std::string value = "FF";
};

// What the question proposes: the whole code buffer as loaded, FFh.
FillAnswer FillProposal(BufferEditor& editor);
// Fills as answered; an answer that is not three hex numbers (the value a
// byte) is refused with a message box, and nothing changes.
void FillAsAnswered(BufferEditor& editor, Dialogs& dialogs, const FillAnswer& answer);

}  // namespace voltrix
