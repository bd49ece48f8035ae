// Coverage-guided fuzzing of the formula engine.  Any bytes become a formula
// of up to 255 characters plus variable and parameter letter lists; the
// formula is compiled, evaluated at several x and released.  A crash, a leak,
// undefined behaviour, an infinity or NaN returned, an error other than the
// engine's own, or a slot or step not freed exactly once is a finding.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "expr/Build.h"
#include "rtl/Errors.h"

using namespace tolvane;

namespace {

[[noreturn]] void Finding(const char* what, const std::string& formula) {
    std::fprintf(stderr, "FINDING: %s\nformula: '%s'\n", what, formula.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Layout: [vars length 0..3][vars][params length 0..6][params][formula].
    std::size_t i = 0;
    std::string vars = "xyz", params = "abcdef";
    if (size > 0 && data[0] < 4) {
        const std::size_t n = data[0];
        i = 1;
        if (i + n <= size) {
            vars.assign(reinterpret_cast<const char*>(data + i), n);
            i += n;
        }
        if (i < size && data[i] < 7) {
            const std::size_t m = data[i];
            ++i;
            if (i + m <= size) {
                params.assign(reinterpret_cast<const char*>(data + i), m);
                i += m;
            }
        }
    }
    const std::string formula(reinterpret_cast<const char*>(data + i),
                              std::min<std::size_t>(size - i, kMaxFormulaLength));

    const TEngineHeapCounts before = EngineHeapCounts();
    bool error = false;
    TCompiledPtr e = CompileOwned(formula, vars, params, error);
    if (!error) {
        if (!e->First) Finding("accepted without steps", formula);
        const TValue values[kParameterCount] = {1, -2.5L, 0, 1e300L, 3, 0.5L};
        SetParameters(*e, values);
        const TValue points[] = {0, 1, -1, 0.5L, 15, -1e10L, 1e-300L, 3.14159L, 1e4000L};
        for (const TValue x : points) {
            try {
                const TValue v = Evaluate(*e, x, x / 2, -x);
                if (!std::isfinite(v)) Finding("non-finite value", formula);
            } catch (const EOverflow&) {
            } catch (const EInvalidOp&) {
            } catch (const std::exception& other) {
                Finding(other.what(), formula);
            }
        }
    } else if (e->First) {
        Finding("refused with steps", formula);
    }
    e.reset();
    const TEngineHeapCounts after = EngineHeapCounts();
    if (after.SlotsAllocated - before.SlotsAllocated != after.SlotsFreed - before.SlotsFreed)
        Finding("slots not freed exactly once", formula);
    if (after.StepsAllocated - before.StepsAllocated != after.StepsFreed - before.StepsFreed)
        Finding("steps not freed exactly once", formula);
    return 0;
}
