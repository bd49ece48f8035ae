// The step-by-step window's page "Esquemas": schemata typed by the user
// followed over the recorded run.  For every kept generation and schema a
// table row with its order, defining length, instances, their average raw
// fitness and the schema theorem's bound on the next generation's expected
// instances; a chart of each schema's instances against its bound (drawn
// at the generation it predicts); and squares around the instances of the
// shown generation on the population page.  The arithmetic is the core's
// (ga/Esquemas); the page only keeps each generation's counts.
#pragma once

#include <QAbstractTableModel>
#include <QWidget>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ga/Esquemas.h"
#include "ga/Traza.h"

class QChartView;
class QLabel;
class QLineEdit;
class QLineSeries;
class QScatterSeries;
class QTableView;

namespace AjusteColumnas {
class TEncabezado;
}

// Each kept generation's counts of every schema, and the operators that
// bred it.  A row per generation and schema, generation after generation.
class TModeloEsquemas : public QAbstractTableModel {
    Q_OBJECT
public:
    struct TGeneracion {
        std::int32_t Generacion = 0;
        tolvane::ga::TOperadoresCota Operadores;           // those that bred this generation
        std::vector<tolvane::ga::TConteoEsquema> Conteos;  // one per schema
    };

    using QAbstractTableModel::QAbstractTableModel;

    // New schemata, counted again over the generations given.
    void Reiniciar(const std::vector<std::string>& esquemas, std::deque<TGeneracion> generaciones);
    void Agregar(TGeneracion generacion);
    // Drops the generations before this counter.
    void Olvidar(std::int32_t primera);
    // The generation shown in the window: its rows in bold.
    void Resaltar(std::int32_t generacion);

    const std::vector<std::string>& Esquemas() const { return esquemas_; }
    const std::deque<TGeneracion>& Generaciones() const { return generaciones_; }
    // The row of a kept generation and schema, as the tables show it: the
    // bound with the operators of the generation after it, or for the
    // latest with those in force now.
    tolvane::ga::TFilaEsquema Fila(std::size_t generacion, std::size_t esquema) const;

    // The rows among which the column's widest text is: the one of its
    // longest text, kept as rows come and go, and the highlighted rows.
    std::vector<int> FilasAnchas(int column) const;

    // The operators in force now (for the latest generation's bound).
    std::function<tolvane::ga::TOperadoresCota()> Actuales;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int Filas(std::size_t generaciones) const;
    // Takes the rows from `desde` on as candidates for the longest texts;
    // from 0, anew.
    void Medir(int desde);
    std::vector<int> larga_;        // per column, the row of its longest text
    std::vector<qsizetype> largo_;  // and that text's length
    std::vector<std::string> esquemas_;
    std::deque<TGeneracion> generaciones_;
    std::int32_t resaltada_ = 0;
};

class TPaginaEsquemas : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaEsquemas(QWidget* parent = nullptr);

    QLineEdit* Esquema;
    QLabel* Mensaje;  // why the schemata typed were refused
    QTableView* Tabla;
    QChartView* Grafica;
    QLabel* Leyenda;  // the chart's colours
    QLabel* Nota;     // what the bound means
    // On the population page: which schema's instances the squares mark.
    QLabel* NotaPoblacion;
    QScatterSeries* Instancias = nullptr;  // the squares, on the population chart

    // The operators in force now: their probabilities, and whether the
    // bound applies to them.  The main window sets it; without it, no bound.
    std::function<tolvane::ga::TOperadoresCota()> Operadores;

    // The run's history, which the page counts again when the schemata
    // change; and the chart the squares go on (the population page's).
    void Usar(const tolvane::ga::THistoria* historia, QChartView* poblacion);

    void NuevaCorrida();
    // A generation just bred and kept; `primera` the first generation the
    // history still keeps.
    void AgregarGeneracion(const tolvane::ga::TTrazaGeneracion& traza, std::int32_t primera);
    // The generation the window shows: its rows in bold and in view, the
    // squares around its instances.
    void Mostrar(const tolvane::ga::TTrazaGeneracion& traza);

    // The schema whose instances the squares mark: the current row's, or the
    // first.
    std::string EsquemaResaltado() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Reads the field (Return, or leaving it) and counts the schemata
    // again over every kept generation.
    void Leer();
    tolvane::ga::TOperadoresCota EnVigor() const;
    TModeloEsquemas::TGeneracion Contar(const tolvane::ga::TTrazaGeneracion& traza) const;
    // The chart from every kept generation.
    void Dibujar();
    // The latest generation's points, and its predecessor's bound again.
    void AgregarPuntos();
    void MostrarLeyenda();
    void MostrarInstancias();

    const tolvane::ga::THistoria* historia_ = nullptr;
    TModeloEsquemas* modelo_;
    AjusteColumnas::TEncabezado* encabezado_;
    std::vector<QLineSeries*> instancias_;  // per schema shown in the chart
    std::vector<QLineSeries*> cotas_;
    std::int32_t longitud_ = -1;  // the run's chromosome length; -1 before a run
    tolvane::ga::TTrazaGeneracion mostrada_;
    bool pendiente_ = false;  // generations arrived while the chart was hidden
    // The operators the latest bound in the chart was taken with.
    tolvane::ga::TOperadoresCota provisional_;
    QString leido_;  // the text last read
};
