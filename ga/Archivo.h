// Run files: a run's settings as a small JSON object in a file named
// *.tolvane, which the main window and tolvane-ga both read and write, so
// that a teacher can hand out a run and a command can repeat one.
//
//   {"formula": "x*sin(10*pi*x)+1", "min": -1, "max": 2, "population": 20,
//    "length": 10, "crossover": 0.6, "mutation": 0.01, "generations": 50,
//    "scaling": false, "seed": 7, "selection": "tournament:4", "elitism": 1,
//    "recombination": "two-point", "coding": "gray", "note": "..."}
//
// The note is one text, or one text per language, by the language's code:
// "note": {"es": "...", "en": "..."}; each front shows the one of its
// language (NotaParaIdioma).
//
// Every key is optional: a key the file leaves out keeps whatever the
// program holds.  Each value is checked as the run's field checks it, with
// the same ranges (ga/Campos.h, ga/Operadores.h), and a file with any
// fault is refused as a whole: nothing of it is taken.  The refusal is
// plain data (what failed, the key or the place in the text, and why in
// English), so that each side words its own message.
//
// Without Qt: plain files and UTF-8 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "ga/Campos.h"
#include "ga/Genetico.h"

namespace tolvane::ga {

inline constexpr const char* kExtensionCorrida = ".tolvane";
inline constexpr const char* kTipoMimeCorrida = "application/x-tolvane";
// A run file is a few hundred bytes; anything beyond this is refused
// before it is read.
inline constexpr std::size_t kMaxBytesCorrida = std::size_t{1} << 20;  // 1 MB
// The note for the students: a few paragraphs at most, in characters.
inline constexpr std::size_t kMaxNota = 10000;
// The format's keys, in the order the files are written.
inline constexpr const char* kClavesCorrida[] = {"formula",   "min",      "max",           "population", "length",
                                                 "crossover", "mutation", "generations",   "scaling",    "seed",
                                                 "selection", "elitism",  "recombination", "coding",     "note"};

// The notes of a file that gives them by language: the language's code
// ("es", "en", "pt-BR": two or three letters, then subtags of letters and
// digits after '-') and its text.
using TNotas = std::map<std::string, std::string>;

// The values a run file gives; a key it leaves out is empty here.
struct TArchivoCorrida {
    std::optional<std::string> Formula;  // as written (UTF-8); it compiles, with line breaks as blanks
    std::optional<double> Min;
    std::optional<double> Max;
    std::optional<std::int32_t> TamPoblacion;
    std::optional<std::int32_t> LongCromosoma;
    std::optional<float> ProbCruce;  // the value rounded to single, as the field rounds it
    std::optional<float> ProbMutacion;
    std::optional<std::int32_t> MaxGeneraciones;
    std::optional<bool> Escalado;
    std::optional<std::uint64_t> Semilla;
    // The selection by its name with its parameter ("tournament:2" for
    // "tournament"); the tournament's size is checked against the file's
    // population, or against the largest one when the file gives none: the
    // owner checks it again against the population in force
    // (LeerSeleccion), as it does the elitism (ElitismoValido).
    std::optional<std::string> Seleccion;
    std::optional<std::int32_t> Elite;
    std::optional<TRecombinacion> Recombinacion;
    std::optional<TCodificacion> Codificacion;
    // The note: a plain text ("note": "...") in Nota, or texts by language
    // ("note": {"es": "...", ...}) in Notas, never both from a file; each
    // text UTF-8, kMaxNota characters at most.  Written as Notas when it
    // is not empty, as Nota otherwise.
    std::optional<std::string> Nota;
    TNotas Notas;

    bool operator==(const TArchivoCorrida& o) const;
    bool operator!=(const TArchivoCorrida& o) const { return !(*this == o); }
};

// What made a file be refused.
enum class TFallaArchivo : std::uint8_t {
    Ninguna,
    NoSeAbre,          // missing, not readable, or a read that failed: Motivo has the system's reason
    NoEsArchivo,       // a directory, or another thing that is not a plain file
    Grande,            // more than kMaxBytesCorrida bytes
    Vacio,             // no byte, or blanks only
    Json,              // not JSON (or not UTF-8): Linea and Columna tell where
    NoEsObjeto,        // JSON, but not one object
    ClaveDesconocida,  // Clave is no key of the format
    ClaveRepetida,     // Clave is given more than once
    Tipo,              // Clave's value is not of the key's JSON type
    Valor,             // Clave's value is out of range, not a name the key takes, or a formula that does not compile
};

// What a refused key's value should have been (Tipo and Valor), with
// TErrorArchivo's Menor and Mayor where it has bounds.
enum class TEsperado : std::uint8_t {
    Nada,           // the fault is not a key's value
    Entero,         // a whole number from Menor to Mayor
    Elite,          // a whole number from 0 to Mayor, the population size less one
    Numero,         // any number
    Probabilidad,   // a number from 0 to 1
    Logico,         // true or false
    Cadena,         // a string
    Seleccion,      // roulette, sus, tournament[:K] (K from 2 to Mayor) or rank[:S] (S from 1 to 2)
    Torneo,         // tournament:K with K from 2 to Mayor, the population size
    Rango,          // rank:S with S from 1 to 2
    Recombinacion,  // one-point, two-point or uniform
    Codificacion,   // binary or gray
    Compila,        // a formula that compiles: the engine refused it with kRefusedFormula
    Largo,          // a text of at most Mayor characters; it has Cantidad
    Nota,           // a string, or an object of at least one language's text
    Idioma,         // a language's code (the refused code in Leido)
};

// The JSON type of a value, for a fault of type (Tipo, NoEsObjeto).
enum class TTipoJson : std::uint8_t { Ninguno, Nulo, Logico, Numero, Cadena, Lista, Objeto };

// What the JSON parser met where the text stops being JSON.
enum class TFallaJson : std::uint8_t {
    Ninguna,
    Fin,           // the text ends before the value does
    Inesperado,    // a character or a word JSON does not take there
    Cadena,        // a string without its closing quote, with a control character or a bad escape
    Utf8,          // a byte that is not UTF-8
    NumeroGrande,  // a number beyond the double range
    Sobra,         // more text after the one value
};

// A refusal as plain data, so that each front words its own message; the
// reader's own wording, in English, is Motivo (and Texto()).
struct TErrorArchivo {
    TFallaArchivo Falla = TFallaArchivo::Ninguna;
    std::string
        Clave;  // the key refused ("note.es" for a language's note); empty when the fault is the file's or its JSON's
    std::int64_t Linea = 0;    // where the JSON breaks, from 1; 0 when the fault is elsewhere
    std::int64_t Columna = 0;  // in characters, from 1
    std::string Motivo;        // why, in English: "must be a whole number from 1 to 100; got 200"
    TEsperado Esperado = TEsperado::Nada;
    std::uint64_t Menor = 0, Mayor = 0;   // the bounds Esperado names
    std::uint64_t Cantidad = 0;           // the characters of a text too long (Largo), the bytes of a file too large
    TTipoJson Dado = TTipoJson::Ninguno;  // the type of the value given, for Tipo and NoEsObjeto
    std::string Leido;                    // the value given, as JSON writes it, for Valor: "200", "\"best\""
    TFallaJson Json = TFallaJson::Ninguna;
    int Errno = 0;  // the system's error number for NoSeAbre; EISDIR for a directory (NoEsArchivo)
    // "population: must be ...", "line 3, column 14: ...", or Motivo alone.
    std::string Texto() const;
};

// Reads a run file's text.  On a refusal returns false, leaves `valores`
// as it was and tells why in `error`.  Compiling the formula to check it
// leaves the random generator as it was.
bool LeerTextoCorrida(const std::string& texto, TArchivoCorrida& valores, TErrorArchivo& error);
// Reads the run file at `ruta`: a plain file of at most kMaxBytesCorrida
// bytes, refused otherwise before anything is read.
bool LeerArchivoCorrida(const std::string& ruta, TArchivoCorrida& valores, TErrorArchivo& error);

// A run's settings as a run file gives them: every key, the seed when
// there is one, the note when it is not empty (the notes by language when
// there are any, the plain note otherwise).  The bounds are doubles (those
// the fields read are).
TArchivoCorrida ArchivoDeLaCorrida(const std::string& formula, TIntervalo intervalo, const TAjustes& ajustes,
                                   std::optional<std::uint64_t> semilla, const std::string& nota,
                                   const TNotas& notas = {});

// The note to show a reader of `idioma` ("es", "en"): that language's; a
// file without it shows its plain note, else the note of the other
// language the program speaks (Spanish or English), else the first by its
// code; "" without any note.
std::string NotaParaIdioma(const TArchivoCorrida& valores, const std::string& idioma);
// The file's text: one JSON object, a key per line in the format's order,
// ending with a line break.  Every number is written in the shortest form
// that LeerTextoCorrida reads back as the very same value.
std::string TextoDeCorrida(const TArchivoCorrida& valores);
// Writes the text to `ruta`; false with the system's reason in `error`
// (in English) and its error number in `numero`.
bool GuardarArchivoCorrida(const std::string& ruta, const TArchivoCorrida& valores, std::string& error, int& numero);
bool GuardarArchivoCorrida(const std::string& ruta, const TArchivoCorrida& valores, std::string& error);

}  // namespace tolvane::ga
