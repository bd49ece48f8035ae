/*
 * Builds a captioned window around one chart with two line series, all in the constructor. The
 * chart comes first because the axes, the series and the thinning are set up on it, and the
 * placement comes last, once the widgets it names exist.
 */
#include "windows/Evo_Fitness.h"

#include <QLabel>

#include "charts/ChartLook.h"
#include "windows/Placement.h"

TFrm_evo_fitness* Frm_evo_fitness = nullptr;

// Qt::Window keeps this a separate top-level window even when it has a parent, which still owns
// it.
TFrm_evo_fitness::TFrm_evo_fitness(QWidget* parent) : QWidget(parent, Qt::Window) {
    using Placement::TAnchor;
    setObjectName(QStringLiteral("Frm_evo_fitness"));
    setFont(Placement::FuenteSans(11));
    Placement::SetWindow(this, tr("Evolución  del Fitness"), 492, 8, 279, 256);

    Label1 = new QLabel(tr("Evolución  del Fitness Máximo y Promedio"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Placement::SetLook(Label1, Placement::FuenteSans(13), Placement::kCaptionBlue);

    Chart1 = ChartLook::NewChart(this, QStringLiteral("Chart1"));
    // A default font with only its size changed, so the axis titles do not take the family set on
    // the window.
    QFont titleFont;
    titleFont.setPixelSize(11);
    ChartLook::AxisX(Chart1)->setTitleText(tr("Generaciones"));
    ChartLook::AxisX(Chart1)->setTitleFont(titleFont);
    ChartLook::AxisY(Chart1)->setTitleText(tr("Fitness"));
    ChartLook::AxisY(Chart1)->setTitleFont(titleFont);
    ChartLook::UseWholeNumbers(Chart1, Qt::Horizontal);
    Series1 = ChartLook::NewLineSeries(Chart1, QStringLiteral("Series1"), Qt::red);
    Series2 = ChartLook::NewLineSeries(Chart1, QStringLiteral("Series2"), Qt::blue);
    // A point per generation: drawn thinned to the chart's width.
    ChartLook::ThinByColumns(Chart1, Series1);
    ChartLook::ThinByColumns(Chart1, Series2);

    Label1->setBuddy(Chart1);  // the chart is named by its caption

    Placement::Situar(this, {
                                {"Label1", 13, 9, 252, 16, TAnchor::Centre},
                                {"Chart1", 19, 29, 252, 205},
                            });
}
