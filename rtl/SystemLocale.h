// Takes the decimal separator of the user's locale (from the environment,
// as Qt reads it) for the conversions and number formats of rtl/Convert.h.
// Lives beside the run-time layer but needs Qt, so it is built into the Qt
// libraries only.
#pragma once

namespace tolvane {

// Sets DecimalSeparator() to the locale's separator when it is '.' or ',';
// any other separator leaves '.'.  Returns the separator in force.
char UseSystemDecimalSeparator();

}  // namespace tolvane
