/*
 * Follows schemata through a run: it counts their instances in each kept generation and shows the
 * counts with the schema theorem's bound in a table and a chart. A bred generation enters through
 * AgregarGeneracion, which trims and extends the model and then the lines, or defers the lines
 * while the page is hidden. Edited text goes through Leer, which recounts the whole history and
 * rebuilds both. Mostrar picks the generation in bold, and the current row picks the schema marked
 * on the population chart, which Usar must have supplied first.
 */
#include "windows/PaginaEsquemas.h"

#include <QCoreApplication>
#include <QFont>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScatterSeries>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "rtl/Convert.h"
#include "charts/ChartLook.h"
#include "windows/AcomodoPaso.h"
#include "windows/AjusteColumnas.h"
#include "windows/CeldasTraza.h"

using tolvane::ga::TConteoEsquema;
using tolvane::ga::TFilaEsquema;
using tolvane::ga::TOperadoresCota;
using tolvane::ga::TTrazaGeneracion;

namespace {

// The schemata the chart draws, each in a colour of its own.
constexpr std::size_t kCurvas = 6;
// Colour k belongs to schema k in its solid line, its dashed line and the legend.
const QColor kColores[kCurvas] = {QColor(0, 90, 200),   QColor(210, 70, 0),  QColor(0, 140, 60),
                                  QColor(140, 60, 170), QColor(150, 100, 0), QColor(0, 140, 150)};

// The table's captions and its words for a bound that does not apply, in
// the page's context: tolvane-ga's text format takes the same words.
// The marks of the shown schema's instances on the population chart.
const QColor kMarcaInstancias(150, 0, 190);
const char* const kContexto = "TPaginaEsquemas";
// The order must match kTitulos below; kColumnas, last, is the number of columns.
enum TColumna { Generacion, Esquema, Orden, LongitudDefinicion, Instancias, FitnessMedio, Cota, kColumnas };
const char* const kTitulos[kColumnas] = {
    QT_TRANSLATE_NOOP("TPaginaEsquemas", "Generación"), QT_TRANSLATE_NOOP("TPaginaEsquemas", "Esquema"),
    QT_TRANSLATE_NOOP("TPaginaEsquemas", "Orden"),      QT_TRANSLATE_NOOP("TPaginaEsquemas", "Longitud de definición"),
    QT_TRANSLATE_NOOP("TPaginaEsquemas", "Instancias"), QT_TRANSLATE_NOOP("TPaginaEsquemas", "Fitness medio"),
    QT_TRANSLATE_NOOP("TPaginaEsquemas", "Cota"),
};

QString Real(double v) { return QString::fromStdString(tolvane::FormatFixed(v)); }

// The rates are compared exactly, so the slightest change counts as other operators and makes
// AgregarPuntos redraw the chart.
bool Iguales(const TOperadoresCota& a, const TOperadoresCota& b) {
    return a.ProbCruce == b.ProbCruce && a.ProbMutacion == b.ProbMutacion && a.Aplica == b.Aplica;
}

// Returns one count for each schema, in the same order; Fila depends on this, since it takes count
// k for schema k.
std::vector<TConteoEsquema> Conteos(const TTrazaGeneracion& traza, const std::vector<std::string>& esquemas) {
    std::vector<TConteoEsquema> conteos;
    conteos.reserve(esquemas.size());
    for (const std::string& esquema : esquemas)
        conteos.push_back(tolvane::ga::Contar(traza.Despues, traza.Escalado, esquema));
    return conteos;
}

}  // namespace

// ---- The table ----

int TModeloEsquemas::Filas(std::size_t generaciones) const { return static_cast<int>(generaciones * esquemas_.size()); }

// Replaces the schemata and the generations together. Each generation must already carry one count
// per schema of the new list, because Fila reads them with at(), which throws when an index is out
// of range.
void TModeloEsquemas::Reiniciar(const std::vector<std::string>& esquemas, std::deque<TGeneracion> generaciones) {
    beginResetModel();
    // The argument may be the model's own list, as in NuevaCorrida; assigning a vector to itself
    // leaves it unchanged.
    esquemas_ = esquemas;
    generaciones_ = std::move(generaciones);
    endResetModel();
    Medir(0);
}

// Keeps, for each column, the row with the longest text, measured in characters, so that fitting
// the columns need not go through the whole table. From row 0 it starts over; from a later row it
// compares only the rows from there on with the maxima already held.
void TModeloEsquemas::Medir(int desde) {
    if (desde == 0) {
        // -1 means no row measured yet; even an empty text, of length 0, replaces it.
        larga_.assign(kColumnas, -1);
        largo_.assign(kColumnas, -1);
    }
    for (int r = desde; r < rowCount(); ++r)
        for (int c = 0; c < kColumnas; ++c) {
            const qsizetype largo = data(index(r, c), Qt::DisplayRole).toString().size();
            if (largo > largo_[static_cast<std::size_t>(c)]) {
                largo_[static_cast<std::size_t>(c)] = largo;
                larga_[static_cast<std::size_t>(c)] = r;
            }
        }
}

// Names the rows that can decide a column's width: the one with the longest text, and those of the
// highlighted generation, whose bold type may be wider though the text is shorter. With three
// schemata, the highlighted generation at index 4 adds rows 12, 13 and 14.
std::vector<int> TModeloEsquemas::FilasAnchas(int column) const {
    std::vector<int> filas;
    // The size test guards the subscript when Medir has not filled larga_.
    if (column >= 0 && column < kColumnas && larga_.size() == kColumnas) filas.push_back(larga_[column]);
    // From the latest: the window mostly shows the generation just bred.
    for (std::size_t i = generaciones_.size(); i-- > 0 && !esquemas_.empty();)
        if (generaciones_[i].Generacion == resaltada_) {
            for (std::size_t k = 0; k < esquemas_.size(); ++k)
                filas.push_back(static_cast<int>(i * esquemas_.size() + k));
            break;
        }
    return filas;
}

void TModeloEsquemas::Agregar(TGeneracion generacion) {
    const int primera = Filas(generaciones_.size());
    // Without schemata a generation takes up no rows, so no insertion may be announced. It is kept
    // all the same: Leer counts it once schemata are entered, and its recorded operators are
    // needed for the bound of the one before.
    if (esquemas_.empty()) {
        generaciones_.push_back(std::move(generacion));
        return;
    }
    // With five generations of three schemata, primera is 15 and the new rows are 15 to 17; the
    // bounds that change are in rows 12 to 14.
    beginInsertRows({}, primera, primera + static_cast<int>(esquemas_.size()) - 1);
    generaciones_.push_back(std::move(generacion));
    endInsertRows();
    // The bound of the generation before is now taken with the operators
    // that bred this one.
    if (primera > 0) {
        const int previa = primera - static_cast<int>(esquemas_.size());
        emit dataChanged(index(previa, Cota), index(primera - 1, Cota));
        // Starting at previa measures both the changed bounds and the rows just added.
        Medir(previa);
    } else {
        Medir(0);
    }
}

// Drops the generations numbered below primera. It stops at the first one to keep, so the deque
// must be in ascending order, as appending generations in the order they are bred leaves it.
void TModeloEsquemas::Olvidar(std::int32_t primera) {
    std::size_t viejas = 0;
    while (viejas < generaciones_.size() && generaciones_[viejas].Generacion < primera) ++viejas;
    if (viejas == 0) return;
    // Removal is announced before the data goes, and only when rows exist: without schemata the
    // range would be 0 to -1.
    if (!esquemas_.empty()) beginRemoveRows({}, 0, Filas(viejas) - 1);
    generaciones_.erase(generaciones_.begin(), generaciones_.begin() + static_cast<std::ptrdiff_t>(viejas));
    if (!esquemas_.empty()) endRemoveRows();
    // The longest texts move up with their rows, unless they were dropped.
    const int quitadas = Filas(viejas);
    bool perdida = false;
    for (int& fila : larga_) {
        // When two generations of three schemata go, six rows go: a longest text in row 10 is now
        // in row 4, while one in row 5 becomes -1, was dropped, and forces a full measurement.
        fila -= quitadas;
        perdida = perdida || fila < 0;
    }
    if (perdida) Medir(0);
}

void TModeloEsquemas::Resaltar(std::int32_t generacion) {
    if (generacion == resaltada_) return;
    resaltada_ = generacion;
    // Only the font changes, so views need not fetch the texts again. The range covers the whole
    // table because the old and the new generation may lie anywhere in it.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnas - 1), {Qt::FontRole});
}

// Builds one row from the stored counts. A generation's bound speaks of its offspring, so it takes
// the operators recorded with the next generation. The latest has no next one yet and takes those
// in force now, which makes its bound provisional; without the Actuales callback it gets zeros and
// false.
TFilaEsquema TModeloEsquemas::Fila(std::size_t generacion, std::size_t esquema) const {
    const TGeneracion& g = generaciones_.at(generacion);
    TOperadoresCota siguientes{0, 0, false};
    if (generacion + 1 < generaciones_.size())
        siguientes = generaciones_[generacion + 1].Operadores;
    else if (Actuales)
        siguientes = Actuales();
    return tolvane::ga::FilaEsquema(g.Generacion, esquemas_.at(esquema), g.Conteos.at(esquema), siguientes);
}

int TModeloEsquemas::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Filas(generaciones_.size());
}

int TModeloEsquemas::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnas; }

QVariant TModeloEsquemas::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    return section >= 0 && section < kColumnas ? QCoreApplication::translate(kContexto, kTitulos[section]) : QVariant();
}

QVariant TModeloEsquemas::data(const QModelIndex& index, int role) const {
    // The test for an empty list also protects the divisions below.
    if (!index.isValid() || esquemas_.empty()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    // Rows run generation by generation, schemata within each: with three schemata, row 7 is
    // generation index 2, schema index 1.
    const std::size_t generacion = row / esquemas_.size(), esquema = row % esquemas_.size();
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return column == Esquema ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::FontRole) {
        if (generaciones_.at(generacion).Generacion != resaltada_) return {};
        QFont font;
        font.setBold(true);
        return font;
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    // Computed at each request and not stored, so the latest generation's bound follows the
    // operators in force whenever the cell is read again.
    const TFilaEsquema fila = Fila(generacion, esquema);
    switch (column) {
        case Generacion:
            return QString::number(fila.Generacion);
        case Esquema:
            return QString::fromStdString(fila.Esquema);
        case Orden:
            return QString::number(fila.Orden);
        case LongitudDefinicion:
            return QString::number(fila.LongitudDefinicion);
        case Instancias:
            return QString::number(fila.Instancias);
        case FitnessMedio:
            return fila.FitnessMedio ? Real(*fila.FitnessMedio) : QStringLiteral("-");
        case Cota:
            return fila.Cota ? Real(*fila.Cota) : QCoreApplication::translate("TPaginaEsquemas", "no aplica");
        default:
            return {};
    }
}

// ---- The page ----

TPaginaEsquemas::TPaginaEsquemas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PaginaEsquemas"));
    auto* etiqueta = new QLabel(tr("&Esquema"), this);
    Esquema = new QLineEdit(this);
    Esquema->setObjectName(QStringLiteral("Esquema"));
    Esquema->setAccessibleName(tr("Esquema"));
    Esquema->setPlaceholderText(tr("por ejemplo 1*****,1****1"));
    Esquema->setToolTip(
        tr("Uno o más esquemas separados por comas: 0 y 1 fijan un gen, * admite "
           "cualquiera; tan largos como el cromosoma."));
    etiqueta->setBuddy(Esquema);
    Mensaje = new QLabel(this);
    Mensaje->setObjectName(QStringLiteral("MensajeEsquema"));
    Mensaje->setWordWrap(true);
    Mensaje->setStyleSheet(QStringLiteral("color: #b00000"));
    Mensaje->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Mensaje->hide();

    modelo_ = new TModeloEsquemas(this);
    // Capturing the page is sound because the model is its child and does not outlive it as a
    // widget's part.
    modelo_->Actuales = [this] { return EnVigor(); };
    Tabla = new QTableView(this);
    Tabla->setObjectName(QStringLiteral("TablaEsquemas"));
    Tabla->setAccessibleName(tr("Esquemas"));
    // Titles wrapped, columns fitted to the table; the shown generation's
    // rows are bold, and any row may be shown.
    encabezado_ = new AjusteColumnas::TEncabezado(Tabla);
    encabezado_->Negrita = true;
    encabezado_->FilasAnchas = [this](int column) { return modelo_->FilasAnchas(column); };
    Tabla->setModel(modelo_);
    // Plain cells drawn at once, as the step window's other tables draw
    // theirs: the table is drawn again at every generation, scrolled to
    // the new rows.
    Tabla->setItemDelegate(new CeldasTraza::TDelegadoTexto(Tabla));
    Tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabla->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabla->setAlternatingRowColors(true);
    Tabla->verticalHeader()->hide();
    Tabla->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Tabla->horizontalHeader()->setStretchLastSection(true);

    Grafica = ChartLook::NewChart(this, QStringLiteral("GraficaEsquemas"), 0.04);
    Grafica->setAccessibleName(tr("Instancias y cota de cada esquema"));
    // As small as the step window's other charts: the page is the tallest
    // of the window's, and the window must fit below the main window, frame
    // and title bar included, on a 1024 by 768 screen.
    Grafica->setMinimumSize(260, 130);
    ChartLook::UseWholeNumbers(Grafica, Qt::Horizontal);
    // Its lines one pixel wide as hairlines, as the window's other charts.
    AcomodoPaso::LineasFinas(Grafica);
    // All the lines are made once, here; Dibujar fills those in use and empties the rest, so index
    // k must stay the same in instancias_ and cotas_.
    for (std::size_t k = 0; k < kCurvas; ++k) {
        QLineSeries* m = ChartLook::NewLineSeries(Grafica, QStringLiteral("Instancias%1").arg(k + 1), kColores[k]);
        m->setPen(QPen(kColores[k], 2));
        QLineSeries* cota = ChartLook::NewLineSeries(Grafica, QStringLiteral("Cota%1").arg(k + 1), kColores[k]);
        cota->setPen(QPen(kColores[k], 1.5, Qt::DashLine));
        // A point per generation: drawn thinned to the chart's width.
        ChartLook::ThinByColumns(Grafica, m);
        ChartLook::ThinByColumns(Grafica, cota);
        instancias_.push_back(m);
        cotas_.push_back(cota);
    }
    Leyenda = new QLabel(this);
    Leyenda->setObjectName(QStringLiteral("LeyendaEsquemas"));
    Leyenda->setWordWrap(true);
    Nota = new QLabel(tr("Un esquema describe un grupo de cromosomas: 0 y 1 fijan un gen y * admite cualquiera; "
                         "su orden es el número de genes fijos y su longitud de definición la distancia entre "
                         "el primero y el último.  La cota del teorema de los esquemas, m · f(H) / f̄ · (1 − pc · "
                         "Pcorte − orden · pm), es un mínimo del número esperado de instancias en la generación "
                         "siguiente: la ruleta las multiplica por su fitness medio relativo (el fitness sin "
                         "escalar), y el cruce que corta entre sus genes fijos (Pcorte: la parte de los cortes, "
                         "tras los genes 1 a L − 2, que caen ahí) y la mutación de un gen fijo pueden "
                         "romperlas.  Acota la esperanza, no cada corrida: por azar, las instancias de una "
                         "corrida pueden quedar por debajo.  Con fitness medio 0 la ruleta elige siempre al "
                         "individuo 1 y la cota no aplica.  Un esquema se compara con el cromosoma tal como se "
                         "cruza y se muta: con codificación Gray, con el cromosoma Gray, no con su binario."),
                      this);
    Nota->setObjectName(QStringLiteral("NotaEsquemas"));
    Nota->setWordWrap(true);
    Nota->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Made without a parent and left out of this page's layout, since it explains marks on the
    // population chart. It must be placed in another widget before MostrarInstancias makes it
    // visible, or Qt would open it as a window of its own.
    NotaPoblacion = new QLabel;
    NotaPoblacion->setObjectName(QStringLiteral("NotaInstancias"));
    NotaPoblacion->setWordWrap(true);
    NotaPoblacion->hide();

    auto* campo = new QHBoxLayout;
    campo->addWidget(etiqueta);
    campo->addWidget(Esquema, 1);
    auto* capa = new QGridLayout(this);
    capa->addLayout(campo, 0, 0, 1, 2);
    capa->addWidget(Mensaje, 1, 0, 1, 2);
    capa->addWidget(Tabla, 2, 0);
    capa->addWidget(Grafica, 2, 1);
    capa->addWidget(Leyenda, 3, 1);
    capa->addWidget(Nota, 3, 0);
    // The table first: its columns need the room (they wrap their titles
    // where it lacks); the chart takes a share of what is left.
    capa->setColumnStretch(0, 2);
    capa->setColumnStretch(1, 1);
    capa->setRowStretch(2, 1);

    // editingFinished comes with Enter and again when the field loses focus; Leer returns early
    // when the text has not changed.
    connect(Esquema, &QLineEdit::editingFinished, this, [this] { Leer(); });
    // Must follow setModel, which gives the table a new selection model.
    connect(Tabla->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { MostrarInstancias(); });
    MostrarLeyenda();
}

// The history is borrowed and must outlive its use here. Each call makes another series on the
// population chart, so one call is enough.
void TPaginaEsquemas::Usar(const tolvane::ga::THistoria* historia, QChartView* poblacion) {
    historia_ = historia;
    // Squares, in purple: the elites already wear green rings on the same
    // chart, and an individual may be both.
    Instancias = ChartLook::NewCircleSeries(poblacion, QStringLiteral("Instancias"), Qt::transparent, kMarcaInstancias);
    Instancias->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    Instancias->setMarkerSize(14);
    Instancias->setPen(QPen(kMarcaInstancias, 2));
}

TOperadoresCota TPaginaEsquemas::EnVigor() const { return Operadores ? Operadores() : TOperadoresCota{0, 0, false}; }

// Records the operators in force at the moment of the call as those that bred the generation, so
// it must run before the user's next change to them.
TModeloEsquemas::TGeneracion TPaginaEsquemas::Contar(const TTrazaGeneracion& traza) const {
    return {traza.Generacion, EnVigor(), Conteos(traza, modelo_->Esquemas())};
}

void TPaginaEsquemas::NuevaCorrida() {
    // No chromosome has this length, so the next generation added makes AgregarGeneracion read the
    // schemata again. The schemata themselves are kept from run to run.
    longitud_ = -1;
    mostrada_ = TTrazaGeneracion{};
    modelo_->Reiniciar(modelo_->Esquemas(), {});
    Dibujar();
    MostrarInstancias();
}

void TPaginaEsquemas::AgregarGeneracion(const TTrazaGeneracion& traza, std::int32_t primera) {
    // Old generations go first, so that the model holds the same ones as the history. Leer pairs
    // the two by position and needs equal counts, so the history must already contain this trace,
    // with primera as its oldest generation.
    modelo_->Olvidar(primera);
    modelo_->Agregar(Contar(traza));
    if (traza.LongCromosoma != longitud_) {
        // A run's first generation: the schemata are read again against
        // its chromosome's length.
        longitud_ = traza.LongCromosoma;
        // A null leido_ gets Leer past its test for unchanged text: the text is the same, but the
        // length it is checked against is not.
        leido_.clear();
        Leer();
        return;
    }
    // While the page is hidden the chart is left alone, and showEvent redraws it once for all the
    // generations missed.
    if (isVisible())
        AgregarPuntos();
    else
        pendiente_ = true;
}

void TPaginaEsquemas::Mostrar(const TTrazaGeneracion& traza) {
    // Leer passes mostrada_ itself, in which case this is a self-assignment.
    mostrada_ = traza;
    modelo_->Resaltar(traza.Generacion);
    const auto& generaciones = modelo_->Generaciones();
    const std::size_t esquemas = modelo_->Esquemas().size();
    // Generations are looked up by number because the oldest may have been dropped: if 3 to 9 are
    // kept, generation 7 is at i = 4 and, with three schemata, fills rows 12 to 14. One no longer
    // kept leaves the scroll position alone.
    for (std::size_t i = 0; i < generaciones.size() && esquemas > 0; ++i) {
        if (generaciones[i].Generacion != traza.Generacion) continue;
        // The scroll bar's range first, which the table otherwise sets
        // later, after the rows just added.
        Tabla->doItemsLayout();
        // Its last row, then its first: all of them when the view has room.
        Tabla->scrollTo(modelo_->index(static_cast<int>((i + 1) * esquemas - 1), 0));
        Tabla->scrollTo(modelo_->index(static_cast<int>(i * esquemas), 0));
        break;
    }
    // Columns are fitted only while the table is visible; showEvent does it otherwise.
    if (Tabla->isVisible()) encabezado_->Ajustar(false);
    MostrarInstancias();
}

// Takes the schema from the current row whatever its generation: with three schemata, row 7 gives
// schema index 1. With no current row, as after a model reset, it is the first schema.
std::string TPaginaEsquemas::EsquemaResaltado() const {
    const std::vector<std::string>& esquemas = modelo_->Esquemas();
    if (esquemas.empty()) return {};
    const QModelIndex actual = Tabla->currentIndex();
    return esquemas[actual.isValid() ? static_cast<std::size_t>(actual.row()) % esquemas.size() : 0];
}

// Reads the field, reports the error if there is one, and rebuilds table, chart, legend and marks
// with the schemata that were read. It also runs on an error, with whatever schemata the reading
// returned.
void TPaginaEsquemas::Leer() {
    const QString texto = Esquema->text();
    if (texto == leido_ && !leido_.isNull()) return;
    // Null is kept for "nothing read yet", so a null text is stored as a non-null string;
    // otherwise a blank field would be read again each time it loses focus.
    leido_ = texto.isNull() ? QStringLiteral("") : texto;
    const tolvane::ga::TListaEsquemas leida = tolvane::ga::LeerEsquemas(texto.toStdString(), longitud_);
    if (leida.Error) {
        const tolvane::ga::TErrorEsquema& e = *leida.Error;
        const QString esquema = QString::fromStdString(e.Esquema);
        switch (e.Falla) {
            case tolvane::ga::TFallaEsquema::Vacio:
                Mensaje->setText(tr("El esquema %1 está vacío.").arg(e.Numero));
                break;
            case tolvane::ga::TFallaEsquema::Caracter:
                Mensaje->setText(tr("El esquema %1 («%2») tiene «%3» en la posición %4: solo se admiten 0, 1 y *.")
                                     .arg(e.Numero)
                                     .arg(esquema, QString::fromStdString(e.Caracter))
                                     .arg(e.Posicion));
                break;
            case tolvane::ga::TFallaEsquema::Longitud:
                Mensaje->setText(tr("El esquema %1 («%2») tiene %3 posiciones, pero el cromosoma tiene %4 genes.")
                                     .arg(e.Numero)
                                     .arg(esquema)
                                     .arg(e.Longitud)
                                     .arg(e.Esperada));
                break;
        }
    }
    Mensaje->setVisible(leida.Error.has_value());

    // Every kept generation counted again; the operators that bred each
    // stay as they were recorded.
    std::deque<TModeloEsquemas::TGeneracion> generaciones = modelo_->Generaciones();
    // Counts are matched to traces by position, so a history of another length, or none, cannot be
    // used and the table starts empty.
    const bool enOrden = historia_ && historia_->Cantidad() == generaciones.size();
    if (!enOrden) generaciones.clear();
    for (std::size_t i = 0; i < generaciones.size(); ++i)
        generaciones[i].Conteos = Conteos(historia_->Obtener(i), leida.Esquemas);
    modelo_->Reiniciar(leida.Esquemas, std::move(generaciones));
    if (Tabla->isVisible()) encabezado_->Ajustar(true);
    Dibujar();
    MostrarLeyenda();
    // The reset lost the table's current row and scroll position, so the shown generation is
    // brought into view again; Mostrar also renews the marks.
    if (mostrada_.Generacion != 0)
        Mostrar(mostrada_);
    else
        MostrarInstancias();
}

// Rebuilds every line from the model. It is the way to correct points already drawn, which
// AgregarPuntos cannot do, and it settles any update deferred while the page was hidden.
void TPaginaEsquemas::Dibujar() {
    pendiente_ = false;
    const auto& generaciones = modelo_->Generaciones();
    const std::size_t mostrados = std::min(modelo_->Esquemas().size(), kCurvas);
    for (std::size_t k = 0; k < kCurvas; ++k) {
        QList<QPointF> m, cota;
        // For k beyond the schemata shown the loop does not run, and the empty lists clear that
        // pair of lines.
        for (std::size_t i = 0; k < mostrados && i < generaciones.size(); ++i) {
            const TFilaEsquema fila = modelo_->Fila(i, k);
            m << QPointF(fila.Generacion, fila.Instancias);
            // The bound of generation t predicts generation t + 1.
            if (fila.Cota) cota << QPointF(fila.Generacion + 1, *fila.Cota);
        }
        instancias_[k]->replace(m);
        cotas_[k]->replace(cota);
    }
    // Remembers the operators behind the last bound drawn, for AgregarPuntos to compare with those
    // that really bred the next generation.
    provisional_ = EnVigor();
}

// Adds only the latest generation's points, so the lines must already hold the earlier ones; that
// is why a hidden page sets pendiente_ and does not skip generations silently.
void TPaginaEsquemas::AgregarPuntos() {
    const auto& generaciones = modelo_->Generaciones();
    const std::size_t mostrados = std::min(modelo_->Esquemas().size(), kCurvas);
    if (mostrados == 0 || generaciones.empty()) return;
    // The operators that bred this generation are not those the bound
    // before it was drawn with: that bound changes, and the chart with it.
    if (generaciones.size() >= 2 && !Iguales(generaciones.back().Operadores, provisional_)) {
        Dibujar();
        return;
    }
    // The points of every line at once: the chart draws its lines again
    // once for all of them, and is laid out before it is drawn when an axis
    // moved, so that it is drawn once, not before its new layout and again
    // after it.
    const std::size_t ultima = generaciones.size() - 1;
    std::vector<ChartLook::TNewPoint> puntos;
    for (std::size_t k = 0; k < mostrados; ++k) {
        const TFilaEsquema fila = modelo_->Fila(ultima, k);
        puntos.push_back({instancias_[k], static_cast<double>(fila.Generacion), static_cast<double>(fila.Instancias)});
        // Generation 8 with 12 instances and a bound of 9.5 adds the points (8, 12) and (9, 9.5).
        if (fila.Cota) puntos.push_back({cotas_[k], static_cast<double>(fila.Generacion + 1), *fila.Cota});
    }
    ChartLook::AddXY(puntos);
    Grafica->chart()->layout()->activate();
    // The bottom axis moves at every generation, and the chart is drawn
    // whole: the low lines (the left axis' grid and ticks, which stay)
    // keep their picture, as on the window's other charts.
    AcomodoPaso::GuardarFijos(Grafica);
    provisional_ = EnVigor();
}

void TPaginaEsquemas::MostrarLeyenda() {
    const std::vector<std::string>& esquemas = modelo_->Esquemas();
    if (esquemas.empty()) {
        Leyenda->setText(tr("Escriba uno o más esquemas para seguirlos durante la corrida."));
        return;
    }
    QStringList nombres;
    // The same limit and colours as in Dibujar. The label shows rich text, so each schema is
    // escaped before it goes in.
    for (std::size_t k = 0; k < std::min(esquemas.size(), kCurvas); ++k)
        nombres << QStringLiteral("<span style=\"color:%1\">&#9632;</span>&nbsp;%2")
                       .arg(kColores[k].name(), QString::fromStdString(esquemas[k]).toHtmlEscaped());
    QString texto = tr("Línea continua: instancias; a trazos: la cota, en la generación que predice.") +
                    QStringLiteral("<br>") + nombres.join(QStringLiteral("&nbsp;&nbsp; "));
    if (esquemas.size() > kCurvas)
        texto += QStringLiteral("<br>") + tr("El gráfico muestra los primeros %1 esquemas.").arg(kCurvas);
    Leyenda->setText(texto);
}

// Marks the shown generation's individuals that match the highlighted schema, at their X and
// roulette fitness. It runs whenever the generation, the schemata or the current row changes.
void TPaginaEsquemas::MostrarInstancias() {
    const std::string esquema = EsquemaResaltado();
    QList<QPointF> marcas;
    // Individuals are compared only with a schema as long as their chromosome; otherwise the empty
    // list clears the old marks and the note is hidden.
    const bool cabe = !esquema.empty() && static_cast<std::int32_t>(esquema.size()) == mostrada_.LongCromosoma;
    if (cabe)
        for (const TIndividuo& ind : mostrada_.Despues)
            if (tolvane::ga::EsInstancia(ind.Cromosoma, esquema))
                marcas << QPointF(ind.X, tolvane::ga::FitnessDeRuleta(ind, mostrada_.Escalado));
    // The series is missing until Usar has been called.
    if (Instancias) Instancias->replace(marcas);
    NotaPoblacion->setVisible(cabe);
    QString nota;
    if (cabe) {
        nota = tr("Cuadrados morados: las instancias del esquema %1 (página «Esquemas»).")
                   .arg(QString::fromStdString(esquema));
        if (mostrada_.Codificacion == tolvane::ga::TCodificacion::Gray)
            nota += QStringLiteral("  ") + tr("Con codificación Gray, el esquema se compara con el cromosoma Gray, "
                                              "no con su binario.");
    }
    NotaPoblacion->setText(nota);
}

// Catches up on what was put off while the page was hidden: the chart if generations arrived, and
// the column widths in any case.
void TPaginaEsquemas::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (pendiente_) Dibujar();
    encabezado_->Ajustar(true);
}
