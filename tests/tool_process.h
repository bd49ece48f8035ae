// Runs a program as a separate process and collects what it wrote, and
// reads its tables, for the tests of the command-line tools.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

struct TProcessResult {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string out;  // standard output (empty when it went elsewhere)
    std::string err;  // standard error
};

namespace tool_process {

inline std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::string TempPath(const char* what) {
    std::string path = std::string("/tmp/tolvane-test-") + what + "-XXXXXX";
    const int fd = ::mkstemp(path.data());
    if (fd >= 0) ::close(fd);
    return path;
}

}  // namespace tool_process

// The text's parts between the separators (one part more than separators).
inline std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find(sep, at)) != std::string::npos; at = end + 1)
        parts.push_back(text.substr(at, end - at));
    parts.push_back(text.substr(at));
    return parts;
}

// A whole cell read as a double; a cell that is not one number fails the test.
inline double Number(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    EXPECT_TRUE(!text.empty() && *end == '\0') << "not a number: '" << text << "'";
    return value;
}

// Runs program with args, standard input from /dev/null, the variables of
// env ("NAME=value") added to the environment.  Standard output goes to
// stdoutFd when it is given (>= 0), otherwise it is collected.
inline TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                                 const std::vector<std::string>& env = {}, int stdoutFd = -1) {
    const std::string outPath = tool_process::TempPath("out");
    const std::string errPath = tool_process::TempPath("err");
    std::vector<std::string> argv_strings{program};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argv_strings) argv.push_back(arg.data());
    argv.push_back(nullptr);

    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = stdoutFd >= 0 ? stdoutFd : ::open(outPath.c_str(), O_WRONLY | O_TRUNC);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_TRUNC);
        if (in < 0 || out < 0 || err < 0) ::_exit(126);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        for (const std::string& variable : env) ::putenv(const_cast<char*>(variable.c_str()));
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    TProcessResult result;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid) {
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    result.out = tool_process::ReadFile(outPath);
    result.err = tool_process::ReadFile(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return result;
}

// A table of the output: its rows, each a list of cells.
using TTableRows = std::vector<std::vector<std::string>>;

// The output's tables: the blocks between empty lines.
inline std::vector<TTableRows> Tables(const std::string& out, char sep) {
    std::vector<TTableRows> tables(1);
    std::vector<std::string> lines = Split(out, '\n');
    EXPECT_EQ(lines.back(), "") << "the output ends with a line end";
    lines.pop_back();
    for (const std::string& line : lines) {
        if (line.empty()) {
            tables.emplace_back();
        } else {
            tables.back().push_back(Split(line, sep));
        }
    }
    return tables;
}
