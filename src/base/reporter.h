#pragma once

#include <string>

#include "base/outcome.h"

namespace voltrix {

// The sounds the program plays, each from its own file in the program folder.
enum class Sound { Init, Done, Slide, Ok, Error };

// Where the subsystems report what they do: the system log, the indicator
// lamps, the error alert and the sounds. The roof binds it to the window's
// labels and log; the subsystems never see those.
class Reporter {
  public:
    virtual ~Reporter() = default;

    // Appends CR LF, the time of day, ">  " and the message to the log.
    virtual void LogMessage(const std::string& message) = 0;
    virtual void ErrorIndicatorOn() = 0;
    virtual void ErrorIndicatorOff() = 0;
    virtual void ProgramIndicatorOn() = 0;
    virtual void ProgramIndicatorOff() = 0;
    virtual void DataFlowIndicatorOn() = 0;
    virtual void DataFlowIndicatorOff() = 0;
    // Lights ERROR and blocks Program, Verify, Read and Display until the
    // operator clears the alert.
    virtual void RaiseErrorAlert() = 0;
    // True while the error alert is lit.
    virtual bool ErrorAlertRaised() const = 0;
    virtual void PlaySoundEvent(Sound sound) = 0;
    // Says why the chip made the running device command refuse, in a
    // sentence; the roof keeps it with what the command came to.
    virtual void RefuseCommand(Refusal kind, const std::string& why) = 0;
};

}  // namespace voltrix
