// The run's fields, as the main window shows them and tolvane-ga takes them
// as options: their default texts and values, the values each accepts, the
// reading of a typed text into a run's parameter, and the texts of the
// population's columns and statistics lines.  Both sides read, check and
// show through here, so that equal texts give bit-identical runs and equal
// runs equal columns; each side words its own messages.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ga/Genetico.h"

namespace tolvane::ga {

// The fields' texts at start, with '.' as the decimal separator (the
// window shows the probabilities in the user's notation): the one place
// the run's defaults are written.  The window's fields start with them,
// tolvane-ga's --help tells them, and TAjustes{} holds their readings.
struct TTextosPorDefecto {
    const char* Formula = "x^2";
    const char* XMin = "0";
    const char* XMax = "15";
    const char* TamPoblacion = "6";
    const char* LongCromosoma = "4";
    const char* ProbCruce = "0.6";
    const char* ProbMutacion = "0.033";
    const char* MaxGeneraciones = "10";
};
inline constexpr TTextosPorDefecto kPorDefecto{};

// The default texts read as the fields read them (in whichever notation is
// in force, with the same conversions as a typed text), once.
struct TValoresPorDefecto {
    std::int32_t TamPoblacion;
    std::int32_t LongCromosoma;
    float ProbCruce;
    float ProbMutacion;
    std::int32_t MaxGeneraciones;
    TIntervalo Intervalo;
};
const TValoresPorDefecto& ValoresPorDefecto();

// The parameters of a run, as the main window's fields hold them (the
// fields' defaults).
struct TAjustes {
    std::int32_t TamPoblacion = ValoresPorDefecto().TamPoblacion;
    std::int32_t LongCromosoma = ValoresPorDefecto().LongCromosoma;
    float ProbCruce = ValoresPorDefecto().ProbCruce;
    float ProbMutacion = ValoresPorDefecto().ProbMutacion;
    std::int32_t MaxGeneraciones = ValoresPorDefecto().MaxGeneraciones;
    TOperadores Operadores;  // the simple algorithm's choices, scaling off
};

// The text with '.' replaced by the decimal separator.
std::string ConSeparador(std::string texto, char separador);

// The values a whole-number field accepts, both included.
struct TRango {
    std::int32_t Menor;
    std::int32_t Mayor;
    bool Contiene(std::int32_t v) const { return v >= Menor && v <= Mayor; }
};
// The arrays hold 100 individuals of 10 genes and crossing needs two genes;
// the generation counter must be able to pass the number of generations.
inline constexpr TRango kRangoPoblacion{1, kMaxPoblacion};
inline constexpr TRango kRangoLongitud{kMinLongitud, kMaxLongitud};
inline constexpr TRango kRangoGeneraciones{0, kMaxGeneraciones};
// Probabilities: 0 to 1.

// The readings, with the locale's decimal separator.  A text that does not
// convert, or whose number does not fit the field's type, raises the
// conversion's own error (EConvertError or EMathError); the range is not
// judged here (see the checks below), so that each side reports in its own
// order.
std::int32_t LeerEntero(const std::string& texto);
float LeerProbabilidad(const std::string& texto);  // the extended value rounded to single
double LeerCota(const std::string& texto);         // the extended value rounded to double

// The checks of a field's value.  A text that does not convert is not
// judged here: reading it reports why.
bool EnteroFueraDeRango(const std::string& texto, TRango rango);
// A probability is judged on its extended value, before rounding: one too
// large for a single is out of range like any other above 1.
bool ProbabilidadFueraDeRango(const std::string& texto);

// The population's columns as the main window shows them, a line per
// individual: the chromosome's genes ("0110"), and "j- " with x and with
// the fitness in the program's fixed format.
struct TColumnas {
    std::vector<std::string> Cromosomas;
    std::vector<std::string> Decimal;
    std::vector<std::string> Fitness;
};
TColumnas Columnas(const TGenetico& ag);

// Genes 1..length as the Cromosomas column writes them ("1011").
std::string Genes(const TCromosoma& cromosoma, std::int32_t longitud);

// The four statistics' values in the program's fixed format, in the order
// of their lines: maximum, average, minimum, sum of the fitness.  Each side
// puts its own caption ("Máximo = ") before each.
std::array<std::string, 4> ValoresEstadisticos(const TGenetico& ag);

// A text of the program's in the front's language: the window hands it to
// its catalogue, the browser's core keeps it Spanish (its page translates
// the whole message through the same catalogue).  Its "%1", "%2" ... are
// filled afterwards.
using TTraducir = std::function<std::string(const char* texto)>;

// "%1", "%2" ... of `texto` replaced by the arguments in one pass, as Qt's
// QString::arg with several arguments: an argument that holds "%2" is not
// replaced again.
std::string Llenar(const std::string& texto, std::initializer_list<std::string> argumentos);

// The refusals of a field's value, naming the field by its caption (as the
// front shows it) and quoting the text typed: a value outside menor ..
// mayor, and a probability outside 0 .. 1.
std::string FueraDeRango(const std::string& campo, const std::string& menor, const std::string& mayor,
                         const std::string& escrito, const TTraducir& traducir);
std::string ProbabilidadFuera(const std::string& campo, const std::string& escrito, const TTraducir& traducir);

}  // namespace tolvane::ga
