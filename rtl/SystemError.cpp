#include "rtl/SystemError.h"

#include <locale.h>
#include <string.h>

#include <string>

namespace tolvane {

std::string SystemErrorText(int number) {
    // One C locale for the program's life: created once, never freed.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (c == static_cast<locale_t>(nullptr)) return "system error " + std::to_string(number);
    return strerror_l(number, c);
}

}  // namespace tolvane
