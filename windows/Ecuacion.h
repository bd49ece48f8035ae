// The equation window: the formula to maximise and the interval searched.
// Its three fields are the program's only copy of them; the other windows
// read them whenever they need them.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class TExpress;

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

    // The program's expression component (the main window's Express1), set
    // when the program creates its windows.
    TExpress* Express1 = nullptr;

    // "Regresar": hands the formula (its first 255 characters) to the
    // expression component, then checks that X Min and X Max read
    // as numbers, and closes; a refused formula (EExpressError) or bound
    // (EConvertError naming the field) keeps the window open.
    void SalirClick();
    // "Graficar": the function plot, modal, over this window.
    void GraficarClick();

    // Escape and the close box: the formula and the bounds go back to what
    // they were when the window opened, so that nothing typed here takes
    // effect unless "Regresar" confirmed it.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The three texts as the window opened with them.
    QString formulaAtOpening_;
    QString xMinAtOpening_;
    QString xMaxAtOpening_;
    QString expressionAtOpening_;  // what the expression component held
    bool handedOver_ = false;      // "Regresar" assigned a formula since the opening
};

extern TFrm_Ecuacion* Frm_Ecuacion;
