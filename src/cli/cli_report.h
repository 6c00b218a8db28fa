#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/json_text.h"

namespace voltrix::cli {

// How much the tool says: -q only errors and results, by default a line per
// step and result, -v also the program's time-stamped log.
enum class Verbosity { kQuiet, kNormal, kVerbose };

// What the tool tells its user, in its own words: the lines of each step and
// result, errors and warnings on stderr, and with --json one JSON object per
// command on stdout instead of the lines. Every message of the tool goes
// through here, so the three forms never disagree.
class CliReport {
  public:
    CliReport(std::ostream& out, std::ostream& err, Verbosity verbosity, bool json);

    // Called before anything is written, so a progress line can step aside.
    void SetBeforeOutput(std::function<void()> hook) { beforeOutput_ = std::move(hook); }
    // Standard output carries a file (read to `-`): the lines go to stderr.
    void LinesToStandardError() { linesToErr_ = true; }

    // A step done on the way ("Loaded image.bin: 32768 bytes"); not with -q.
    void Step(const std::string& text);
    // The command's result; shown with -q too.
    void Result(const std::string& text);
    // Text printed as it is (a hex page); in JSON only as the command puts it.
    void Text(const std::string& text);
    // Why the command did not do what was asked, on stderr.
    void Error(const std::string& text);
    // Something worth knowing that did not stop the command, on stderr.
    void Warning(const std::string& text);

    // The members of the command's JSON object (device, sizes, sums, ...).
    JsonObject& Json() { return json_; }
    bool JsonMode() const { return jsonMode_; }
    bool Quiet() const { return verbosity_ == Verbosity::kQuiet; }
    bool Verbose() const { return verbosity_ == Verbosity::kVerbose; }
    bool ErrorReported() const { return !errors_.empty(); }

    // The command ended with status: with --json its object goes out, with
    // the outcome, the status and the errors and warnings said.
    void Finish(const std::string& outcome, int status);

  private:
    void Line(std::ostream& stream, const std::string& text);
    std::ostream& Lines() const;

    std::ostream& out_;
    std::ostream& err_;
    Verbosity verbosity_;
    bool jsonMode_;
    bool linesToErr_ = false;
    std::function<void()> beforeOutput_;
    JsonObject json_;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};

// The outcome word the JSON object carries for an exit status.
std::string OutcomeWord(int status, const std::string& operationOutcome);

}  // namespace voltrix::cli
