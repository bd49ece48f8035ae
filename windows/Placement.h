// Pixel layouts of the windows.  Every window places its controls from one
// table of (name, left, top, width, height) rows, the way its design gives
// them.  Labels size themselves to their text, as a caption must never be
// cut: an anchor says which edge of the design box the label keeps when the
// user's fonts make its text wider than the design.
#pragma once

#include <QFont>
#include <QString>
#include <initializer_list>

class QWidget;

namespace Placement {

enum class TAnchor {
    Box,     // exactly the design box
    Left,    // keeps the left edge; grows to the right
    Right,   // keeps the right edge (a label in front of an edit)
    Centre,  // keeps the centre (titles)
};

struct TPlace {
    const char* name;
    int left, top, width, height;
    TAnchor anchor = TAnchor::Box;
};

// Places the named children of form; a name that no child carries is a
// programming error and aborts.
void Place(QWidget* form, std::initializer_list<TPlace> table);

// A fixed-size top-level window with the given client area, first shown at
// left, top on the screen.
void SetWindow(QWidget* form, const QString& caption, int left, int top, int clientWidth,
               int clientHeight);

// Fonts of the designs, by character height in pixels.
QFont SansFont(int pixelHeight);  // the dialog font family of the desktop
QFont SerifFont(int pixelHeight);  // Times New Roman or the nearest serif

// Sets a widget's font and text colour.
void SetLook(QWidget* widget, const QFont& font, const QColor& colour);

}  // namespace Placement
