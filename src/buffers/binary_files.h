#pragma once

#include <string>

#include "app/context.h"

namespace voltrix {

class HexView;
class Reporting;

class BinaryFiles {
public:
    BinaryFiles(Context& ctx, Reporting& report, HexView& view) : ctx_(ctx), report_(report), view_(view) {}

    void mnuFileOpenCode_Click();
    void mnuFileOpenData_Click();
    void mnuFileSaveCode_Click();
    void mnuFileSaveCodeAs_Click();
    void mnuFileSaveData_Click();
    void ReadBinaryFile();
    void ReadBinaryFileData();
    void FileNameCodeText_Click();

private:
    Context& ctx_;
    Reporting& report_;
    HexView& view_;
};

}  // namespace voltrix
