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

#include "ga/VistaPaso.h"
#include "rtl/Convert.h"
#include "rtl/Random.h"
#include "charts/ChartLook.h"
#include "windows/Handlers.h"
#include "windows/AcomodoPaso.h"
#include "windows/CeldasTraza.h"
#include "windows/PaginaEsquemas.h"
#include "windows/Placement.h"
#include "windows/RuedaRuleta.h"
#include "windows/TablasTraza.h"

TFrm_PasoAPaso* Frm_PasoAPaso = nullptr;

using tolvane::ga::TTrazaGeneracion;

using AcomodoPaso::Escribir;
using AcomodoPaso::GuardarFijos;
using AcomodoPaso::LineasFinas;
using AcomodoPaso::TCapa;
using AcomodoPaso::TSinReacomodo;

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
    table->setItemDelegate(new CeldasTraza::TDelegadoTexto(table));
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

QLabel* NewNote(QWidget* parent, const char* name, const QString& text = {}) {
    return Named(AcomodoPaso::NuevaNota(text, parent), name);
}

}  // namespace

TFrm_PasoAPaso::TFrm_PasoAPaso(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Frm_PasoAPaso"));
    setWindowTitle(tr("Generación paso a paso"));
    setFont(Placement::FuenteSans(11));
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
    Rueda = Named(new RuedaRuleta::TRueda(ruleta), "Rueda", tr("Rueda de la ruleta"));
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
    TablaParejas->setItemDelegate(new CeldasTraza::TDelegadoCromosoma(TablaParejas));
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
    for (const TIndividuo& ind : t.Despues) actual << QPointF(ind.X, tolvane::ga::FitnessSobreLaCurva(t, ind));
    // The best as the statistics take it (the core's choice), on the curve.
    if (const std::int32_t j = tolvane::ga::MejorNuevo(t); j >= 0) mejor = {actual[static_cast<qsizetype>(j)]};
    QList<QPointF> elites;
    for (const tolvane::ga::TElite& e : t.Elites) {
        if (e.Lugar < 1 || static_cast<std::size_t>(e.Lugar) > t.Despues.size()) continue;
        const TIndividuo& ind = t.Despues[static_cast<std::size_t>(e.Lugar - 1)];
        elites << QPointF(ind.X, tolvane::ga::FitnessSobreLaCurva(t, ind));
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
