// Pixel layouts of the windows.  Every window places its controls from one
// table of (name, left, top, width, height) rows, the way its design gives
// them.  Labels size themselves to their text, as a caption must never be
// cut: an anchor says which edge of the design box the label keeps when the
// user's fonts make its text wider than the design.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QSize>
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

struct TSitio {
    const char* name;
    int left, top, width, height;
    TAnchor anchor = TAnchor::Box;
};

// Places the named children of form; a name that no child carries is a
// programming error and aborts.
void Situar(QWidget* form, std::initializer_list<TSitio> table);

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

// A fixed-size top-level window with the given client area, in the
// designs' light look.  Where it opens is decided when it is first shown
// (ColocarAlMostrar): at left, top of the screen's free area, as designed,
// when the screen has room for every window there.
void SetWindow(QWidget* form, const QString& caption, int left, int top, int clientWidth, int clientHeight);

// ---- Where the windows open ----
//
// The sizes of the windows, frames included: the main window, the two
// evolution windows and the step-by-step window (its preferred and its
// smallest size; it can be made smaller than preferred) stay open side by
// side during a run; the window of the operator choices and the run's note
// are read beside them; the equation window, the function plot and the
// About box are modal and open over them.
struct TTamanos {
    QSize principal, evoFitness, evoGrafica;
    QSize paso, pasoMinimo;
    QSize ecuacion, grafica, acercaDe;
    QSize operadores, nota;
};

// Where each window's frame goes.
struct TDisposicion {
    QRect principal, evoFitness, evoGrafica, paso;
    QRect ecuacion, grafica, acercaDe;
    QRect operadores, nota;
};

// The designs' positions, from the top left corner of the screen's free
// area.
inline constexpr QPoint kDisenoPrincipal{27, 19}, kDisenoEvoFitness{492, 8}, kDisenoEvoGrafica{492, 293},
    kDisenoPaso{790, 8}, kDisenoEcuacion{112, 94}, kDisenoGrafica{276, 137};

// Where the windows open on a screen whose free area is `disponible`: a
// pure function of that area and the windows' sizes.  Every window lies
// inside the area (a window larger than the area at its top left corner),
// and the four windows of a run never overlap, whenever the area has room
// for them: the designs' positions when they fit (the step-by-step window
// right of the evolution windows, or below them), otherwise the evolution
// windows beside or below the main window and the step-by-step window in
// the largest place left, made smaller than preferred if need be but never
// than its smallest size.  On a screen too small for that, the step-by-step
// window still never covers the main window if there is room beside or
// below it.  The window of the operator choices and the run's note open
// where they cover none of the four, near the main window's right edge,
// when the area has room for that; otherwise where they cover the least,
// the main window above all, then the step-by-step window (the note also
// keeps off the operator choices).  The modal windows open at their
// designs' positions, moved into the area, the About box in its middle.
TDisposicion Disponer(const QRect& disponible, const TTamanos& tamanos);

// Moves a window's frame to where Disponer puts it on its screen, the other
// windows' sizes as they are now (found by their object names), and gives
// the step-by-step window its size there.  A window the layout does not
// know is only moved into the free area.
void Colocar(QWidget* window);

// Places the window with Colocar when it is first shown, and once more as
// soon as the window manager has put its frame around it: until then the
// frame's size is only estimated (from the frames of the windows already
// shown), and a window placed by its client area alone would have its
// title bar above the screen.  A window shown again opens where the user
// left it.
void ColocarAlMostrar(QWidget* window);

// Whether a window shown through ColocarAlMostrar is where it stays: placed
// by its frame, or known to get none (no frame came in ten seconds).
bool Colocada(const QWidget* window);

// The dynamic property of a resizable window that holds the size it would
// rather have (a QSize), for Colocar.
inline constexpr char kTamanoPreferido[] = "tolvane_tamano_preferido";

// Fonts of the designs, by character height in pixels.
QFont FuenteSans(int pixelHeight);   // the dialog font family of the desktop
QFont FuenteSerif(int pixelHeight);  // Times New Roman or the nearest serif

// Sets a widget's font and text colour.
void SetLook(QWidget* widget, const QFont& font, const QColor& colour);

}  // namespace Placement
