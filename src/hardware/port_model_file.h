#pragma once

#include <string>

#include "base/context.h"

namespace voltrix {

class Detector;
class Registers;
class Reporter;

// voltrix6.ini in the program's folder: the port and model of the last
// board found, so that the next start can skip the port search.
class PortModelFile {
  public:
    PortModelFile(Context& ctx, Reporter& report, Registers& regs, Detector& detector)
        : ctx_(ctx), report_(report), regs_(regs), detector_(detector) {}

    void SavePortModelFile();
    void LoadPortModelFile();

    // Where the file lives.
    std::string FilePath() const;
    // Why the last load did not use the file ("" when it did, or there was
    // none); start-up logs it once the log has been emptied.
    const std::string& StaleNotice() const { return staleNotice_; }

  private:
    bool BoardStillThere(const std::string& path);
    bool FileNamesCurrentBoard(const std::string& path) const;

    Context& ctx_;
    Reporter& report_;
    Registers& regs_;
    Detector& detector_;
    std::string staleNotice_;
};

}  // namespace voltrix
