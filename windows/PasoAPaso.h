// "Generación paso a paso": how each generation of the current run was
// made.  The population on the curve (the previous generation faded, the
// best marked), the roulette wheel with each individual's share and copies,
// the pairs with their cut and flipped genes, and the population's
// diversity; every generation of the run can be browsed, and one more can
// be bred at a time.  The window only reads the traces the run records; it
// never breeds by itself but asks the main window to.
#pragma once

#include <QList>
#include <QPointF>
#include <QWidget>
#include <functional>

#include "ga/Traza.h"

class QChartView;
class QLabel;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QSpinBox;
class QTableView;
class QTabWidget;
class QXYSeries;
class TPaginaEsquemas;

namespace TablasTraza {
class TModeloParejas;
class TModeloTorneos;
class TModeloRuleta;
}  // namespace TablasTraza
namespace RuedaRuleta {
class TRueda;
}

class TFrm_PasoAPaso : public QWidget {
    Q_OBJECT
public:
    explicit TFrm_PasoAPaso(QWidget* parent = nullptr);

    QPushButton* Anterior;
    QSpinBox* GeneracionMostrada;  // the generation shown (its object name is "Generacion")
    QLabel* Rango;                 // which generations are kept
    QPushButton* Siguiente;
    QPushButton* SiguienteGeneracion;  // breeds one generation
    QSpinBox* Intervalo;               // the run's tick, in ms
    QLabel* Resumen;
    QTabWidget* Paginas;
    QChartView* GraficaPoblacion;
    QLineSeries* Curva;
    QScatterSeries* Previa;
    QScatterSeries* Actual;
    QScatterSeries* Mejor;
    QScatterSeries* Elites;  // the parents kept unchanged
    QTableView* TablaRuleta;
    RuedaRuleta::TRueda* Rueda;
    QLabel* ResumenRuleta;
    QTableView* TablaTorneos;  // in the wheel's place when a tournament selects
    QTableView* TablaParejas;
    QLabel* NotaParejas;
    QLabel* ResumenDiversidad;
    QChartView* GraficaUnos;
    QScatterSeries* Unos;
    QChartView* GraficaDiversidad;
    QLineSeries* SerieDistintos;
    QLineSeries* SerieHamming;
    TPaginaEsquemas* Esquemas;

    // Breeds one generation (the main window's tick, with the timer
    // stopped first).
    std::function<void()> Criar;
    // Redraws the function's curve into the series (with the formula the
    // run uses); may raise.
    std::function<void(QXYSeries*)> DibujarCurva;

    // A new run: the traces of the previous one are dropped.
    void NuevaCorrida();
    // A generation just bred; the view moves to it.
    void AgregarGeneracion(const tolvane::ga::TTrazaGeneracion& traza);
    // Whether "Siguiente generación" can breed (a population exists).
    void PermitirCriar(bool permitido);

    const tolvane::ga::THistoria& Historia() const { return historia_; }
    // The generation shown, as recorded.
    const tolvane::ga::TTrazaGeneracion& Mostrada() const { return mostrada_; }

    void AnteriorClick();
    void SiguienteClick();
    void SiguienteGeneracionClick();

signals:
    void IntervaloCambiado(int milisegundos);
    void Cerrada();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Shows the kept generation with that counter (the nearest kept).
    void Ir(int generacion);
    void Mostrar(std::size_t indice);
    void MostrarPoblacion();
    void MostrarDiversidad();
    // Draws the charts of the page in view when the generation shown
    // changed since they were last drawn: the charts of the pages out of
    // view wait until their page is shown.
    void ActualizarPagina();
    void ActualizarControles();
    // Fits the columns of the table shown to the table: wholly with
    // `todo` (or when the table's shape changed), otherwise only where a
    // text no longer fits.
    void AjustarColumnas(bool todo);

    tolvane::ga::THistoria historia_;
    // The diversity over the run, point by point, also while hidden.
    QList<QPointF> distintos_;
    QList<QPointF> hamming_;
    tolvane::ga::TTrazaGeneracion mostrada_;
    std::size_t indice_ = 0;
    bool pendiente_ = false;  // a generation arrived while the window was hidden
    bool permitido_ = false;
    // The charts of the population and of the diversity show an older
    // generation than the one shown; the diversity series hold the first
    // enSerie_ points of distintos_ and hamming_.
    int paginaDiversidad_ = 0;  // the index of the page of the diversity
    bool poblacionAtrasada_ = true;
    bool diversidadAtrasada_ = true;
    qsizetype enSerie_ = 0;
    // The curve is drawn here first, and into the chart only when it
    // differs from the one there.
    QLineSeries* curvaNueva_;
    TablasTraza::TModeloRuleta* modeloRuleta_;
    TablasTraza::TModeloParejas* modeloParejas_;
    TablasTraza::TModeloTorneos* modeloTorneos_;
    // What the pairs' drawing means for the recombination, elitism and
    // coding of the generation.
    static QString NotaDeParejas(const tolvane::ga::TTrazaGeneracion& t);
};

extern TFrm_PasoAPaso* Frm_PasoAPaso;
