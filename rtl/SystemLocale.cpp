/*
 * Asks Qt for the system locale's decimal point and puts it, reduced to ',' or '.', into force.
 */
#include "rtl/SystemLocale.h"

#include <QLocale>

#include "rtl/Convert.h"

namespace tolvane {

char SystemDecimalSeparator() { return QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.'; }

char UseSystemDecimalSeparator() {
    const char separator = SystemDecimalSeparator();
    SetDecimalSeparator(separator);
    return separator;
}

}  // namespace tolvane
