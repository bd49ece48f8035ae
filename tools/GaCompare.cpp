/*
 * Runs each compared setting several times over threads, reduces the runs to medians and
 * quartiles, and writes the tables. RunComparison numbers the runs as tasks through one
 * TComparison: Spread receives it as the place for results, and each breeder asks it which setting
 * and run a task stands for. Finished files a run's series under its setting; after Spread has
 * returned, WriteTables passes them through PerGeneration into rows and hands back curves with the
 * same numbers. After a failed run there is a message and no table. LineStyle, LegendText and
 * WrapLegend serve the picture and share no state with the runs.
 */
#include "tools/GaCompare.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "rtl/Convert.h"
#include "formats/GaOutput.h"
#include "tools/GaSpread.h"

namespace tolvane::gatool {

using namespace tolvane::formats;

// The values must already be sorted, which is not checked; QuartilesOf sorts before it calls.
double Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return std::numeric_limits<double>::quiet_NaN();
    // The fractional position among the values: for 1, 2, 4, 8 and q = 0.25, h is 3 * 0.25 = 0.75,
    // so the result lies three quarters of the way from 1 to 2, at 1.75.
    const long double h = static_cast<long double>(sorted.size() - 1) * q;
    const auto below = static_cast<std::size_t>(std::floor(h));
    // With q = 1 or a single value there is no upper neighbour, and reading below + 1 would pass
    // the end.
    if (below + 1 >= sorted.size()) return sorted.back();
    const long double low = sorted[below], high = sorted[below + 1];
    // Equal neighbours give themselves exactly (no rounding in between).
    if (low == high) return sorted[below];
    return static_cast<double>(low + (h - static_cast<long double>(below)) * (high - low));
}

// Takes its own copy, so that sorting leaves the caller's order alone. After the sort the best is
// the last value and the worst the first, as a larger fitness is better.
TQuartiles QuartilesOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The median as the summary of several runs takes it.
    return {Median(values), Quantile(values, 0.25), Quantile(values, 0.75), values.empty() ? nan : values.back(),
            values.empty() ? nan : values.front()};
}

// Turns the runs' rows into columns: runs {1, 5} and {3, 4} give the quartiles of 1, 3 and then of
// 5, 4. The first run sets the number of generations, so a shorter run after it would be read past
// its end.
std::vector<TQuartiles> PerGeneration(const std::vector<std::vector<double>>& runs) {
    const std::size_t generations = runs.empty() ? 0 : runs.front().size();
    std::vector<TQuartiles> table;
    table.reserve(generations);
    // One buffer serves all generations; QuartilesOf sorts a copy, so slot r still belongs to run
    // r.
    std::vector<double> values(runs.size());
    for (std::size_t g = 0; g < generations; ++g) {
        for (std::size_t r = 0; r < runs.size(); ++r) values[r] = runs[r][g];
        table.push_back(QuartilesOf(values));
    }
    return table;
}

// Looks for the last median by exact equality, from the front. Medians 2, 5, 3, 5 give 2: a later
// drop below the final value does not count against the first arrival.
std::int64_t FirstReached(const std::vector<double>& medians) {
    if (medians.empty()) return 0;
    const auto at = std::find(medians.begin(), medians.end(), medians.back());
    return static_cast<std::int64_t>(at - medians.begin()) + 1;
}

namespace {

// Cells go in as they are, without quotes. A compared value brings no comma of its own into a CSV
// line, because the command line splits its lists at commas.
std::string Line(char sep, const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? std::string(1, sep) : "") + cells[i];
    return line + '\n';
}

// The cells that start each line of all three tables. The header functions pass 0 just to get the
// first cell, and then overwrite it with its title.
std::vector<std::string> Leading(std::int64_t setting, const std::vector<std::string>& values) {
    std::vector<std::string> cells{std::to_string(setting)};
    cells.insert(cells.end(), values.begin(), values.end());
    return cells;
}

// Real values pass through here; setting, generation and run numbers go through std::to_string and
// look the same in every format.
std::string Number(bool text, double value) { return text ? FormatFixed(value) : Real(value); }

}  // namespace

std::string CompareHeader(char sep, const std::vector<std::string>& names) {
    std::vector<std::string> cells = Leading(0, names);
    cells[0] = "setting";
    cells.insert(cells.end(), {"generation", "median", "lower_quartile", "upper_quartile", "best", "worst"});
    return Line(sep, cells);
}

std::string CompareRow(char sep, bool text, std::int64_t setting, const std::vector<std::string>& values,
                       std::int64_t generation, const TQuartiles& q) {
    std::vector<std::string> cells = Leading(setting, values);
    cells.insert(cells.end(), {std::to_string(generation), Number(text, q.median), Number(text, q.lower),
                               Number(text, q.upper), Number(text, q.best), Number(text, q.worst)});
    // Text numbers may carry a decimal comma from the locale, so a text row is joined by tabs
    // whatever sep says.
    return Line(text ? '\t' : sep, cells);
}

std::string ReachedHeader(char sep, const std::vector<std::string>& names) {
    std::vector<std::string> cells = Leading(0, names);
    cells[0] = "setting";
    cells.insert(cells.end(), {"runs", "final_median", "reached_at"});
    return Line(sep, cells);
}

std::string ReachedRow(char sep, bool text, std::int64_t setting, const std::vector<std::string>& values,
                       std::int64_t runs, double finalMedian, std::int64_t reachedAt) {
    std::vector<std::string> cells = Leading(setting, values);
    cells.insert(cells.end(), {std::to_string(runs), Number(text, finalMedian), std::to_string(reachedAt)});
    return Line(text ? '\t' : sep, cells);
}

std::string CompareSchemaHeader(char sep, const std::vector<std::string>& names) {
    std::vector<std::string> cells = Leading(0, names);
    cells[0] = "setting";
    cells.insert(cells.end(), {"generation", "schema", "median_count"});
    return Line(sep, cells);
}

std::string CompareSchemaRow(char sep, bool text, std::int64_t setting, const std::vector<std::string>& values,
                             std::int64_t generation, const std::string& schema, double medianInstances) {
    std::vector<std::string> cells = Leading(setting, values);
    cells.insert(cells.end(), {std::to_string(generation), schema, Number(text, medianInstances)});
    return Line(text ? '\t' : sep, cells);
}

namespace {

// The settings' runs are the tasks 1, 2, ... in the order of the settings;
// each run's best fitness per generation is kept by setting.
class TComparison : public TReceiver {
public:
    // Expands the settings once and gives each an empty list of runs; every index k below refers
    // to this one order.
    explicit TComparison(const TOptions& o)
        : o_(o), settings_(ComparedSettings(o)), best_(settings_.size()), instances_(settings_.size()) {}

    const std::vector<TSetting>& Settings() const { return settings_; }
    // Widened before the multiplication, so that many settings times many runs do not overflow 32
    // bits.
    std::int64_t Tasks() const { return static_cast<std::int64_t>(settings_.size()) * o_.runs; }
    // Tasks count from 1, settings from 0. With 3 runs per setting, task 5 gives (5 - 1) / 3 =
    // setting 1, and RunOf gives 4 % 3 + 1 = run 2. The runs must be at least 1, which the reading
    // of --runs ensures.
    std::size_t SettingOf(std::int64_t task) const { return static_cast<std::size_t>((task - 1) / o_.runs); }
    std::int64_t RunOf(std::int64_t task) const { return (task - 1) % o_.runs + 1; }
    const std::string& Failure() const { return failure_; }

    // The text of the single runs is dropped: a comparison's tables are made from the series that
    // Finished receives.
    void Write(TStream, const std::string&) override {}
    bool Stopped() override { return false; }
    // Takes over a run's series by moving them. The order in which a setting's runs arrive does
    // not change its quartiles, since QuartilesOf sorts them.
    bool Finished(std::int64_t task, TRunEnd&& end) override {
        const std::size_t k = SettingOf(task);
        if (end.Failed()) {
            failure_ = end.failure + " (" + SettingLabel(o_, settings_[k]) + ", run " + std::to_string(RunOf(task)) +
                       ", generation " + std::to_string(end.generation) + ")";
            return false;
        }
        best_[k].push_back(std::move(end.best));
        instances_[k].push_back(std::move(end.instances));
        return true;
    }

    // The two tables, and the picture's curves.
    std::vector<TCurve> WriteTables(const TLayout& layout, TOutput& out) const {
        // The names follow o_.compared, the order in which ComparedSettings fills each setting's
        // values, so every title stands over its own column.
        std::vector<std::string> names;
        for (const TOptions::TCompared& c : o_.compared) names.push_back(c.name);
        const char sep = layout.Separator();
        std::vector<TCurve> curves(settings_.size());
        out.Write(CompareHeader(sep, names));
        for (std::size_t k = 0; k < settings_.size(); ++k) {
            const std::vector<TQuartiles> table = PerGeneration(best_[k]);
            curves[k].label = SettingLabel(o_, settings_[k]);
            curves[k].values = settings_[k].values;
            // Stops once the output has failed; the curves then hold just the generations written
            // so far.
            for (std::size_t g = 0; g < table.size() && !out.Failed(); ++g) {
                out.Write(CompareRow(sep, layout.Text(), static_cast<std::int64_t>(k + 1), settings_[k].values,
                                     static_cast<std::int64_t>(g + 1), table[g]));
                curves[k].median.push_back(table[g].median);
                curves[k].lower.push_back(table[g].lower);
                curves[k].upper.push_back(table[g].upper);
            }
        }
        // The empty line in front separates this table from the one before it. The medians come
        // from the curves, so the loop above has to run first.
        out.Write("\n" + ReachedHeader(sep, names));
        for (std::size_t k = 0; k < settings_.size(); ++k) {
            const std::vector<double>& median = curves[k].median;
            out.Write(ReachedRow(sep, layout.Text(), static_cast<std::int64_t>(k + 1), settings_[k].values, o_.runs,
                                 median.empty() ? 0.0 : median.back(), FirstReached(median)));
        }
        if (!o_.schemata.empty()) WriteSchemata(layout, names, out);
        return curves;
    }

private:
    // Per setting, generation and schema, the median instances over the runs.
    void WriteSchemata(const TLayout& layout, const std::vector<std::string>& names, TOutput& out) const {
        const char sep = layout.Separator();
        out.Write("\n" + CompareSchemaHeader(sep, names));
        std::vector<double> counts;
        for (std::size_t k = 0; k < settings_.size(); ++k) {
            const auto& runs = instances_[k];  // [run][schema][generation]
            // The first run's first schema stands for all: every run of a setting must have the
            // same schemata and generations.
            const std::size_t generations = runs.empty() || runs.front().empty() ? 0 : runs.front().front().size();
            for (std::size_t g = 0; g < generations && !out.Failed(); ++g) {
                for (std::size_t h = 0; h < o_.schemata.size(); ++h) {
                    counts.clear();
                    // Gathers one count per run for this schema and generation; the buffer is
                    // emptied first and keeps its memory.
                    for (const auto& run : runs) counts.push_back(run[h][g]);
                    out.Write(CompareSchemaRow(sep, layout.Text(), static_cast<std::int64_t>(k + 1),
                                               settings_[k].values, static_cast<std::int64_t>(g + 1), o_.schemata[h],
                                               Median(counts)));
                }
            }
        }
    }

    const TOptions& o_;
    // Must stay declared before best_ and instances_: members are initialised in the order of
    // declaration, and both take their size from this one.
    const std::vector<TSetting> settings_;
    std::vector<std::vector<std::vector<double>>> best_;                    // [setting][run][generation]
    std::vector<std::vector<std::vector<std::vector<double>>>> instances_;  // [setting][run][schema][generation]
    std::string failure_;
};

}  // namespace

TComparisonEnd RunComparison(const TOptions& o, const TLayout& layout, const std::string& formula, TOutput& out) {
    TComparison comparison(o);
    const std::vector<TSetting>& settings = comparison.Settings();
    // Settings may differ in their generations, so the progress is told the longest run among
    // them.
    std::int64_t perRun = 0;
    for (const TSetting& setting : settings)
        perRun = std::max<std::int64_t>(perRun, ga::GeneracionesDeLaCorrida(setting.settings.MaxGeneraciones));
    TProgress progress(comparison.Tasks(), perRun);
    // Each thread compiles the formula for itself, once per interval.
    const TMakeBreeder makeBreeder = [&]() -> TBreeder {
        // Held by a shared pointer that the returned breeder copies: the formulas outlive this
        // call and stay with that breeder. A plain reference to the local would dangle. What is
        // captured by reference belongs to RunComparison, which waits in Spread.
        auto formulas = std::make_shared<std::vector<std::unique_ptr<ga::TFormulaFija>>>(settings.size());
        return [&, formulas](std::int64_t task, TRunSink& sink) {
            const std::size_t k = comparison.SettingOf(task);
            // Compiled at the breeder's first run of this setting and used again for its later
            // ones.
            if (!(*formulas)[k]) (*formulas)[k] = std::make_unique<ga::TFormulaFija>(formula, settings[k].interval);
            ga::TGenetico ag;
            const std::int64_t run = comparison.RunOf(task);
            // Seeds by the run's number within its setting, not by the task: with 3 runs, tasks 2
            // and 5 both start as run 2.
            SeedRun(o, run);
            return BreedRun(ag, *(*formulas)[k], settings[k].settings, run, layout, sink);
        };
    };
    TComparisonEnd end;
    // Zero jobs means that --jobs was not given.
    end.lost = Spread(comparison.Tasks(), o.jobs > 0 ? o.jobs : DefaultJobs(), makeBreeder, comparison, progress);
    // The progress display goes before the first table line is written.
    progress.Clear();
    end.failure = comparison.Failure();
    if (end.failure.empty()) end.curves = comparison.WriteTables(layout, out);
    return end;
}

TLineStyle LineStyle(std::size_t k) {
    // Told apart also by most colour-blind readers, none too light on white:
    // Okabe and Ito's seven, then five of Tol's muted ones.
    static const std::uint32_t kColours[kLineColours] = {0x0072B2, 0xD55E00, 0x009E73, 0xCC79A7, 0x000000, 0xE69F00,
                                                         0x56B4E9, 0x332288, 0x882255, 0x999933, 0x44AA99, 0x888888};
    // The three cycles have different lengths: setting 13 takes colour 1 again, but with line
    // style 3, where setting 1 has line style 1.
    return {kColours[k % kLineColours], static_cast<int>(k % kLineDashes), static_cast<int>(k % kLineMarkers)};
}

TLegendText LegendText(const std::vector<std::string>& names, const std::vector<TCurve>& curves) {
    TLegendText text;
    for (std::size_t i = 0; i < names.size(); ++i) text.heading += (i ? ", " : "") + names[i];
    for (const TCurve& curve : curves) {
        std::string entry;
        for (std::size_t i = 0; i < curve.values.size(); ++i) entry += (i ? ", " : "") + curve.values[i];
        // A curve without values of compared options falls back on its label, so that its entry is
        // not blank.
        text.entries.push_back(entry.empty() ? curve.label : entry);
    }
    return text;
}

// With width 100 and gap 10, entries of 40, 50 and 30 go to (0, 0), (0, 50) and (1, 0): the second
// ends exactly at 100 and still fits, the third would start at 110.
std::vector<TLegendSpot> WrapLegend(const std::vector<int>& widths, int width, int gap) {
    std::vector<TLegendSpot> spots;
    int row = 0, left = 0;
    for (const int w : widths) {
        // The test for left > 0 keeps an entry wider than the row from leaving an empty row before
        // it.
        if (left > 0 && left + w > width) {
            ++row;
            left = 0;
        }
        spots.push_back({row, left});
        left += w + gap;
    }
    return spots;
}

}  // namespace tolvane::gatool
