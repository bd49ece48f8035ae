#include "ga/Corrida.h"

#include <algorithm>

#include "rtl/Errors.h"

namespace tolvane::ga {

std::int32_t GeneracionesDeLaCorrida(std::int32_t maxGeneraciones) {
    return std::max(maxGeneraciones, 1) + 1;
}

TFormulaFija::TFormulaFija(const std::string& texto, TIntervalo intervalo)
    : texto_(texto.substr(0, kMaxFormulaLength)), intervalo_(intervalo) {
    Asignar();
}

void TFormulaFija::Asignar() {
    // The old record goes before the new one is built.
    compilada_.reset();
    const TValue ones[kParameterCount] = {1, 1, 1, 1, 1, 1};
    compilada_ = CompileOrRefuse(texto_, "x", "abcdef", ones);
}

TCorrida::TCorrida(TGenetico& ag, TFormulaFija& formula, const TAjustes& ajustes)
    : ag_(ag), formula_(formula), ajustes_(ajustes) {}

void TCorrida::Inicializar() {
    ag_.Entorno = &formula_;
    ag_.ProbCruce = ajustes_.ProbCruce;
    ag_.ProbMutacion = ajustes_.ProbMutacion;
    ag_.MaxGeneraciones = ajustes_.MaxGeneraciones;
    formula_.Asignar();
    ag_.TamPoblacion = ajustes_.TamPoblacion;
    ag_.LongCromosoma = ajustes_.LongCromosoma;
    ag_.InitPob();
    ag_.Score();
    ag_.Estadistica();
    Generacion = 0;
}

void TCorrida::Siguiente() {
    if (Generacion == 1) formula_.Asignar();
    ag_.Paso(Generacion, ajustes_.Escalar);
}

}  // namespace tolvane::ga
