#include "rtl/SystemLocale.h"

#include <QLocale>

#include "rtl/Convert.h"

namespace tolvane {

char UseSystemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    char separator = '.';
    if (point == ",") separator = ',';
    SetDecimalSeparator(separator);
    return separator;
}

}  // namespace tolvane
