// Run files: a run's settings as a small JSON object in a file named
// *.tolvane, which the main window and tolvane-ga both read and write, so
// that a teacher can hand out a run and a command can repeat one.
//
//   {"formula": "x*sin(10*pi*x)+1", "min": -1, "max": 2, "population": 20,
//    "length": 10, "crossover": 0.6, "mutation": 0.01, "generations": 50,
//    "scaling": false, "seed": 7, "selection": "tournament:4", "elitism": 1,
//    "recombination": "two-point", "coding": "gray", "note": "..."}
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
    std::optional<std::string> Nota;  // UTF-8, kMaxNota characters at most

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

struct TErrorArchivo {
    TFallaArchivo Falla = TFallaArchivo::Ninguna;
    std::string Clave;         // the key refused; empty when the fault is the file's or its JSON's
    std::int64_t Linea = 0;    // where the JSON breaks, from 1; 0 when the fault is elsewhere
    std::int64_t Columna = 0;  // in characters, from 1
    std::string Motivo;        // why, in English: "must be a whole number from 1 to 100; got 200"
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
// there is one, the note when it is not empty.  The bounds are doubles
// (those the fields read are).
TArchivoCorrida ArchivoDeLaCorrida(const std::string& formula, TIntervalo intervalo, const TAjustes& ajustes,
                                   std::optional<std::uint64_t> semilla, const std::string& nota);
// The file's text: one JSON object, a key per line in the format's order,
// ending with a line break.  Every number is written in the shortest form
// that LeerTextoCorrida reads back as the very same value.
std::string TextoDeCorrida(const TArchivoCorrida& valores);
// Writes the text to `ruta`; false with the system's reason in `error`.
bool GuardarArchivoCorrida(const std::string& ruta, const TArchivoCorrida& valores, std::string& error);

}  // namespace tolvane::ga
