// tolvane-ga's trace: how each generation was made, one JSON object per
// line (JSON Lines), so that a seeded run can become a worksheet.  The
// schema is in the manual page; every real is written in the shortest form
// that reads back as the same double, chromosomes as the Cromosomas column
// writes them.
#pragma once

#include <cstdint>
#include <string>

#include "ga/Traza.h"

namespace tolvane::formats {

// One generation of a run, with its '\n'.
std::string TraceLine(std::int64_t run, const ga::TTrazaGeneracion& traza);

}  // namespace tolvane::formats
