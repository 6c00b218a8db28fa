#pragma once

#include <string>
#include <vector>

namespace voltrix::cli {

struct CliSession;

int CmdDevices(CliSession& session, const std::vector<std::string>& args);
int CmdSelect(CliSession& session, const std::vector<std::string>& args);
int CmdInfo(CliSession& session, const std::vector<std::string>& args);
int CmdDetect(CliSession& session, const std::vector<std::string>& args);
int CmdHexdump(CliSession& session, const std::vector<std::string>& args);
int CmdRead(CliSession& session, const std::vector<std::string>& args);
int CmdBlank(CliSession& session, const std::vector<std::string>& args);
int CmdVerify(CliSession& session, const std::vector<std::string>& args);
int CmdProgram(CliSession& session, const std::vector<std::string>& args);
int CmdShow(CliSession& session, const std::vector<std::string>& args);
int CmdErase(CliSession& session, const std::vector<std::string>& args);
int CmdSum(CliSession& session, const std::vector<std::string>& args);
int CmdId(CliSession& session, const std::vector<std::string>& args);

}  // namespace voltrix::cli
