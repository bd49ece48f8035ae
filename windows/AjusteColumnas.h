// The columns of the step-by-step window's tables fitted to the table: a
// header whose titles wrap at their spaces onto several lines, every column
// at least as wide as its widest text (a number is never clipped), the
// table at least as wide as its columns so laid out, and the width left
// spread so that the titles unwrap where there is room.
#pragma once

#include <QFont>
#include <QHeaderView>
#include <QString>
#include <functional>
#include <vector>

class QTableView;

namespace AjusteColumnas {

class TEncabezado : public QHeaderView {
    Q_OBJECT
public:
    // Becomes the table's horizontal header.
    explicit TEncabezado(QTableView* table);

    // The rows among which each column's widest text is (a few); without
    // it, every row.
    std::function<std::vector<int>(int column)> FilasAnchas;
    // Cells are measured in bold: the table's highlighted rows are bold,
    // and any row may be highlighted.
    bool Negrita = false;

    // Fits the columns.  With `todo` (the table just shown, or its shape
    // changed) every column takes its width anew; otherwise only when a
    // column is narrower than its widest text, and then the columns keep
    // their widths where the table has room for them, so that a table does
    // not shift at every generation (and what a generation costs is
    // measuring a few texts).  A table resized keeps its columns' widths
    // where they fit too.
    void Ajustar(bool todo);

    // As high as its most wrapped title.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class TModo {
        DesdeCero,    // every column from its narrowest
        Conservando,  // the columns keep their widths where the table has room
        SiNoCabe,     // as Conservando, and only when a text does not fit
    };
    void Repartir(TModo modo);
    // The narrowest section in which the column's title takes at most
    // `lineas` lines; remembered for the title and the font.
    int AnchoTitulo(int column, int lineas) const;
    int MedirTitulo(int column, int lineas) const;
    // The lines the title takes in a section of that width.
    int Lineas(int column, int ancho) const;
    // What a section adds to its label on either side.
    int MargenTitulo() const;
    // The width of the column's widest cell, with the grid's line.
    int AnchoCeldas(int column) const;

    QTableView* tabla_;
    // Per column, its title and the widths it takes in at most 1, 2, ...
    // lines (the last for as many as it has words), for the header's font.
    struct TTitulo {
        QString texto;
        std::vector<int> anchos;
    };
    mutable std::vector<TTitulo> titulos_;
    // Per column, the width of the widest text it has held since the table
    // started afresh.
    std::vector<int> maximos_;
    mutable QFont fuenteTitulos_;
    mutable int margen_ = -1;
    // The header's height for the section sizes it was worked out at.
    mutable std::vector<int> secciones_;
    mutable QFont fuente_;
    mutable int alto_ = -1;
};

}  // namespace AjusteColumnas
