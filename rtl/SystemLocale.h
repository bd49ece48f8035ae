// Takes the decimal separator of the user's locale (from the environment,
// as Qt reads it) for the conversions and number formats of rtl/Convert.h.
// Lives beside the run-time layer but needs Qt, so it is built into the Qt
// libraries only.
#pragma once

namespace tolvane {

// The locale's decimal separator as the program writes and reads numbers:
// ',' when the locale's is ',', else '.'.  The fields' conversions and the
// charts' labels both follow it.
char SystemDecimalSeparator();

// Sets DecimalSeparator() to SystemDecimalSeparator().  Returns it.
char UseSystemDecimalSeparator();

}  // namespace tolvane
