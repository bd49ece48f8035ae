// Pixel layouts of the windows.  Every window places its controls from one
// table of (name, left, top, width, height) rows, the way its design gives
// them.  Labels size themselves to their text, as a caption must never be
// cut: an anchor says which edge of the design box the label keeps when the
// user's fonts make its text wider than the design.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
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

// The designs' light look, whatever the desktop's palette: a button-face
// background, white fields, black text.  The designs' coloured captions
// stand on it and are read only there, so every window keeps it on a dark
// desktop too.
QPalette DesignPalette();

// The designs' caption colours, readable on that background (a contrast of
// at least 4.5:1): pure blue, and a red a little darker than pure red,
// which stands at under 4:1 on it.
inline const QColor kCaptionBlue{0x00, 0x00, 0xFF};
inline const QColor kCaptionRed{0xCC, 0x00, 0x00};

// A fixed-size top-level window with the given client area, first shown at
// left, top on the screen, in the designs' light look.
void SetWindow(QWidget* form, const QString& caption, int left, int top, int clientWidth,
               int clientHeight);

// Fonts of the designs, by character height in pixels.
QFont SansFont(int pixelHeight);  // the dialog font family of the desktop
QFont SerifFont(int pixelHeight);  // Times New Roman or the nearest serif

// Sets a widget's font and text colour.
void SetLook(QWidget* widget, const QFont& font, const QColor& colour);

}  // namespace Placement
