// "Operadores": the choices a course compares, beside the simple algorithm
// the program breeds by default: how parents are selected, how many of the
// best pass unchanged, how two parents are recombined, how a chromosome is
// read, and whether the fitness is scaled.  A change applies from the next
// generation bred; the coding from the next "Inicializar".
#pragma once

#include <QWidget>

#include "ga/Operadores.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

class TFrm_Operadores : public QWidget {
    Q_OBJECT
public:
    explicit TFrm_Operadores(QWidget* parent = nullptr);

    QComboBox* Seleccion;
    QSpinBox* TamTorneo;
    QDoubleSpinBox* Presion;
    QSpinBox* Elite;
    QComboBox* Recombinacion;
    QComboBox* Codificacion;
    QCheckBox* Escalado;
    QLabel* Descripcion;  // what the chosen selection does, in a sentence

    // The choices as the controls hold them.
    tolvane::ga::TOperadores Operadores() const;
    // Sets the controls to the choices (a run file opened).
    void Establecer(const tolvane::ga::TOperadores& op);

    // Bounds the elite (0 .. size - 1) and the tournament (2 .. size, at
    // least 2) by the population's size.
    void LimitarA(std::int32_t poblacion);

    // The sentence that says what a selection does.
    static QString Describir(const tolvane::ga::TOperadores& op);

signals:
    void Cambiados();
    void Cerrada();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Actualizar();
};

extern TFrm_Operadores* Frm_Operadores;
