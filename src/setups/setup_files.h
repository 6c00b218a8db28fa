#pragma once

#include <string>
#include <string_view>

#include "base/context.h"

namespace voltrix {

class BinaryFiles;
class Reporter;

// The four named setups: small text files in the working folder, written
// from the main window's controls and restored by setting those controls
// again, so a restore has the effects of the operator's own choices.
class SetupFiles {
  public:
    SetupFiles(Context& ctx, Reporter& report, BinaryFiles& files)
        : ctx_(ctx), report_(report), files_(files) {}

    // Opening the Setup menu: the Load entries show the slots' names.
    void Setup_Click();
    // Save / Load entry of slot 1 .. 4.
    void SaveSetupClick(int slot);
    void LoadSetupClick(int slot);
    void SaveSetupRot(const std::string& fileName);
    void LoadSetupRot(const std::string& fileName);

  private:
    std::string SetupText(const std::string& name) const;
    void ApplyLine(const std::string& fileName, int lineNumber, int key, std::string_view value);
    void SkipLine(const std::string& fileName, int lineNumber, const std::string& why);
    void RefuseLoad(const std::string& text);

    Context& ctx_;
    Reporter& report_;
    BinaryFiles& files_;
};

}  // namespace voltrix
