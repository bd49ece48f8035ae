/*
 * Builds the captioned chart window in its constructor: a line series for the curve and a circle
 * series for the marked point, both on one chart whose axes are set to grid only. Both series
 * start without points here.
 */
#include "windows/Evo_Grafica.h"

#include <QLabel>

#include "charts/ChartLook.h"
#include "windows/Placement.h"

TFrm_evo_grafica* Frm_evo_grafica = nullptr;

namespace {
// Room on every side of the points so that a circle at the edge shows whole.
constexpr double kMarkPadding = 0.06;
}  // namespace

TFrm_evo_grafica::TFrm_evo_grafica(QWidget* parent) : QWidget(parent, Qt::Window) {
    using Placement::TAnchor;
    // One text serves as window title and label, so a single translation covers both.
    const QString caption = tr("Evolución Grafica  de la Búsqueda del Máximo");
    setObjectName(QStringLiteral("Frm_evo_grafica"));
    setFont(Placement::FuenteSans(11));
    Placement::SetWindow(this, caption, 492, 293, 285, 253);

    Label1 = new QLabel(caption, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Placement::SetLook(Label1, Placement::FuenteSans(13), Placement::kCaptionBlue);

    Chart2 = ChartLook::NewChart(this, QStringLiteral("Chart2"), kMarkPadding);
    ChartLook::UseGridOnlyAxes(Chart2);
    FastLineSeries1 = ChartLook::NewLineSeries(Chart2, QStringLiteral("FastLineSeries1"), Qt::red);
    Series3 = ChartLook::NewCircleSeries(Chart2, QStringLiteral("Series3"), Qt::blue, Qt::green);

    Label1->setBuddy(Chart2);  // the chart is named by its caption

    // Entries go by object name, then left, top, width and height: the chart ends at 8 + 257 = 265
    // across, inside the window's 285.
    Placement::Situar(this, {
                                {"Label1", 1, 9, 278, 16, TAnchor::Centre},
                                {"Chart2", 8, 29, 257, 209},
                            });
}
