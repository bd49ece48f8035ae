#include "app/Application.h"

#include "app/Main_tolvane.h"
#include "rtl/Errors.h"
#include "windows/AcercaDeEcuacion.h"
#include "windows/Ecuacion.h"
#include "windows/Evo_Fitness.h"
#include "windows/Evo_Grafica.h"
#include "charts/Glyphs.h"
#include "windows/Grafica.h"
#include "windows/Handlers.h"
#include "windows/NotaCorrida.h"
#include "windows/Operadores.h"
#include "windows/PaginaEsquemas.h"
#include "windows/PasoAPaso.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(kName);
    setWindowIcon(Glyphs::ProgramIcon());
    // The program ends when its main window closes, whatever else is open;
    // the main window says so itself.
    setQuitOnLastWindowClosed(false);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportException(error);
    } catch (...) {
        ReportError(QStringLiteral("Unknown error"));
    }
    return false;
}

// The equation window and the plot window compile and evaluate the formula
// with the main window's expression component, the program's only one.
void CreateWindows() {
    Ventana_ppal = new TVentana_ppal;
    Frm_Ecuacion = new TFrm_Ecuacion;
    Frm_Ecuacion->Express1 = Ventana_ppal->Express1;
    Frm_Grafica = new TFrm_Grafica;
    Frm_Grafica->Express1 = Ventana_ppal->Express1;
    Frm_Grafica->Ecuacion_edit = Frm_Ecuacion->Ecuacion_edit;
    Frm_Grafica->X_min = Frm_Ecuacion->X_min;
    Frm_Grafica->X_max = Frm_Ecuacion->X_max;
    Frm_evo_grafica = new TFrm_evo_grafica;
    Frm_evo_fitness = new TFrm_evo_fitness;
    AboutBox = new TAboutBox;
    Frm_PasoAPaso = new TFrm_PasoAPaso;
    Ventana_ppal->ConectarPasoAPaso(Frm_PasoAPaso);
    Frm_Operadores = new TFrm_Operadores;
    Ventana_ppal->ConectarOperadores(Frm_Operadores);
    Frm_Nota = new TFrm_Nota;
    // The schema theorem's bound with the run's probabilities as they stand;
    // it holds for the roulette wheel and universal sampling, without
    // elitism, with the one cut.
    Frm_PasoAPaso->Esquemas->Operadores = [] {
        return tolvane::ga::TOperadoresCota{AlgoritmoGenetico.ProbCruce, AlgoritmoGenetico.ProbMutacion,
                                            tolvane::ga::CotaAplicable(Ventana_ppal->Corrida().Operadores)};
    };
}

void DestroyWindows() {
    delete Frm_Nota;
    Frm_Nota = nullptr;
    delete Frm_Operadores;
    Frm_Operadores = nullptr;
    delete Frm_PasoAPaso;
    Frm_PasoAPaso = nullptr;
    delete AboutBox;
    AboutBox = nullptr;
    delete Frm_evo_fitness;
    Frm_evo_fitness = nullptr;
    delete Frm_evo_grafica;
    Frm_evo_grafica = nullptr;
    delete Frm_Grafica;
    Frm_Grafica = nullptr;
    delete Frm_Ecuacion;
    Frm_Ecuacion = nullptr;
    delete Ventana_ppal;
    Ventana_ppal = nullptr;
}
