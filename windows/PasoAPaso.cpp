#include "windows/PasoAPaso.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "rtl/Convert.h"
#include "rtl/Random.h"
#include "charts/ChartLook.h"
#include "windows/Handlers.h"
#include "windows/PaginaEsquemas.h"
#include "windows/Placement.h"
#include "windows/TablasTraza.h"

TFrm_PasoAPaso* Frm_PasoAPaso = nullptr;

using tolvane::ga::TTrazaGeneracion;

namespace {

// Room on every side of the points so that a circle at the edge shows whole.
constexpr double kMarkPadding = 0.06;

template <class W>
W* Named(W* widget, const char* name, const QString& accessible = {}) {
    widget->setObjectName(QString::fromLatin1(name));
    if (!accessible.isEmpty()) widget->setAccessibleName(accessible);
    return widget;
}

QString Real(double v) { return TablasTraza::Numero(v); }

QTableView* NewTable(QWidget* parent, const char* name, const QString& accessible, QAbstractItemModel* model) {
    auto* table = Named(new QTableView(parent), name, accessible);
    TablasTraza::UsarEncabezado(table);
    table->setModel(model);
    table->setItemDelegate(new TablasTraza::TDelegadoTexto(table));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setAlternatingRowColors(true);
    // Tab moves on to the next control, as everywhere else; the arrows move
    // from cell to cell.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    // Columns are fitted to the table when it is shown or resized, not at
    // every generation a hidden table receives.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

QChartView* NewChart(QWidget* parent, const char* name, const QString& accessible) {
    QChartView* chart = ChartLook::NewChart(parent, QString::fromLatin1(name), kMarkPadding);
    chart->setAccessibleName(accessible);
    // Small enough that the window fits below the main window on a
    // 1024 by 768 screen.
    chart->setMinimumSize(260, 130);
    // The plot area, white and framed in white, stands on the chart's white
    // background: not drawn, it looks the same and spares a fill of the
    // plot at every generation.
    chart->chart()->setPlotAreaBackgroundVisible(false);
    return chart;
}

// Writes a note that changes at every generation.  Its height only grows:
// a note one line shorter than the last would make the charts and tables
// below it grow, and the window be laid out and painted again whole.
void Escribir(QLabel* label, const QString& text) {
    if (text == label->text()) return;
    label->setText(text);
    // Measured again only when the text is longer than any measured at
    // this width (laying out a text to measure it is not free).  A note of
    // a page out of view has not been laid out at its page's width, and
    // would be measured at whatever width it was made with: it takes the
    // height its text needs when its page is laid out.
    const int width = label->width();
    const QSize medido = label->property("tolvane_medido").toSize();  // width, length
    if (label->isVisible() && width > 0 && (medido.width() != width || text.size() > medido.height())) {
        const int height = label->heightForWidth(width);
        if (height > label->minimumHeight()) label->setMinimumHeight(height);
        label->setProperty("tolvane_medido", QSize(width, static_cast<int>(text.size())));
    }
}

// A note of the window: a label that remembers its height at the widths
// it was last asked about.  A label whose text can be selected lays its text
// out anew every time its height is asked for, and the window's layout asks
// for it several times whenever a note's text changes (at every generation
// shown); the answer depends only on what is kept in the key.  Texts that
// differ only in their digits take the same room when every digit of the
// font is as wide as the others: the notes are written without kerning, so
// that no digit stands closer to its neighbour than another would, and the
// key then holds the text with each digit read as 0.  A new generation's
// figures are mostly that: the same text with other digits.
class TNota : public QLabel {
public:
    TNota(const QString& text, QWidget* parent) : QLabel(text, parent) {
        QFont sinKerning;
        sinKerning.setKerning(false);
        setFont(sinKerning);
    }

    int heightForWidth(int width) const override {
        const TClave clave{Plantilla(text()), font(),     contentsMargins(),     margin(), indent(), alignment(),
                           textFormat(),      wordWrap(), textInteractionFlags()};
        if (!(clave == clave_)) {
            clave_ = clave;
            alturas_.clear();
        }
        for (const auto& [ancho, alto] : alturas_)
            if (ancho == width) return alto;
        const int alto = QLabel::heightForWidth(width);
        // A few widths: the layout asks at the label's width and at the
        // widths it tries while fitting the window.
        if (alturas_.size() >= 4) alturas_.erase(alturas_.begin());
        alturas_.push_back({width, alto});
        return alto;
    }

protected:
    void changeEvent(QEvent* event) override {
        // A new style, palette or language may measure the same text anew.
        alturas_.clear();
        clave_ = {};
        QLabel::changeEvent(event);
    }

private:
    // The text as the key holds it.
    QString Plantilla(const QString& texto) const {
        if (!DigitosIguales()) return texto;
        QString plantilla = texto;
        for (QChar& c : plantilla)
            if (c >= u'0' && c <= u'9') c = u'0';
        return plantilla;
    }

    // Whether the font's ten digits are all equally wide (tabular), and
    // writing one for another moves nothing.
    bool DigitosIguales() const {
        if (!fuenteDigitos_ || !(*fuenteDigitos_ == font())) {
            fuenteDigitos_ = font();
            const QFontMetricsF metrics(font());
            const qreal cero = metrics.horizontalAdvance(QChar(u'0'));
            digitosIguales_ = !font().kerning();
            for (char16_t d = u'1'; d <= u'9' && digitosIguales_; ++d)
                digitosIguales_ = metrics.horizontalAdvance(QChar(d)) == cero;
        }
        return digitosIguales_;
    }

    struct TClave {
        QString texto;
        QFont fuente;
        QMargins margenes;
        int margen = 0;
        int sangria = 0;
        Qt::Alignment alineacion;
        Qt::TextFormat formato = Qt::AutoText;
        bool ajuste = false;
        Qt::TextInteractionFlags interaccion;
        bool operator==(const TClave& o) const {
            return texto == o.texto && fuente == o.fuente && margenes == o.margenes && margen == o.margen &&
                   sangria == o.sangria && alineacion == o.alineacion && formato == o.formato && ajuste == o.ajuste &&
                   interaccion == o.interaccion;
        }
    };
    mutable TClave clave_;
    mutable std::vector<std::pair<int, int>> alturas_;
    mutable std::optional<QFont> fuenteDigitos_;
    mutable bool digitosIguales_ = false;
};

// Writing a generation's texts into the window needs no new layout of it
// when every widget written to asks for the room it had: laying the window
// out again measures every note anew and repaints whatever it moves, and
// that was a large part of what a generation shown cost.  While a
// TSinReacomodo lives, the window's layouts let the widgets' changes pass
// unheard; when it ends, each widget that asks for other room than before
// is heard as it would have been.
int sinReacomodo = 0;

template <class TLayout>
class TCapa : public TLayout {
public:
    using TLayout::TLayout;
    void invalidate() override {
        if (sinReacomodo == 0) TLayout::invalidate();
    }
};

class TSinReacomodo {
public:
    explicit TSinReacomodo(std::initializer_list<QWidget*> widgets) {
        for (QWidget* w : widgets) antes_.push_back({w, Lugar(w)});
        ++sinReacomodo;
    }
    ~TSinReacomodo() {
        --sinReacomodo;
        for (const auto& [w, antes] : antes_)
            if (!(Lugar(w) == antes)) w->updateGeometry();
    }
    TSinReacomodo(const TSinReacomodo&) = delete;
    TSinReacomodo& operator=(const TSinReacomodo&) = delete;

private:
    // What a layout asks of the widget, where it is laid out now: a
    // wrapped note the height for its width (at least its minimum height),
    // any other widget its size hints.  A widget out of view is always
    // heard: its page is laid out when shown.
    struct TLugar {
        bool visible = false;
        QSize hint, minimo;
        int alto = 0;
        bool operator==(const TLugar& o) const {
            return visible && o.visible && hint == o.hint && minimo == o.minimo && alto == o.alto;
        }
    };
    static TLugar Lugar(QWidget* w) {
        TLugar lugar;
        lugar.visible = w->isVisible();
        if (!lugar.visible) return lugar;
        if (w->hasHeightForWidth()) {
            lugar.alto = std::clamp(w->heightForWidth(w->width()), w->minimumHeight(), w->maximumHeight());
        } else {
            lugar.hint = w->sizeHint();
            lugar.minimo = w->minimumSizeHint();
        }
        return lugar;
    }
    std::vector<std::pair<QWidget*, TLugar>> antes_;
};

// The chart's low lines (its horizontal grid lines and its ticks, which
// stay put while the points move) keep their picture between repaints:
// redrawn only when they move, as when an axis is fitted again, instead of
// at every generation.  Only those: the painter copies a picture of more
// than a few dozen rows by handing it to other threads and waiting for
// them, which costs more than drawing a vertical grid line; and the picture
// of a box (the backgrounds) costs more to copy than the box to fill.
// Items the chart adds later are taken in the next time.  The chart's
// items are walked as its tree holds them (the scene's list of its items
// is sorted first, at a cost).
void GuardarFijos(QGraphicsItem* item) {
    constexpr double kFilasBajas = 16;
    if (item->type() == QGraphicsLineItem::Type && item->cacheMode() == QGraphicsItem::NoCache &&
        item->sceneBoundingRect().height() <= kFilasBajas)
        item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    for (QGraphicsItem* child : item->childItems()) GuardarFijos(child);
}

void GuardarFijos(QChartView* chart) { GuardarFijos(chart->chart()); }

// The axes' lines, ticks and grid lines one pixel wide drawn with pens of
// no width, the painter's hairlines, which it draws pixel for pixel as it
// draws lines one pixel wide: the scene asks a line item for its bounds
// whenever it paints, and a line with a pen of some width answers by
// outlining itself.
void LineasFinas(QChartView* chart) {
    const auto fina = [](QPen pen) {
        if (pen.widthF() == 1) pen.setWidthF(0);
        return pen;
    };
    for (QValueAxis* axis : {ChartLook::AxisX(chart), ChartLook::AxisY(chart)}) {
        axis->setLinePen(fina(axis->linePen()));
        axis->setGridLinePen(fina(axis->gridLinePen()));
        axis->setMinorGridLinePen(fina(axis->minorGridLinePen()));
    }
}

QLabel* NewNote(QWidget* parent, const char* name, const QString& text = {}) {
    auto* label = Named(new TNota(text, parent), name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

}  // namespace

TFrm_PasoAPaso::TFrm_PasoAPaso(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Frm_PasoAPaso"));
    setWindowTitle(tr("Generación paso a paso"));
    setFont(Placement::SansFont(11));
    // The designed light look, whatever the desktop's palette.
    setPalette(Placement::DesignPalette());
    // The size it would rather have; where it opens, and how large it is
    // there, is decided when it is first shown: beside the other windows of
    // a run, inside the screen and covering none of them when the screen
    // has room for it.
    resize(780, 560);
    setProperty(Placement::kTamanoPreferido, QSize(780, 560));
    Placement::ColocarAlMostrar(this);

    // Browsing, breeding one generation and the run's speed.
    Anterior = Named(new QPushButton(tr("&Anterior"), this), "Anterior", tr("Anterior"));
    auto* etiquetaGeneracion = new QLabel(tr("&Generación"), this);
    GeneracionMostrada = Named(new QSpinBox(this), "Generacion", tr("Generación"));
    GeneracionMostrada->setRange(0, 0);
    GeneracionMostrada->setKeyboardTracking(false);
    etiquetaGeneracion->setBuddy(GeneracionMostrada);
    Rango = Named(new QLabel(this), "Rango");
    Siguiente = Named(new QPushButton(tr("&Siguiente"), this), "Siguiente", tr("Siguiente"));
    SiguienteGeneracion =
        Named(new QPushButton(tr("Siguiente ge&neración"), this), "SiguienteGeneracion", tr("Siguiente generación"));
    auto* etiquetaIntervalo = new QLabel(tr("&Intervalo"), this);
    Intervalo = Named(new QSpinBox(this), "Intervalo", tr("Intervalo del reloj (ms)"));
    Intervalo->setRange(50, 5000);
    Intervalo->setSingleStep(50);
    Intervalo->setValue(500);
    Intervalo->setSuffix(QStringLiteral(" ms"));
    Intervalo->setKeyboardTracking(false);
    etiquetaIntervalo->setBuddy(Intervalo);
    // Return presses the focused button, as Space does.
    for (QPushButton* b : {Anterior, Siguiente, SiguienteGeneracion}) b->setAutoDefault(true);

    auto* controles = new QHBoxLayout;
    controles->addWidget(Anterior);
    controles->addWidget(etiquetaGeneracion);
    controles->addWidget(GeneracionMostrada);
    controles->addWidget(Rango);
    controles->addWidget(Siguiente);
    controles->addSpacing(16);
    controles->addWidget(SiguienteGeneracion);
    controles->addStretch(1);
    controles->addWidget(etiquetaIntervalo);
    controles->addWidget(Intervalo);

    Resumen = NewNote(this, "Resumen");
    Paginas = Named(new QTabWidget(this), "Paginas", tr("Vistas de la generación"));

    // The population on the curve.
    auto* poblacion = new QWidget(Paginas);
    GraficaPoblacion = NewChart(poblacion, "GraficaPoblacion", tr("Población sobre la curva"));
    ChartLook::UseGridOnlyAxes(GraficaPoblacion);
    Curva = ChartLook::NewLineSeries(GraficaPoblacion, QStringLiteral("Curva"), Qt::red);
    Previa = ChartLook::NewCircleSeries(GraficaPoblacion, QStringLiteral("Previa"), QColor(215, 215, 215),
                                        QColor(170, 170, 170));
    Previa->setMarkerSize(8);
    Actual = ChartLook::NewCircleSeries(GraficaPoblacion, QStringLiteral("Actual"), QColor(80, 130, 255), Qt::blue);
    Actual->setMarkerSize(8);
    Mejor = ChartLook::NewCircleSeries(GraficaPoblacion, QStringLiteral("Mejor"), Qt::yellow, Qt::black);
    Mejor->setMarkerSize(13);
    // Elites: parents kept unchanged, ringed in green.
    Elites = ChartLook::NewCircleSeries(GraficaPoblacion, QStringLiteral("Elites"), Qt::transparent, QColor(0, 150, 0));
    Elites->setMarkerSize(17);
    // Outlines of one pixel: the chart draws a hundred circles or two at
    // every generation, and a thin outline is drawn far faster than a wider
    // one.
    for (QScatterSeries* series : {Previa, Actual, Mejor}) series->setPen(QPen(series->pen().color(), 1));
    auto* leyenda = NewNote(poblacion, "LeyendaPoblacion",
                            tr("Curva: la función (negativos en 0).  Gris: la generación anterior.  "
                               "Azul: la generación nueva.  Amarillo: el mejor individuo.  "
                               "Anillo verde: una élite, que pasó sin cambios."));
    auto* capaPoblacion = new QVBoxLayout(poblacion);
    capaPoblacion->addWidget(GraficaPoblacion, 1);
    capaPoblacion->addWidget(leyenda);
    Paginas->addTab(poblacion, tr("Población"));

    // The wheel.
    auto* ruleta = new QWidget(Paginas);
    modeloRuleta_ = new TablasTraza::TModeloRuleta(this);
    TablaRuleta = NewTable(ruleta, "TablaRuleta", tr("Ruleta"), modeloRuleta_);
    Rueda = Named(new TablasTraza::TRueda(ruleta), "Rueda", tr("Rueda de la ruleta"));
    ResumenRuleta = NewNote(ruleta, "ResumenRuleta");
    // A tournament spins no wheel: its table stands in the wheel's place.
    modeloTorneos_ = new TablasTraza::TModeloTorneos(this);
    TablaTorneos = NewTable(ruleta, "TablaTorneos", tr("Torneos"), modeloTorneos_);
    TablaTorneos->hide();
    auto* capaRuleta = new TCapa<QGridLayout>(ruleta);
    capaRuleta->addWidget(TablaRuleta, 0, 0);
    capaRuleta->addWidget(Rueda, 0, 1);
    capaRuleta->addWidget(TablaTorneos, 0, 1);
    capaRuleta->addWidget(ResumenRuleta, 1, 0, 1, 2);
    // The table first: its columns need the room; the wheel takes the rest.
    capaRuleta->setColumnStretch(0, 3);
    capaRuleta->setColumnStretch(1, 1);
    capaRuleta->setRowStretch(0, 1);
    ResumenRuleta->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    Paginas->addTab(ruleta, tr("Ruleta"));

    // The pairs.
    auto* parejas = new QWidget(Paginas);
    modeloParejas_ = new TablasTraza::TModeloParejas(this);
    TablaParejas = NewTable(parejas, "TablaParejas", tr("Parejas"), modeloParejas_);
    TablaParejas->setItemDelegate(new TablasTraza::TDelegadoCromosoma(TablaParejas));
    NotaParejas = NewNote(parejas, "NotaParejas",
                          tr("La barra azul marca el corte: el hijo 1 lleva la cabeza del padre 1 "
                             "y la cola del padre 2, el hijo 2 al revés.  En rojo, los genes que "
                             "la mutación invirtió (contados desde 1 a la izquierda).  El sitio "
                             "del corte va de 1 a la longitud − 2: el corte puede caer tras el "
                             "primer gen, pero nunca justo antes del último."));
    auto* capaParejas = new TCapa<QVBoxLayout>(parejas);
    capaParejas->addWidget(TablaParejas, 1);
    capaParejas->addWidget(NotaParejas);
    Paginas->addTab(parejas, tr("Parejas"));

    // Diversity.
    auto* diversidad = new QWidget(Paginas);
    ResumenDiversidad = NewNote(diversidad, "ResumenDiversidad");
    GraficaUnos = NewChart(diversidad, "GraficaUnos", tr("Proporción de unos por locus"));
    ChartLook::UseWholeNumbers(GraficaUnos, Qt::Horizontal);
    Unos = ChartLook::NewCircleSeries(GraficaUnos, QStringLiteral("Unos"), QColor(80, 130, 255), Qt::blue);
    Unos->setMarkerSize(9);
    Unos->setPen(QPen(Unos->pen().color(), 1));
    // Shares, always on the scale from 0 to 1.
    ChartLook::KeepRangeY(GraficaUnos, 0, 1);
    GraficaDiversidad = NewChart(diversidad, "GraficaDiversidad", tr("Diversidad durante la corrida"));
    ChartLook::UseWholeNumbers(GraficaDiversidad, Qt::Horizontal);
    SerieDistintos = ChartLook::NewLineSeries(GraficaDiversidad, QStringLiteral("Distintos"), Qt::blue);
    SerieHamming = ChartLook::NewLineSeries(GraficaDiversidad, QStringLiteral("Hamming"), QColor(0, 150, 0));
    SerieHamming->setPen(QPen(QColor(0, 150, 0), 1.5, Qt::DashLine));
    // A point per generation: drawn thinned to the chart's width.
    ChartLook::ThinByColumns(GraficaDiversidad, SerieDistintos);
    ChartLook::ThinByColumns(GraficaDiversidad, SerieHamming);
    ChartLook::GrowInSteps(GraficaDiversidad);
    // Counts and distances from 0: the left axis moves only when a value
    // goes above those before it.
    ChartLook::KeepRangeY(GraficaDiversidad, 0, 1);
    for (QChartView* chart : {GraficaPoblacion, GraficaUnos, GraficaDiversidad}) LineasFinas(chart);
    auto* tituloUnos = NewNote(diversidad, "TituloUnos", tr("Proporción de unos en cada locus"));
    auto* tituloDiversidad = NewNote(diversidad, "TituloDiversidad",
                                     tr("Durante la corrida: cromosomas distintos (azul) y distancia de Hamming media "
                                        "(verde, a trazos)"));
    auto* capaDiversidad = new TCapa<QGridLayout>(diversidad);
    capaDiversidad->addWidget(ResumenDiversidad, 0, 0, 1, 2);
    capaDiversidad->addWidget(tituloUnos, 1, 0);
    capaDiversidad->addWidget(tituloDiversidad, 1, 1);
    capaDiversidad->addWidget(GraficaUnos, 2, 0);
    capaDiversidad->addWidget(GraficaDiversidad, 2, 1);
    capaDiversidad->setRowStretch(2, 1);
    paginaDiversidad_ = Paginas->addTab(diversidad, tr("Diversidad"));

    // Schemata over the run, with their instances ringed on the population.
    Esquemas = new TPaginaEsquemas(Paginas);
    Esquemas->Usar(&historia_, GraficaPoblacion);
    capaPoblacion->addWidget(Esquemas->NotaPoblacion);
    Paginas->addTab(Esquemas, tr("Esquemas"));

    auto* capa = new TCapa<QVBoxLayout>(this);
    capa->addLayout(controles);
    capa->addWidget(Resumen);
    capa->addWidget(Paginas, 1);

    connect(Anterior, &QPushButton::clicked, this, Handler(this, &TFrm_PasoAPaso::AnteriorClick));
    connect(Siguiente, &QPushButton::clicked, this, Handler(this, &TFrm_PasoAPaso::SiguienteClick));
    connect(SiguienteGeneracion, &QPushButton::clicked, this, Handler(this, &TFrm_PasoAPaso::SiguienteGeneracionClick));
    connect(GeneracionMostrada, &QSpinBox::valueChanged, this, [this](int g) { RunHandler([this, g] { Ir(g); }); });
    connect(Intervalo, &QSpinBox::valueChanged, this, &TFrm_PasoAPaso::IntervaloCambiado);
    connect(Paginas, &QTabWidget::currentChanged, this, [this] {
        ActualizarPagina();
        AjustarColumnas(true);
    });
    curvaNueva_ = new QLineSeries(this);
    NuevaCorrida();
}

void TFrm_PasoAPaso::NuevaCorrida() {
    historia_.Vaciar();
    mostrada_ = TTrazaGeneracion{};
    indice_ = 0;
    pendiente_ = false;
    distintos_.clear();
    hamming_.clear();
    SerieDistintos->clear();
    SerieHamming->clear();
    Esquemas->NuevaCorrida();
    enSerie_ = 0;
    Mostrar(0);
}

void TFrm_PasoAPaso::AgregarGeneracion(const TTrazaGeneracion& traza) {
    historia_.Agregar(traza);
    Esquemas->AgregarGeneracion(traza, historia_.Primera());
    const tolvane::ga::TDiversidad d = tolvane::ga::Diversidad(traza.Despues, traza.LongCromosoma);
    distintos_.append(QPointF(traza.Generacion, d.Distintos));
    hamming_.append(QPointF(traza.Generacion, d.Hamming));
    // The view follows the run; while it is hidden it only remembers, and
    // its charts get the points kept meanwhile all at once when it is
    // shown (a chart refitted at every point of a long hidden run would
    // cost the square of its length).  So does the diversity chart while
    // its page is not in view.
    if (isVisible()) {
        if (Paginas->currentIndex() == paginaDiversidad_ && enSerie_ + 1 == distintos_.size()) {
            ChartLook::AddXY({{SerieDistintos, static_cast<double>(traza.Generacion), static_cast<double>(d.Distintos)},
                              {SerieHamming, static_cast<double>(traza.Generacion), d.Hamming}});
            // An axis that moved asks for the chart to be laid out again:
            // laid out now, before the repaint, the chart is drawn once, with
            // its new layout, instead of once before it and once after.
            GraficaDiversidad->chart()->layout()->activate();
            enSerie_ = distintos_.size();
        }
        Mostrar(historia_.Cantidad() - 1);
    } else {
        pendiente_ = true;
    }
}

void TFrm_PasoAPaso::PermitirCriar(bool permitido) {
    permitido_ = permitido;
    ActualizarControles();
}

void TFrm_PasoAPaso::AnteriorClick() {
    if (indice_ > 0) Mostrar(indice_ - 1);
}

void TFrm_PasoAPaso::SiguienteClick() {
    if (indice_ + 1 < historia_.Cantidad()) Mostrar(indice_ + 1);
}

void TFrm_PasoAPaso::SiguienteGeneracionClick() {
    if (Criar) Criar();
}

void TFrm_PasoAPaso::Ir(int generacion) {
    if (historia_.Vacia()) return;
    // Counters are consecutive within a run, except where a failed tick
    // left a gap: the nearest kept generation at or before it.
    std::size_t low = 0, high = historia_.Cantidad() - 1;
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (historia_.GeneracionDe(middle) <= generacion)
            low = middle;
        else
            high = middle - 1;
    }
    const std::size_t i = low;
    if (i != indice_) Mostrar(i);
}

void TFrm_PasoAPaso::Mostrar(std::size_t indice) {
    pendiente_ = false;
    if (historia_.Vacia()) {
        mostrada_ = TTrazaGeneracion{};
        indice_ = 0;
    } else {
        indice_ = std::min(indice, historia_.Cantidad() - 1);
        mostrada_ = historia_.Obtener(indice_);
    }
    const TTrazaGeneracion& t = mostrada_;
    modeloRuleta_->Mostrar(t);
    modeloParejas_->Mostrar(t);
    modeloTorneos_->Mostrar(t);
    const bool torneo = t.Operadores.Seleccion == tolvane::ga::TSeleccion::Torneo;
    Rueda->setVisible(!torneo);
    TablaTorneos->setVisible(torneo);
    std::optional<TSinReacomodo> sinReacomodo(std::in_place,
                                              std::initializer_list<QWidget*>{NotaParejas, Resumen, ResumenRuleta});
    NotaParejas->setText(NotaDeParejas(t));
    std::vector<double> giros;
    for (const tolvane::ga::TGiro& g : t.Giros) giros.push_back(t.TotalRuleta > 0 ? g.Objetivo / t.TotalRuleta : 0.0);
    Rueda->Mostrar(modeloRuleta_->Partes(), giros);

    if (historia_.Vacia()) {
        Resumen->setText(
            tr("Pulse «Inicializar» en la ventana principal: cada generación de la "
               "corrida aparecerá aquí."));
        ResumenRuleta->clear();
    } else {
        // Spanish is the source language, without a catalogue of its own:
        // the singular is a text of its own; English takes both forms
        // from its catalogue.
        const int n = t.TamPoblacion;
        const QString individuos = n == 1 ? tr("%n individuo", nullptr, n) : tr("%n individuos", nullptr, n);
        Resumen->setText(tr("Generación %1: %2 de %3 genes%4.")
                             .arg(t.Generacion)
                             .arg(individuos)
                             .arg(t.LongCromosoma)
                             .arg(t.Escalado ? tr(", con escalamiento lineal; la generación nueva se escala con "
                                                  "a = %1, b = %2")
                                                   .arg(Real(t.CoefA), Real(t.CoefB))
                                             : QString()));
        double recorrida = 0;
        for (const TIndividuo& ind : t.Antes) recorrida += ind.Fitness;
        QString texto;
        switch (t.Operadores.Seleccion) {
            case tolvane::ga::TSeleccion::Ruleta:
            case tolvane::ga::TSeleccion::Universal:
                texto = tr("Total de la ruleta = %1.  Suma de los fitness que recorre = %2.  %3 giros.")
                            .arg(Real(t.TotalRuleta), Real(recorrida))
                            .arg(t.Giros.size());
                if (t.Operadores.Seleccion == tolvane::ga::TSeleccion::Universal)
                    texto = tr("Muestreo universal: un solo giro y %1 punteros separados por 1/%1 de la ruleta "
                               "(total %2); cada individuo recibe sus copias esperadas redondeadas hacia abajo "
                               "o hacia arriba, y los padres se emparejan en orden aleatorio.")
                                .arg(t.Giros.size())
                                .arg(Real(t.TotalRuleta));
                if (!(t.TotalRuleta > 0))
                    texto += tr("  Con total 0 todos los giros caen en 0 y eligen al individuo 1.");
                else if (recorrida < t.TotalRuleta)
                    texto += tr("  Lo que la suma recorrida no alcanza cae en el último individuo.");
                break;
            case tolvane::ga::TSeleccion::Torneo:
                texto = tr("Torneos de %1: cada padre es el de mayor fitness entre %1 participantes sorteados, "
                           "que pueden repetirse; en un empate gana el primero sorteado.")
                            .arg(t.Operadores.TamTorneo);
                break;
            case tolvane::ga::TSeleccion::Rango:
                texto = tr("Rango lineal con presión %1: el peor (rango 1) espera %2 copias y el mejor %1; la "
                           "ruleta recorre esas copias esperadas (total %3), no el fitness.  Los empatados "
                           "comparten la media de sus rangos.")
                            .arg(QLocale().toString(t.Operadores.Presion, 'g', 3),
                                 QLocale().toString(2 - t.Operadores.Presion, 'g', 3), Real(t.TotalRuleta));
                break;
        }
        if (t.Escalado)
            texto +=
                tr("  La ruleta recorre el fitness sin escalar de cada padre, recién calculado: de él "
                   "salen las partes.  La columna «Fitness escalado» es el valor escalado que cada "
                   "padre tenía antes de calcularse de nuevo, con los coeficientes de la generación "
                   "anterior, no con los del encabezado.");
        if (t.TamPoblacion % 2 == 1)
            texto += tr("  Población impar: las copias obtenidas suman %1, una más que la población, porque "
                        "cuentan también los padres del hijo sobrante, que se cría pero no se conserva.")
                         .arg(2 * t.Parejas.size());
        Escribir(ResumenRuleta, texto);
    }
    sinReacomodo.reset();
    poblacionAtrasada_ = true;
    diversidadAtrasada_ = true;
    ActualizarPagina();
    Esquemas->Mostrar(t);
    ActualizarControles();
    AjustarColumnas(false);
}

void TFrm_PasoAPaso::ActualizarPagina() {
    if (!isVisible()) return;
    const int pagina = Paginas->currentIndex();
    if (pagina == 0 && poblacionAtrasada_) {
        poblacionAtrasada_ = false;
        MostrarPoblacion();
    }
    if (pagina == 0) {
        for (QScatterSeries* series : {Previa, Actual, Mejor, Elites, Esquemas->Instancias})
            ChartLook::DrawCirclesAsImages(GraficaPoblacion, series);
        GuardarFijos(GraficaPoblacion);
    }
    if (pagina == paginaDiversidad_) {
        if (diversidadAtrasada_) {
            diversidadAtrasada_ = false;
            MostrarDiversidad();
        }
        if (enSerie_ != distintos_.size()) {
            SerieDistintos->replace(distintos_);
            SerieHamming->replace(hamming_);
            enSerie_ = distintos_.size();
        }
        ChartLook::DrawCirclesAsImages(GraficaUnos, Unos);
        GuardarFijos(GraficaUnos);
        GuardarFijos(GraficaDiversidad);
    }
}

void TFrm_PasoAPaso::AjustarColumnas(bool todo) {
    // A table out of view is fitted wholly when its page is shown.
    if (TablaRuleta->isVisible()) TablasTraza::AjustarColumnas(TablaRuleta, todo || modeloRuleta_->FormaCambiada());
    if (TablaParejas->isVisible()) TablasTraza::AjustarColumnas(TablaParejas, todo || modeloParejas_->FormaCambiada());
    if (TablaTorneos->isVisible()) TablasTraza::AjustarColumnas(TablaTorneos, todo || modeloTorneos_->FormaCambiada());
}

void TFrm_PasoAPaso::MostrarPoblacion() {
    const TTrazaGeneracion& t = mostrada_;
    QList<QPointF> previa, actual, mejor;
    for (const TIndividuo& ind : t.Antes) previa << QPointF(ind.X, ind.Fitness);
    double maximo = 0;
    bool hay = false;
    for (const TIndividuo& ind : t.Despues) {
        const double bruto = t.Escalado ? ind.FitnessBruto : ind.Fitness;
        actual << QPointF(ind.X, bruto);
        // The best as the statistics take it: the first with the largest
        // fitness (scaled, when scaling is on).
        if (!hay || ind.Fitness > maximo) {
            hay = true;
            maximo = ind.Fitness;
            mejor = {QPointF(ind.X, bruto)};
        }
    }
    QList<QPointF> elites;
    for (const tolvane::ga::TElite& e : t.Elites) {
        if (e.Lugar < 1 || static_cast<std::size_t>(e.Lugar) > t.Despues.size()) continue;
        const TIndividuo& ind = t.Despues[static_cast<std::size_t>(e.Lugar - 1)];
        elites << QPointF(ind.X, t.Escalado ? ind.FitnessBruto : ind.Fitness);
    }
    Previa->replace(previa);
    Actual->replace(actual);
    Mejor->replace(mejor);
    Elites->replace(elites);
    // The curve of the formula the run uses now, drawn for the latest
    // generation only.  It must leave the run's random numbers alone (a
    // formula may draw some) and never stop the run: a value it cannot
    // draw ends the curve there.
    if (DibujarCurva && !historia_.Vacia() && indice_ + 1 == historia_.Cantidad()) {
        const tolvane::TRandomState saved = tolvane::SaveRandom();
        curvaNueva_->clear();
        try {
            DibujarCurva(curvaNueva_);
        } catch (...) {}
        tolvane::RestoreRandom(saved);
        // The same curve is not drawn again (nor the axes fitted to it).
        if (curvaNueva_->points() != Curva->points()) Curva->replace(curvaNueva_->points());
    } else if (historia_.Vacia()) {
        Curva->clear();
    }
}

QString TFrm_PasoAPaso::NotaDeParejas(const TTrazaGeneracion& t) {
    QString nota;
    switch (t.Operadores.Recombinacion) {
        case tolvane::ga::TRecombinacion::UnPunto:
            nota =
                tr("La barra azul marca el corte: el hijo 1 lleva la cabeza del padre 1 "
                   "y la cola del padre 2, el hijo 2 al revés.  En rojo, los genes que "
                   "la mutación invirtió (contados desde 1 a la izquierda).  El sitio "
                   "del corte va de 1 a la longitud − 2: el corte puede caer tras el "
                   "primer gen, pero nunca justo antes del último.");
            break;
        case tolvane::ga::TRecombinacion::DosPuntos:
            nota =
                tr("Las dos barras azules marcan los cortes: el hijo 1 lleva los extremos del padre 1 y "
                   "el tramo de en medio del padre 2, el hijo 2 al revés.  En rojo, los genes que la "
                   "mutación invirtió (contados desde 1 a la izquierda).");
            break;
        case tolvane::ga::TRecombinacion::Uniforme:
            nota =
                tr("Cruce uniforme: la máscara tiene un 1 donde el hijo 1 toma el gen del padre 2 (y el "
                   "hijo 2 el del padre 1); esos genes van subrayados en azul.  En rojo, los genes que la "
                   "mutación invirtió (contados desde 1 a la izquierda).");
            break;
    }
    if (t.Elites.size() == 1)
        nota += tr("  Élite: el mejor padre pasa sin cambios, en el lugar del peor hijo.");
    else if (!t.Elites.empty())
        nota += tr("  Élite: los %1 mejores padres pasan sin cambios, en el lugar de los peores hijos.")
                    .arg(t.Elites.size());
    if (t.Codificacion == tolvane::ga::TCodificacion::Gray)
        nota += tr("  Codificación Gray: los cromosomas se leen pasando primero a binario (columnas «Binario»).");
    return nota;
}

void TFrm_PasoAPaso::MostrarDiversidad() {
    const TTrazaGeneracion& t = mostrada_;
    const tolvane::ga::TDiversidad d = tolvane::ga::Diversidad(t.Despues, t.LongCromosoma);
    QList<QPointF> unos;
    QStringList porLocus;
    for (std::size_t i = 0; i < d.Unos.size(); ++i) {
        unos << QPointF(static_cast<double>(i + 1), d.Unos[i]);
        porLocus << QStringLiteral("%1: %2").arg(i + 1).arg(Real(d.Unos[i]));
    }
    if (Unos->points() != unos) Unos->replace(unos);
    const TSinReacomodo sinReacomodo({ResumenDiversidad});
    if (t.Despues.empty()) {
        ResumenDiversidad->clear();
        return;
    }
    Escribir(ResumenDiversidad, tr("Cromosomas distintos = %1 de %2.  Distancia de Hamming media = %3.  "
                                   "Proporción de unos por locus: %4.")
                                    .arg(d.Distintos)
                                    .arg(t.Despues.size())
                                    .arg(Real(d.Hamming), porLocus.join(QStringLiteral("; "))));
}

void TFrm_PasoAPaso::ActualizarControles() {
    const bool hay = !historia_.Vacia();
    const TSinReacomodo sinReacomodo({GeneracionMostrada, Rango});
    {
        const QSignalBlocker block(GeneracionMostrada);
        GeneracionMostrada->setRange(hay ? historia_.Primera() : 0, hay ? historia_.Ultima() : 0);
        GeneracionMostrada->setValue(mostrada_.Generacion);
    }
    GeneracionMostrada->setEnabled(hay);
    Rango->setText(hay ? tr("de %1 a %2").arg(historia_.Primera()).arg(historia_.Ultima()) : QString());
    Anterior->setEnabled(hay && indice_ > 0);
    Siguiente->setEnabled(hay && indice_ + 1 < historia_.Cantidad());
    SiguienteGeneracion->setEnabled(permitido_);
}

void TFrm_PasoAPaso::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (pendiente_) Mostrar(historia_.Cantidad() - 1);
    ActualizarPagina();
    AjustarColumnas(true);
}

void TFrm_PasoAPaso::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit Cerrada();
}
