// The tables and the wheel of the step-by-step view of a generation: one
// table model per view of a recorded generation, so that the table widget
// and a screen reader (through Qt's accessibility bridge) read the same
// plain-text cells.  Highlighting travels in roles, never in the text.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QRawFont>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <vector>

#include "ga/Traza.h"

namespace TablasTraza {

// Roles of the chromosome cells of the pairs table, for the delegate that
// draws them: the crossing site (the cut stands after that gene; 0 for
// none) and the loci that mutation flipped (a QList<int>).
constexpr int kCorteRole = Qt::UserRole + 1;
constexpr int kMutadosRole = Qt::UserRole + 2;
// The second cut of two-point recombination (0 for none), and the loci a
// uniform child takes from the other parent (a QList<int>), drawn as the
// cut is: a bar, or a blue underline.
constexpr int kCorte2Role = Qt::UserRole + 3;
constexpr int kMascaraRole = Qt::UserRole + 4;

// What the tables of a generation share: each cell's text is written once
// per generation, when it is first asked for (the view paints only the rows
// in sight, a screen reader reads any), and the rows whose texts are the
// widest of each column are known without writing them all, so that the
// columns can be fitted to their contents at every generation cheaply.
class TModeloTraza : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The rows among which the column's widest text is (a few).
    virtual std::vector<int> FilasAnchas(int column) const = 0;
    // Whether the table's shape (rows, columns, chromosome length) changed
    // with the last generation shown.
    bool FormaCambiada() const { return formaCambiada_; }

protected:
    // Shows a generation: the cached texts are dropped; a table of the same
    // shape is told that every cell changed (its scrolling, current cell
    // and columns stay), one of another shape is reset.  `calcular` works
    // out what the subclass keeps of the generation, in between.
    void Empezar(const tolvane::ga::TTrazaGeneracion& traza, int columns, const std::function<void()>& calcular);
    // The cell's text, written by Texto the first time it is asked for.
    QString Celda(const QModelIndex& index) const;
    // The row of the column's longest text: short texts per row, measured
    // by their length.
    std::vector<int> FilaMasLarga(int column) const;
    virtual QString Texto(int row, int column) const = 0;

    tolvane::ga::TTrazaGeneracion traza_;

private:
    int columnas_ = 0;
    mutable std::vector<QString> textos_;
    mutable std::vector<bool> escritos_;
    bool formaCambiada_ = true;
};

// The wheel: each individual's share, expected and obtained copies; with
// Gray coding the plain binary beside each chromosome, under ranking each
// individual's rank and probability, in a tournament the copies alone.
class TModeloRuleta : public TModeloTraza {
    Q_OBJECT
public:
    using TModeloTraza::TModeloTraza;

    void Mostrar(const tolvane::ga::TTrazaGeneracion& traza);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    std::vector<int> FilasAnchas(int column) const override;

    // The wheel's shares; empty for a tournament, which spins no wheel.
    const std::vector<double>& Partes() const { return partes_; }

private:
    enum TColumna {
        Individuo,
        Cromosoma,
        Binario,
        X,
        Fitness,
        FitnessEscalado,
        Rango,
        Probabilidad,
        Parte,
        Esperadas,
        Obtenidas
    };
    TColumna Columna(int column) const { return vista_.at(static_cast<std::size_t>(column)); }
    QString Texto(int row, int column) const override;
    double Valor(std::size_t row, TColumna column) const;

    std::vector<TColumna> vista_;  // the columns shown, in order
    std::vector<double> partes_;
    std::vector<double> rangos_;
    std::vector<int> obtenidas_;
};

// The tournaments of a generation: their entrants in the order drawn and
// the winner with its chromosome.
class TModeloTorneos : public TModeloTraza {
    Q_OBJECT
public:
    using TModeloTraza::TModeloTraza;

    void Mostrar(const tolvane::ga::TTrazaGeneracion& traza);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    std::vector<int> FilasAnchas(int column) const override;

private:
    QString Texto(int row, int column) const override;
};

// The pairs: parents, cut (or mask), children and the genes mutation
// flipped, with Gray coding each child's plain binary; then a row for each
// elite, which passes unchanged into the place of one of the worst
// children.
class TModeloParejas : public TModeloTraza {
    Q_OBJECT
public:
    using TModeloTraza::TModeloTraza;

    void Mostrar(const tolvane::ga::TTrazaGeneracion& traza);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    std::vector<int> FilasAnchas(int column) const override;

private:
    enum TColumna { Pareja, Padre1, Padre2, Cruce, Mascara, Hijo1, Binario1, Hijo2, Binario2, Mutados1, Mutados2 };
    TColumna Columna(int column) const { return vista_.at(static_cast<std::size_t>(column)); }
    QString Texto(int row, int column) const override;
    bool Sobrante(std::size_t row) const;
    // The elite that took a child's place (0 for none): children 1 and 2
    // of pair `row` stand in places 2 row + 1 and 2 row + 2.
    std::int32_t Reemplazo(std::size_t row, int hijo) const;
    bool Elite(std::size_t row) const { return row >= traza_.Parejas.size(); }

    std::vector<TColumna> vista_;  // the columns shown, in order
};

// Fits the table's columns to the table (AjusteColumnas): each column at
// least as wide as the widest of its texts (among the model's FilasAnchas)
// and its title's longest word, the titles wrapped where the table has no
// room for them on one line.  With `todo` (the table just shown, or its
// shape changed) every column takes its width anew; otherwise only when a
// text no longer fits, so that the table does not shift at every
// generation.
void AjustarColumnas(QTableView* table, bool todo);
// Gives a table of a TModeloTraza the header that wraps its titles and
// fits its columns.
void UsarEncabezado(QTableView* table);

// The glyphs of one font for the few characters the tables' numbers and
// chromosomes are written with, looked up once: such a text is drawn glyph
// by glyph at the font's advances, without shaping it again at every
// generation (these characters neither kern nor combine).
class TGlifos {
public:
    // The glyphs and advances of the text in the font, when each of its
    // characters is among `caracteres` and the font itself has it.
    bool Buscar(const QFont& font, const QString& text, QStringView caracteres, QList<quint32>& indices,
                QList<qreal>& avances);
    // Draws them from (x, baseline) on, each at the advances of those before it.
    void Dibujar(QPainter* painter, qreal x, qreal baseline, const QList<quint32>& indices,
                 const QList<qreal>& avances) const;

private:
    struct TGlifo {
        quint32 indice = 0;
        qreal avance = 0;
    };
    QFont fuente_;
    QRawFont cruda_;
    QHash<char16_t, TGlifo> glifos_;
};

// Draws the tables' plain cells as the style draws them, at a fraction of
// the cost: a cell that is neither selected nor current and whose text fits
// on one line gets its text drawn at once, where the style's item layout
// would put it, in the cell's font and the palette's text colour.  Any
// other cell (selected, with the focus, elided, wrapped) is left to the
// style.  The tables' models give only a text and an alignment per cell
// (no fonts, colours, icons or check boxes), which is all this draws.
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
    mutable TGlifos glifos_;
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
    mutable TGlifos normal_;
    mutable TGlifos negrita_;
};

// The wheel as the algorithm spins it: one slice per individual, as wide as
// its share, and a mark at every target drawn.
class TRueda : public QWidget {
    Q_OBJECT
public:
    explicit TRueda(QWidget* parent = nullptr);
    void Mostrar(const std::vector<double>& partes, const std::vector<double>& giros);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<double> partes_;
    std::vector<double> giros_;  // each target as a share of the wheel's total, in [0, 1]
};

// A real as the step-by-step window writes it: with 4 decimals, as the
// main window's columns; a value that this would show as 0 although it is
// not (1e-320) in 4 significant digits in exponent form instead
// ("9.881e-321"), so that a share of 31 % never stands beside a fitness or
// a total that reads 0.
QString Numero(double v);

// Where a chromosome cell's painting ends, from the cell's left edge: the
// margin, every character at the bold font's advance (the flipped genes
// are bold) and the bar of the cut.  The column is at least this wide.
int AnchoCromosoma(const QFont& font, const QString& text, bool corte);

// The text of a parent cell: its number and its chromosome ("3: 1011").
QString Padre(std::int32_t numero, const TCromosoma& c, std::int32_t length);
// A Gray chromosome's genes read as plain binary ("0110" -> "0100").
QString BinarioDe(const TCromosoma& gray, std::int32_t length);
// The flipped loci as the pairs table writes them ("2, 4", or "-").
QString Loci(const std::vector<std::int32_t>& loci);

}  // namespace TablasTraza
