#pragma once

#include <string>

namespace voltrix::cli {

// The faults the virtual chip named chip takes, as the --fault values to
// type ("empty, pulses:N, ..."); "" for a name that is no chip.
std::string FaultNames(const std::string& chip);

// For a board error about a --fault value: "; 27C256 takes: ..." to end the
// error with, else "".
std::string FaultAdvice(const std::string& error, const std::string& chip);

}  // namespace voltrix::cli
