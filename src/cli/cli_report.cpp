#include "cli/cli_report.h"

#include <ostream>

#include "cli/exit_status.h"

namespace voltrix::cli {

CliReport::CliReport(std::ostream& out, std::ostream& err, Verbosity verbosity, bool json)
    : out_(out), err_(err), verbosity_(verbosity), jsonMode_(json) {}

std::ostream& CliReport::Lines() const {
    return linesToErr_ ? err_ : out_;
}

void CliReport::Line(std::ostream& stream, const std::string& text) {
    if (beforeOutput_)
        beforeOutput_();
    stream << text << "\n" << std::flush;
}

void CliReport::Step(const std::string& text) {
    if (!jsonMode_ && !Quiet())
        Line(Lines(), text);
}

void CliReport::Result(const std::string& text) {
    if (!jsonMode_)
        Line(Lines(), text);
}

void CliReport::Text(const std::string& text) {
    if (jsonMode_)
        return;
    if (beforeOutput_)
        beforeOutput_();
    Lines() << text << std::flush;
}

void CliReport::Error(const std::string& text) {
    errors_.push_back(text);
    Line(err_, "voltrix-cli: " + text);
}

void CliReport::Warning(const std::string& text) {
    warnings_.push_back(text);
    Line(err_, "voltrix-cli: " + text);
}

void CliReport::Finish(const std::string& outcome, int status) {
    if (!jsonMode_)
        return;
    JsonObject object = json_;
    object.Add("outcome", outcome);
    object.Add("exit_status", status);
    object.AddRaw("errors", JsonStringArray(errors_));
    object.AddRaw("warnings", JsonStringArray(warnings_));
    if (beforeOutput_)
        beforeOutput_();
    // Standard output may carry the file itself; the object then goes beside it.
    Lines() << object.Text() << "\n" << std::flush;
}

std::string OutcomeWord(int status, const std::string& operationOutcome) {
    switch (status) {
        case kExitSucceeded:
            return "succeeded";
        case kExitUsage:
            return "usage error";
        case kExitFailed:
            return operationOutcome.empty() || operationOutcome == "succeeded" ? "failed"
                                                                               : operationOutcome;
        default:
            return "stopped";
    }
}

}  // namespace voltrix::cli
