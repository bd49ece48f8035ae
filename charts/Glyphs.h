// The program's pictures, drawn in code: the program icon (also every
// window's icon and the About box's image) and the small glyphs of the
// buttons.  QIcon derives the greyed look of a disabled button from them.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace Glyphs {

QPixmap ProgramPixmap(int size = 32);  // a curve with its best point over a chromosome
QIcon ProgramIcon();

QIcon Equation();    // f(x)
QIcon Initialise();  // dice: a random population
QIcon Run();         // a play triangle
QIcon Leave();       // an open door arrow
QIcon About();       // an "i" in a circle
QIcon Back();        // an arrow back, "Regresar"
QIcon Plot();        // a small chart, "Graficar"

}  // namespace Glyphs
