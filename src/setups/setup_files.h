#pragma once

#include <string>

#include "app/context.h"

namespace voltrix {

class BinaryFiles;
class Reporting;

class SetupFiles {
public:
    SetupFiles(Context& ctx, Reporting& report, BinaryFiles& files) : ctx_(ctx), report_(report), files_(files) {}

    void Setup_Click();
    void SaveSetupClick(int slot);
    void LoadSetupClick(int slot);
    void SaveSetupRot(const std::string& fileName);
    void LoadSetupRot(const std::string& fileName);

private:
    Context& ctx_;
    Reporting& report_;
    BinaryFiles& files_;
};

}  // namespace voltrix
