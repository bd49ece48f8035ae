// The system's reason for a failed call, in English: the C library's text
// for the error number in the C locale, whatever locale the program runs
// in (a window that called setlocale may have another).  The fronts that
// speak English (tolvane-ga, the core's reasons) all say it the same way.
#pragma once

#include <string>

namespace tolvane {

// "No space left on device" for ENOSPC.
std::string SystemErrorText(int number);

}  // namespace tolvane
