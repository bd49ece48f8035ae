/*
 * Builds the sentence that tells a person why a run file was refused. RazonDelArchivo picks a
 * template by the kind of failure, passes it through the translator and then fills its numbered
 * markers. The phrases for the type given, the value expected and the parser's complaint come from
 * helpers that translate them separately before they are inserted. RechazoDeValor makes the same
 * kind of record for a value refused outside the reader, so both are worded alike. Nothing is kept
 * between calls.
 */
#include "ga/RazonArchivo.h"

#include <cerrno>

#include "expr/Build.h"

// The texts are marked for the catalogue's tool (lupdate), which collects
// them under the main window's context, where the window's other messages
// stand; here the mark is the text itself.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace tolvane::ga {

namespace {

// The JSON type of a value given, as the reasons name it.
std::string TipoDado(TTipoJson tipo, const TTraducir& traduce) {
    switch (tipo) {
        case TTipoJson::Nulo:
            // The JSON word itself, the same in every language, so it skips the translator.
            return "null";
        case TTipoJson::Logico:
            return traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "true o false"));
        case TTipoJson::Numero:
            return traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "un número"));
        case TTipoJson::Cadena:
            return traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "una cadena"));
        case TTipoJson::Lista:
            return traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "una lista"));
        default:
            return traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "un objeto"));
    }
}

// What a key takes, as the reasons name it.
std::string LoEsperado(const TErrorArchivo& e, const TTraducir& traduce) {
    // Only Entero prints the lower bound. The other ranges have theirs written into the phrase, so
    // a change to kTorneoMin must also be made in those texts.
    const std::string menor = std::to_string(e.Menor), mayor = std::to_string(e.Mayor);
    switch (e.Esperado) {
        case TEsperado::Entero:
            // Translation comes before filling: the catalogue is looked up by the text with its
            // markers, and a translation can place them in another order.
            return Llenar(traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "un número entero de %1 a %2")), {menor, mayor});
        // Mayor is printed as given, so it must already be the population size minus one: 99 for a
        // population of 100.
        case TEsperado::Elite:
            return Llenar(traduce(QT_TRANSLATE_NOOP(
                              "TVentana_ppal", "un número entero de 0 a %1 (el tamaño de la población menos uno)")),
                          {mayor});
        case TEsperado::Numero:
            return traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "un número"));
        case TEsperado::Probabilidad:
            return traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "un número de 0 a 1"));
        case TEsperado::Logico:
            return traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "true o false"));
        case TEsperado::Seleccion:
            return Llenar(traduce(QT_TRANSLATE_NOOP(
                              "TVentana_ppal", "roulette, sus, tournament[:K] (K de 2 a %1) o rank[:S] (S de 1 a 2)")),
                          {mayor});
        case TEsperado::Torneo:
            return Llenar(
                traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "tournament:K con K de 2 a %1 (el tamaño de la población)")),
                {mayor});
        case TEsperado::Rango:
            return traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "rank:S con S de 1 a 2"));
        case TEsperado::Recombinacion:
            return traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "one-point, two-point o uniform"));
        case TEsperado::Codificacion:
            return traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "binary o gray"));
        case TEsperado::Nota:
            return traduce(QT_TRANSLATE_NOOP(
                "TVentana_ppal", "una cadena o un objeto de notas por idioma ({\"es\": \"...\", \"en\": \"...\"})"));
        case TEsperado::Idioma:
            return traduce(
                QT_TRANSLATE_NOOP("TVentana_ppal", "un objeto cuyas claves son códigos de idioma, como es o en"));
        // Expectations with no phrase of their own read as a string. For a refused value, Compila
        // and Largo do not get here, since RazonDelArchivo answers them first.
        default:
            return traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "una cadena"));
    }
}

// What the JSON parser met, as the reasons name it.
std::string FallaJson(TFallaJson falla, const TTraducir& traduce) {
    switch (falla) {
        case TFallaJson::Fin:
            return traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "el texto termina antes de cerrarse el objeto"));
        case TFallaJson::Cadena:
            // The adjacent literals join into a single string, so the translator receives the
            // whole sentence as one text.
            return traduce(
                QT_TRANSLATE_NOOP("TVentana_ppal",
                                  "una cadena sin comillas de cierre, con un carácter de control o con un \\ "
                                  "que no vale"));
        case TFallaJson::Utf8:
            return traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "un byte que no es texto UTF-8"));
        case TFallaJson::NumeroGrande:
            return traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "un número fuera del rango de los reales dobles"));
        case TFallaJson::Sobra:
            return traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "hay más texto después del objeto"));
        default:
            return traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "un carácter que el JSON no admite en este lugar"));
    }
}

// The format's keys for the reason of an unknown one: "formula, min, ... y note".
std::string ListaDeClaves(const TTraducir& traduce) {
    std::string todas;
    const std::size_t n = std::size(kClavesCorrida);
    // Stops before the last key, which the template joins with its own conjunction: keys a, b and
    // c give "a, b y c". Writing i + 1 < n avoids subtracting from an unsigned count.
    for (std::size_t i = 0; i + 1 < n; ++i) todas += (i ? ", " : "") + std::string(kClavesCorrida[i]);
    return Llenar(traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "%1 y %2")), {todas, kClavesCorrida[n - 1]});
}

}  // namespace

// With key "k", Elite, 99 and "100", RazonDelArchivo says "k: debe ser un número entero de 0 a 99
// (el tamaño de la población menos uno); se leyó 100". Cantidad is not filled in, so a Largo
// refusal, whose message prints it, needs more than this function sets.
TErrorArchivo RechazoDeValor(const char* clave, TEsperado esperado, std::uint64_t mayor, const std::string& leido) {
    TErrorArchivo e;
    e.Falla = TFallaArchivo::Valor;
    e.Clave = clave;
    e.Esperado = esperado;
    // Other expectations get 0, so an Entero refusal built here would state a range starting at 0.
    e.Menor = esperado == TEsperado::Torneo ? kTorneoMin : 0;
    e.Mayor = mayor;
    e.Leido = leido;
    return e;
}

// The result has no final period or file name. sistema is called only when the file could not be
// opened; an empty function there throws std::bad_function_call.
std::string RazonDelArchivo(const TErrorArchivo& e, const TTraducir& traduce, const TTextoDelSistema& sistema) {
    const std::string& clave = e.Clave;
    switch (e.Falla) {
        case TFallaArchivo::NoSeAbre:
            // The whole reason comes from the system's text for the saved error number, without
            // passing through traduce.
            return sistema(e.Errno);
        case TFallaArchivo::NoEsArchivo:
            // Errno serves here only to tell a folder from other things that are not regular
            // files.
            return e.Errno == EISDIR
                       ? traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "es una carpeta, no un archivo de corrida"))
                       : traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "no es un archivo común"));
        case TFallaArchivo::Grande:
            // The byte limit is filled in from kMaxBytesCorrida, but "1 MB" is part of the text:
            // changing the constant means changing the text and its translations.
            return Llenar(
                traduce(QT_TRANSLATE_NOOP("TVentana_ppal",
                                          "el archivo tiene %1 bytes; un archivo de corrida tiene a lo más %2 (1 MB)")),
                {std::to_string(e.Cantidad), std::to_string(kMaxBytesCorrida)});
        case TFallaArchivo::Vacio:
            return traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "el archivo está vacío"));
        case TFallaArchivo::Json:
            // The parser's complaint arrives already translated as the third marker, as in "línea
            // 12, columna 5: un byte que no es texto UTF-8".
            return Llenar(traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "línea %1, columna %2: %3")),
                          {std::to_string(e.Linea), std::to_string(e.Columna), FallaJson(e.Json, traduce)});
        case TFallaArchivo::NoEsObjeto:
            return Llenar(
                traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "un archivo de corrida tiene un objeto JSON, {...}, no %1")),
                {TipoDado(e.Dado, traduce)});
        case TFallaArchivo::ClaveDesconocida:
            return Llenar(traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "%1: clave desconocida (las claves son %2)")),
                          {clave, ListaDeClaves(traduce)});
        case TFallaArchivo::ClaveRepetida:
            return Llenar(traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "%1: aparece más de una vez")), {clave});
        // Names the type found, not the value: "k: debe ser un número de 0 a 1, no una lista".
        case TFallaArchivo::Tipo:
            return Llenar(traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "%1: debe ser %2, no %3")),
                          {clave, LoEsperado(e, traduce), TipoDado(e.Dado, traduce)});
        case TFallaArchivo::Valor:
            // These two expectations are not ranges or lists of names, so they have their own
            // sentences and must be tested before the general one below. kRefusedFormula is
            // inserted as it stands, without traduce.
            if (e.Esperado == TEsperado::Compila)
                return Llenar(traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "%1: no compila: %2")),
                              {clave, kRefusedFormula});
            if (e.Esperado == TEsperado::Largo)
                return Llenar(
                    traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "%1: debe tener a lo más %2 caracteres; tiene %3")),
                    {clave, std::to_string(e.Mayor), std::to_string(e.Cantidad)});
            return Llenar(traduce(QT_TRANSLATE_NOOP("TVentana_ppal", "%1: debe ser %2; se leyó %3")),
                          {clave, LoEsperado(e, traduce), e.Leido});
        // A failure with no case above shows the reader's own English wording, so a new
        // TFallaArchivo value needs a case here to be translated.
        default:
            return e.Motivo;
    }
}

}  // namespace tolvane::ga
