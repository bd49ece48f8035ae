// The main window: the genetic algorithm's parameters, the population and
// its statistics in four text columns, the buttons that drive a run, the
// program's expression component and the timer of a run.  Closing it ends
// the program.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ga/Archivo.h"
#include "ga/Corrida.h"
#include "ga/Genetico.h"
#include "rtl/Random.h"
#include "formats/GaCommand.h"

class QAction;
class QCheckBox;
class QEvent;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTemporaryFile;
class QTimer;
class QToolButton;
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
    // The run files and what a run leaves: a menu button in the free corner
    // left of the title, its commands also on the keyboard (Ctrl+O, Ctrl+S,
    // Ctrl+N, Ctrl+Shift+C, Ctrl+Shift+E).
    QToolButton* Archivo;
    QMenu* MenuArchivo;
    QAction* Abrir;        // "Abrir corrida...": a run file into the fields
    QAction* Guardar;      // "Guardar corrida...": the fields into a run file
    QAction* VerNota;      // "Ver nota": the note of the file last opened
    QAction* CopiarOrden;  // "Copiar orden": the tolvane-ga command that repeats the run
    QAction* Exportar;     // "Exportar...": the run so far as tolvane-ga's CSV and trace
    // The seed of the generator at "Inicializar" (empty: none), free beside
    // the heading of the run's information.
    QLabel* Label15;
    QLineEdit* Semilla;
    TExpress* Express1;
    QTimer* Timer1;
    // The timer's integer tag: the run's generation counter, which the run
    // alone keeps.
    std::int32_t Timer1Tag() const;

    void SalirClick();
    // The curve window redrawn with the parents' best on it (a tick calls
    // it through the run's hook), and the scaling's coefficients taken
    // (into A_Edit and B_Edit, through the genetic algorithm's view of this
    // window).
    void GraficarFuncion();
    void Prescale();
    void Todo_botonClick();
    void EcuacionClick();
    void Timer1Timer();
    void FormActivate();
    void InicializarClick();
    void AcercaDeClick();
    void Paso_a_pasoClick();
    void OperadoresClick();
    void AbrirClick();
    void GuardarClick();
    void VerNotaClick();
    void CopiarOrdenClick();
    void ExportarClick();

    // Opens the run file at `ruta`: every field it gives is set as if
    // typed (the formula and the interval as if confirmed in the equation
    // window), the running timer stops, and its note, if any, is shown.  A
    // refused file raises tolvane::Exception with the reason and leaves
    // every field as it was.
    void AbrirArchivo(const QString& ruta);
    // Writes the fields as they stand, read and checked as "Inicializar"
    // checks them, with the seed, the operator choices and the note of the
    // file last opened; raises with the reason when refused.
    void GuardarArchivo(const QString& ruta);
    // The tolvane-ga command that repeats the run on screen; raises when
    // there is no run, when its formula draws random numbers or when its
    // settings changed while it went on.
    std::string OrdenDeLaCorrida() const;
    // How the command names tolvane-ga for a program in `carpeta`: plainly
    // "tolvane-ga" when the PATH finds the one in that folder (installed
    // side by side) or when the folder holds none; otherwise the one in the
    // folder by its full path (a build that is not installed, or another
    // tolvane-ga first on the PATH), so that the pasted command runs the
    // tool of this very program.
    static std::string ProgramaGa(const QString& carpeta);
    // Writes the run so far to `rutaCsv` as tolvane-ga --format csv
    // --individuals writes it and, when the step-by-step window kept the
    // traces, the trace beside it (the same name ending in .jsonl) as
    // --trace writes it; returns the trace's path ("" when none).
    QString ExportarCorrida(const QString& rutaCsv);
    // The note of the run file last opened ("" when none), and its name.
    const QString& Nota() const { return nota_; }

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
    // fields, as "Correr" reads them; a field that does not convert is
    // named in the error, and the probabilities read before it go into the
    // run all the same.
    tolvane::ga::TAjustes LeerParametros() const;
    // After an "Inicializar" that failed on the new population, or a run
    // whose first generation failed: the timer stopped, the displays
    // cleared, "Correr" disabled.
    void AbandonarCorrida();
    // The choices of "Operadores" (scaling from "Escalar") into the run.
    void TomarOperadores(std::int32_t poblacion);
    // Refuses a probability outside 0 .. 1, and a number of generations
    // outside 0 .. kMaxGeneraciones, before anything is stored.
    void ComprobarParametros();
    // Writes the population and its statistics into the four text columns.
    void MostrarGeneracion();
    // The seed field: none when blank; a text that is no whole number from
    // 0 to 2^64 - 1 is refused, naming the field.
    std::optional<std::uint64_t> LeerSemilla() const;
    // Every field of the run as "Inicializar" reads and checks it (with its
    // messages), the seed too.  For "Inicializar" (`enVigor`) a number of
    // generations that does not convert leaves the probabilities read
    // before it in the run, as "Correr" does; saving stores nothing.
    tolvane::ga::TAjustes LeerCampos(std::optional<std::uint64_t>& semilla, bool enVigor = false) const;
    // The run file of the fields as they stand, each read and checked as
    // "Inicializar" does (and the choices against the population), or
    // raises with the same messages; and that file written.
    tolvane::ga::TArchivoCorrida ArchivoDeLosCampos() const;
    static void Escribir(const QString& ruta, const tolvane::ga::TArchivoCorrida& valores);
    // The choices of "Operadores" with scaling from "Escalar".
    tolvane::ga::TOperadores OperadoresElegidos() const;
    // What the next generation changes of the run: a setting that differs
    // from those it started with makes the run one no command repeats.
    void VigilarCorrida();
    // The run's tables, a generation more (after each tick).
    void RegistrarGeneracion();

    // The run on screen, as "Copiar orden" and "Exportar" need it.
    struct TRegistro {
        bool Hay = false;       // a run was started and not abandoned
        bool Cambiada = false;  // a setting changed after its first generation
        // Its formula draws random numbers (rn, rm): compiling it reseeds
        // the generator from the clock, so no command repeats the run.
        bool Sortea = false;
        tolvane::formats::TCommand Orden;
        // The confirmed texts the run decodes and evaluates with.
        QString Formula, XMin, XMax;
        std::string Estadisticas;                    // the CSV statistics rows
        std::shared_ptr<QTemporaryFile> Individuos;  // the CSV individuals' rows, spooled
        std::int64_t Generaciones = 0;
        bool Perdidos = false;  // a row of individuals could not be kept
    };
    TRegistro registro_;
    QString nota_;               // the note of the run file last opened, in the program's language
    std::string notaSimple_;     // that file's plain note, kept for saving
    tolvane::ga::TNotas notas_;  // that file's notes by language, kept for saving
    QString archivoNota_;        // that file's name
    QString carpeta_;            // the folder of the last file opened or saved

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
