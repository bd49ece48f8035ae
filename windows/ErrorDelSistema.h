// The system's reason for a failed call (an error number, as errno gives
// it) in the program's language, from the program's own catalogue: the
// C library's texts follow the desktop's locale, which need not be the
// language the windows speak, and Qt's own cover a few numbers only.  The
// English texts are the C library's, as tolvane-ga writes them.
#pragma once

#include <QString>

// "No queda espacio en el dispositivo" for ENOSPC; a number without a
// text of its own is named by its number.
QString TextoDelSistema(int numero);
