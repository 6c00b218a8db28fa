#pragma once

#include <cstdint>
#include <string>

namespace voltrix::cli {

// The pieces the tool's own lines are made of.

// An address as the tool prints it: upper-case hex with an h, with as many
// digits as the device's highest address needs and at least four ("03F2h").
std::string AddressText(std::uint32_t address, std::int32_t deviceSize);
// A byte as "0Fh".
std::string ByteText(std::uint8_t byte);
// A time span: "6.1 s", "850 ms", "2 min 5 s"; virtual time says so.
std::string SpanText(double seconds, bool virtualTime);
// "1 byte", "32768 bytes".
std::string BytesText(std::int64_t count);

// The advice for a board that is not there or a port that cannot be
// reached, naming the command and options that help.
std::string NoBoardText();
std::string NoPortAccessText(const std::string& problem);

}  // namespace voltrix::cli
