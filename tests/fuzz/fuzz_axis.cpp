// Coverage-guided fuzzing of the axis fitting.  Any bytes become two doubles
// (every bit pattern: subnormal, huge, NaN, infinite) and a choice of
// options; the fitted axis must keep every rule of a sound axis.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "axes/tests/axis_fit_check.h"
#include "axes/AxisFit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 17) return 0;
    double a, b;
    std::memcpy(&a, data, sizeof a);
    std::memcpy(&b, data + 8, sizeof b);
    const std::uint8_t flags = data[16];
    AxisFit::TOptions options;
    options.padding = (flags & 1) ? 0.06 : 0.0;
    options.wholeNumbers = (flags & 2) != 0;
    options.separator = (flags & 4) ? ',' : '.';
    if (flags & 8) {
        options.length = 60 + (flags >> 4) * 20;
        options.textWidth = [](const std::string& s) { return 6.0 * static_cast<double>(s.size()); };
    }
    // A further byte, when there is one: a value axis with room above its
    // values, its labels as high as a line.
    if (size > 17 && (data[17] & 1)) {
        options.headroom = 0.04;
        if (data[17] & 2) options.textWidth = [](const std::string&) { return 16.0; };
    }
    const AxisFit::TAxis axis = AxisFit::Fit(a, b, options);
    const std::string fault = AxisFault(a, b, axis, options);
    if (!fault.empty()) {
        std::fprintf(stderr, "FINDING: %s\nvalues: %a %a flags %u\n", fault.c_str(), a, b, flags);
        std::abort();
    }
    return 0;
}
