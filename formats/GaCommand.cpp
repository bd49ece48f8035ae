/*
 * Turns a TCommand into one line of shell text. CommandLine first collects options and values as
 * separate words, with reals going through Real, probabilities through ProbabilityText and state
 * words through Hex, and quotes them only while joining them. ShellWord decides on the quotes by
 * asking Bare about each character, so values enter the list as they are. Nothing is kept between
 * calls.
 */
#include "formats/GaCommand.h"

#include <cstdio>
#include <vector>

#include "formats/GaOutput.h"
#include "rtl/Chars.h"

namespace tolvane::formats {

namespace {

bool Bare(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // A character missing here costs only a needless pair of quotes; one added that the shell
    // treats specially would reach it unquoted.
    for (const char safe : std::string("_@%+=:,./-"))
        if (c == safe) return true;
    return false;
}

// What the fields' reading makes of a text with '.': the extended value
// rounded to single.
bool ReadsAs(const std::string& text, float p) {
    long double value = 0;
    const auto result = ReadReal(text.data(), text.data() + text.size(), value);
    // Text left over after the number counts as a failure too, hence the test on ptr.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && static_cast<float>(value) == p;
}

std::string Hex(std::uint64_t word) {
    // Sixteen digits and the closing null; the padding writes 255 as 00000000000000ff.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(word));
    return buffer;
}

}  // namespace

std::string ShellWord(const std::string& word) {
    // An empty word must skip the test: the loop would find nothing against it, and the word would
    // vanish from the command.
    if (!word.empty()) {
        bool bare = true;
        for (const char c : word) bare = bare && Bare(c);
        if (bare) return word;
    }
    std::string quoted = "'";
    for (const char c : word) {
        // Nothing can be escaped inside single quotes, so the string is closed, an escaped quote
        // added and the string opened again: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string ProbabilityText(float p) {
    // The float's shortest text is nearly always read back as the float;
    // where a rounding through the extended value could differ, the
    // double's, which always is.
    const std::string shortest = ShortestText(p);
    return ReadsAs(shortest, p) ? shortest : Real(static_cast<double>(p));
}

std::string CommandLine(const TCommand& c) {
    const ga::TAjustes& s = c.settings;
    const ga::TOperadores& op = s.Operadores;
    std::vector<std::string> words = {c.program,
                                      "--formula",
                                      c.formula,
                                      "--min",
                                      Real(c.min),
                                      "--max",
                                      Real(c.max),
                                      "--population",
                                      std::to_string(s.TamPoblacion),
                                      "--length",
                                      std::to_string(s.LongCromosoma),
                                      "--crossover",
                                      ProbabilityText(s.ProbCruce),
                                      "--mutation",
                                      ProbabilityText(s.ProbMutacion),
                                      "--generations",
                                      std::to_string(s.MaxGeneraciones)};
    // A switch without a value: scaling off is told by its absence.
    if (op.Escalado) words.push_back("--scaling");
    words.insert(words.end(),
                 {"--selection", ga::NombreSeleccion(op), "--elitism", std::to_string(op.Elite), "--recombination",
                  ga::NombreRecombinacion(op.Recombinacion), "--coding", ga::NombreCodificacion(op.Codificacion)});
    // A seed takes precedence: with one, c.state is not written.
    if (c.seed) {
        words.insert(words.end(), {"--seed", std::to_string(*c.seed)});
    } else {
        words.insert(words.end(), {"--state", Hex(c.state[0]) + ":" + Hex(c.state[1]) + ":" + Hex(c.state[2]) + ":" +
                                                  Hex(c.state[3])});
    }
    std::string line;
    // ShellWord returns at least two quotes, even for an empty word, so line is empty only before
    // the first word.
    for (const std::string& word : words) line += (line.empty() ? "" : " ") + ShellWord(word);
    return line;
}

}  // namespace tolvane::formats
