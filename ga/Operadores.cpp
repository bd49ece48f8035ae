/*
 * Turns the operator choices into their text names and reads such names back. Recombination and
 * coding are read by comparing the text with what the naming functions return, so both directions
 * share one spelling. A selection is instead cut at its first colon into a name and an optional
 * parameter, checked against the population size, built in a copy and stored only once accepted.
 * Numero and Corto handle the parameters as text.
 */
#include "ga/Operadores.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "rtl/Chars.h"

namespace tolvane::ga {

namespace {

// A whole number or a real written with '.', the whole text and nothing
// else: the names are the same whatever the locale.
template <class T>
bool Numero(const std::string& texto, T& valor) {
    if (texto.empty()) return false;
    const char* end = texto.data() + texto.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = ReadReal(texto.data(), end, valor);
    else
        r = std::from_chars(texto.data(), end, valor);
    // The second test refuses trailing text: "4x" reads as 4 but stops at the x, short of the end.
    return r.ec == std::errc() && r.ptr == end;
}

// The shortest text that reads back as the same double ("1.5", "1.25").
std::string Corto(double v) {
    std::string text;
    // Seventeen significant digits identify any finite double, so the loop needs no more. For
    // 1.25, one and two digits read back as another value and three stop it.
    for (int digits = 1; digits <= 17; ++digits) {
        text = GeneralText(v, digits);
        double back = 0;
        ReadReal(text.data(), text.data() + text.size(), back);
        if (back == v) break;
    }
    return text;
}

}  // namespace

std::string NombreSeleccion(const TOperadores& o) {
    switch (o.Seleccion) {
        case TSeleccion::Ruleta:
            return "roulette";
        case TSeleccion::Universal:
            return "sus";
        case TSeleccion::Torneo:
            return "tournament:" + std::to_string(o.TamTorneo);
        case TSeleccion::Rango:
            return "rank:" + Corto(o.Presion);
    }
    return "roulette";
}

std::string NombreRecombinacion(TRecombinacion r) {
    switch (r) {
        case TRecombinacion::UnPunto:
            return "one-point";
        case TRecombinacion::DosPuntos:
            return "two-point";
        case TRecombinacion::Uniforme:
            return "uniform";
    }
    return "one-point";
}

std::string NombreCodificacion(TCodificacion c) { return c == TCodificacion::Gray ? "gray" : "binary"; }

bool LeerSeleccion(const std::string& texto, std::int32_t poblacion, TOperadores& o, std::string& error) {
    const std::size_t colon = texto.find(':');
    // Without a colon, find gives npos and substr takes the whole text.
    const std::string nombre = texto.substr(0, colon);
    // Kept apart from an empty parameter: "tournament" takes the default K, while "tournament:" is
    // refused because Numero rejects empty text.
    const bool conParametro = colon != std::string::npos;
    const std::string parametro = conParametro ? texto.substr(colon + 1) : "";
    const std::int32_t mayorK = std::max(poblacion, kTorneoMin);
    // Starting from a copy carries over the fields not read here. Choosing roulette thus keeps an
    // earlier TamTorneo, which operator== still compares.
    TOperadores leido = o;
    // A parameter is not ignored here: "roulette:3" drops to the last branch and is refused.
    if (nombre == "roulette" && !conParametro) {
        leido.Seleccion = TSeleccion::Ruleta;
    } else if (nombre == "sus" && !conParametro) {
        leido.Seleccion = TSeleccion::Universal;
    } else if (nombre == "tournament") {
        // K runs from 2 to the population size: a population of one has
        // no tournament.
        if (poblacion < kTorneoMin) {
            error = "roulette, sus or rank[:S] (S from 1 to 2) for a population of " + std::to_string(poblacion) +
                    ": a tournament's K runs from 2 to the population size";
            return false;
        }
        std::int32_t k = 2;
        // Numero runs before the range tests, so they see the parsed K. With a population of 100,
        // "tournament:100" passes and "tournament:101" does not.
        if (conParametro && (!Numero(parametro, k) || k < kTorneoMin || k > mayorK)) {
            error = "tournament:K with K from 2 to " + std::to_string(mayorK) + " (the population size)";
            return false;
        }
        leido.Seleccion = TSeleccion::Torneo;
        leido.TamTorneo = k;
    } else if (nombre == "rank") {
        double s = 1.5;
        // Negating the accepted range also refuses a NaN, for which both comparisons are false.
        if (conParametro && (!Numero(parametro, s) || !(s >= kPresionMin && s <= kPresionMax))) {
            error = "rank:S with S from 1 to 2";
            return false;
        }
        leido.Seleccion = TSeleccion::Rango;
        leido.Presion = s;
    } else {
        error = poblacion < kTorneoMin ? "roulette, sus or rank[:S] (S from 1 to 2)"
                                       : "roulette, sus, tournament[:K] (K from 2 to " + std::to_string(mayorK) +
                                             ") or rank[:S] (S from 1 to 2)";
        return false;
    }
    o = leido;
    return true;
}

bool LeerRecombinacion(const std::string& texto, TOperadores& o, std::string& error) {
    for (TRecombinacion r : {TRecombinacion::UnPunto, TRecombinacion::DosPuntos, TRecombinacion::Uniforme}) {
        if (texto == NombreRecombinacion(r)) {
            o.Recombinacion = r;
            return true;
        }
    }
    error = "one-point, two-point or uniform";
    return false;
}

bool LeerCodificacion(const std::string& texto, TOperadores& o, std::string& error) {
    for (TCodificacion c : {TCodificacion::Binaria, TCodificacion::Gray}) {
        if (texto == NombreCodificacion(c)) {
            o.Codificacion = c;
            return true;
        }
    }
    error = "binary or gray";
    return false;
}

// The 64-bit k is compared before any narrowing. A population of 100 allows 0 to 99; one of 1 or 0
// allows only 0.
bool ElitismoValido(std::int64_t k, std::int32_t poblacion) { return k >= 0 && k <= std::max(poblacion - 1, 0); }

}  // namespace tolvane::ga
