#pragma once

#include <string>
#include <vector>

namespace voltrix::cli {

struct CliSession;

int CmdDevices(CliSession& session, const std::vector<std::string>& args);
int CmdSelect(CliSession& session, const std::vector<std::string>& args);
int CmdDetect(CliSession& session, const std::vector<std::string>& args);
int CmdHexdump(CliSession& session, const std::vector<std::string>& args);

}  // namespace voltrix::cli
