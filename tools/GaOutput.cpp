/*
 * Turns the state of a genetic algorithm and the figures of several runs into text, returned as
 * strings for the caller to write. There are two forms: separated tables, whose headers and rows
 * go through Join, and tabbed text with FormatFixed numbers. A header and its row function must
 * keep the same column order, since nothing else ties them together. The texts behind Textos are
 * state shared by the whole program, read afresh for each text block.
 */
#include "tools/GaOutput.h"

#include <utility>

#include <algorithm>
#include <charconv>
#include <limits>

#include "rtl/Convert.h"

namespace tolvane::gatool {

// Gives the shortest digits that read back as the same double, whatever the locale: 0.1 becomes
// "0.1". That form needs at most 24 characters, so the buffer has room to spare.
std::string Real(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Takes its own copy because nth_element reorders it. For {4, 1, 3, 2} the middle is 2, so upper
// is 3; everything before it is no larger, so the greatest of those, 2, is the lower one and the
// result is 2.5. NaN among the values would break the ordering.
double Median(std::vector<double> values) {
    if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + middle, values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1) return upper;
    const double lower = *std::max_element(values.begin(), values.begin() + middle);
    return static_cast<double>((static_cast<long double>(lower) + upper) / 2);
}

double Mean(const std::vector<double>& values) {
    if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
    long double sum = 0;
    for (const double v : values) sum += v;
    return static_cast<double>(sum / values.size());
}

// Genes are numbered from 1, so the first character is chromosome[1] and element 0 is not read.
std::string Bits(const TCromosoma& chromosome, std::int32_t length) {
    std::string bits;
    for (std::int32_t i = 1; i <= length; ++i) bits += chromosome[i] ? '1' : '0';
    return bits;
}

TStats StatsOf(const ga::TGenetico& ag) {
    return {ag.Maximo, ag.Promedio, ag.Minimo, ag.SumaFitness, ag.MejorX};
}

TSummary Summarise(const std::vector<double>& best) {
    TSummary s{Mean(best), Median(best), std::numeric_limits<double>::quiet_NaN(),
               std::numeric_limits<double>::quiet_NaN()};
    // Without values both extremes stay NaN, like the mean and median; minmax_element would return
    // end iterators, which must not be dereferenced.
    if (!best.empty()) {
        const auto [low, high] = std::minmax_element(best.begin(), best.end());
        s.minimum = *low;
        s.maximum = *high;
    }
    return s;
}

namespace {

// Puts the separator between cells only and ends the line itself. Cells are not quoted, so none
// may contain the separator or a line break.
std::string Join(char sep, std::initializer_list<std::string> cells) {
    std::string line;
    bool first = true;
    for (const std::string& cell : cells) {
        if (!first) line += sep;
        first = false;
        line += cell;
    }
    return line + '\n';
}

}  // namespace

std::string StatsHeader(char sep) {
    return Join(sep, {"run", "generation", "maximum", "average", "minimum", "sum", "best_x"});
}

std::string StatsRow(char sep, std::int64_t run, std::int64_t generation, const TStats& stats) {
    return Join(sep, {std::to_string(run), std::to_string(generation), Real(stats.Maximo), Real(stats.Promedio),
                      Real(stats.Minimo), Real(stats.SumaFitness), Real(stats.MejorX)});
}

std::string IndividualsHeader(char sep) {
    return Join(sep, {"run", "generation", "index", "chromosome", "x", "fitness"});
}

std::string IndividualRows(char sep, std::int64_t run, std::int64_t generation, const ga::TGenetico& ag) {
    std::string rows;
    // Ends with a separator because Join adds none before its first cell: run 2, generation 5 and
    // a comma give "2,5,".
    const std::string head = std::to_string(run) + sep + std::to_string(generation) + sep;
    // Individuals are also numbered from 1, so Poblacion must hold TamPoblacion + 1 elements.
    for (std::int32_t j = 1; j <= ag.TamPoblacion; ++j) {
        const TIndividuo& one = ag.Poblacion[j];
        rows += head;
        rows += Join(sep, {std::to_string(j), Bits(one.Cromosoma, ag.LongCromosoma), Real(one.X), Real(one.Fitness)});
    }
    return rows;
}

std::string SummaryHeader(char sep) { return Join(sep, {"generation", "mean", "median", "minimum", "maximum"}); }

std::string SummaryRow(char sep, std::int64_t generation, const TSummary& summary) {
    return Join(sep, {std::to_string(generation), Real(summary.mean), Real(summary.median), Real(summary.minimum),
                      Real(summary.maximum)});
}

// Built on first use and handed out by reference, so a change made through it shows in every later
// TextBlock.
TTextos& Textos() {
    static TTextos textos;
    return textos;
}

std::string TextBlock(std::int64_t run, std::int64_t generation, const ga::TGenetico& ag) {
    const TTextos& t = Textos();
    std::string heading = t.encabezado;
    // Only the first occurrence of each mark is replaced, and a heading without the mark is left
    // as it is. The 2 below is the mark's length.
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"%1", std::to_string(run)},
                                      std::pair<std::string, std::string>{"%2", std::to_string(generation)}}) {
        if (const std::size_t at = heading.find(mark); at != std::string::npos) heading.replace(at, 2, value);
    }
    std::string block = heading + "\n";
    block += t.columnas + "\n";
    const std::string stats[4] = {
        t.maximo + FormatFixed(ag.Maximo),
        t.promedio + FormatFixed(ag.Promedio),
        t.minimo + FormatFixed(ag.Minimo),
        t.suma + FormatFixed(ag.SumaFitness),
    };
    // The four statistics share the first four lines with the individuals, so a population of 2
    // still gets four lines.
    const std::int32_t lines = std::max<std::int32_t>(ag.TamPoblacion, 4);
    for (std::int32_t j = 1; j <= lines; ++j) {
        if (j <= ag.TamPoblacion) {
            const TIndividuo& one = ag.Poblacion[j];
            const std::string n = std::to_string(j) + "- ";
            block += Bits(one.Cromosoma, ag.LongCromosoma) + '\t' + n + FormatFixed(one.X) + '\t' + n +
                     FormatFixed(one.Fitness);
        } else {
            // Stands for the two tabs inside an individual's cells, so that the statistic stays in
            // the fourth column.
            block += "\t\t";
        }
        block += '\t';
        if (j <= 4) block += stats[j - 1];
        block += '\n';
    }
    return block;
}

std::string TextSummaryHeader() { return "generation\tmean\tmedian\tminimum\tmaximum\n"; }

std::string TextSummaryRow(std::int64_t generation, const TSummary& summary) {
    return std::to_string(generation) + '\t' + FormatFixed(summary.mean) + '\t' + FormatFixed(summary.median) +
           '\t' + FormatFixed(summary.minimum) + '\t' + FormatFixed(summary.maximum) + '\n';
}

}  // namespace tolvane::gatool
