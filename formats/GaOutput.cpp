/*
 * Formats the state and statistics of a genetic run as text that the caller writes out. StatsOf
 * and Summarise first bring a generation's figures, or the best values of several runs, into a
 * small struct, which the row functions turn into a line. The tables go through Join and Real with
 * the caller's separator; the text functions use tabs, the fixed notation and, except for the
 * summary, the words held in Textos(). That shared object is the only state kept between calls.
 * Each header fixes a column order that its row function must follow.
 */
#include "formats/GaOutput.h"

#include <utility>

#include <algorithm>
#include <array>
#include <limits>

#include "ga/Campos.h"
#include "rtl/Chars.h"
#include "rtl/Convert.h"

namespace tolvane::formats {

std::string Real(double value) { return ShortestText(value); }

// Takes its own copy because nth_element reorders the values, and callers such as Summarise still
// need theirs.
double Median(std::vector<double> values) {
    if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
    const std::size_t middle = values.size() / 2;
    // Only a partial sort: it puts the upper middle value in its place with nothing greater before
    // it. For an even count the lower middle one is therefore the largest of the front part. With
    // {4, 1, 3, 2}, middle is 2, upper is 3, lower is 2 and the median 2.5.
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
    // The division is done in extended precision as well, so the result is rounded to double once.
    return static_cast<double>(sum / values.size());
}

std::string Bits(const TCromosoma& chromosome, std::int32_t length) { return ga::Genes(chromosome, length); }

// Filled by position: the order here must stay that of the fields of TStats.
TStats StatsOf(const ga::TGenetico& ag) { return {ag.Maximo, ag.Promedio, ag.Minimo, ag.SumaFitness, ag.MejorX}; }

TSummary Summarise(const std::vector<double>& best) {
    TSummary s{Mean(best), Median(best), std::numeric_limits<double>::quiet_NaN(),
               std::numeric_limits<double>::quiet_NaN()};
    // For no values the four figures stay NaN; minmax_element would return end iterators, which
    // must not be dereferenced.
    if (!best.empty()) {
        const auto [low, high] = std::minmax_element(best.begin(), best.end());
        s.minimum = *low;
        s.maximum = *high;
    }
    return s;
}

namespace {

// Ends the line itself, so callers add no line break. Cells go in as they are, without quoting, so
// none may hold the separator or a line break.
std::string Join(char sep, std::initializer_list<std::string> cells) {
    std::string line;
    bool first = true;
    for (const std::string& cell : cells) {
        // A flag and not a test for an empty line: an empty first cell must still be followed by
        // its separator.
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
    // Ends with a separator because Join, which writes the rest of the line, puts none before its
    // first cell.
    const std::string head = std::to_string(run) + sep + std::to_string(generation) + sep;
    // The population is indexed from 1, so j is both the position and the number written.
    for (std::int32_t j = 1; j <= ag.TamPoblacion; ++j) {
        const TIndividuo& one = ag.Poblacion[j];
        rows += head;
        rows += Join(sep, {std::to_string(j), Bits(one.Cromosoma, ag.LongCromosoma), Real(one.X), Real(one.Fitness)});
    }
    return rows;
}

std::string SchemaHeader(char sep) {
    return Join(sep, {"run", "generation", "schema", "order", "defining_length", "count", "average_fitness", "bound"});
}

std::string SchemaRows(char sep, std::int64_t run, const std::vector<ga::TFilaEsquema>& rows) {
    std::string text;
    // An absent average or bound still takes up a cell, which keeps eight columns in each row.
    for (const ga::TFilaEsquema& row : rows)
        text += Join(sep, {std::to_string(run), std::to_string(row.Generacion), row.Esquema, std::to_string(row.Orden),
                           std::to_string(row.LongitudDefinicion), std::to_string(row.Instancias),
                           row.FitnessMedio ? Real(*row.FitnessMedio) : "", row.Cota ? Real(*row.Cota) : ""});
    return text;
}

std::string SummaryHeader(char sep) { return Join(sep, {"generation", "mean", "median", "minimum", "maximum"}); }

std::string SummaryRow(char sep, std::int64_t generation, const TSummary& summary) {
    return Join(sep, {std::to_string(generation), Real(summary.mean), Real(summary.median), Real(summary.minimum),
                      Real(summary.maximum)});
}

// One object for the whole program, built at the first call and returned by reference: a change
// made through it shows in the text written afterwards, so the words should be set before the
// first heading.
TTextos& Textos() {
    static TTextos textos;
    return textos;
}

std::string TextBlock(std::int64_t run, std::int64_t generation, const ga::TGenetico& ag) {
    const TTextos& t = Textos();
    std::string heading = t.encabezado;
    // Replaces the first occurrence of each mark, and a heading without the mark is left as it is.
    // Run 3 and generation 12 give "Corrida 3, generación 12". The numbers put in hold no '%', so
    // the search for %2 cannot match inside them.
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"%1", std::to_string(run)},
                                      std::pair<std::string, std::string>{"%2", std::to_string(generation)}}) {
        if (const std::size_t at = heading.find(mark); at != std::string::npos) heading.replace(at, 2, value);
    }
    std::string block = heading + "\n";
    block += t.columnas + "\n";
    // The window's columns and statistics lines, side by side.
    const std::array<std::string, 4> values = ga::ValoresEstadisticos(ag);
    const std::string stats[4] = {t.maximo + values[0], t.promedio + values[1], t.minimo + values[2],
                                  t.suma + values[3]};
    const ga::TColumnas columns = ga::Columnas(ag);
    // The four statistics need four lines even when the population is smaller; the lists
    // themselves are indexed from 0, hence j - 1 below.
    const std::int32_t lines = std::max<std::int32_t>(ag.TamPoblacion, 4);
    for (std::int32_t j = 1; j <= lines; ++j) {
        if (j <= ag.TamPoblacion) {
            block += columns.Cromosomas[j - 1] + '\t' + columns.Decimal[j - 1] + '\t' + columns.Fitness[j - 1];
        } else {
            block += "\t\t";
        }
        block += '\t';
        // From the fifth line on the statistics cell is empty, and the line ends in a tab.
        if (j <= 4) block += stats[j - 1];
        block += '\n';
    }
    return block;
}

std::string TextSchemaHeader() { return Textos().columnasEsquemas + '\n'; }

std::string TextSchemaRows(std::int64_t run, const std::vector<ga::TFilaEsquema>& rows) {
    std::string text;
    for (const ga::TFilaEsquema& row : rows)
        text += Join('\t', {std::to_string(run), std::to_string(row.Generacion), row.Esquema, std::to_string(row.Orden),
                            std::to_string(row.LongitudDefinicion), std::to_string(row.Instancias),
                            row.FitnessMedio ? FormatFixed(*row.FitnessMedio) : "-",
                            row.Cota ? FormatFixed(*row.Cota) : Textos().noAplica});
    return text;
}

// These captions are fixed here and do not follow the language set in Textos().
std::string TextSummaryHeader() { return "generation\tmean\tmedian\tminimum\tmaximum\n"; }

std::string TextSummaryRow(std::int64_t generation, const TSummary& summary) {
    return std::to_string(generation) + '\t' + FormatFixed(summary.mean) + '\t' + FormatFixed(summary.median) + '\t' +
           FormatFixed(summary.minimum) + '\t' + FormatFixed(summary.maximum) + '\n';
}

}  // namespace tolvane::formats
