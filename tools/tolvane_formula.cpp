// tolvane-formula: compiles formulas read from standard input, one per line,
// and prints each one's step list and, for every --at X, its value at x = X.
//
//   tolvane-formula [--vars LETTERS] [--params LETTERS] [--at X]...
//   tolvane-formula --help
//
// Output per line: "refused" (not in the formula language), "refused-limit"
// (too deeply nested or too wide to translate), or the step list followed,
// for each --at, by a tab and the value (printf's %.21Lg), "overflow" or
// "invalid".
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "expr/Build.h"
#include "rtl/Chars.h"
#include "rtl/Errors.h"
#include "rtl/SystemError.h"

namespace {

const char kUsage[] = "usage: tolvane-formula [--vars LETTERS] [--params LETTERS] [--at X]...\n";

// A bad command line: the usage on standard error.
int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// --help: the usage and what the options do, on standard output.
int Help() {
    std::fputs(kUsage, stdout);
    std::fputs(
        "Compiles the formulas read from standard input, one per line, and prints each\n"
        "one's step list and, for every --at X, a tab and its value at x = X\n"
        "(\"overflow\" or \"invalid\" where it has none); \"refused\" for a formula the\n"
        "language refuses, \"refused-limit\" for one beyond the translation's limits.\n"
        "\n"
        "  --vars LETTERS    the variables, at most three letters (default xyz)\n"
        "  --params LETTERS  the parameters, at most six letters (default abcdef),\n"
        "                    each worth 1\n"
        "  --at X            evaluates at x = X (a point as the decimal separator);\n"
        "                    may be repeated\n"
        "  -h, --help        shows this help and ends\n",
        stdout);
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "tolvane-formula: cannot write standard output: %s\n",
                     tolvane::SystemErrorText(errno).c_str());
        return 1;
    }
    return 0;
}

bool ParsePoint(const char* text, long double& value) {
    // Always the point as separator, whatever the locale.
    const char* end = text + std::strlen(text);
    const auto result = tolvane::ReadReal(text, end, value);
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

int main(int argc, char** argv) {
    std::string vars = "xyz";
    std::string params = "abcdef";
    std::vector<long double> points;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return Help();
        if (i + 1 >= argc) return Usage();
        if (arg == "--vars")
            vars = argv[++i];
        else if (arg == "--params")
            params = argv[++i];
        else if (arg == "--at") {
            long double x;
            if (!ParsePoint(argv[++i], x)) {
                std::fprintf(stderr, "tolvane-formula: '%s' is not a number\n", argv[i]);
                return 2;
            }
            points.push_back(x);
        } else {
            return Usage();
        }
    }

    const tolvane::TValue ones[tolvane::kParameterCount] = {1, 1, 1, 1, 1, 1};
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line = line.substr(0, tolvane::kMaxFormulaLength);
        bool error = false;
        const tolvane::TCompiledPtr expr = tolvane::CompileOwned(line, vars, params, error);
        if (error) {
            // A refusal at a translation limit has made the variable slots.
            std::puts(expr->VarSlots[0] ? "refused-limit" : "refused");
            continue;
        }
        tolvane::SetParameters(*expr, ones);
        std::string out = tolvane::DumpList(*expr);
        for (const long double x : points) {
            out += '\t';
            try {
                char buffer[64];
                std::snprintf(buffer, sizeof buffer, "%.21Lg", tolvane::Evaluate(*expr, x, 0, 0));
                out += buffer;
            } catch (const tolvane::EOverflow&) {
                out += "overflow";
            } catch (const tolvane::EInvalidOp&) {
                out += "invalid";
            }
        }
        std::puts(out.c_str());
    }
    return 0;
}
