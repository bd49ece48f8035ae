// Run files as the core reads and writes them: every key read as its field
// reads it, every fault refused as a whole with the key or the place that
// is at fault, the files that are no run files refused before they are
// parsed, and what is written read back as the very same values.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "ga/Archivo.h"
#include "rtl/Convert.h"
#include "rtl/Random.h"

namespace {

using namespace tolvane;
using namespace tolvane::ga;

// For texts that must be accepted. EXPECT_TRUE notes a refusal with its reason and goes on, so the
// caller's own checks still run on whatever the target holds.
TArchivoCorrida Read(const std::string& text) {
    TArchivoCorrida a;
    TErrorArchivo error;
    EXPECT_TRUE(LeerTextoCorrida(text, a, error)) << error.Texto();
    return a;
}

// For texts that must be refused. The target starts with a note in it, because an empty one would
// not show a reader that clears it before refusing. The error goes back to the caller, which
// checks its details.
TErrorArchivo Refusal(const std::string& text) {
    TArchivoCorrida a;
    a.Nota = "kept";
    TErrorArchivo error;
    EXPECT_FALSE(LeerTextoCorrida(text, a, error)) << text;
    TArchivoCorrida kept;
    kept.Nota = "kept";
    EXPECT_EQ(a, kept) << "nothing of a refused file is taken";
    return error;
}

// Every key, and each read as its field reads the same text.
TEST(RunFile, EveryKeyIsReadAsItsField) {
    // Inside the raw string, \n and \" reach the parser as JSON escapes, and the checks below
    // expect the real newline and quotes. The seed is the largest 64-bit value, and 19 is the most
    // elites a population of 20 takes.
    const TArchivoCorrida a = Read(R"({
  "formula": "x*sin(10*pi*x)\n+1",
  "min": -1, "max": 2.5,
  "population": 20, "length": 10,
  "crossover": 0.6, "mutation": 0.033,
  "generations": 50, "scaling": true,
  "seed": 18446744073709551615,
  "selection": "tournament", "elitism": 19,
  "recombination": "two-point", "coding": "gray",
  "note": "Línea 1\nLínea 2 \"citada\""
})");
    EXPECT_EQ(a.Formula, "x*sin(10*pi*x)\n+1");
    EXPECT_EQ(a.Min, -1.0);
    EXPECT_EQ(a.Max, 2.5);
    EXPECT_EQ(a.TamPoblacion, 20);
    EXPECT_EQ(a.LongCromosoma, 10);
    // The expected value comes from the field's own reader and not from a literal, so the file is
    // held to the same rounding as the field.
    EXPECT_EQ(a.ProbCruce, LeerProbabilidad("0.6"));
    EXPECT_EQ(a.ProbMutacion, LeerProbabilidad("0.033"));
    EXPECT_EQ(a.MaxGeneraciones, 50);
    EXPECT_EQ(a.Escalado, true);
    EXPECT_EQ(a.Semilla, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(a.Seleccion, "tournament:2") << "the parameter's default named";
    EXPECT_EQ(a.Elite, 19);
    EXPECT_EQ(a.Recombinacion, TRecombinacion::DosPuntos);
    EXPECT_EQ(a.Codificacion, TCodificacion::Gray);
    EXPECT_EQ(a.Nota, "Línea 1\nLínea 2 \"citada\"");

    // A key left out stays empty; an empty object gives nothing, and a
    // byte order mark and blanks around are allowed.
    const TArchivoCorrida some = Read("\xEF\xBB\xBF {\"mutation\": 0, \"scaling\": false}\n\n");
    // An empty optional equals no value, so these two checks also show that a given 0 and a given
    // false are kept apart from a key left out.
    EXPECT_EQ(some.ProbMutacion, 0.0f);
    EXPECT_EQ(some.Escalado, false);
    EXPECT_FALSE(some.Formula || some.Min || some.TamPoblacion || some.Semilla || some.Seleccion || some.Nota);
    EXPECT_EQ(Read("{}"), TArchivoCorrida{});

    // Numbers are numbers however JSON writes them; a whole number may be
    // written with a fraction of zero or an exponent.
    const TArchivoCorrida forms = Read(R"({"population": 1e2, "length": 4.0, "seed": 0, "min": -0, "max": 1E3,
                                          "crossover": 1, "selection": "rank:1.25", "elitism": 0})");
    EXPECT_EQ(forms.TamPoblacion, 100);
    EXPECT_EQ(forms.LongCromosoma, 4);
    EXPECT_EQ(forms.Max, 1000.0);
    EXPECT_EQ(forms.ProbCruce, 1.0f);
    EXPECT_EQ(forms.Seleccion, "rank:1.25");
    // A seed beyond 2^53 is read exactly in digits alone, and with a
    // fraction or an exponent when a double holds it.
    const std::pair<const char*, std::uint64_t> seeds[] = {
        {"9007199254740993", 9007199254740993u},
        {"9007199254740994.0", 9007199254740994u},
        {"1.8446744073709549568e19", 18446744073709549568u},
        {"18446744073709551615", 18446744073709551615u},
    };
    // 9007199254740993 is 2^53 + 1, which no double holds, so it stands here in digits alone. The
    // form with ".0" uses the even number after it, which a double does hold. 18446744073709549568
    // is 2^64 - 2048, the largest double below 2^64.
    for (const auto& [text, seed] : seeds) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Read(std::string("{\"seed\": ") + text + "}").Semilla, seed);
    }

    // The probabilities and the bounds are the values the fields read
    // from the same texts.
    for (const char* text : {"0.1", "0.033", "0.999999999", "1e-7", "0.3333333333333333", "2.5e-45", "0"}) {
        // Each text goes in both as a probability and as a bound, since the two round differently.
        // The single nearest to 0.999999999 is 1, and 2.5e-45 lies between the two smallest
        // singles above zero, about 1.4e-45 and 2.8e-45.
        SCOPED_TRACE(text);
        const TArchivoCorrida p = Read(std::string("{\"mutation\": ") + text + ", \"min\": " + text + "}");
        EXPECT_EQ(p.ProbMutacion, LeerProbabilidad(text));
        EXPECT_EQ(p.Min, LeerCota(text));
    }
}

// Each fault names its key and what the key accepts; a fault in the JSON
// names its line and column (in characters).
TEST(RunFile, FaultsAreNamed) {
    // A null message means that only the kind of fault is checked for that row, not its wording.
    struct Row {
        std::string text;
        TFallaArchivo falla;
        const char* message;
    };
    // Blanks count towards the length: 1 + 127 + 1 + 127 + 1 = 257 characters, two over the limit.
    const std::string longFormula = "x" + std::string(127, ' ') + "+" + std::string(127, ' ') + "1";
    // 9999 + 1 + 1 = 10001 characters but 10002 bytes, as ñ takes two in UTF-8. The expected
    // message says 10001, which pins the count to characters.
    const std::string longNote = std::string(9999, 'a') + "ñ" + "b";
    // The limits of tournament and elitism follow the population given in the same file, even when
    // that key comes later: "tournament:7" before a population of 6 is refused with K up to 6, and
    // without a population the limit is 100. Columns count characters too: in the row with "año"
    // the stray x is character 25 but byte 26.
    const Row rows[] = {
        {R"({"populaton": 6})", TFallaArchivo::ClaveDesconocida,
         "populaton: unknown key (the keys are formula, min, max, population, length, crossover, mutation, "
         "generations, scaling, seed, selection, elitism, recombination, coding and note)"},
        {R"({"Population": 6})", TFallaArchivo::ClaveDesconocida, nullptr},
        {R"({"population": 6, "length": 4, "population": 7})", TFallaArchivo::ClaveRepetida,
         "population: given more than once"},
        {R"({"population": "6"})", TFallaArchivo::Tipo,
         "population: must be a whole number from 1 to 100, not a string"},
        {R"({"population": 0})", TFallaArchivo::Valor, "population: must be a whole number from 1 to 100; got 0"},
        {R"({"population": 101})", TFallaArchivo::Valor, "population: must be a whole number from 1 to 100; got 101"},
        {R"({"population": 6.5})", TFallaArchivo::Valor, "population: must be a whole number from 1 to 100; got 6.5"},
        {R"({"population": -3})", TFallaArchivo::Valor, "population: must be a whole number from 1 to 100; got -3"},
        {R"({"length": 1})", TFallaArchivo::Valor, "length: must be a whole number from 2 to 10; got 1"},
        {R"({"length": 11})", TFallaArchivo::Valor, "length: must be a whole number from 2 to 10; got 11"},
        {R"({"generations": -1})", TFallaArchivo::Valor,
         "generations: must be a whole number from 0 to 2147483646; got -1"},
        {R"({"generations": 2147483647})", TFallaArchivo::Valor,
         "generations: must be a whole number from 0 to 2147483646; got 2147483647"},
        {R"({"crossover": 1.5})", TFallaArchivo::Valor, "crossover: must be a number from 0 to 1; got 1.5"},
        {R"({"mutation": -0.01})", TFallaArchivo::Valor, "mutation: must be a number from 0 to 1; got -0.01"},
        {R"({"mutation": true})", TFallaArchivo::Tipo, "mutation: must be a number, not true or false"},
        {R"({"min": "0"})", TFallaArchivo::Tipo, "min: must be a number, not a string"},
        {R"({"max": null})", TFallaArchivo::Tipo, "max: must be a number, not null"},
        {R"({"max": [15]})", TFallaArchivo::Tipo, "max: must be a number, not a list"},
        {R"({"scaling": 1})", TFallaArchivo::Tipo, "scaling: must be true or false, not a number"},
        {R"({"seed": -1})", TFallaArchivo::Valor,
         "seed: must be a whole number from 0 to 18446744073709551615; got -1"},
        {R"({"seed": 18446744073709551616})", TFallaArchivo::Valor,
         "seed: must be a whole number from 0 to 18446744073709551615; got 1.8446744073709552e+19"},
        // Not the seed a double makes of it (9007199254740992).
        {R"({"seed": 9007199254740993.0})", TFallaArchivo::Valor,
         "seed: must be a whole number from 0 to 18446744073709551615; got 9007199254740993.0, which a number with "
         "a fraction or an exponent cannot hold exactly (write it in digits alone)"},
        {R"({"seed": 9.007199254740993e15})", TFallaArchivo::Valor,
         "seed: must be a whole number from 0 to 18446744073709551615; got 9.007199254740993e15, which a number "
         "with a fraction or an exponent cannot hold exactly (write it in digits alone)"},
        {R"({"seed": "7"})", TFallaArchivo::Tipo,
         "seed: must be a whole number from 0 to 18446744073709551615, not a string"},
        {R"({"formula": "2x"})", TFallaArchivo::Valor, "formula: does not compile: Error in Expression"},
        {R"({"formula": ""})", TFallaArchivo::Valor, "formula: does not compile: Error in Expression"},
        {R"({"formula": "x²"})", TFallaArchivo::Valor, "formula: does not compile: Error in Expression"},
        {"{\"formula\": \"" + longFormula + "\"}", TFallaArchivo::Valor,
         "formula: must have at most 255 characters; it has 257"},
        {R"({"formula": {"text": "x"}})", TFallaArchivo::Tipo, "formula: must be a string, not an object"},
        {R"({"selection": "best"})", TFallaArchivo::Valor,
         "selection: must be roulette, sus, tournament[:K] (K from 2 to 100) or rank[:S] (S from 1 to 2); got "
         "\"best\""},
        {R"({"selection": "tournament:7", "population": 6})", TFallaArchivo::Valor,
         "selection: must be tournament:K with K from 2 to 6 (the population size); got \"tournament:7\""},
        {R"({"selection": "tournament:101"})", TFallaArchivo::Valor,
         "selection: must be tournament:K with K from 2 to 100 (the population size); got \"tournament:101\""},
        {R"({"selection": "rank:2.5"})", TFallaArchivo::Valor,
         "selection: must be rank:S with S from 1 to 2; got \"rank:2.5\""},
        {R"({"elitism": 6, "population": 6})", TFallaArchivo::Valor,
         "elitism: must be a whole number from 0 to 5 (the population size less one); got 6"},
        {R"({"elitism": 100})", TFallaArchivo::Valor,
         "elitism: must be a whole number from 0 to 99 (the population size less one); got 100"},
        {R"({"recombination": "two point"})", TFallaArchivo::Valor,
         "recombination: must be one-point, two-point or uniform; got \"two point\""},
        {R"({"coding": "GRAY"})", TFallaArchivo::Valor, "coding: must be binary or gray; got \"GRAY\""},
        {"{\"note\": \"" + longNote + "\"}", TFallaArchivo::Valor,
         "note: must have at most 10000 characters; it has 10001"},
        // The JSON itself: line and column of the fault, in characters.
        {"{\"population\": 6,\n \"length\": 4,\n}", TFallaArchivo::Json,
         "line 3, column 1: syntax error while parsing object key - unexpected '}'; expected string literal"},
        {"{\"note\": \"año\", \"min\": 1x}", TFallaArchivo::Json,
         "line 1, column 25: syntax error while parsing object - invalid literal; expected '}'"},
        {"{\"max\": 1e400}", TFallaArchivo::Json, "line 1, column 13: a number beyond the double range"},
        {"{\"note\": \"\xff\"}", TFallaArchivo::Json,
         "line 1, column 11: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
        {"{\"population\": 6} {}", TFallaArchivo::Json, nullptr},
        {"population = 6", TFallaArchivo::Json, nullptr},
        {"[{\"population\": 6}]", TFallaArchivo::NoEsObjeto, "a run file holds one JSON object, {...}, not a list"},
        {"6", TFallaArchivo::NoEsObjeto, "a run file holds one JSON object, {...}, not a number"},
        {"", TFallaArchivo::Vacio, "the file is empty"},
        {" \n\t\r\n", TFallaArchivo::Vacio, "the file is empty"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 80));
        const TErrorArchivo error = Refusal(row.text);
        EXPECT_EQ(error.Falla, row.falla);
        if (row.message) {
            EXPECT_EQ(error.Texto(), row.message);
        }
        // The two checks below compare truths, so they work both ways. A fault in the JSON must
        // have a line and a column and no key; a fault of a key must name it and have no such
        // place. A file that is empty or holds no object has neither, as the fault is in the
        // whole.
        const bool json = row.falla == TFallaArchivo::Json;
        EXPECT_EQ(error.Linea > 0 && error.Columna > 0, json) << "a place only for a fault in the JSON";
        EXPECT_EQ(!error.Clave.empty(),
                  !json && row.falla != TFallaArchivo::NoEsObjeto && row.falla != TFallaArchivo::Vacio);
    }
    // An unknown key is named, cut when it is long.
    EXPECT_EQ(Refusal("{\"" + std::string(100, 'k') + "\": 1}").Clave, std::string(40, 'k') + "...");
}

// A refusal as data, for a front to word in its own language: what the
// key takes with its bounds, the type or the value given, the length of a
// text too long, what the JSON parser met.
TEST(RunFile, RefusalsCarryWhatEachFrontWords) {
    // A row with both bounds at 0 leaves Menor and Mayor unchecked. TTipoJson::Ninguno as the type
    // given means that the type was right and the value was at fault; Leido then holds the value
    // as JSON writes it, so a string keeps its quotes. Cantidad is left out of the rows where no
    // length is at issue.
    struct Row {
        std::string text;
        TEsperado esperado;
        std::uint64_t menor, mayor;
        TTipoJson dado;
        std::string leido;
        std::uint64_t cantidad = 0;
    };
    const Row rows[] = {
        {R"({"population": "6"})", TEsperado::Entero, 1, 100, TTipoJson::Cadena, ""},
        {R"({"population": 101})", TEsperado::Entero, 1, 100, TTipoJson::Ninguno, "101"},
        {R"({"seed": 1.5})", TEsperado::Entero, 0, 18446744073709551615u, TTipoJson::Ninguno, "1.5"},
        {R"({"elitism": 6, "population": 6})", TEsperado::Elite, 0, 5, TTipoJson::Ninguno, "6"},
        {R"({"min": null})", TEsperado::Numero, 0, 0, TTipoJson::Nulo, ""},
        {R"({"crossover": [1]})", TEsperado::Probabilidad, 0, 0, TTipoJson::Lista, ""},
        {R"({"mutation": 2})", TEsperado::Probabilidad, 0, 1, TTipoJson::Ninguno, "2"},
        {R"({"scaling": {}})", TEsperado::Logico, 0, 0, TTipoJson::Objeto, ""},
        {R"({"coding": true})", TEsperado::Cadena, 0, 0, TTipoJson::Logico, ""},
        {R"({"selection": "best"})", TEsperado::Seleccion, 2, 100, TTipoJson::Ninguno, "\"best\""},
        {R"({"selection": "tournament:7", "population": 6})", TEsperado::Torneo, 2, 6, TTipoJson::Ninguno,
         "\"tournament:7\""},
        {R"({"selection": "rank:3"})", TEsperado::Rango, 0, 0, TTipoJson::Ninguno, "\"rank:3\""},
        {R"({"recombination": "x"})", TEsperado::Recombinacion, 0, 0, TTipoJson::Ninguno, "\"x\""},
        {R"({"coding": "x"})", TEsperado::Codificacion, 0, 0, TTipoJson::Ninguno, "\"x\""},
        {R"({"formula": "2x"})", TEsperado::Compila, 0, 0, TTipoJson::Ninguno, ""},
        {"{\"note\": \"" + std::string(10001, 'n') + "\"}", TEsperado::Largo, 0, 10000, TTipoJson::Ninguno, "", 10001},
        {R"({"note": 5})", TEsperado::Nota, 0, 0, TTipoJson::Numero, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 60));
        const TErrorArchivo e = Refusal(row.text);
        EXPECT_EQ(e.Esperado, row.esperado);
        // Only a row that states a bound compares them: "mutation": 2 must carry 0 to 1, while
        // "crossover": [1] says nothing about its bounds.
        if (row.menor || row.mayor) {
            EXPECT_EQ(e.Menor, row.menor);
            EXPECT_EQ(e.Mayor, row.mayor);
        }
        EXPECT_EQ(e.Dado, row.dado);
        // The kind of fault follows from the row: a type named as given makes it a fault of type,
        // and none makes it a fault of value.
        EXPECT_EQ(e.Falla, row.dado == TTipoJson::Ninguno ? TFallaArchivo::Valor : TFallaArchivo::Tipo);
        EXPECT_EQ(e.Leido, row.leido);
        EXPECT_EQ(e.Cantidad, row.cantidad);
        EXPECT_EQ(e.Json, TFallaJson::Ninguna);
    }
    // When the whole text is no object, the type found at the top level is what the error carries.
    EXPECT_EQ(Refusal("[1]").Dado, TTipoJson::Lista);
    // What the JSON parser met.
    const std::pair<std::string, TFallaJson> json[] = {
        {"{\"population\": 6,", TFallaJson::Fin},       {"{\"population\": 6,,}", TFallaJson::Inesperado},
        {"{\"min\": 1x}", TFallaJson::Inesperado},      {"{\"note\": \"open}", TFallaJson::Cadena},
        {"{\"note\": \"a\tb\"}", TFallaJson::Cadena},   {"{\"note\": \"\xff\"}", TFallaJson::Utf8},
        {"{\"max\": 1e400}", TFallaJson::NumeroGrande}, {"{\"population\": 6} {}", TFallaJson::Sobra},
    };
    for (const auto& [text, falla] : json) {
        SCOPED_TRACE(text);
        const TErrorArchivo e = Refusal(text);
        EXPECT_EQ(e.Falla, TFallaArchivo::Json);
        EXPECT_EQ(e.Json, falla);
        // Parsing failed before a key could be judged, so nothing is said of what a key expects.
        EXPECT_EQ(e.Esperado, TEsperado::Nada);
    }
}

// The note in several languages: an object of texts by the language's
// code beside the plain string, each shown to a reader of its language.
TEST(RunFile, ANoteInSeveralLanguages) {
    // An object of notes fills Notas and leaves Nota empty; the plain string below does the
    // reverse.
    const TArchivoCorrida both = Read(R"({"note": {"es": "Hola.", "en": "Hello."}})");
    EXPECT_FALSE(both.Nota);
    EXPECT_EQ(both.Notas, (TNotas{{"en", "Hello."}, {"es", "Hola."}}));
    const TArchivoCorrida plain = Read(R"({"note": "Plain."})");
    EXPECT_TRUE(plain.Notas.empty());
    const TArchivoCorrida english = Read(R"({"note": {"en": "Only English."}})");
    const TArchivoCorrida others = Read(R"({"note": {"pt-BR": "Olá.", "fr": "Salut."}})");
    struct Row {
        // Points to one of the files read above, which live until the end of the test.
        const TArchivoCorrida* file;
        const char* idioma;
        const char* shown;
    };
    // The rows fix the order of fallback. The language asked for comes first. Failing that, "fr"
    // gets the Spanish note where there is one, and a file with only English shows that. With
    // neither of these, "es" gets the French note, although the file gives "pt-BR" before it.
    const Row rows[] = {
        {&both, "es", "Hola."},
        {&both, "en", "Hello."},
        {&both, "fr", "Hola."},
        {&plain, "es", "Plain."},
        {&plain, "en", "Plain."},
        {&english, "es", "Only English."},
        {&english, "en", "Only English."},
        {&others, "es", "Salut."},
        {&others, "pt-BR", "Olá."},
    };
    for (const Row& row : rows) EXPECT_EQ(NotaParaIdioma(*row.file, row.idioma), row.shown) << row.idioma;
    EXPECT_EQ(NotaParaIdioma(Read("{}"), "es"), "");

    // Every language written back, one a line, and read back the same.
    TAjustes s;
    // Both a plain note and notes by language are passed, to see which of them the file keeps.
    const TArchivoCorrida a =
        ArchivoDeLaCorrida("x", {0, 1}, s, std::nullopt, "ignored", {{"es", "Línea \"uno\"\ndos"}, {"en", "One"}});
    EXPECT_FALSE(a.Nota) << "the notes by language win";
    const std::string text = TextoDeCorrida(a);
    // The text searched for ends with the closing of the whole object, so it also fixes the note
    // as the last key. "en" comes before "es" although they were passed the other way round.
    EXPECT_NE(text.find("  \"note\": {\n    \"en\": \"One\",\n    \"es\": \"Línea \\\"uno\\\"\\ndos\"\n  }\n}\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(Read(text), a);

    // What the object must be.
    struct Bad {
        // As in the other tables, a null message checks the kind of fault alone.
        std::string text;
        TFallaArchivo falla;
        const char* message;
    };
    // An empty object is a fault of value, since an object is an accepted type, while a list is a
    // fault of type. A single bad code refuses the whole file, even beside a good "es". A fault in
    // one language's text names it after the key, as in note.en.
    const Bad bad[] = {
        {R"({"note": {}})", TFallaArchivo::Valor,
         "note: must be a string or an object of notes by language ({\"es\": \"...\", \"en\": \"...\"}); got {}"},
        {R"({"note": ["a"]})", TFallaArchivo::Tipo,
         "note: must be a string or an object of notes by language ({\"es\": \"...\", \"en\": \"...\"}), not a "
         "list"},
        {R"({"note": {"Español": "Hola."}})", TFallaArchivo::Valor,
         "note: must be an object whose keys are languages' codes, such as es or en; got \"Español\""},
        {R"({"note": {"es": "a", "e": "b"}})", TFallaArchivo::Valor, nullptr},
        {R"({"note": {"es-": "a"}})", TFallaArchivo::Valor, nullptr},
        {R"({"note": {"es_ES": "a"}})", TFallaArchivo::Valor, nullptr},
        {R"({"note": {"es": 5}})", TFallaArchivo::Tipo, "note.es: must be a string, not a number"},
        {"{\"note\": {\"en\": \"" + std::string(10001, 'n') + "\"}}", TFallaArchivo::Valor,
         "note.en: must have at most 10000 characters; it has 10001"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text.substr(0, 60));
        const TErrorArchivo e = Refusal(b.text);
        EXPECT_EQ(e.Falla, b.falla);
        if (b.message) {
            EXPECT_EQ(e.Texto(), b.message);
        }
    }
    // The error for a bad code carries the code itself, in its quotes, and not the text that stood
    // under it.
    EXPECT_EQ(Refusal(R"({"note": {"es_ES": "a"}})").Esperado, TEsperado::Idioma);
    EXPECT_EQ(Refusal(R"({"note": {"es_ES": "a"}})").Leido, "\"es_ES\"");
}

// Checking a formula that draws random numbers compiles it, which reseeds
// the generator; reading the file leaves the generator as it was.
TEST(RunFile, ReadingLeavesTheGeneratorAlone) {
    ResetRandom();
    // One draw moves the generator off its starting state. Without it, a read that reset the
    // generator and left it so could pass unseen.
    Random();
    const TRandomState before = SaveRandom();
    // The raw string needs the delimiter j because the formula's last parenthesis is followed by a
    // quote, which would end a plain R"( string there.
    Read(R"j({"formula": "rm(1,0)+x*rn(1,0)"})j");
    const TRandomState after = SaveRandom();
    // The count of draws is compared as well as the four words of state, so a restored state with
    // a wrong count fails too.
    for (int w = 0; w < 4; ++w) EXPECT_EQ(after.words[w], before.words[w]);
    EXPECT_EQ(after.draws, before.draws);
}

// A scratch folder, removed with what it holds.
class RunFileOnDisk : public ::testing::Test {
protected:
    // mkdtemp writes the folder's name over the X's, so the pattern has to be an array that can be
    // changed. If it fails, ASSERT_NE returns before dir is set, and googletest does not run the
    // test's body.
    void SetUp() override {
        char pattern[] = "/tmp/tolvane-runfile-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    // Removing a file takes rights on its folder and not on the file, so the one a test leaves
    // with mode 0 goes as well.
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
    // Writes the bytes just as given, without a final newline, and returns the full path, so that
    // a call can stand inside a table's row or another call's arguments.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir + "/" + name;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return path;
    }
    // Set by SetUp without a slash at the end; paths are joined to it with "/".
    std::string dir;
};

// What is not a run file is refused before it is parsed, each with its
// reason: missing, a folder, a pipe, too large, empty.
TEST_F(RunFileOnDisk, WhatIsNoRunFile) {
    const std::string big = Write("big.tolvane", "");
    ASSERT_EQ(::truncate(big.c_str(), 10 << 20), 0);  // 10 MB of zeros, no disk used
    // The braces, the key and the quotes add 12 bytes to the limit: 1048576 + 12 = 1048588. The
    // note is also far too long in characters, but the size has to be the reason given, as it is
    // checked before the parsing.
    const std::string justOver = Write("over.tolvane", "{\"note\": \"" + std::string(kMaxBytesCorrida, 'a') + "\"}");
    const std::string pipe = dir + "/pipe.tolvane";
    // Nothing opens this pipe for writing, so a plain blocking open for reading would wait here
    // for good. The reader has to turn the pipe away without waiting on it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Row {
        std::string path;
        TFallaArchivo falla;
        std::string message;
    };
    // The second row goes through a plain file as if it were a folder, which the system reports in
    // its own words. The calls to Write run while the table is built, so the files exist before
    // the loop. The last row shows that a fault in the content comes through the same call as a
    // fault of the file.
    const Row rows[] = {
        {dir + "/missing.tolvane", TFallaArchivo::NoSeAbre, "cannot open the file: No such file or directory"},
        {big + "/x.tolvane", TFallaArchivo::NoSeAbre, "cannot open the file: Not a directory"},
        {dir, TFallaArchivo::NoEsArchivo, "a directory, not a run file"},
        {pipe, TFallaArchivo::NoEsArchivo, "not a plain file"},
        {big, TFallaArchivo::Grande, "the file has 10485760 bytes; a run file has at most 1048576 (1 MB)"},
        {justOver, TFallaArchivo::Grande, "the file has 1048588 bytes; a run file has at most 1048576 (1 MB)"},
        {Write("empty.tolvane", ""), TFallaArchivo::Vacio, "the file is empty"},
        {Write("bad.tolvane", "{\"length\": 12}"), TFallaArchivo::Valor,
         "length: must be a whole number from 2 to 10; got 12"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        TArchivoCorrida a;
        TErrorArchivo error;
        EXPECT_FALSE(LeerArchivoCorrida(row.path, a, error));
        EXPECT_EQ(error.Falla, row.falla);
        EXPECT_EQ(error.Texto(), row.message);
        EXPECT_EQ(a, TArchivoCorrida{});
    }
    // The system's error number and the file's size as data.
    TArchivoCorrida none;
    TErrorArchivo why;
    EXPECT_FALSE(LeerArchivoCorrida(dir + "/missing.tolvane", none, why));
    EXPECT_EQ(why.Errno, ENOENT);
    EXPECT_FALSE(LeerArchivoCorrida(dir, none, why));
    EXPECT_EQ(why.Errno, EISDIR);
    EXPECT_FALSE(LeerArchivoCorrida(pipe, none, why));
    // A pipe is refused without an error of the system. `why` still held EISDIR from the call
    // before, so the 0 also shows that an old number does not linger.
    EXPECT_EQ(why.Errno, 0);
    EXPECT_FALSE(LeerArchivoCorrida(big, none, why));
    // For a file too large this is its size in bytes, where for a text too long the same field
    // counts characters.
    EXPECT_EQ(why.Cantidad, 10u << 20);
    // Root opens a file whatever its mode, so the refusal can only be tested as another user.
    if (::geteuid() != 0) {
        const std::string locked = Write("locked.tolvane", "{}");
        ::chmod(locked.c_str(), 0);
        TArchivoCorrida a;
        TErrorArchivo error;
        EXPECT_FALSE(LeerArchivoCorrida(locked, a, error));
        EXPECT_EQ(error.Texto(), "cannot open the file: Permission denied");
    }
    TArchivoCorrida a;
    TErrorArchivo error;
    // A good file in the same folder must be read, which shows that the refusals above do not come
    // from the folder or from Write.
    ASSERT_TRUE(LeerArchivoCorrida(Write("ok.tolvane", "{\"length\": 7}"), a, error)) << error.Texto();
    EXPECT_EQ(a.LongCromosoma, 7);
}

// What is written reads back as the same values, bit for bit, for any
// settings; the text is one key per line in the format's order.
TEST_F(RunFileOnDisk, WrittenFilesReadBackTheSame) {
    // Only the selection, its pressure and the elites are set. The other values in the text below,
    // such as a population of 6 and 10 generations, are the defaults of TAjustes, so a change of
    // default has to be made there too.
    TAjustes s;
    s.Operadores.Seleccion = TSeleccion::Rango;
    s.Operadores.Presion = 1.25;
    s.Operadores.Elite = 2;
    const TArchivoCorrida a = ArchivoDeLaCorrida("x^2", {-0.1L, 15}, s, 7, "Nota: \"á\"\n\tfin");
    // The whole text is compared, which fixes the order of the keys, the indent and the final
    // newline. The numbers must come out short: the single nearest to 0.6 is about 0.600000024,
    // yet the file says 0.6.
    EXPECT_EQ(TextoDeCorrida(a), R"({
  "formula": "x^2",
  "min": -0.1,
  "max": 15,
  "population": 6,
  "length": 4,
  "crossover": 0.6,
  "mutation": 0.033,
  "generations": 10,
  "scaling": false,
  "seed": 7,
  "selection": "rank:1.25",
  "elitism": 2,
  "recombination": "one-point",
  "coding": "binary",
  "note": "Nota: \"á\"\n\tfin"
}
)");
    EXPECT_FALSE(ArchivoDeLaCorrida("x", {0, 1}, s, std::nullopt, "").Semilla) << "no seed, no key";
    EXPECT_FALSE(ArchivoDeLaCorrida("x", {0, 1}, s, std::nullopt, "").Nota) << "no note, no key";
    const std::string path = dir + "/written.tolvane";
    std::string why;
    ASSERT_TRUE(GuardarArchivoCorrida(path, a, why)) << why;
    TArchivoCorrida back;
    TErrorArchivo error;
    ASSERT_TRUE(LeerArchivoCorrida(path, back, error)) << error.Texto();
    EXPECT_EQ(back, a);
    // Saving does not make folders that are missing; it fails and gives the system's reason.
    EXPECT_FALSE(GuardarArchivoCorrida(dir + "/no/such/folder.tolvane", a, why));
    EXPECT_EQ(why, "No such file or directory");
    int number = 0;
    // The form with a fourth argument also hands back the error number, for a caller that words
    // the reason itself.
    EXPECT_FALSE(GuardarArchivoCorrida(dir + "/no/such/folder.tolvane", a, why, number));
    EXPECT_EQ(number, ENOENT);

    // Any settings at all, the reals at the edges of their ranges too.
    std::mt19937_64 random(26);
    // Takes 64 random bits as a double, which spreads the values over all exponents and both
    // signs, where a uniform draw would hardly ever give a tiny one. Infinities and NaN are drawn
    // again, as JSON has no way to write them.
    auto real = [&] {
        double v;
        do {
            const std::uint64_t bits = random();
            std::memcpy(&v, &bits, sizeof v);
        } while (!std::isfinite(v));
        return v;
    };
    // Used as the lower bound in the first eight rounds, one each. 4.9e-324 is the smallest double
    // above zero, and -0.0 is there for its sign.
    const double edges[] = {0.0, -0.0, DBL_MAX, -DBL_MAX, DBL_MIN, 4.9e-324, 0.1, 1.0 / 3};
    for (int i = 0; i < 3000; ++i) {
        TAjustes r;
        r.TamPoblacion = static_cast<std::int32_t>(random() % 100 + 1);
        r.LongCromosoma = static_cast<std::int32_t>(random() % 9 + 2);
        // The shift leaves 53 bits, and scaling by 2^-53 puts them from 0 up to just under 1.
        // Rounding to a single may still give 1, which a probability may be.
        r.ProbCruce = RoundToSingle(std::ldexp(static_cast<long double>(random() >> 11), -53));
        // Every seventh round takes 1e-38, which is below the smallest normal single. The others
        // are halved up to 19 more times, to reach small probabilities.
        r.ProbMutacion =
            i % 7 == 0 ? 1e-38f : RoundToSingle(std::ldexp(static_cast<long double>(random() >> 11), -53 - i % 20));
        r.MaxGeneraciones = static_cast<std::int32_t>(random() % kMaxGeneraciones);
        r.Operadores.Escalado = random() % 2;
        r.Operadores.Seleccion = static_cast<TSeleccion>(random() % 4);
        // The remainder runs from 0 to the population less one, so the size runs from 2 to one
        // more than the population. With 6 it is 2 to 7, and the next line turns the 7, which the
        // reader would refuse, into 2.
        r.Operadores.TamTorneo = static_cast<std::int32_t>(random() % (r.TamPoblacion - 1 + 1)) + 2;
        if (r.Operadores.TamTorneo > std::max(r.TamPoblacion, 2)) r.Operadores.TamTorneo = 2;
        // A population of one has no tournament.
        if (r.TamPoblacion < kTorneoMin && r.Operadores.Seleccion == TSeleccion::Torneo)
            r.Operadores.Seleccion = TSeleccion::Universal;
        // The pressure runs from 1 to 2, and both ends are accepted.
        r.Operadores.Presion = 1 + std::ldexp(static_cast<double>(random() >> 11), -53);
        // The remainder stays below the population, which is the limit that the reader sets for
        // elites.
        r.Operadores.Elite = static_cast<std::int32_t>(random() % r.TamPoblacion);
        r.Operadores.Recombinacion = static_cast<TRecombinacion>(random() % 3);
        r.Operadores.Codificacion = static_cast<TCodificacion>(random() % 2);
        const TIntervalo interval{i < 8 ? edges[i] : real(), real()};
        // The seed is drawn from all 64 bits, so most are beyond what a double holds exactly and
        // come back right only if written and read as whole numbers.
        const TArchivoCorrida one = ArchivoDeLaCorrida("x^2", interval, r, random(), "");
        TArchivoCorrida again;
        // ASSERT stops at the first setting that fails and shows its text, instead of repeating
        // the fault for the rest of the 3000.
        ASSERT_TRUE(LeerTextoCorrida(TextoDeCorrida(one), again, error)) << error.Texto() << "\n"
                                                                         << TextoDeCorrida(one);
        ASSERT_EQ(again, one) << TextoDeCorrida(one);
        // 0.0 and -0.0 compare as equal, so the check above would miss a lost sign. The second
        // round, with -0.0 as its lower bound, depends on this one.
        ASSERT_EQ(std::signbit(*again.Min), std::signbit(*one.Min));
    }
}

// A teacher's desktop in a language with a decimal comma writes the C
// library's numbers as "0,9": the file's numbers stay JSON numbers.
TEST(RunFile, WrittenTheSameInALocaleWithADecimalComma) {
    TAjustes s;
    s.ProbCruce = 0.9f;
    s.ProbMutacion = 0.05f;
    s.Operadores.Seleccion = TSeleccion::Rango;
    s.Operadores.Presion = 1.5;
    const TArchivoCorrida a = ArchivoDeLaCorrida("x^2", {-1.5L, 2.25L}, s, 3, "");
    const std::string inC = TextoDeCorrida(a);
    // The text is checked on its own before any change of locale. Otherwise two texts that were
    // wrong in the same way would pass as equal further down.
    for (const char* line : {"\"min\": -1.5,", "\"max\": 2.25,", "\"crossover\": 0.9,", "\"mutation\": 0.05,",
                             "\"selection\": \"rank:1.5\","})
        EXPECT_NE(inC.find(line), std::string::npos) << line << "\n" << inC;

    // Copied into a string because a later call of setlocale may overwrite the text that the
    // pointer leads to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    bool comma = false;
    // Which locales are installed differs by machine, so several are tried, and the separator is
    // looked at instead of trusting the name.
    for (const char* name : {"es_ES.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "es_ES"})
        if (std::setlocale(LC_ALL, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
            comma = true;
            break;
        }
    if (!comma) {
        // GTEST_SKIP returns from the test, so the locale has to be put back first; a name tried
        // above may have been set without having a comma.
        std::setlocale(LC_ALL, before.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed on this machine";
    }
    // The locale holds for the whole process. Both the writing and the reading run under the
    // comma, and nothing is asserted until it is put back, since a failed ASSERT would return and
    // leave the later tests in this locale.
    const std::string inComma = TextoDeCorrida(a);
    TArchivoCorrida back;
    TErrorArchivo error;
    const bool read = LeerTextoCorrida(inComma, back, error);
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(inComma, inC);
    ASSERT_TRUE(read) << error.Texto() << "\n" << inComma;
    EXPECT_EQ(back, a);
}

// The reasons stay English whatever the C library's locale: a window
// that called setlocale in a Spanish desktop gets them in English too (and
// words the error number itself).
TEST(RunFile, TheSystemsReasonsAreEnglishInAnyLocale) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // When setlocale returns null it has changed nothing, so this skip has no locale to put back.
    if (!std::setlocale(LC_ALL, "es_ES.UTF-8")) GTEST_SKIP() << "no Spanish locale on this machine";
    TArchivoCorrida a;
    TErrorArchivo error;
    // The results are only gathered here and are judged after the locale is restored, so a failure
    // cannot leave it changed.
    const bool read = LeerArchivoCorrida("/nonexistent/x.tolvane", a, error);
    std::string why;
    int number = 0;
    // On Linux /dev/full can be opened, but writing to it fails as on a full disk, so this reaches
    // a failure after the opening. Where it is absent, the && stops before the save and `saved` is
    // false all the same.
    const bool saved = ::access("/dev/full", W_OK) == 0 && GuardarArchivoCorrida("/dev/full", a, why, number);
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_FALSE(read);
    EXPECT_EQ(error.Texto(), "cannot open the file: No such file or directory");
    EXPECT_FALSE(saved);
    // The reason and the number were filled only if the save was tried, so the same condition
    // guards their checks.
    if (::access("/dev/full", W_OK) == 0) {
        EXPECT_EQ(why, "No space left on device");
        EXPECT_EQ(number, ENOSPC);
    }
}

}  // namespace
