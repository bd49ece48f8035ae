// The equation window: the formula to maximise and the interval searched.
// It is the program's only holder of them; the other windows read them
// whenever they need them.  A run uses them as last confirmed: what is
// typed takes effect at "Regresar".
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
    // expression component, then checks that X Min and X Max read as
    // numbers within the double range, and closes; a refused formula
    // (EExpressError) or bound (EConvertError naming the field) keeps the
    // window open.
    void SalirClick();
    // "Graficar": the function plot, modal, over this window.
    void GraficarClick();
    // Whatever puts text into the formula field (a paste, a drop, an
    // insertion): line breaks, tabs and other control characters become
    // spaces, which is how the field shows them, so that what it shows is
    // what is compiled.
    void Ecuacion_editChange();

    // The formula and the bounds as last confirmed: while the window is
    // open, the texts it opened with (which "Regresar" confirmed, or the
    // program's defaults); otherwise the fields themselves.  A run reads
    // these, so that nothing typed reaches it before "Regresar".
    QString FormulaConfirmada() const;
    QString XMinConfirmado() const;
    QString XMaxConfirmado() const;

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
