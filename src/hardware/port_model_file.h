#pragma once

#include <string>

#include "base/clock.h"
#include "base/context.h"
#include "base/program_paths.h"

namespace voltrix {

class Detector;
class Registers;
class Reporter;

// voltrix6.ini in the program's folder: the port and model of the last
// board found, so that the next start can skip the port search.
class PortModelFile {
  public:
    PortModelFile(Context& ctx, Clock& clock, ProgramPaths& paths, Reporter& report,
                  Registers& regs, Detector& detector)
        : ctx_(ctx),
          clock_(clock),
          paths_(paths),
          report_(report),
          regs_(regs),
          detector_(detector) {}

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
    Clock& clock_;
    ProgramPaths& paths_;
    Reporter& report_;
    Registers& regs_;
    Detector& detector_;
    std::string staleNotice_;
};

}  // namespace voltrix
