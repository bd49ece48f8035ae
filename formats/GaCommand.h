// A tolvane-ga command line that repeats a run made elsewhere (the main
// window's "Copiar orden"): every setting as its option, the operator
// choices, and the seed or the generator's state the run started from,
// each word quoted for a POSIX shell where it needs it.  Without Qt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "ga/Corrida.h"

namespace tolvane::formats {

// The word as a POSIX shell reads it back unchanged: bare when it holds
// only letters, digits and _ @ % + = : , . / -, otherwise between single
// quotes, a quote inside written as '\''.  "" is ''.
std::string ShellWord(const std::string& word);

// A probability as the shortest text (with '.') that the fields' reading
// (the extended value rounded to single) gives back as the same float.
std::string ProbabilityText(float p);

// What the command repeats.
struct TCommand {
    std::string formula;  // UTF-8, as the equation window holds it
    double min = 0;
    double max = 15;
    ga::TAjustes settings;  // with the operator choices and the scaling
    // The run's seed; without one, the generator's state just before the
    // run's Inicializar (--state).
    std::optional<std::uint64_t> seed;
    std::array<std::uint64_t, 4> state{};
    std::string program = "tolvane-ga";  // the command's first word
};

// "tolvane-ga --formula 'x^2' --min 0 --max 15 ... --seed 7": one line,
// without a line break; the program's name quoted as the other words are.
std::string CommandLine(const TCommand& command);

}  // namespace tolvane::formats
