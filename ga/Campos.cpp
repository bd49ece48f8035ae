/*
 * Converts typed field texts into a run's parameters and a population back into the texts shown
 * for it. A caller reads a text and asks the range check separately, since the checks stay silent
 * on text that does not convert. Refusals go through the caller's translator and then through
 * Llenar.
 */
#include "ga/Campos.h"

#include "rtl/Convert.h"
#include "rtl/Errors.h"

#include <vector>

// The texts are marked for the catalogue's tool (lupdate), which collects
// them under the main window's context; here the mark is the text itself.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace tolvane::ga {

std::string ConSeparador(std::string texto, char separador) {
    for (char& c : texto)
        if (c == '.') c = separador;
    return texto;
}

std::int32_t LeerEntero(const std::string& texto) { return StrToInt(texto); }

float LeerProbabilidad(const std::string& texto) { return RoundToSingle(StrToFloat(texto)); }

double LeerCota(const std::string& texto) { return RoundToDouble(StrToFloat(texto)); }

// The static is built on the first call, so the decimal separator in force then decides how "0.6"
// is rewritten and read; a later change of separator leaves the values alone. If a reading throws,
// the static stays unbuilt and the next call tries again.
const TValoresPorDefecto& ValoresPorDefecto() {
    static const TValoresPorDefecto valores = [] {
        const auto real = [](const char* texto) { return ConSeparador(texto, DecimalSeparator()); };
        const TTextosPorDefecto& t = kPorDefecto;
        return TValoresPorDefecto{
            LeerEntero(t.TamPoblacion),          LeerEntero(t.LongCromosoma),
            LeerProbabilidad(real(t.ProbCruce)), LeerProbabilidad(real(t.ProbMutacion)),
            LeerEntero(t.MaxGeneraciones),       {LeerCota(real(t.XMin)), LeerCota(real(t.XMax))}};
    }();
    return valores;
}

bool EnteroFueraDeRango(const std::string& texto, TRango rango) {
    std::int32_t valor;
    try {
        valor = StrToInt(texto);
    } catch (const Exception&) {
        // False here means not judged rather than accepted: against 1 to 100, "101" gives true but
        // "abc" gives false.
        return false;
    }
    return !rango.Contiene(valor);
}

bool ProbabilidadFueraDeRango(const std::string& texto) {
    long double valor;
    try {
        valor = StrToFloat(texto);
    } catch (const Exception&) {
        return false;
    }
    // Written as a negation so that a NaN, which fails both comparisons, counts as out of range.
    // 1.00000001 is refused too, although it would round to 1 as a single.
    return !(valor >= 0 && valor <= 1);
}

std::string Genes(const TCromosoma& cromosoma, std::int32_t longitud) {
    std::string genes;
    for (std::int32_t i = 1; i <= longitud; ++i) genes += cromosoma[i] ? '1' : '0';
    return genes;
}

// The three lists stay parallel: entry j - 1 of each belongs to individual j, as individuals count
// from 1.
TColumnas Columnas(const TGenetico& ag) {
    TColumnas columnas;
    for (std::int32_t j = 1; j <= ag.TamPoblacion; ++j) {
        const TIndividuo& uno = ag.Poblacion[j];
        const std::string n = std::to_string(j) + "- ";
        columnas.Cromosomas.push_back(Genes(uno.Cromosoma, ag.LongCromosoma));
        columnas.Decimal.push_back(n + FormatFixed(uno.X));
        columnas.Fitness.push_back(n + FormatFixed(uno.Fitness));
    }
    return columnas;
}

std::array<std::string, 4> ValoresEstadisticos(const TGenetico& ag) {
    return {FormatFixed(ag.Maximo), FormatFixed(ag.Promedio), FormatFixed(ag.Minimo), FormatFixed(ag.SumaFitness)};
}

std::string Llenar(const std::string& texto, std::initializer_list<std::string> argumentos) {
    const std::vector<std::string> args(argumentos);
    std::string out;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        // A marker is '%' and one digit, so "%10" is marker 1 followed by '0'. With two arguments
        // "%2" gives k = 1, the second, while "%3" finds none and is copied as it stands.
        if (texto[i] == '%' && i + 1 < texto.size() && texto[i + 1] >= '1' && texto[i + 1] <= '9') {
            const auto k = static_cast<std::size_t>(texto[i + 1] - '1');
            if (k < args.size()) {
                out += args[k];
                ++i;
                continue;
            }
        }
        out += texto[i];
    }
    return out;
}

std::string FueraDeRango(const std::string& campo, const std::string& menor, const std::string& mayor,
                         const std::string& escrito, const TTraducir& traduce) {
    // The template is translated before it is filled, so the translator receives the same constant
    // text whatever was typed.
    return Llenar(traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "%1 debe estar entre %2 y %3; se escribió '%4'.")),
                  {campo, menor, mayor, escrito});
}

std::string ProbabilidadFuera(const std::string& campo, const std::string& escrito, const TTraducir& traduce) {
    return Llenar(traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "%1 debe estar entre 0 y 1; se escribió '%2'.")),
                  {campo, escrito});
}

}  // namespace tolvane::ga
