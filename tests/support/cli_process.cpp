#include "support/cli_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>

#include "support/temp_folder.h"

namespace voltrix::test {

namespace {

// The environment of the child: the parent's, with every folder the
// program keeps state in pointed into the test's own.
std::vector<std::string> ChildEnvironment(const CliEnvironment& env) {
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string var = *e;
        const std::string name = var.substr(0, var.find('='));
        bool replaced = !env.inherit && (name == "HOME" || name == "XDG_CONFIG_HOME" ||
                                         name == "XDG_CACHE_HOME" || name == "VOLTRIX_PROGRAM_DIR");
        for (const std::string& entry : env.extra)
            replaced = replaced || entry.compare(0, name.size() + 1, name + "=") == 0;
        if (replaced)
            continue;
        vars.push_back(var);
    }
    if (!env.home.empty()) {
        vars.push_back("HOME=" + env.home);
        if (env.keepXdg) {
            vars.push_back("XDG_CONFIG_HOME=" + env.home + "/.config");
            vars.push_back("XDG_CACHE_HOME=" + env.home + "/.cache");
        }
    }
    if (!env.programDir.empty())
        vars.push_back("VOLTRIX_PROGRAM_DIR=" + env.programDir);
    vars.insert(vars.end(), env.extra.begin(), env.extra.end());
    return vars;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

std::string CliPath() {
    const char* cli = std::getenv("VOLTRIX_CLI");
    return cli ? cli : "";
}

CliProcess::CliProcess(const std::vector<std::string>& args, const CliEnvironment& env) {
    const std::string cli = env.executable.empty() ? CliPath() : env.executable;
    std::string tmpl = (std::filesystem::temp_directory_path() / "voltrix-stderr-XXXXXX").string();
    const int errFd = ::mkstemp(tmpl.data());
    errFile_ = tmpl;
    int pipeFds[2];
    if (cli.empty() || errFd < 0 || ::pipe(pipeFds) != 0)
        return;
    std::vector<std::string> argStrings{cli};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    const std::vector<std::string> envStrings = ChildEnvironment(env);
    std::vector<char*> argv, envp;
    for (const auto& a : argStrings)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : envStrings)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const int inFd = ::open(env.stdinFile.c_str(), O_RDONLY | O_CLOEXEC);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(inFd, 0);
        ::dup2(pipeFds[1], 1);
        ::dup2(env.stderrToStdout ? pipeFds[1] : errFd, 2);
        ::execve(cli.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    ::close(errFd);
    if (inFd >= 0)
        ::close(inFd);
    out_ = pipeFds[0];
}

CliProcess::~CliProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0)
        ::close(out_);
    ::unlink(errFile_.c_str());
}

bool CliProcess::WaitFor(const std::string& text) {
    std::size_t searched = 0;
    for (;;) {
        if (printed_.find(text, searched > text.size() ? searched - text.size() : 0) !=
            std::string::npos)
            return true;
        searched = printed_.size();
        char buffer[4096];
        const ssize_t n = out_ < 0 ? 0 : ::read(out_, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        printed_.append(buffer, static_cast<std::size_t>(n));
    }
}

void CliProcess::Signal(int signalNumber) const {
    if (pid_ > 0)
        ::kill(pid_, signalNumber);
}

CliResult CliProcess::Finish() {
    CliResult result;
    char buffer[4096];
    ssize_t n;
    while (out_ >= 0 && (n = ::read(out_, buffer, sizeof buffer)) > 0)
        printed_.append(buffer, static_cast<std::size_t>(n));
    result.out = printed_;
    if (pid_ > 0) {
        int raw = 0;
        ::waitpid(pid_, &raw, 0);
        pid_ = -1;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    result.err = ReadAll(errFile_);
    return result;
}

CliResult RunCli(const std::vector<std::string>& args, const CliEnvironment& env) {
    CliProcess process(args, env);
    return process.Finish();
}

std::vector<std::string> CommandWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord)
                words.push_back(std::exchange(word, {}));
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

CliResult RunCli(const std::string& words) {
    CliEnvironment env;
    env.inherit = true;
    return RunCli(CommandWords(words), env);
}

}  // namespace voltrix::test
