// A run of the genetic algorithm as a user makes it in the main window, for
// the window and for tolvane-ga alike: "Inicializar" (a random population,
// scored, with its statistics), one generation per tick, and "Correr", which
// reads the probabilities and the number of generations again and sets the
// timer going; the run pauses after the first generation and once the
// generation counter passes the number of generations.  With 10 generations
// a run that is let go on breeds generations 1 to 11; with 0 or fewer,
// generations 1 and 2.  Also the function a batch run maximises: a formula
// of the engine compiled once per press, on a fixed interval.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "expr/Build.h"
#include "ga/Campos.h"
#include "ga/Genetico.h"

namespace tolvane::ga {

// The number of generations a run breeds for a number of generations: the
// first tick always stops the timer, and the run then goes on until the
// counter passes the number.
std::int32_t GeneracionesDeLaCorrida(std::int32_t maxGeneraciones);

// A formula in x (parameters a..f all 1, as the program's component holds
// them) on a fixed interval.  The formula is compiled again at each
// Asignar, as the window compiles it at "Inicializar" and at "Correr": a
// formula that draws random numbers reseeds the generator there.
class TFormulaFija : public TEntorno {
public:
    // Compiles the text (cut to the engine's limit); a refused text raises
    // EExpressError "Error in Expression".
    TFormulaFija(const std::string& texto, TIntervalo intervalo);

    void Asignar();
    TIntervalo Intervalo() override { return intervalo_; }
    // Evaluate's work for a formula in x alone: its y and z, which no step
    // reads, are left unwritten.
    long double Funcion(double x) override {
        StoreVariable(compilada_->VarSlots[0], x);
        return RunSteps(compilada_->First);
    }
    const std::string* Clave() override { return sorteos_ ? nullptr : &texto_; }

private:
    std::string texto_;
    TIntervalo intervalo_;
    TCompiledPtr compilada_;
    bool sorteos_ = false;  // the formula draws random numbers
};

// What the owner of a run adds to it.
struct TGanchos {
    // The function is assigned again: at "Inicializar" and at "Correr".
    std::function<void()> Compilar;
    // Before every generation (the window compiles the confirmed formula
    // again when something else took its place).
    std::function<void()> AntesDelPaso;
    // In every generation, once the parents' statistics are taken (the
    // window draws the parents' best on its curve).
    std::function<void()> ConPadres;
};

class TCorrida {
public:
    // A run on `ag`, whose state goes on from run to run as in one session
    // of the window.  `ag.Entorno` must be set by the owner.
    TCorrida(TGenetico& ag, TGanchos ganchos);
    // A batch run of fixed settings on a fixed formula, which becomes
    // `ag`'s environment.
    TCorrida(TGenetico& ag, TFormulaFija& formula, const TAjustes& ajustes);
    TCorrida(const TCorrida&) = delete;
    TCorrida& operator=(const TCorrida&) = delete;

    // "Inicializar": parameters, function, random population with its
    // fitness and statistics; the counter back to 0.  The coding of the
    // choices takes effect here.
    void Inicializar(const TAjustes& ajustes);
    // "Correr": the probabilities and the number of generations again, and
    // the function.
    void Correr(const TAjustes& ajustes);
    // The probabilities alone, in force from the next generation on: what a
    // "Correr" or an "Inicializar" had read when a later field failed.
    void Probabilidades(float cruce, float mutacion);
    // The run on screen given up (a failed Inicializar): the counter back
    // to 0.
    void Abandonar();
    // One generation (a tick) with the choices in force.
    void Siguiente();
    // The tick just made ends the timed stretch: the first generation, or
    // the counter past the number of generations.
    bool Pausa() const { return contador_ == 1 || contador_ > ag_.MaxGeneraciones; }
    // Everything a run breeds when "Correr" is pressed whenever it pauses.
    bool Terminada() const { return contador_ >= GeneracionesDeLaCorrida(ag_.MaxGeneraciones); }
    // The generation counter: 0 after Inicializar, the generation just
    // bred after each tick.  The run alone counts.
    std::int32_t Contador() const { return contador_; }
    // The latest Inicializar got as far as the new population (it failed,
    // if it did, on scoring it).
    bool PoblacionEmpezada() const { return empezada_; }

    // The batch's run: Inicializar with its settings, then a generation at a
    // time, "Correr" pressed whenever the run pauses.
    void Inicializar() { Inicializar(ajustes_); }
    void SiguienteDeLaCorrida();

    // The choices the next generation is bred with; the owner may change
    // them between generations (the coding applies at the next Inicializar).
    TOperadores Operadores;

private:
    TGenetico& ag_;
    std::int32_t contador_ = 0;
    TGanchos ganchos_;
    TAjustes ajustes_;
    bool pausada_ = false;
    bool empezada_ = false;
};

}  // namespace tolvane::ga
