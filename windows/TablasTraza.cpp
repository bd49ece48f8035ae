/*
 * Turns the recorded trace of one generation into the cells of three tables: the selection, the
 * pairs with their children, and the tournaments. Each model's Mostrar settles its columns and
 * passes the trace to TModeloTraza::Empezar, which stores it and tells the views either that the
 * model is reset or that its data changed. Cell texts are written on demand: data asks Celda,
 * which calls the model's Texto and keeps the answer until the next Empezar. To fit columns, the
 * header asks FilasAnchas for candidate rows. Rows count from 0, while parents and loci in the
 * trace count from 1.
 */
#include "windows/TablasTraza.h"

#include <QHash>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "ga/Campos.h"
#include "ga/VistaPaso.h"
#include "rtl/Convert.h"
#include "windows/AjusteColumnas.h"

namespace TablasTraza {

using tolvane::ga::TPareja;
using tolvane::ga::TTrazaGeneracion;

namespace {

QString Real(double v) { return Numero(v); }

QString Genes(const TCromosoma& c, std::int32_t length) {
    return QString::fromStdString(tolvane::ga::Genes(c, length));
}

}  // namespace

QString Numero(double v) {
    // Writing a real exactly is costly, and a generation shows many of the
    // last one's values again (the individuals kept, their x and fitness):
    // the texts written lately are kept, for the separator they were
    // written with.
    struct TEscritos {
        // Starts as no separator, so that a thread's first call finds a difference and records the
        // one in use.
        char separador = 0;
        // The key is the bit pattern, not the value: 0.0 and -0.0 keep separate texts, and a NaN,
        // which compares unequal even to itself, is still found again.
        QHash<quint64, QString> textos;
    };
    // One store per thread, so no lock is needed.
    thread_local TEscritos escritos;
    const char separador = tolvane::DecimalSeparator();
    // The size is tested before a text is added, so the store holds at most 4,097 texts before it
    // is emptied whole. A changed separator empties it too, or old texts would come back with the
    // former one.
    if (separador != escritos.separador || escritos.textos.size() > 4096) {
        escritos.textos.clear();
        escritos.separador = separador;
    }
    quint64 bits;
    // Copying the bytes is the well-defined way to read a double's bits; reading them through a
    // cast pointer would break the aliasing rules.
    std::memcpy(&bits, &v, sizeof bits);
    if (const auto found = escritos.textos.constFind(bits); found != escritos.textos.constEnd()) return *found;
    // The right side of the assignment is evaluated first, so a conversion that throws leaves no
    // empty text behind in the store.
    return escritos.textos[bits] = QString::fromStdString(tolvane::ga::NumeroPaso(v));
}

// The number in front makes the text longer for parents of more digits: "7: " takes three
// characters before the genes, "12: " four. TModeloParejas::FilasAnchas relies on this.
QString Padre(std::int32_t numero, const TCromosoma& c, std::int32_t length) {
    return QString::number(numero) + QStringLiteral(": ") + Genes(c, length);
}

QString BinarioDe(const TCromosoma& gray, std::int32_t length) {
    return QString::fromStdString(tolvane::ga::BinarioDeGray(gray, length));
}

QString Loci(const std::vector<std::int32_t>& loci) {
    // A dash tells "no loci" apart from a cell that was left empty.
    if (loci.empty()) return QStringLiteral("-");
    QStringList parts;
    for (std::int32_t locus : loci) parts << QString::number(locus);
    return parts.join(QStringLiteral(", "));
}

// ---- What the tables share ----

void TModeloTraza::Empezar(const TTrazaGeneracion& traza, int columns, const std::function<void()>& calcular) {
    // Must run before traza_ is overwritten, as it compares the old trace with the new one. The
    // column count alone would not do: on a proportional wheel, Gray coding without scaling and
    // plain binary with scaling both give eight columns, but not the same ones.
    formaCambiada_ = traza.Antes.size() != traza_.Antes.size() || traza.Parejas.size() != traza_.Parejas.size() ||
                     traza.LongCromosoma != traza_.LongCromosoma || traza.Escalado != traza_.Escalado ||
                     traza.TamPoblacion != traza_.TamPoblacion || traza.Elites.size() != traza_.Elites.size() ||
                     traza.Torneos.size() != traza_.Torneos.size() || traza.Operadores != traza_.Operadores ||
                     traza.Codificacion != traza_.Codificacion || columns != columnas_;
    // Has to precede every change below, because views may still read the old rows and columns
    // until the reset has begun.
    if (formaCambiada_) beginResetModel();
    // Stored before calcular runs, since the wheel's calcular works from traza_ and not from the
    // argument.
    traza_ = traza;
    columnas_ = columns;
    // Celda only notices a changed number of cells. A new generation of the same shape has the
    // same number, so without this clearing the previous generation's texts would stay on screen.
    textos_.clear();
    escritos_.clear();
    calcular();
    if (formaCambiada_) {
        endResetModel();
    } else if (rowCount() > 0 && columnCount() > 0) {
        // The same shape needs no reset, so a view can keep its selection and scroll position. The
        // check above keeps out an empty table, whose last index would be invalid.
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

// Compares lengths in characters, not pixels, and keeps the first row among equals. It writes the
// text of every row in the column, which Celda then holds for painting. On an empty table it still
// answers row 0, so callers test for rows first.
std::vector<int> TModeloTraza::FilaMasLarga(int column) const {
    int best = 0;
    qsizetype longest = -1;
    for (int r = 0; r < rowCount(); ++r) {
        const qsizetype length = Celda(index(r, column)).size();
        if (length > longest) {
            longest = length;
            best = r;
        }
    }
    return {best};
}

QString TModeloTraza::Celda(const QModelIndex& index) const {
    const std::size_t cells = static_cast<std::size_t>(rowCount()) * static_cast<std::size_t>(columnas_);
    // The first cell asked for after Empezar makes room for the whole table; the texts themselves
    // are still written one by one.
    if (textos_.size() != cells) {
        textos_.assign(cells, QString());
        escritos_.assign(cells, false);
    }
    // Cells lie row after row: with 8 columns, row 2 and column 3 give 2 * 8 + 3 = 19.
    const std::size_t i = static_cast<std::size_t>(index.row()) * static_cast<std::size_t>(columnas_) +
                          static_cast<std::size_t>(index.column());
    // Also catches an invalid index: its row and column of -1 wrap round to a huge unsigned
    // number.
    if (i >= cells) return {};
    // A separate flag is needed because an empty text is a valid result and would otherwise be
    // written again at each request.
    if (!escritos_[i]) {
        textos_[i] = Texto(index.row(), index.column());
        escritos_[i] = true;
    }
    return textos_[i];
}

namespace {

// The rows of the largest and of the smallest magnitude but 0, and of the
// most negative value: among them is the widest text of a column of reals
// (the one with the most digits, the one in exponent form, the signed one).
std::vector<int> Extremos(std::size_t rows, const std::function<double(std::size_t)>& value) {
    if (rows == 0) return {};
    std::size_t largest = 0, smallest = 0, lowest = 0;
    bool any = false;
    // For the values 0, 250, -0.001 and 3 the largest magnitude is in row 1, and both the smallest
    // and the lowest value in row 2, so the answer is {1, 2, 2}. A row may appear more than once.
    for (std::size_t r = 0; r < rows; ++r) {
        const double v = value(r);
        if (!(std::fabs(v) <= std::fabs(value(largest)))) largest = r;
        if (v < value(lowest)) lowest = r;
        // The search starts from row 0, which may itself hold 0; any makes the first nonzero value
        // win without being compared with it.
        if (v != 0 && (!any || std::fabs(v) < std::fabs(value(smallest)))) {
            smallest = r;
            any = true;
        }
    }
    return {static_cast<int>(largest), static_cast<int>(smallest), static_cast<int>(lowest)};
}

}  // namespace

// Does nothing on a table whose horizontal header is not a TEncabezado, as qobject_cast then gives
// null.
void AjustarColumnas(QTableView* table, bool todo) {
    if (auto* encabezado = qobject_cast<AjusteColumnas::TEncabezado*>(table->horizontalHeader()))
        encabezado->Ajustar(todo);
}

void UsarEncabezado(QTableView* table) {
    auto* encabezado = new AjusteColumnas::TEncabezado(table);
    // The model is looked up at each call, so one set or replaced later is used too. A model of
    // another kind offers no candidate rows.
    encabezado->FilasAnchas = [table](int column) {
        const auto* model = qobject_cast<const TModeloTraza*>(table->model());
        return model ? model->FilasAnchas(column) : std::vector<int>{};
    };
}

// ---- The wheel's table ----

void TModeloRuleta::Mostrar(const TTrazaGeneracion& traza) {
    using tolvane::ga::TSeleccion;
    const TSeleccion seleccion = traza.Operadores.Seleccion;
    // The order here is the order on screen. Rank selection with Gray coding and no scaling, for
    // instance, gives ten columns, with Binario third and Obtenidas last.
    std::vector<TColumna> columnas = {Individuo, Cromosoma};
    if (traza.Codificacion == tolvane::ga::TCodificacion::Gray) columnas.push_back(Binario);
    columnas.push_back(X);
    columnas.push_back(Fitness);
    if (traza.Escalado) columnas.push_back(FitnessEscalado);
    if (seleccion == TSeleccion::Rango) {
        columnas.push_back(Rango);
        columnas.push_back(Probabilidad);
    }
    // A tournament spins no wheel: no shares, only the copies it gave.
    if (seleccion != TSeleccion::Torneo) {
        columnas.push_back(Parte);
        columnas.push_back(Esperadas);
    }
    columnas.push_back(Obtenidas);
    // vista_ changes only inside Empezar, after the reset has begun, so columnCount does not
    // change ahead of the notice to the views. Capturing columnas by reference is sound because
    // Empezar calls the function before it returns.
    Empezar(traza, static_cast<int>(columnas.size()), [this, &columnas] {
        vista_ = columnas;
        partes_ = tolvane::ga::PartesDeSeleccion(traza_);
        rangos_ = tolvane::ga::RangosDeSeleccion(traza_);
        obtenidas_ = tolvane::ga::CopiasObtenidas(traza_);
    });
}

// A table has no rows below its cells, so a valid parent must get 0; the other counts follow the
// same rule.
int TModeloRuleta::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(traza_.Antes.size());
}

int TModeloRuleta::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(vista_.size());
}

QVariant TModeloRuleta::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || static_cast<std::size_t>(section) >= vista_.size()) return {};
    switch (Columna(section)) {
        case Individuo:
            return tr("Individuo");
        case Cromosoma:
            return tr("Cromosoma");
        case Binario:
            return tr("Binario");
        case X:
            return QStringLiteral("x");
        case Fitness:
            return tr("Fitness");
        case FitnessEscalado:
            return tr("Fitness escalado");
        case Rango:
            return tr("Rango");
        case Probabilidad:
            return tr("Probabilidad");
        case Parte:
            return tr("Parte %");
        case Esperadas:
            return tr("Copias esperadas");
        case Obtenidas:
            return tr("Copias obtenidas");
    }
    return {};
}

// The number behind a cell, used for its text and for finding the widest rows. With a population
// of 20, a share of 0.15 reads 0.15 as Probabilidad, 15 as Parte and 3 as Esperadas. A share, rank
// or scaled fitness that the trace lacks counts as 0.
double TModeloRuleta::Valor(std::size_t row, TColumna column) const {
    switch (column) {
        case X:
            return traza_.Antes[row].X;
        case Fitness:
            return traza_.Antes[row].Fitness;
        case FitnessEscalado:
            return row < traza_.EscaladoAntes.size() ? traza_.EscaladoAntes[row] : 0.0;
        case Rango:
            return row < rangos_.size() ? rangos_[row] : 0.0;
        case Probabilidad:
            return row < partes_.size() ? partes_[row] : 0.0;
        case Parte:
            return row < partes_.size() ? 100.0 * partes_[row] : 0.0;
        case Esperadas:
            return row < partes_.size() ? traza_.TamPoblacion * partes_[row] : 0.0;
        case Obtenidas:
            return obtenidas_[row];
        default:
            // The individual's number. The two chromosome columns have no value of their own, and
            // FilasAnchas answers for them before it would get here.
            return static_cast<double>(row + 1);
    }
}

QString TModeloRuleta::Texto(int row, int column) const {
    const auto r = static_cast<std::size_t>(row);
    const TIndividuo& ind = traza_.Antes[r];
    switch (const TColumna c = Columna(column)) {
        case Individuo:
            return QString::number(row + 1);
        case Cromosoma:
            return Genes(ind.Cromosoma, traza_.LongCromosoma);
        case Binario:
            return BinarioDe(ind.Cromosoma, traza_.LongCromosoma);
        case Rango:
            // Ranks bypass Numero: at most six significant digits, in the default locale's
            // notation.
            return QLocale().toString(Valor(r, c), 'g', 6);
        case FitnessEscalado:
            // A missing scaled fitness leaves the cell empty; going through Valor would show it as
            // 0.
            return r < traza_.EscaladoAntes.size() ? Real(traza_.EscaladoAntes[r]) : QString();
        case Obtenidas:
            return QString::number(obtenidas_[r]);
        default:
            return Real(Valor(r, c));
    }
}

std::vector<int> TModeloRuleta::FilasAnchas(int column) const {
    const std::size_t rows = traza_.Antes.size();
    if (rows == 0) return {};
    const TColumna c = Columna(column);
    // Every row is written with the same LongCromosoma, so the first one stands for the column.
    if (c == Cromosoma || c == Binario) return {0};
    // Picks rows by number, without writing the column's texts, which is the costly part.
    return Extremos(rows, [this, c](std::size_t r) { return Valor(r, c); });
}

QVariant TModeloRuleta::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::TextAlignmentRole)
        return Columna(index.column()) == Cromosoma || Columna(index.column()) == Binario
                   ? QVariant()
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    return Celda(index);
}

// ---- The pairs' table ----

void TModeloParejas::Mostrar(const TTrazaGeneracion& traza) {
    std::vector<TColumna> columnas = {Pareja, Padre1, Padre2, Cruce};
    // The mask has a column only under uniform recombination; the other kinds are described by
    // their cut points in Cruce.
    if (traza.Operadores.Recombinacion == tolvane::ga::TRecombinacion::Uniforme) columnas.push_back(Mascara);
    const bool gray = traza.Codificacion == tolvane::ga::TCodificacion::Gray;
    columnas.push_back(Hijo1);
    if (gray) columnas.push_back(Binario1);
    columnas.push_back(Hijo2);
    if (gray) columnas.push_back(Binario2);
    columnas.push_back(Mutados1);
    columnas.push_back(Mutados2);
    Empezar(traza, static_cast<int>(columnas.size()), [this, &columnas] { vista_ = columnas; });
}

int TModeloParejas::rowCount(const QModelIndex& parent) const {
    // Pairs come first and elites after them: 10 pairs and 2 elites make 12 rows, and row 11 shows
    // Elites[1].
    return parent.isValid() ? 0 : static_cast<int>(traza_.Parejas.size() + traza_.Elites.size());
}

int TModeloParejas::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(vista_.size());
}

QVariant TModeloParejas::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || static_cast<std::size_t>(section) >= vista_.size()) return {};
    switch (Columna(section)) {
        case Pareja:
            return tr("Pareja");
        case Padre1:
            return tr("Padre 1");
        case Padre2:
            return tr("Padre 2");
        case Cruce:
            return tr("Cruce");
        case Mascara:
            return tr("Máscara");
        case Hijo1:
            return tr("Hijo 1");
        case Binario1:
            return tr("Binario 1");
        case Hijo2:
            return tr("Hijo 2");
        case Binario2:
            return tr("Binario 2");
        case Mutados1:
            return tr("Mutados 1");
        case Mutados2:
            return tr("Mutados 2");
    }
    return {};
}

QString TModeloParejas::Texto(int row, int column) const {
    const auto r = static_cast<std::size_t>(row);
    const std::int32_t n = traza_.LongCromosoma;
    const TColumna c = Columna(column);
    if (Elite(r)) {
        // An elite: the parent kept, unchanged, in the place it took.
        const tolvane::ga::TElite& e = traza_.Elites[r - traza_.Parejas.size()];
        // Parents are numbered from 1, hence the subtraction. at() throws for a number outside the
        // population, 0 included, since -1 wraps to a huge index.
        const TCromosoma& genes = traza_.Antes.at(static_cast<std::size_t>(e.Padre - 1)).Cromosoma;
        switch (c) {
            case Pareja:
                return tr("élite");
            case Padre1:
                return Padre(e.Padre, genes, n);
            case Cruce:
                return tr("al lugar %1").arg(e.Lugar);
            case Hijo1:
                return Genes(genes, n);
            case Binario1:
                return BinarioDe(genes, n);
            default:
                // An elite has no second parent, second child, mask or mutations to show.
                return QStringLiteral("-");
        }
    }
    const TPareja& p = traza_.Parejas[r];
    const auto hijo = [&](int k) {
        QString text = Genes(k == 1 ? p.Hijo1 : p.Hijo2, n);
        // Only a pair's second child can be the surplus one. This note and the next are
        // independent, so a text may carry both.
        if (k == 2 && tolvane::ga::HijoSobrante(traza_, r)) text += tr(" (no se conserva)");
        if (const std::int32_t elite = tolvane::ga::EliteEnLugar(traza_, r, k))
            text += tr(" (su lugar es de la élite %1)").arg(elite);
        return text;
    };
    switch (c) {
        case Pareja:
            return QString::number(row + 1);
        case Padre1:
            return Padre(p.Padre1, traza_.Antes.at(static_cast<std::size_t>(p.Padre1 - 1)).Cromosoma, n);
        case Padre2:
            return Padre(p.Padre2, traza_.Antes.at(static_cast<std::size_t>(p.Padre2 - 1)).Cromosoma, n);
        case Cruce:
            // The order of the tests matters: a pair that was not crossed has no sites to show,
            // and a masked one is told by its mask. After that, a second site above 0 means two
            // cuts: sites 3 and 7 read "3, 7", while 3 and 0 read "3".
            if (!traza_.Cruzada(p)) return tr("sin cruce");
            if (p.ConMascara) return tr("máscara");
            if (p.Sitio2 > 0) return QStringLiteral("%1, %2").arg(p.Sitio).arg(p.Sitio2);
            return QString::number(p.Sitio);
        case Mascara: {
            QString bits;
            // One digit per locus, from 1 to n, so the mask lines up with the genes; the 1s are
            // the loci that data lists under kMascaraRole.
            for (std::int32_t j = 1; j <= n; ++j) bits += p.DelOtro(j) ? QLatin1Char('1') : QLatin1Char('0');
            return bits;
        }
        case Hijo1:
            return hijo(1);
        case Hijo2:
            return hijo(2);
        case Binario1:
            return BinarioDe(p.Hijo1, n);
        case Binario2:
            return BinarioDe(p.Hijo2, n);
        case Mutados1:
            return Loci(traza_.Mutados(p, 1));
        case Mutados2:
            return Loci(traza_.Mutados(p, 2));
    }
    return {};
}

std::vector<int> TModeloParejas::FilasAnchas(int column) const {
    const int rows = rowCount();
    if (rows == 0) return {};
    const TColumna c = Columna(column);
    if (c == Padre1 || c == Padre2) {
        // The parent of the most digits.
        int best = 0;
        std::int32_t most = 0;
        for (int r = 0; r < static_cast<int>(traza_.Parejas.size()); ++r) {
            const TPareja& p = traza_.Parejas[static_cast<std::size_t>(r)];
            // A larger number never has fewer digits, so comparing the numbers is enough: for
            // parents 7, 12 and 9 the second row is taken.
            if ((c == Padre1 ? p.Padre1 : p.Padre2) > most) {
                most = c == Padre1 ? p.Padre1 : p.Padre2;
                best = r;
            }
        }
        // The loop looks at pairs only. The last row is added because it is an elite's whenever
        // there are elites.
        return {best, rows - 1};
    }
    // The other columns vary with notes, loci and translated words, so here the texts themselves
    // are compared.
    return FilaMasLarga(column);
}

QVariant TModeloParejas::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    const TColumna column = Columna(index.column());
    const bool cromosoma = column == Padre1 || column == Padre2 || column == Hijo1 || column == Hijo2;
    // Elite rows must be answered before Parejas[row] is read below, because their row numbers lie
    // past its end.
    if (Elite(row)) {
        if (role == Qt::ToolTipRole)
            return tr("Élite: el padre pasa sin cambios a la generación nueva, en el lugar de uno de los peores hijos");
        if (role == kCorteRole && (column == Padre1 || column == Hijo1)) return 0;
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
        return Celda(index);
    }
    const TPareja& p = traza_.Parejas[row];
    const bool cruzada = traza_.Cruzada(p);
    // 0 means no cut. A masked pair answers 0 as well, since its exchange is described by
    // kMascaraRole.
    if (role == kCorteRole && cromosoma) return cruzada && !p.ConMascara ? p.Sitio : 0;
    if (role == kCorte2Role && cromosoma) return cruzada && !p.ConMascara ? p.Sitio2 : 0;
    if (role == kMascaraRole && (column == Hijo1 || column == Hijo2) && p.ConMascara) {
        QList<int> loci;
        for (std::int32_t j = 1; j <= traza_.LongCromosoma; ++j)
            if (p.DelOtro(j)) loci << j;
        // The list travels inside the QVariant as a QList<int> of loci from 1, and the reader must
        // take it out as that same type.
        return QVariant::fromValue(loci);
    }
    if (role == kMutadosRole && (column == Hijo1 || column == Hijo2)) {
        QList<int> loci;
        for (std::int32_t locus : traza_.Mutados(p, column == Hijo1 ? 1 : 2)) loci << locus;
        return QVariant::fromValue(loci);
    }
    if (role == Qt::ToolTipRole && column == Hijo2 && tolvane::ga::HijoSobrante(traza_, row))
        return tr("Hijo sobrante de una población impar: se cría pero no se conserva");
    // Marking roles and tooltips that did not apply above end here with an empty value.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    return Celda(index);
}

// ---- The tournaments' table ----

namespace {
// kColumnasTorneo stands last so that its value, 3, is the number of columns; a new column must go
// before it.
enum TColumnaTorneo { Torneo, Participantes, Ganador, kColumnasTorneo };
}

void TModeloTorneos::Mostrar(const TTrazaGeneracion& traza) {
    // Nothing to work out beforehand: the columns are fixed and Texto reads the stored trace
    // directly.
    Empezar(traza, kColumnasTorneo, [] {});
}

int TModeloTorneos::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(traza_.Torneos.size());
}

int TModeloTorneos::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnasTorneo; }

QVariant TModeloTorneos::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    switch (section) {
        case Torneo:
            return tr("Torneo");
        case Participantes:
            return tr("Participantes");
        case Ganador:
            return tr("Ganador");
        default:
            return {};
    }
}

QString TModeloTorneos::Texto(int row, int column) const {
    const tolvane::ga::TTorneo& t = traza_.Torneos[static_cast<std::size_t>(row)];
    switch (column) {
        case Torneo:
            return QString::number(row + 1);
        case Participantes: {
            QStringList numbers;
            for (std::int32_t e : t.Participantes) numbers << QString::number(e);
            return numbers.join(QStringLiteral(", "));
        }
        case Ganador:
            // A winner outside the population is shown by its number alone, as there are no genes
            // to look up.
            return t.Ganador >= 1 && static_cast<std::size_t>(t.Ganador) <= traza_.Antes.size()
                       ? Padre(t.Ganador, traza_.Antes[static_cast<std::size_t>(t.Ganador - 1)].Cromosoma,
                               traza_.LongCromosoma)
                       : QString::number(t.Ganador);
        default:
            return {};
    }
}

std::vector<int> TModeloTorneos::FilasAnchas(int column) const {
    // Needed because FilaMasLarga names row 0 even when there are no rows.
    if (rowCount() == 0) return {};
    return FilaMasLarga(column);
}

QVariant TModeloTorneos::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    return Celda(index);
}

}  // namespace TablasTraza
