// The equation window: the formula to maximise and the interval searched.
// Its three fields are the program's only copy of them; the other windows
// read them whenever they need them.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFrm_Ecuacion : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Ecuacion(QWidget* parent = nullptr);

    QLabel* Label2;
    QLabel* Label1;
    QLabel* Label4;
    QLabel* Label3;
    QLineEdit* Ecuacion_edit;
    QLabel* Label6;
    QLineEdit* X_min;
    QLabel* Label5;
    QLineEdit* X_max;
    QPushButton* Salir;
    QPushButton* Graficar;

    // "Regresar": hands the formula (its first 255 characters) to the main
    // window's expression component and closes; a refused formula raises
    // EExpressError and the window stays open.
    void SalirClick();
    // "Graficar": the function plot, modal, over this window.
    void GraficarClick();
};

extern TFrm_Ecuacion* Frm_Ecuacion;
