// The function plot window: the function as the fitness sees it,
// max(f(x), 0), at 101 points of the interval of the equation window,
// computed in single precision each time the window is opened.  The curve
// can be recoloured and copied to the clipboard as a picture.
#pragma once

#include <QColor>
#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QShowEvent;
class TExpress;

class QChartView;
class QLineSeries;

class TFrm_Grafica : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Grafica(QWidget* parent = nullptr);

    QMenuBar* MainMenu1;
    QAction* Cerrar1;
    QAction* DelaCurva1;
    QAction* DelFondo1;
    QAction* DelaCuadrcula1;
    QAction* Ayuda2;
    QAction* AcercaDe1;

    QLabel* Label1;
    QChartView* Chart1;
    QLineSeries* Series1;
    QPushButton* Button3;
    QPushButton* Cerrar;

    // The program's expression component (the main window's Express1), set
    // when the program creates its windows.
    TExpress* Express1 = nullptr;
    // The equation window's fields the curve is drawn from, as typed (the
    // plot is their preview), set when the program creates its windows.
    QLineEdit* Ecuacion_edit = nullptr;
    QLineEdit* X_min = nullptr;
    QLineEdit* X_max = nullptr;

    // The colour the colour dialog opens with: black at first, then the
    // last colour confirmed in it.
    QColor ColorDialog1Color = Qt::black;

    // Recomputes the curve: clear, compile the formula, 101 points.  An
    // error ends it where it happens; the points added before stay.
    void FormActivate();
    void Button3Click();  // "Portapapeles": the chart's picture to the clipboard
    void CerrarClick();
    void DelaCurva1Click();
    void DelFondo1Click();
    void DelaCuadrcula1Click();
    void AcercaDe1Click();
    void Ayuda2Click();  // "Ayuda" > "Ayuda": the formula language's help

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Runs the colour dialog; true with the colour confirmed.
    bool ExecuteColorDialog(QColor& chosen);
};

extern TFrm_Grafica* Frm_Grafica;
