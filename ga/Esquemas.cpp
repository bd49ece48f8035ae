/*
 * Reads lists of schemata and measures each schema against a population. LeerEsquemas lets through
 * only strings of 0, 1 and *, and the rest relies on that: one byte is one gene, so byte offsets
 * serve as gene positions. For each generation FilasEsquemas has Contar gather instances and
 * fitness sums, then FilaEsquema derives the averages and the bound from those sums. No state is
 * kept between calls.
 */
#include "ga/Esquemas.h"

#include <algorithm>

namespace tolvane::ga {

namespace {

// A line break is no blank here, so within a schema it is refused as a character.
bool Blanco(char c) { return c == ' ' || c == '\t'; }

std::string SinBlancos(const std::string& texto) {
    std::size_t inicio = 0, fin = texto.size();
    while (inicio < fin && Blanco(texto[inicio])) ++inicio;
    while (fin > inicio && Blanco(texto[fin - 1])) --fin;
    return texto.substr(inicio, fin - inicio);
}

// The bytes of the UTF-8 character that starts at `at` (a lone byte that
// starts none counts as a character of its own).
std::size_t LargoCaracter(const std::string& texto, std::size_t at) {
    const auto lead = static_cast<unsigned char>(texto[at]);
    // A stray continuation byte (0x80 to 0xBF) falls in the first case and counts as one
    // character.
    std::size_t largo = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Keeps a character cut short by the end of the text from being read past it.
    largo = std::min(largo, texto.size() - at);
    // A broken sequence ends before the first byte that does not continue it, so the refused
    // character does not swallow its neighbour.
    for (std::size_t k = 1; k < largo; ++k)
        if ((static_cast<unsigned char>(texto[at + k]) & 0xC0) != 0x80) return k;
    return largo;
}

bool Fijo(char gen) { return gen == '0' || gen == '1'; }

}  // namespace

TListaEsquemas LeerEsquemas(const std::string& lista, std::int32_t longitud) {
    TListaEsquemas leida;
    // Only a wholly blank list is accepted as empty; "1*," is refused, because an empty second
    // schema follows the comma.
    if (SinBlancos(lista).empty()) return leida;
    std::size_t at = 0;
    for (std::int32_t numero = 1;; ++numero) {
        const std::size_t coma = lista.find(',', at);
        // Without a further comma the count is npos, which takes the rest of the list. After a
        // trailing comma `at` equals the size, which substr still accepts, giving an empty text.
        const std::string esquema = SinBlancos(lista.substr(at, coma == std::string::npos ? coma : coma - at));
        TErrorEsquema error;
        error.Numero = numero;
        error.Esquema = esquema;
        if (esquema.empty()) {
            // Falla keeps its default, Vacio. Like the other refusals, this one drops the schemata
            // already read.
            return {{}, error};
        }
        std::int32_t caracteres = 0;
        for (std::size_t i = 0; i < esquema.size(); ++caracteres) {
            const std::size_t largo = LargoCaracter(esquema, i);
            if (largo != 1 || (esquema[i] != '*' && !Fijo(esquema[i]))) {
                error.Falla = TFallaEsquema::Caracter;
                // In "1é*" the é is refused at position 2, with both its bytes in Caracter.
                error.Posicion = caracteres + 1;
                error.Caracter = esquema.substr(i, largo);
                return {{}, error};
            }
            i += largo;
        }
        if (longitud >= 0 && caracteres != longitud) {
            error.Falla = TFallaEsquema::Longitud;
            error.Longitud = caracteres;
            error.Esperada = longitud;
            return {{}, error};
        }
        leida.Esquemas.push_back(esquema);
        if (coma == std::string::npos) return leida;
        at = coma + 1;
    }
}

std::int32_t Orden(const std::string& esquema) {
    return static_cast<std::int32_t>(std::count_if(esquema.begin(), esquema.end(), Fijo));
}

std::int32_t LongitudDefinicion(const std::string& esquema) {
    const std::size_t primero = esquema.find_first_of("01");
    if (primero == std::string::npos) return 0;
    // For "*1*0" this is 3 - 1 = 2; a single fixed gene is both first and last and gives 0.
    return static_cast<std::int32_t>(esquema.find_last_of("01") - primero);
}

double ProbCorte(const std::string& esquema) {
    const auto longitud = static_cast<std::int32_t>(esquema.size());
    const std::size_t fijo = esquema.find_first_of("01");
    // No cut without two genes.
    if (longitud < 2 || fijo == std::string::npos) return 0;
    // Genes counted from 1: the cut after gene k separates genes first and
    // last when first <= k < last.
    const auto primero = static_cast<std::int32_t>(fijo) + 1;
    const auto ultimo = static_cast<std::int32_t>(esquema.find_last_of("01")) + 1;
    // The sites the crossover draws: 1 .. L-2, or only 1 for L = 2.
    const std::int32_t sitios = std::max(longitud - 2, 1);
    // The sites k from primero to ultimo - 1, capped at the last site drawn. With L = 4 there are
    // 2 sites: "*1*0" has min(3, 2) - 2 + 1 = 1 inside, so 0.5, while "**10" has none, since no
    // cut falls after gene 3. The outer max covers "***1", which would give -1.
    const std::int32_t dentro = std::max(0, std::min(ultimo - 1, sitios) - primero + 1);
    return static_cast<double>(dentro) / sitios;
}

bool EsInstancia(const TCromosoma& cromosoma, const std::string& esquema) {
    // Gene i + 1 stands at schema offset i. The second condition stops at the chromosome's end, so
    // a schema of only * matches any chromosome.
    for (std::size_t i = 0; i < esquema.size() && i + 1 < cromosoma.size(); ++i)
        if (Fijo(esquema[i]) && cromosoma[i + 1] != (esquema[i] == '1')) return false;
    return true;
}

std::optional<double> TConteoEsquema::FitnessMedio() const {
    if (Instancias <= 0) return std::nullopt;
    return static_cast<double>(SumaInstancias / Instancias);
}

std::optional<double> TConteoEsquema::FitnessPoblacion() const {
    if (Poblacion <= 0) return std::nullopt;
    return static_cast<double>(SumaPoblacion / Poblacion);
}

// Each element of the vector counts as an individual, so it must hold no unused slot 0, unlike the
// population numbered from 1 in TGenetico.
TConteoEsquema Contar(const std::vector<TIndividuo>& poblacion, bool escalado, const std::string& esquema) {
    TConteoEsquema conteo;
    conteo.Poblacion = static_cast<std::int32_t>(poblacion.size());
    for (const TIndividuo& individuo : poblacion) {
        const double f = FitnessDeRuleta(individuo, escalado);
        conteo.SumaPoblacion += f;
        if (EsInstancia(individuo.Cromosoma, esquema)) {
            ++conteo.Instancias;
            conteo.SumaInstancias += f;
        }
    }
    return conteo;
}

std::optional<double> CotaHolland(const TConteoEsquema& conteo, const std::string& esquema,
                                  const TOperadoresCota& operadores) {
    // The negated comparison also turns away a NaN sum, and guards the division below.
    if (!operadores.Aplica || conteo.Poblacion <= 0 || !(conteo.SumaPoblacion > 0)) return std::nullopt;
    // With crossover 0.6, mutation 0.01 and "*1*0" this is about 1 - 0.6 * 0.5 - 2 * 0.01 = 0.68.
    const double supervivencia = 1.0 - static_cast<double>(operadores.ProbCruce) * ProbCorte(esquema) -
                                 Orden(esquema) * static_cast<double>(operadores.ProbMutacion);
    // The two losses are added, so they can exceed 1: "1**0" with L = 4 has a cut chance of 1, and
    // crossover 1 alone uses up the survival.
    if (!(supervivencia > 0)) return 0.0;
    // m * f(H)/fbar = N * (sum over H) / (sum over the population), which
    // needs neither average and cannot overflow in extended precision.
    const long double seleccion = conteo.Poblacion * conteo.SumaInstancias / conteo.SumaPoblacion;
    // With 4 individuals, instances summing to 30 out of 60 and a survival of 0.68, the bound is 4
    // * 30 / 60 * 0.68 = 1.36.
    return static_cast<double>(seleccion * supervivencia);
}

// The count must come from this same schema and generation; nothing here checks it.
TFilaEsquema FilaEsquema(std::int64_t generacion, const std::string& esquema, const TConteoEsquema& conteo,
                         const TOperadoresCota& operadores) {
    TFilaEsquema fila;
    fila.Generacion = generacion;
    fila.Esquema = esquema;
    fila.Orden = Orden(esquema);
    fila.LongitudDefinicion = LongitudDefinicion(esquema);
    fila.Instancias = conteo.Instancias;
    fila.FitnessMedio = conteo.FitnessMedio();
    fila.Cota = CotaHolland(conteo, esquema, operadores);
    return fila;
}

std::vector<TFilaEsquema> FilasEsquemas(std::int64_t generacion, const std::vector<TIndividuo>& poblacion,
                                        bool escalado, const std::vector<std::string>& esquemas,
                                        const TOperadoresCota& operadores) {
    std::vector<TFilaEsquema> filas;
    filas.reserve(esquemas.size());
    // Each schema walks the whole population again, so the cost grows with schemata times
    // individuals.
    for (const std::string& esquema : esquemas)
        filas.push_back(FilaEsquema(generacion, esquema, Contar(poblacion, escalado, esquema), operadores));
    return filas;
}

}  // namespace tolvane::ga
