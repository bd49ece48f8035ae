// Program start: the application object, the six windows, the main window
// shown, then the event loop until the main window closes.
#include "app/Application.h"
#include "app/Main_tolvane.h"
#include "rtl/SystemLocale.h"

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    tolvane::UseSystemDecimalSeparator();
    CreateWindows();
    Ventana_ppal->show();
    Ventana_ppal->activateWindow();
    const int result = TApplication::exec();
    DestroyWindows();
    return result;
}
