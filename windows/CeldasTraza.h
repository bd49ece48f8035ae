// How the step-by-step window's tables draw their cells: plain cells as
// the style would, at a fraction of its cost, and chromosome cells bit by
// bit with the cut and the flipped genes (the roles of TablasTraza).
#pragma once

#include <QFont>
#include <QString>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include "windows/MemoGlifos.h"

namespace CeldasTraza {

// Draws the tables' plain cells as the style draws them, at a fraction of
// the cost: a cell that is neither selected nor current and whose text fits
// on one line gets its text drawn at once, where the style's item layout
// would put it, in the view's font (or the cell's own over it, as the
// schemata's rows of the generation shown, in bold) and the palette's text
// colour.  Any other cell (selected, with the focus, elided or wrapped) is
// left to the style.
// The tables' models give only a text, an alignment and now and then a
// font per cell (no colours, icons or check boxes), which is all this
// draws.
class TDelegadoTexto : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A cell of digits and separators is as wide as its glyphs and the
    // style's margins around them, and as high as the style makes a line:
    // the style is asked for those once per font and style, not for every
    // cell the columns are fitted to at every generation.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Of the digits, signs and separators of numbers.
    mutable MemoGlifos::TMemoGlifos glifos_;
    // What the style adds to a line of text: its margins and its height,
    // for the font, style and features they were asked for with.
    struct TMedidas {
        QFont fuente;
        const QStyle* estilo = nullptr;
        QStyleOptionViewItem::ViewItemFeatures rasgos;
        int margen = -1;
        int alto = 0;
    };
    mutable TMedidas medidas_;
};

// Draws a chromosome cell bit by bit: a bar after the crossing site and the
// flipped genes in bold red on a light background.
class TDelegadoCromosoma : public TDelegadoTexto {
    Q_OBJECT
public:
    using TDelegadoTexto::TDelegadoTexto;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Of the genes and the parents' numbers ("3: 1011"), plain and bold.
    mutable MemoGlifos::TMemoGlifos normal_;
    mutable MemoGlifos::TMemoGlifos negrita_;
};

// Where a chromosome cell's painting ends, from the cell's left edge: the
// margin, every character at the bold font's advance (the flipped genes
// are bold) and the bar of the cut.  The column is at least this wide.
int AnchoCromosoma(const QFont& font, const QString& text, bool corte);

}  // namespace CeldasTraza
