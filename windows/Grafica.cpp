#include "windows/Grafica.h"

#include <QApplication>
#include <QCoreApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

#include "expr/Express.h"
#include "rtl/Convert.h"
#include "rtl/Errors.h"
#include "windows/AcercaDeEcuacion.h"
#include "windows/Ayuda.h"
#include "charts/ChartLook.h"
#include "windows/Curva.h"
#include "windows/Handlers.h"
#include "windows/Placement.h"

TFrm_Grafica* Frm_Grafica = nullptr;

namespace {

constexpr int kClientWidth = 328;
constexpr int kClientHeight = 278;

}  // namespace

TFrm_Grafica::TFrm_Grafica(QWidget* parent) : QDialog(parent) {
    using Placement::TAnchor;
    setObjectName(QStringLiteral("Frm_Grafica"));
    setFont(Placement::FuenteSans(11));

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setNativeMenuBar(false);
    QMenu* archivo = MainMenu1->addMenu(tr("Archivo"));
    archivo->setObjectName(QStringLiteral("Archivo1"));
    Cerrar1 = archivo->addAction(tr("Cerrar"));
    Cerrar1->setObjectName(QStringLiteral("Cerrar1"));
    QMenu* color = MainMenu1->addMenu(tr("Color"));
    color->setObjectName(QStringLiteral("Color1"));
    DelaCurva1 = color->addAction(tr("De la Curva"));
    DelaCurva1->setObjectName(QStringLiteral("DelaCurva1"));
    DelFondo1 = color->addAction(tr("Del Fondo"));
    DelFondo1->setObjectName(QStringLiteral("DelFondo1"));
    DelaCuadrcula1 = color->addAction(tr("De la Cuadrícula y Ejes"));
    DelaCuadrcula1->setObjectName(QStringLiteral("DelaCuadrcula1"));
    QMenu* ayuda = MainMenu1->addMenu(tr("Ayuda"));
    ayuda->setObjectName(QStringLiteral("Ayuda1"));
    Ayuda2 = ayuda->addAction(tr("Ayuda"));
    Ayuda2->setObjectName(QStringLiteral("Ayuda2"));
    AcercaDe1 = ayuda->addAction(tr("Acerca De"));
    AcercaDe1->setObjectName(QStringLiteral("AcercaDe1"));
    // The menus drop down in the window's own light look.
    for (QMenu* menu : {archivo, color, ayuda}) menu->setPalette(Placement::DesignPalette());

    // The client area lies under the menu bar.
    const int menuHeight = MainMenu1->sizeHint().height();
    MainMenu1->setGeometry(0, 0, kClientWidth, menuHeight);
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setGeometry(0, menuHeight, kClientWidth, kClientHeight);
    Placement::SetWindow(this, tr("Grafica"), 276, 137, kClientWidth, kClientHeight + menuHeight);

    Label1 = new QLabel(tr("Gráfica de la Función a Optimizar"), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Placement::SetLook(Label1, Placement::FuenteSerif(16), Placement::kCaptionBlue);

    Chart1 = ChartLook::NewChart(client, QStringLiteral("Chart1"));
    ChartLook::UseGridOnlyAxes(Chart1);
    Series1 = ChartLook::NewLineSeries(Chart1, QStringLiteral("Series1"), Qt::red);

    Button3 = new QPushButton(tr("&Portapapeles"), client);
    Button3->setObjectName(QStringLiteral("Button3"));
    Cerrar = new QPushButton(tr("&Cerrar"), client);
    Cerrar->setObjectName(QStringLiteral("Cerrar"));
    // Enter means "Cerrar", except on a focused "Portapapeles", which it
    // presses as Space does.
    Cerrar->setDefault(true);
    Button3->setAutoDefault(true);
    // The chart is named by its caption.
    Label1->setBuddy(Chart1);

    Placement::Situar(client, {
                                  {"Label1", 76, 0, 203, 19, TAnchor::Centre},
                                  {"Chart1", 24, 21, 287, 210},
                                  {"Button3", 77, 238, 75, 25},
                                  {"Cerrar", 172, 238, 75, 25},
                              });
    setTabOrder(Cerrar, Chart1);
    setTabOrder(Chart1, Button3);

    connect(Button3, &QPushButton::clicked, this, Handler(this, &TFrm_Grafica::Button3Click));
    connect(Cerrar, &QPushButton::clicked, this, Handler(this, &TFrm_Grafica::CerrarClick));
    connect(Cerrar1, &QAction::triggered, this, Handler(this, &TFrm_Grafica::CerrarClick));
    connect(DelaCurva1, &QAction::triggered, this, Handler(this, &TFrm_Grafica::DelaCurva1Click));
    connect(DelFondo1, &QAction::triggered, this, Handler(this, &TFrm_Grafica::DelFondo1Click));
    connect(DelaCuadrcula1, &QAction::triggered, this, Handler(this, &TFrm_Grafica::DelaCuadrcula1Click));
    connect(AcercaDe1, &QAction::triggered, this, Handler(this, &TFrm_Grafica::AcercaDe1Click));
    connect(Ayuda2, &QAction::triggered, this, Handler(this, &TFrm_Grafica::Ayuda2Click));
}

void TFrm_Grafica::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The curve is computed each time the window is opened.  Coming back
    // from its own colour dialog, from an error report or from another
    // program does not recompute it: with a refused formula that would
    // raise the same error again, without end.
    if (!event->spontaneous()) RunHandler([this] { FormActivate(); });
}

namespace {

// A bound that does not read as a number is reported with the caption of
// its field, as the equation window's "Regresar" reports it.
void CheckPlotBound(const char* caption, const QLineEdit* edit) {
    try {
        (void)tolvane::StrToFloat(edit->text().toStdString());
    } catch (const tolvane::EConvertError& error) {
        throw tolvane::EConvertError(QCoreApplication::translate("TFrm_Ecuacion", caption).toStdString() + ": " +
                                     error.Message());
    }
}

}  // namespace

void TFrm_Grafica::FormActivate() {
    Series1->clear();
    // What is typed in the equation window, confirmed or not: a preview.
    AsignarFormula(*Express1, Ecuacion_edit->text());
    CheckPlotBound("X Min", X_min);
    CheckPlotBound("X Max", X_max);
    PlotFunction(Series1, *Express1, X_min->text(), X_max->text());
}

void TFrm_Grafica::Button3Click() {
    // The chart as it shows now, at exactly the chart control's size.
    QApplication::clipboard()->setPixmap(Chart1->grab());
}

void TFrm_Grafica::CerrarClick() { close(); }

bool TFrm_Grafica::ExecuteColorDialog(QColor& chosen) {
    const QColor colour = QColorDialog::getColor(ColorDialog1Color, this);
    if (!colour.isValid()) return false;
    ColorDialog1Color = colour;
    chosen = colour;
    return true;
}

void TFrm_Grafica::DelaCurva1Click() {
    QColor colour;
    if (ExecuteColorDialog(colour)) Series1->setColor(colour);
}

void TFrm_Grafica::DelFondo1Click() {
    QColor colour;
    if (ExecuteColorDialog(colour)) ChartLook::SetBackgroundColour(Chart1, colour);
}

void TFrm_Grafica::DelaCuadrcula1Click() {
    QColor colour;
    if (!ExecuteColorDialog(colour)) return;
    ChartLook::SetAxesColour(Chart1, colour);
    ChartLook::SetFrameColour(Chart1, colour);
}

void TFrm_Grafica::AcercaDe1Click() { AboutBox->exec(); }

void TFrm_Grafica::Ayuda2Click() { MostrarAyuda(*Express1, this); }
