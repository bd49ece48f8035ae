// The main window: the genetic algorithm's parameters, the population and
// its statistics in four text columns, the buttons that drive a run, the
// program's expression component and the timer of a run.  Closing it ends
// the program.
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>

#include "ga/Corrida.h"
#include "ga/Genetico.h"

class QCheckBox;
class QEvent;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TExpress;
class TFrm_Operadores;
class TFrm_PasoAPaso;
class TMemo;

class TVentana_ppal : public QWidget {
    Q_OBJECT
public:
    explicit TVentana_ppal(QWidget* parent = nullptr);
    ~TVentana_ppal() override;

    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label1;
    QLabel* Label12;
    QLabel* Label2;
    QLabel* Label13;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLineEdit* No_ind;
    QLineEdit* Tam_cad;
    QLineEdit* Pro_cruce;
    QLineEdit* Pro_mut;
    QLineEdit* Max_gen;
    QLabel* Label11;
    QLabel* Label3;
    QLabel* Label14;
    QLabel* Label4;
    QLabel* Label8;
    TMemo* Memo1;
    TMemo* Memo4;
    TMemo* Memo2;
    TMemo* Memo3;
    QCheckBox* Mostrar_Fitness;
    QCheckBox* Mostrar;
    QCheckBox* Escalar;
    QCheckBox* Paso_a_paso;  // shows the step-by-step view of each generation
    QCheckBox* Operadores;   // shows the window of the operator choices
    QLineEdit* A_Edit;
    QLineEdit* B_Edit;
    QPushButton* Ecuacion;
    QPushButton* Inicializar;
    QPushButton* Todo_boton;
    QPushButton* Salir;
    QPushButton* AcercaDe;
    TExpress* Express1;
    QTimer* Timer1;
    std::int32_t Timer1Tag = 0;  // the timer's integer tag: the run's generation counter

    void SalirClick();
    // The genetic algorithm's methods run the core's operator on the state
    // below, with the interval of the equation window and Express1's
    // formula; a run calls them through the core's run (Corrida()).
    double decod(TCromosoma c);
    void Score();
    void Estadistica();
    void GraficarFuncion();
    void Generacion();
    void Prescale();
    void Todo_botonClick();
    void EcuacionClick();
    void Timer1Timer();
    void FormActivate();
    void InicializarClick();
    void AcercaDeClick();
    void Paso_a_pasoClick();
    void OperadoresClick();

    // Hands the step-by-step window the run's traces and lets it breed one
    // generation and set the tick's interval.
    void ConectarPasoAPaso(TFrm_PasoAPaso* ventana);
    // Takes the choices of the window "Operadores" into the run and keeps
    // its "Escalado lineal" and "Escalar" one.
    void ConectarOperadores(TFrm_Operadores* ventana);

    // The equation window's formula as last confirmed, cut to 255
    // characters, into Express1 (which compiles it or raises EExpressError).
    void AsignarFormula();
    // The same, only when Express1 does not hold that formula compiled.
    void RecuperarFormula();

    // The run the buttons and the timer drive: Inicializar, Correr and every
    // tick go through it, as tolvane-ga's runs do.
    tolvane::ga::TCorrida& Corrida() { return *corrida_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Reads the probabilities and the number of generations from their
    // fields; a field that does not convert is named in the error.
    tolvane::ga::TAjustes LeerParametros();
    // After an "Inicializar" that failed on the new population: the timer
    // stopped, the displays cleared, "Correr" disabled.
    void AbandonarCorrida();
    // The choices of "Operadores" (scaling from "Escalar") into the run.
    void TomarOperadores(std::int32_t poblacion);
    // Refuses a probability outside 0 .. 1, and a number of generations
    // outside 0 .. kMaxGeneraciones, before anything is stored.
    void ComprobarParametros();
    // Writes the population and its statistics into the four text columns.
    void MostrarGeneracion();

    bool activated_ = false;  // FormActivate has set the probability fields

    // The genetic algorithm's view of this window: the interval of the
    // equation window read at every decoding, Express1 as the function, the
    // scaling coefficients shown in A_Edit and B_Edit.
    class TEntorno : public tolvane::ga::TEntorno {
    public:
        explicit TEntorno(TVentana_ppal& window) : window_(window) {}
        tolvane::ga::TIntervalo Intervalo() override;
        long double Funcion(double x) override;
        void CoeficientesNuevos(double a, double b) override;
        const std::string* Clave() override;

    private:
        TVentana_ppal& window_;
    };
    TEntorno entorno_{*this};
    std::unique_ptr<tolvane::ga::TCorrida> corrida_;
};

extern TVentana_ppal* Ventana_ppal;

// The genetic algorithm's state: the population, the offspring being bred,
// the parameters in use and the latest statistics.
extern tolvane::ga::TGenetico AlgoritmoGenetico;
