/*
 * Drives a TGenetico through a run: when its function is assigned again, when the counter restarts
 * and when the run pauses. Inicializar comes before the first generation; each Siguiente then
 * breeds one and records whether to pause, and SiguienteDeLaCorrida reads that record to call
 * Correr first.
 */
#include "ga/Corrida.h"

#include <algorithm>

#include "rtl/Errors.h"

namespace tolvane::ga {

std::int32_t GeneracionesDeLaCorrida(std::int32_t maxGeneraciones) { return std::max(maxGeneraciones, 1) + 1; }

TFormulaFija::TFormulaFija(const std::string& texto, TIntervalo intervalo)
    : texto_(texto.substr(0, kMaxFormulaLength)), intervalo_(intervalo) {
    Asignar();
}

void TFormulaFija::Asignar() {
    // The old record goes before the new one is built.
    compilada_.reset();
    const TValue ones[kParameterCount] = {1, 1, 1, 1, 1, 1};
    // If this throws, compilada_ stays null, so Funcion may be called only after an Asignar that
    // succeeded.
    compilada_ = CompileOrRefuse(texto_, "x", "abcdef", ones);
    sorteos_ = DrawsRandomNumbers(*compilada_);
}

TCorrida::TCorrida(TGenetico& ag, TGanchos ganchos) : ag_(ag), ganchos_(std::move(ganchos)) {}

TCorrida::TCorrida(TGenetico& ag, TFormulaFija& formula, const TAjustes& ajustes) : ag_(ag), ajustes_(ajustes) {
    ag_.Entorno = &formula;
    // The hook holds a reference, so the formula must outlive the run.
    ganchos_.Compilar = [&formula] { formula.Asignar(); };
    Operadores = ajustes.Operadores;
}

void TCorrida::Inicializar(const TAjustes& ajustes) {
    empezada_ = false;
    ajustes_ = ajustes;
    ag_.ProbCruce = ajustes.ProbCruce;
    ag_.ProbMutacion = ajustes.ProbMutacion;
    ag_.MaxGeneraciones = ajustes.MaxGeneraciones;
    if (ganchos_.Compilar) ganchos_.Compilar();
    ag_.Codificacion = Operadores.Codificacion;
    // Reached only once the function is assigned: if the hook throws, the old population keeps its
    // size and length, and PoblacionEmpezada stays false.
    empezada_ = true;
    ag_.TamPoblacion = ajustes.TamPoblacion;
    ag_.LongCromosoma = ajustes.LongCromosoma;
    ag_.InitPob();
    ag_.Score();
    ag_.Estadistica();
    contador_ = 0;
    pausada_ = false;
}

void TCorrida::Correr(const TAjustes& ajustes) {
    ajustes_.ProbCruce = ajustes.ProbCruce;
    ajustes_.ProbMutacion = ajustes.ProbMutacion;
    ajustes_.MaxGeneraciones = ajustes.MaxGeneraciones;
    ag_.ProbCruce = ajustes.ProbCruce;
    ag_.ProbMutacion = ajustes.ProbMutacion;
    ag_.MaxGeneraciones = ajustes.MaxGeneraciones;
    if (ganchos_.Compilar) ganchos_.Compilar();
    pausada_ = false;
}

void TCorrida::Probabilidades(float cruce, float mutacion) {
    ag_.ProbCruce = cruce;
    ag_.ProbMutacion = mutacion;
}

void TCorrida::Abandonar() {
    contador_ = 0;
    pausada_ = false;
}

void TCorrida::Siguiente() {
    if (ganchos_.AntesDelPaso) ganchos_.AntesDelPaso();
    ag_.Paso(contador_, Operadores, ganchos_.ConPadres);
    // Paso advances contador_ itself, so Pausa has to be asked after it.
    pausada_ = Pausa();
}

void TCorrida::SiguienteDeLaCorrida() {
    // With MaxGeneraciones 10, Correr runs before generation 2 and not again until the counter has
    // reached 11.
    if (pausada_) Correr(ajustes_);
    Siguiente();
}

}  // namespace tolvane::ga
