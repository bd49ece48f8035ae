// The fitness evolution window: the maximum (red) and the average (blue)
// fitness of each generation.  It has no behaviour of its own; the run
// clears and fills its series and shows or hides it.  The series keep every
// generation's point and hold those the chart's width can show
// (ChartLook::ThinByColumns): all of them until a run outgrows the width.
#pragma once

#include <QWidget>

class QLabel;
class QChartView;
class QLineSeries;

class TFrm_evo_fitness : public QWidget {
    Q_OBJECT
public:
    explicit TFrm_evo_fitness(QWidget* parent = nullptr);

    QLabel* Label1;
    QChartView* Chart1;
    QLineSeries* Series1;  // maximum fitness per generation (ChartLook::AllPoints: every one)
    QLineSeries* Series2;  // average fitness per generation
};

extern TFrm_evo_fitness* Frm_evo_fitness;
