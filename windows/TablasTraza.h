// The tables of the step-by-step view of a generation: one table model
// per view of a recorded generation, so that the table widget
// and a screen reader (through Qt's accessibility bridge) read the same
// plain-text cells.  Highlighting travels in roles, never in the text.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>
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
    std::vector<std::int32_t> obtenidas_;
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

// A real as the step-by-step window writes it: with 4 decimals, as the
// main window's columns; a value that this would show as 0 although it is
// not (1e-320) in 4 significant digits in exponent form instead
// ("9.881e-321"), so that a share of 31 % never stands beside a fitness or
// a total that reads 0: the core's NumeroPaso, its texts remembered.
QString Numero(double v);

// The text of a parent cell: its number and its chromosome ("3: 1011").
QString Padre(std::int32_t numero, const TCromosoma& c, std::int32_t length);
// A Gray chromosome's genes read as plain binary ("0110" -> "0100"), as
// the core reads them (BinarioDeGray).
QString BinarioDe(const TCromosoma& gray, std::int32_t length);
// The flipped loci as the pairs table writes them ("2, 4", or "-").
QString Loci(const std::vector<std::int32_t>& loci);

}  // namespace TablasTraza
