// The search window: the function's curve (red) with the best individual of
// the parents of the latest generation as a blue circle on it.  It has no
// behaviour of its own; the run clears and fills its series.
#pragma once

#include <QWidget>

class QLabel;
class QChartView;
class QLineSeries;
class QScatterSeries;

class TFrm_evo_grafica : public QWidget {
    Q_OBJECT
public:
    explicit TFrm_evo_grafica(QWidget* parent = nullptr);

    QLabel* Label1;
    QChartView* Chart2;
    QLineSeries* FastLineSeries1;  // the curve of the function
    QScatterSeries* Series3;       // the best individual
};

extern TFrm_evo_grafica* Frm_evo_grafica;
