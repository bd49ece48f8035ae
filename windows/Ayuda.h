// The program's help on its formulas: the formula language as this program
// accepts it (the one variable x, the parameters a..f worth 1, the
// operators with their precedence and grouping, the functions that are
// accepted, what undefined arithmetic gives, the 255-character limit), in
// the program's language.  The expression component keeps its own help
// lines, written for programmers who use the component; the user reads
// these.
//
// Formulas quoted «like this» are accepted as they stand, those quoted
// “like this” are refused; in the examples at the end, the number after a
// formula is its value at x = 2.
#pragma once

#include <QStringList>

class QWidget;
class TExpress;

QStringList AyudaFormulas();

// The help in the expression component's syntax dialog, modal over `over`
// until the user closes it.
void MostrarAyuda(TExpress& express, QWidget* over);
