#include "windows/TablasTraza.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHeaderView>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

#include "ga/Campos.h"
#include "rtl/Convert.h"
#include "windows/AjusteColumnas.h"

namespace TablasTraza {

using tolvane::ga::TPareja;
using tolvane::ga::TTrazaGeneracion;

namespace {

QString Real(double v) { return Numero(v); }

// The room left of a chromosome's first character and the cut's bar.
constexpr int kMargenCromosoma = 4;
constexpr int kBarraCorte = 5;

QString Genes(const TCromosoma& c, std::int32_t length) {
    return QString::fromStdString(tolvane::ga::Genes(c, length));
}

// A real as Numero writes it, from its exact value.
QString Escribir(double v) {
    const QString fixed = QString::fromStdString(tolvane::FormatFixed(v));
    if (v == 0 || !std::isfinite(v)) return fixed;
    for (const QChar c : fixed)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) return fixed;
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", v);
    QString general = QString::fromLatin1(text);
    general.replace(QLatin1Char('.'), QLatin1Char(tolvane::DecimalSeparator()));
    return general;
}

}  // namespace

QString Numero(double v) {
    // Writing a real exactly is costly, and a generation shows many of the
    // last one's values again (the individuals kept, their x and fitness):
    // the texts written lately are kept, for the separator they were
    // written with.
    struct TEscritos {
        char separador = 0;
        QHash<quint64, QString> textos;
    };
    thread_local TEscritos escritos;
    const char separador = tolvane::DecimalSeparator();
    if (separador != escritos.separador || escritos.textos.size() > 4096) {
        escritos.textos.clear();
        escritos.separador = separador;
    }
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    if (const auto found = escritos.textos.constFind(bits); found != escritos.textos.constEnd()) return *found;
    return escritos.textos[bits] = Escribir(v);
}

int AnchoCromosoma(const QFont& font, const QString& text, bool corte) {
    QFont negrita = font;
    negrita.setBold(true);
    const QFontMetrics metrics(negrita);
    int ancho = kMargenCromosoma;
    for (const QChar c : text) ancho += metrics.horizontalAdvance(c);
    return ancho + (corte ? kBarraCorte : 0);
}

QString Padre(std::int32_t numero, const TCromosoma& c, std::int32_t length) {
    return QString::number(numero) + QStringLiteral(": ") + Genes(c, length);
}

QString BinarioDe(const TCromosoma& gray, std::int32_t length) {
    QString bits;
    bool bit = false;
    for (std::int32_t i = 1; i <= length; ++i) {
        bit = bit != gray[i];  // each plain bit is the running parity of the Gray bits
        bits += bit ? QLatin1Char('1') : QLatin1Char('0');
    }
    return bits;
}

QString Loci(const std::vector<std::int32_t>& loci) {
    if (loci.empty()) return QStringLiteral("-");
    QStringList parts;
    for (std::int32_t locus : loci) parts << QString::number(locus);
    return parts.join(QStringLiteral(", "));
}

// ---- What the tables share ----

void TModeloTraza::Empezar(const TTrazaGeneracion& traza, int columns, const std::function<void()>& calcular) {
    formaCambiada_ = traza.Antes.size() != traza_.Antes.size() || traza.Parejas.size() != traza_.Parejas.size() ||
                     traza.LongCromosoma != traza_.LongCromosoma || traza.Escalado != traza_.Escalado ||
                     traza.TamPoblacion != traza_.TamPoblacion || traza.Elites.size() != traza_.Elites.size() ||
                     traza.Torneos.size() != traza_.Torneos.size() || traza.Operadores != traza_.Operadores ||
                     traza.Codificacion != traza_.Codificacion || columns != columnas_;
    if (formaCambiada_) beginResetModel();
    traza_ = traza;
    columnas_ = columns;
    textos_.clear();
    escritos_.clear();
    calcular();
    if (formaCambiada_) {
        endResetModel();
    } else if (rowCount() > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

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
    if (textos_.size() != cells) {
        textos_.assign(cells, QString());
        escritos_.assign(cells, false);
    }
    const std::size_t i = static_cast<std::size_t>(index.row()) * static_cast<std::size_t>(columnas_) +
                          static_cast<std::size_t>(index.column());
    if (i >= cells) return {};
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
    for (std::size_t r = 0; r < rows; ++r) {
        const double v = value(r);
        if (!(std::fabs(v) <= std::fabs(value(largest)))) largest = r;
        if (v < value(lowest)) lowest = r;
        if (v != 0 && (!any || std::fabs(v) < std::fabs(value(smallest)))) {
            smallest = r;
            any = true;
        }
    }
    return {static_cast<int>(largest), static_cast<int>(smallest), static_cast<int>(lowest)};
}

}  // namespace

void AjustarColumnas(QTableView* table, bool todo) {
    if (auto* encabezado = qobject_cast<AjusteColumnas::TEncabezado*>(table->horizontalHeader()))
        encabezado->Ajustar(todo);
}

void UsarEncabezado(QTableView* table) {
    auto* encabezado = new AjusteColumnas::TEncabezado(table);
    encabezado->FilasAnchas = [table](int column) {
        const auto* model = qobject_cast<const TModeloTraza*>(table->model());
        return model ? model->FilasAnchas(column) : std::vector<int>{};
    };
}

// ---- The wheel's table ----

void TModeloRuleta::Mostrar(const TTrazaGeneracion& traza) {
    using tolvane::ga::TSeleccion;
    const TSeleccion seleccion = traza.Operadores.Seleccion;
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
    Empezar(traza, static_cast<int>(columnas.size()), [this, seleccion, &columnas] {
        vista_ = columnas;
        std::vector<double> fitness;
        for (const TIndividuo& ind : traza_.Antes) fitness.push_back(ind.Fitness);
        rangos_.clear();
        if (seleccion == TSeleccion::Torneo) {
            partes_.clear();
        } else if (seleccion == TSeleccion::Rango) {
            // The wheel of ranking is walked over each individual's expected copies.
            partes_ = tolvane::ga::PartesRuleta(tolvane::ga::CopiasPorRango(fitness, traza_.Operadores.Presion),
                                                traza_.TotalRuleta);
            rangos_ = tolvane::ga::RangosMedios(fitness);
        } else {
            partes_ = tolvane::ga::PartesRuleta(fitness, traza_.TotalRuleta);
        }
        // The copies each parent got: its times as a parent of a pair.
        obtenidas_.assign(traza_.Antes.size(), 0);
        for (const tolvane::ga::TPareja& p : traza_.Parejas)
            for (std::int32_t padre : {p.Padre1, p.Padre2})
                if (padre >= 1 && static_cast<std::size_t>(padre) <= obtenidas_.size())
                    ++obtenidas_[static_cast<std::size_t>(padre - 1)];
    });
}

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
            return QLocale().toString(Valor(r, c), 'g', 6);
        case FitnessEscalado:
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
    if (c == Cromosoma || c == Binario) return {0};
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

bool TModeloParejas::Sobrante(std::size_t row) const {
    // The second child of the last pair of an odd population is bred but
    // never kept.
    return row + 1 == traza_.Parejas.size() && traza_.TamPoblacion % 2 == 1;
}

std::int32_t TModeloParejas::Reemplazo(std::size_t row, int hijo) const {
    const auto lugar = static_cast<std::int32_t>(2 * row) + hijo;
    for (const tolvane::ga::TElite& e : traza_.Elites)
        if (e.Lugar == lugar) return e.Padre;
    return 0;
}

QString TModeloParejas::Texto(int row, int column) const {
    const auto r = static_cast<std::size_t>(row);
    const std::int32_t n = traza_.LongCromosoma;
    const TColumna c = Columna(column);
    if (Elite(r)) {
        // An elite: the parent kept, unchanged, in the place it took.
        const tolvane::ga::TElite& e = traza_.Elites[r - traza_.Parejas.size()];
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
                return QStringLiteral("-");
        }
    }
    const TPareja& p = traza_.Parejas[r];
    const auto hijo = [&](int k) {
        QString text = Genes(k == 1 ? p.Hijo1 : p.Hijo2, n);
        if (k == 2 && Sobrante(r)) text += tr(" (no se conserva)");
        if (const std::int32_t elite = Reemplazo(r, k)) text += tr(" (su lugar es de la élite %1)").arg(elite);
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
            if (!traza_.Cruzada(p)) return tr("sin cruce");
            if (p.ConMascara) return tr("máscara");
            if (p.Sitio2 > 0) return QStringLiteral("%1, %2").arg(p.Sitio).arg(p.Sitio2);
            return QString::number(p.Sitio);
        case Mascara: {
            QString bits;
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
            if ((c == Padre1 ? p.Padre1 : p.Padre2) > most) {
                most = c == Padre1 ? p.Padre1 : p.Padre2;
                best = r;
            }
        }
        return {best, rows - 1};
    }
    return FilaMasLarga(column);
}

QVariant TModeloParejas::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    const TColumna column = Columna(index.column());
    const bool cromosoma = column == Padre1 || column == Padre2 || column == Hijo1 || column == Hijo2;
    if (Elite(row)) {
        if (role == Qt::ToolTipRole)
            return tr("Élite: el padre pasa sin cambios a la generación nueva, en el lugar de uno de los peores hijos");
        if (role == kCorteRole && (column == Padre1 || column == Hijo1)) return 0;
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
        return Celda(index);
    }
    const TPareja& p = traza_.Parejas[row];
    const bool cruzada = traza_.Cruzada(p);
    if (role == kCorteRole && cromosoma) return cruzada && !p.ConMascara ? p.Sitio : 0;
    if (role == kCorte2Role && cromosoma) return cruzada && !p.ConMascara ? p.Sitio2 : 0;
    if (role == kMascaraRole && (column == Hijo1 || column == Hijo2) && p.ConMascara) {
        QList<int> loci;
        for (std::int32_t j = 1; j <= traza_.LongCromosoma; ++j)
            if (p.DelOtro(j)) loci << j;
        return QVariant::fromValue(loci);
    }
    if (role == kMutadosRole && (column == Hijo1 || column == Hijo2)) {
        QList<int> loci;
        for (std::int32_t locus : traza_.Mutados(p, column == Hijo1 ? 1 : 2)) loci << locus;
        return QVariant::fromValue(loci);
    }
    if (role == Qt::ToolTipRole && column == Hijo2 && Sobrante(row))
        return tr("Hijo sobrante de una población impar: se cría pero no se conserva");
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    return Celda(index);
}

// ---- The tournaments' table ----

namespace {
enum TColumnaTorneo { Torneo, Participantes, Ganador, kColumnasTorneo };
}

void TModeloTorneos::Mostrar(const TTrazaGeneracion& traza) {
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
            return t.Ganador >= 1 && static_cast<std::size_t>(t.Ganador) <= traza_.Antes.size()
                       ? Padre(t.Ganador, traza_.Antes[static_cast<std::size_t>(t.Ganador - 1)].Cromosoma,
                               traza_.LongCromosoma)
                       : QString::number(t.Ganador);
        default:
            return {};
    }
}

std::vector<int> TModeloTorneos::FilasAnchas(int column) const {
    if (rowCount() == 0) return {};
    return FilaMasLarga(column);
}

QVariant TModeloTorneos::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    return Celda(index);
}

// ---- Drawing a plain cell ----

void TDelegadoTexto::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QVariant shown = index.data(Qt::DisplayRole);
    if ((option.state & (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Editing)) ||
        shown.userType() != QMetaType::QString || option.direction != Qt::LeftToRight) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QString text = shown.toString();
    if (text.isEmpty()) return;  // the style draws nothing either: the view painted the background
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    const Qt::Alignment align = alignment.isValid() ? Qt::Alignment(alignment.toInt()) : option.displayAlignment;
    // As the style lays a cell's text out: inside the focus frame's margin,
    // the line's box aligned in whole pixels, the text in the line.
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
    const QFontMetricsF metrics(option.font);
    QList<quint32> indices;
    QList<qreal> avances;
    const bool glifos = glifos_.Buscar(option.font, text, u"0123456789.,-", indices, avances);
    qreal advance = 0;
    if (glifos)
        for (const qreal a : avances) advance += a;
    else
        advance = metrics.horizontalAdvance(text);
    if (advance > textRect.width() || text.contains(QLatin1Char('\n')) || text.contains(QChar::LineSeparator)) {
        QStyledItemDelegate::paint(painter, option, index);  // elided or on several lines
        return;
    }
    const int height = static_cast<int>(metrics.ascent() + metrics.descent());
    const QRect line =
        QStyle::alignedRect(Qt::LeftToRight, align & Qt::AlignVertical_Mask, QSize(textRect.width(), height), textRect);
    qreal x = textRect.x();
    if (align & Qt::AlignRight)
        x += textRect.width() - advance;
    else if (align & Qt::AlignHCenter)
        x += (textRect.width() - advance) / 2;
    QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active)) group = QPalette::Inactive;
    painter->save();
    painter->setClipRect(option.rect);
    painter->setPen(option.palette.color(group, QPalette::Text));
    const qreal baseline = line.top() + metrics.ascent();
    if (glifos) {
        glifos_.Dibujar(painter, x, baseline, indices, avances);
    } else {
        painter->setFont(option.font);
        painter->drawText(QPointF(x, baseline), text);
    }
    painter->restore();
}

QSize TDelegadoTexto::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QVariant shown = index.data(Qt::DisplayRole);
    QList<quint32> indices;
    QList<qreal> avances;
    const QString text = shown.toString();
    if (shown.userType() != QMetaType::QString || text.isEmpty() ||
        !glifos_.Buscar(option.font, text, u"0123456789.,-", indices, avances))
        return QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    if (medidas_.margen < 0 || medidas_.fuente != opt.font || medidas_.estilo != style ||
        medidas_.rasgos != opt.features) {
        // The style's size of a one-digit text, less the digit.
        QStyleOptionViewItem uno = opt;
        uno.text = QStringLiteral("0");
        const QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &uno, QSize(), opt.widget);
        QList<quint32> cero;
        QList<qreal> avance;
        if (!glifos_.Buscar(opt.font, uno.text, u"0", cero, avance))
            return QStyledItemDelegate::sizeHint(option, index);
        medidas_ = {opt.font, style, opt.features, size.width() - qCeil(avance.value(0)), size.height()};
    }
    qreal ancho = 0;
    for (const qreal a : avances) ancho += a;
    return QSize(medidas_.margen + qCeil(ancho), medidas_.alto);
}

bool TGlifos::Buscar(const QFont& font, const QString& text, QStringView caracteres, QList<quint32>& indices,
                     QList<qreal>& avances) {
    if (!cruda_.isValid() || font != fuente_) {
        fuente_ = font;
        cruda_ = QRawFont::fromFont(font);
        glifos_.clear();
    }
    if (!cruda_.isValid()) return false;
    indices.clear();
    avances.clear();
    indices.reserve(text.size());
    avances.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (!caracteres.contains(ch)) return false;
        auto found = glifos_.constFind(u);
        if (found == glifos_.constEnd()) {
            const QList<quint32> glyph = cruda_.glyphIndexesForString(QString(ch));
            TGlifo g;
            if (glyph.size() == 1 && glyph[0] != 0) {
                g.indice = glyph[0];
                g.avance = cruda_.advancesForGlyphIndexes(glyph).value(0).x();
            }
            found = glifos_.insert(u, g);
        }
        if (found->indice == 0) return false;  // another font would draw it
        indices.append(found->indice);
        avances.append(found->avance);
    }
    return true;
}

void TGlifos::Dibujar(QPainter* painter, qreal x, qreal baseline, const QList<quint32>& indices,
                      const QList<qreal>& avances) const {
    QList<QPointF> posiciones;
    posiciones.reserve(avances.size());
    for (const qreal a : avances) {
        posiciones.append(QPointF(x, baseline));
        x += a;
    }
    QGlyphRun run;
    run.setRawFont(cruda_);
    run.setGlyphIndexes(indices);
    run.setPositions(posiciones);
    painter->drawGlyphRun(QPointF(0, 0), run);
}

// ---- Drawing a chromosome cell ----

void TDelegadoCromosoma::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QVariant corte = index.data(kCorteRole);
    if (!corte.isValid()) {
        TDelegadoTexto::paint(painter, option, index);
        return;
    }
    // The background and selection as any cell, then the text bit by bit.
    // A plain cell's background is the view's, painted already: the style
    // would draw nothing more.
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    const QString text = plain.text;
    plain.text.clear();
    if ((option.state & (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Editing)) ||
        plain.backgroundBrush.style() != Qt::NoBrush) {
        QStyle* style = plain.widget ? plain.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
    }

    const int sitio = corte.toInt();
    const int sitio2 = index.data(kCorte2Role).toInt();
    const QList<int> mutados = index.data(kMutadosRole).value<QList<int>>();
    const QList<int> mascara = index.data(kMascaraRole).value<QList<int>>();
    const int bits = static_cast<int>(text.indexOf(QLatin1Char(':')));  // parent cells: "3: 1011"
    const int inicio = bits < 0 ? 0 : bits + 2;
    QFont normal = plain.font;
    QFont negrita = normal;
    negrita.setBold(true);
    const QFontMetrics metricsNormal(normal), metricsNegrita(negrita);
    int x = plain.rect.left() + kMargenCromosoma;
    const int base = plain.rect.top() + (plain.rect.height() + metricsNegrita.ascent() - metricsNegrita.descent()) / 2;
    painter->save();
    const QColor texto =
        plain.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
    // The text in runs: the plain characters up to the next flipped gene or
    // the cut at once, each flipped gene on its own, in bold red.
    const auto mutado = [&](int j) { return j >= inicio && mutados.contains(j - inicio + 1); };
    const auto cortaTras = [&](int j) {
        return j >= inicio && ((sitio > 0 && j - inicio + 1 == sitio) || (sitio2 > 0 && j - inicio + 1 == sitio2));
    };
    const auto delOtro = [&](int j) { return j >= inicio && mascara.contains(j - inicio + 1); };
    // Writes a run of the text at x, glyph by glyph where it can; tells
    // how far it reaches.
    QList<quint32> indices;
    QList<qreal> avances;
    const auto escribir = [&](TGlifos& glifos, const QFont& font, const QFontMetrics& metrics, const QString& run) {
        if (glifos.Buscar(font, run, u"0123456789: ", indices, avances)) {
            glifos.Dibujar(painter, x, base, indices, avances);
            qreal ancho = 0;
            for (const qreal a : avances) ancho += a;
            return qRound(ancho);
        }
        painter->setFont(font);
        painter->drawText(x, base, run);
        return metrics.horizontalAdvance(run);
    };
    for (int i = 0; i < text.size();) {
        int fin = i + 1;
        if (mutado(i)) {
            const QString ch = text.mid(i, 1);
            const int ancho = metricsNegrita.horizontalAdvance(text.at(i));
            painter->fillRect(QRect(x - 1, plain.rect.top() + 2, ancho + 2, plain.rect.height() - 4),
                              QColor(255, 220, 220));
            painter->setPen(QColor(200, 0, 0));
            escribir(negrita_, negrita, metricsNegrita, ch);
            if (delOtro(i)) {
                painter->setPen(QPen(QColor(0, 0, 200), 2));
                painter->drawLine(x, base + 3, x + ancho, base + 3);
            }
            x += ancho;
        } else {
            while (fin < text.size() && !cortaTras(fin - 1) && !mutado(fin) && delOtro(fin) == delOtro(i)) ++fin;
            const QString run = text.mid(i, fin - i);
            painter->setPen(texto);
            const int ancho = escribir(normal_, normal, metricsNormal, run);
            if (delOtro(i)) {
                // Genes from the other parent, by the mask: underlined in the cut's blue.
                painter->setPen(QPen(QColor(0, 0, 200), 2));
                painter->drawLine(x, base + 3, x + ancho, base + 3);
            }
            x += ancho;
        }
        if (cortaTras(fin - 1)) {
            // The cut: after this gene the genes come from the other parent.
            painter->setPen(QPen(QColor(0, 0, 200), 2));
            painter->drawLine(x + 2, plain.rect.top() + 2, x + 2, plain.rect.bottom() - 2);
            x += kBarraCorte;
        }
        i = fin;
    }
    painter->restore();
}

QSize TDelegadoCromosoma::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Room for the whole text as paint() lays it out: every character at
    // the bold advance, the bar of the cut, and a margin on the right too.
    QSize size = TDelegadoTexto::sizeHint(option, index);
    const QVariant corte = index.data(kCorteRole);
    if (corte.isValid()) {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        const int ancho = AnchoCromosoma(plain.font, plain.text, corte.toInt() > 0) + kMargenCromosoma;
        size.setWidth(std::max(size.width(), ancho));
    }
    return size;
}

// ---- The wheel ----

// Small enough that the step-by-step window fits below the main window on a
// 1024 by 768 screen; the wheel takes whatever room its page has.
TRueda::TRueda(QWidget* parent) : QWidget(parent) { setMinimumSize(130, 130); }

void TRueda::Mostrar(const std::vector<double>& partes, const std::vector<double>& giros) {
    partes_ = partes;
    giros_ = giros;
    update();
}

void TRueda::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    const int lado = std::min(width(), height()) - 24;
    if (lado <= 0) return;
    const QRectF disco((width() - lado) / 2.0, (height() - lado) / 2.0, lado, lado);
    painter.setPen(QPen(Qt::black, 1));
    if (partes_.empty()) {
        painter.drawEllipse(disco);
        return;
    }
    // Slices clockwise from the top: filled without an outline, then the
    // rim and the borders between slices drawn at once (a hundred outlined
    // slices take far longer to draw).  The fills are not smoothed: their
    // edges lie under the borders and the rim, which are, and smoothing a
    // hundred fills costs more than the rest of the window's drawing.  A
    // slice is a polygon whose corners on the rim stand at most 2 degrees
    // apart (its edge keeps within a tenth of a pixel of the arc on a wheel
    // up to 1,300 pixels across), far cheaper to fill than a pie's arcs.
    double desde = 0;
    QList<QLineF> bordes;
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPointF centro = disco.center();
    const double radio = lado / 2.0;
    QPolygonF rebanada;
    for (std::size_t j = 0; j < partes_.size(); ++j) {
        const double parte = std::clamp(partes_[j], 0.0, 1.0);
        painter.setBrush(QColor::fromHsv(static_cast<int>((j * 47) % 360), 90, 250));
        if (parte >= 1.0) {
            painter.drawEllipse(disco);
        } else if (parte > 0) {
            const double desdeAngulo = qDegreesToRadians(90.0 - desde * 360.0);
            const double arco = qDegreesToRadians(parte * 360.0);
            const int pasos = std::max(1, static_cast<int>(std::ceil(parte * 180.0)));
            rebanada.clear();
            rebanada << centro;
            for (int k = 0; k <= pasos; ++k) {
                const double angulo = desdeAngulo - arco * k / pasos;
                rebanada << centro + QPointF(std::cos(angulo), -std::sin(angulo)) * radio;
            }
            painter.drawPolygon(rebanada);
        }
        if (parte > 0 && parte < 1.0) {
            const double angulo = qDegreesToRadians(90.0 - desde * 360.0);
            bordes << QLineF(disco.center(),
                             disco.center() + QPointF(std::cos(angulo), -std::sin(angulo)) * (lado / 2.0));
        }
        desde += parte;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawLines(bordes);
    painter.drawEllipse(disco);
    // Each number in the middle of its slice, where the slice has room.
    desde = 0;
    for (std::size_t j = 0; j < partes_.size(); ++j) {
        const double parte = std::clamp(partes_[j], 0.0, 1.0);
        if (parte >= 0.04) {
            const double medio = qDegreesToRadians(90.0 - (desde + parte / 2) * 360.0);
            const QPointF centro = disco.center() + QPointF(std::cos(medio), -std::sin(medio)) * (lado * 0.33);
            painter.drawText(QRectF(centro.x() - 20, centro.y() - 10, 40, 20), Qt::AlignCenter, QString::number(j + 1));
        }
        desde += parte;
    }
    // Every spin: a mark from the rim outwards at its target.
    painter.setPen(QPen(QColor(200, 0, 0), 2));
    QList<QLineF> marcas;
    marcas.reserve(static_cast<qsizetype>(giros_.size()));
    for (double giro : giros_) {
        const double angulo = qDegreesToRadians(90.0 - std::clamp(giro, 0.0, 1.0) * 360.0);
        const QPointF dir(std::cos(angulo), -std::sin(angulo));
        marcas << QLineF(disco.center() + dir * (lado / 2.0 - 6), disco.center() + dir * (lado / 2.0 + 10));
    }
    painter.drawLines(marcas);
}

}  // namespace TablasTraza
