// tolvane-ga's picture of a session: the fitness evolution chart of the
// main window (maximum in red, average in blue, per generation) drawn with
// the windows' own chart look into a PNG or SVG file, without a display.
// Needs a QApplication.
#pragma once

#include <string>
#include <vector>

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

}  // namespace tolvane::gatool
