// One run of the genetic algorithm as the main window makes it: "Inicializar"
// (a random population, scored, with its statistics) and the first
// generation, then "Correr" until the generation counter passes the number
// of generations.  With 10 generations that is generations 1 to 11; with 0
// or fewer it is generations 1 and 2.  Also the function a batch run
// maximises: a formula of the engine compiled once, on a fixed interval.
#pragma once

#include <cstdint>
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

private:
    std::string texto_;
    TIntervalo intervalo_;
    TCompiledPtr compilada_;
};

class TCorrida {
public:
    // The run works on `ag`, whose state goes on from run to run as in one
    // session of the window; `formula` becomes its environment.
    TCorrida(TGenetico& ag, TFormulaFija& formula, const TAjustes& ajustes);

    // "Inicializar": parameters, formula, random population, its fitness and
    // statistics; the generation counter back to 0.
    void Inicializar();
    // One generation (a tick); the first after it also stands for the
    // press of "Correr", which assigns the formula again.
    void Siguiente();
    bool Terminada() const { return Generacion >= GeneracionesDeLaCorrida(ajustes_.MaxGeneraciones); }

    std::int32_t Generacion = 0;  // generations bred since Inicializar

private:
    TGenetico& ag_;
    TFormulaFija& formula_;
    TAjustes ajustes_;
};

}  // namespace tolvane::ga
