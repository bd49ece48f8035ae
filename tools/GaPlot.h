// tolvane-ga's pictures: the fitness evolution chart of the main window
// (maximum in red, average in blue, per generation), and the comparison of
// settings, drawn with the windows' own chart look into a PNG or SVG file,
// without a display.  Needs a QApplication.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/GaCompare.h"

namespace tolvane::gatool {

// The width and height of the picture, in pixels.
constexpr int kPlotWidth = 800;
constexpr int kPlotHeight = 500;

// best[r][g] and average[r][g]: the maximum and the average fitness of
// generation g+1 of run r+1; every run has the same generations.  One run
// draws both lines; several draw the median best fitness with its minimum
// to maximum band over the runs, and the median average.  The file's kind
// follows its name (.png or .svg).  Returns "" when written, otherwise why
// not.
std::string DrawEvolution(const std::string& path, const std::vector<std::vector<double>>& best,
                          const std::vector<std::vector<double>>& average);

// --compare's picture: each setting's median as a line and its quartiles
// as a band, told apart by colour, line style and marker shape (LineStyle,
// so that the picture reads in black and white), named in a legend under
// the chart by its values of the compared options `names` (LegendText), in
// as many rows as the entries need: the picture is as much taller than
// kPlotHeight as the legend is high.
std::string DrawComparison(const std::string& path, const std::vector<std::string>& names,
                           const std::vector<TCurve>& curves, std::int64_t runs);

}  // namespace tolvane::gatool
