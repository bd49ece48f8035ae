// tolvane-ga --compare: every setting's runs spread over threads, the
// statistics of each setting's runs and their tables.  Without Qt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/GaOptions.h"
#include "tools/GaRunner.h"
#include "tools/GaWriter.h"

namespace tolvane::gatool {

// The q-quantile of values sorted in ascending order, by linear
// interpolation between the two nearest values (h = (n-1)q; the default of
// R and NumPy): the median for q = 1/2, the quartiles for 1/4 and 3/4.
// Taken in extended precision, so that values near the double's limit do not
// overflow.  NaN for no values.
double Quantile(const std::vector<double>& sorted, double q);

// The best fitness of one generation over a setting's runs.
struct TQuartiles {
    double median;  // as Median() takes it
    double lower;   // first quartile
    double upper;   // third quartile
    double best;
    double worst;
};
TQuartiles QuartilesOf(std::vector<double> values);

// Per generation, over the runs: runs[r][g] is the best fitness of
// generation g+1 of run r+1; every run has the same generations.
std::vector<TQuartiles> PerGeneration(const std::vector<std::vector<double>>& runs);

// The generation (from 1) at which the medians first reach their last
// value; 0 for no generations.
std::int64_t FirstReached(const std::vector<double>& medians);

// The per-generation table, one line each with its '\n'; `names` are the
// compared options, `values` one setting's values of them.  `sep` is '\t'
// or ','; with `text` the numbers are written as the window shows them
// (tab-separated, the locale's separator).
std::string CompareHeader(char sep, const std::vector<std::string>& names);
std::string CompareRow(char sep, bool text, std::int64_t setting, const std::vector<std::string>& values,
                       std::int64_t generation, const TQuartiles& q);
// The per-setting table: the runs, the last generation's median and the
// generation at which the median first reached it.
std::string ReachedHeader(char sep, const std::vector<std::string>& names);
std::string ReachedRow(char sep, bool text, std::int64_t setting, const std::vector<std::string>& values,
                       std::int64_t runs, double finalMedian, std::int64_t reachedAt);

// The schemata's table: per setting, generation and schema the median of
// the instances over the setting's runs.
std::string CompareSchemaHeader(char sep, const std::vector<std::string>& names);
std::string CompareSchemaRow(char sep, bool text, std::int64_t setting, const std::vector<std::string>& values,
                             std::int64_t generation, const std::string& schema, double medianInstances);

// One setting of a comparison: its label, its values of the compared
// options and, per generation, the median and the quartiles of the best
// fitness over its runs.
struct TCurve {
    std::string label;
    std::vector<std::string> values;
    std::vector<double> median, lower, upper;
};

// How the picture tells setting k (from 0) apart from the others: a colour
// (0xRRGGBB), a line style (0 .. kLineDashes - 1: solid, dashes, dots,
// dash-dot, dash-dot-dot) and a marker shape (0 .. kLineMarkers - 1:
// circle, square, triangle, diamond, star, pentagon).  The first
// kLineColours settings have colours of their own, and the first 30 (the
// dashes' and markers' counts' least common multiple) a pair of line style
// and marker of their own, so that they also read in black and white.
constexpr int kLineColours = 12;
constexpr int kLineDashes = 5;
constexpr int kLineMarkers = 6;
struct TLineStyle {
    std::uint32_t rgb;
    int dash;
    int marker;
};
TLineStyle LineStyle(std::size_t k);

// The comparison's legend: a heading that names the compared options once
// ("crossover, mutation") and, per setting, only its values of them
// ("0.25, 0.01"), so that no entry repeats what every entry shares.
struct TLegendText {
    std::string heading;
    std::vector<std::string> entries;
};
TLegendText LegendText(const std::vector<std::string>& names, const std::vector<TCurve>& curves);

// Where each legend entry of the given width goes: entries left to right
// with `gap` between them, a new row whenever the next would pass `width`
// (an entry wider than the whole row has a row of its own).
struct TLegendSpot {
    int row;
    int left;
};
std::vector<TLegendSpot> WrapLegend(const std::vector<int>& widths, int width, int gap);

// How a comparison ended.
struct TComparisonEnd {
    std::vector<TCurve> curves;  // per setting, for the picture
    std::string failure;         // the first failed run, with its setting, run and generation
    std::string lost;            // output that could not be kept on its way
};

// Runs every setting of `o` (ComparedSettings) --runs times, spread over
// --jobs threads: run r of every setting starts from the generator run r of
// a single setting starts from (SeedRun).  Once every run has ended, writes
// the two tables to `out`, and the schemata's with --schema; after a failed
// run, nothing.  `formula` is the
// formula's text as the engine takes it.
TComparisonEnd RunComparison(const TOptions& o, const TLayout& layout, const std::string& formula, TOutput& out);

}  // namespace tolvane::gatool
