// The browser edition's binding (web/src/core-api.ts says what each method
// takes and gives): the main window's run, made by the same core as the
// desktop, with the main window's readings of its fields, its messages (the
// program's Spanish source texts, which the page translates) and its order
// of doing things.  Plain text in and out: JSON objects, {"error": ...} for
// a refusal.  Nothing the algorithm decides is decided here.
#include <emscripten/bind.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "axes/Muestreo.h"
#include "expr/Build.h"
#include "formats/GaCommand.h"
#include "formats/GaOutput.h"
#include "formats/GaTrace.h"
#include "ga/Archivo.h"
#include "ga/Campos.h"
#include "ga/Corrida.h"
#include "ga/RazonArchivo.h"
#include "ga/Esquemas.h"
#include "ga/Traza.h"
#include "ga/VistaPaso.h"
#include "rtl/Chars.h"
#include "rtl/Convert.h"
#include "rtl/Errors.h"
#include "rtl/Random.h"

namespace {

using namespace tolvane;
using namespace tolvane::ga;
using Json = nlohmann::json;

// ---- Texts as the window's fields hold them ----

// The first `units` UTF-16 units of a UTF-8 text (QString::left), as UTF-8,
// and the same as Latin-1 with '?' for what Latin-1 lacks (toLatin1): the
// expression component's text.
std::string Left(const std::string& utf8, std::size_t units, std::string* latin1 = nullptr) {
    // Here i counts bytes and n counts UTF-16 units, so the cut falls where QString would make it.
    // "añb" takes 4 bytes but 3 units. The loop checks n only between characters, so no UTF-8
    // sequence is ever split.
    std::size_t i = 0, n = 0;
    while (i < utf8.size() && n < units) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte alone gives the sequence's length: below 0x80 one byte, below 0xE0 two,
        // below 0xF0 three, otherwise four. Continuation bytes are skipped without being checked.
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Latin-1's upper half, U+0080 to U+00FF, has lead bytes up to 0xC3. The lead's two low
        // bits become the top two bits of the result and the next byte gives the low six. For ñ,
        // C3 B1, that is 0xC0 | 0x31 = 0xF1. A character beyond it gives one '?' for each UTF-16
        // unit it takes.
        if (latin1 && c < 0x80) {
            *latin1 += static_cast<char>(c);
        } else if (latin1 && c <= 0xC3 && i + 1 < utf8.size()) {
            *latin1 += static_cast<char>((c & 0x03) << 6 | (utf8[i + 1] & 0x3F));
        } else if (latin1) {
            *latin1 += len == 4 ? "??" : "?";
        }
        // A four-byte character lies beyond U+FFFF and is a surrogate pair in UTF-16, so it counts
        // as two units. The others count as one.
        i += len;
        n += len == 4 ? 2 : 1;
    }
    // If the text ends in the middle of a character, the last step carries i past the end, so the
    // count is held to the text's size.
    return utf8.substr(0, std::min(i, utf8.size()));
}
// Only the Latin-1 side result is wanted here. The same text serves to compile a formula and to
// tell whether the confirmed one still matches the compiled one, so both uses must go through this
// function.
std::string Latin1(const std::string& utf8) {
    std::string latin1;
    Left(utf8, kMaxFormulaLength, &latin1);
    return latin1;
}

// Ends the work of the calling method at once. Answer catches the exception and gives its message
// to the page as {"error": ...}, so whatever must survive a refusal has to be left untouched
// before this call.
[[noreturn]] void Refuse(const std::string& message) { throw Exception(message); }
// Why a run file is refused, in the program's own (Spanish) texts, which the
// page translates through the catalogue as the desktop's window does; a
// page reads no file by its path, so the system has no reason to give.
std::string Razon(const TErrorArchivo& error) {
    return RazonDelArchivo(
        error, [](const char* texto) { return std::string(texto); },
        [](int numero) { return "errno " + std::to_string(numero); });
}
// A value outside its range, as the window words it (its Spanish texts,
// which the page translates).
std::string Between(const std::string& field, const std::string& low, const std::string& high,
                    const std::string& text) {
    return FueraDeRango(field, low, high, text, [](const char* t) { return std::string(t); });
}

// A reading whose error (no number, or one beyond the field's type) names
// the field by its caption.
template <class F>
auto Read(const char* caption, const std::string& text, F read) -> decltype(read(text)) {
    // The exception is thrown again with its own type, so a caller can still tell a text that is
    // no number from one beyond the type's range. Exceptions of other types pass through without a
    // caption.
    try {
        return read(text);
    } catch (const EConvertError& e) {
        throw EConvertError(std::string(caption) + ": " + e.Message());
    } catch (const EMathError& e) {
        throw EMathError(std::string(caption) + ": " + e.Message());
    }
}
// Called after Read has turned the text into a number. The message quotes the text as typed, not
// the number read from it.
void CheckSize(const char* caption, std::int32_t value, TRango range, const std::string& text) {
    if (!range.Contiene(value))
        Refuse(Between(caption, std::to_string(range.Menor), std::to_string(range.Mayor), text));
}
// Works on the text and not on a value already read, so that ComprobarParametros can refuse a
// probability before LeerParametros has had the chance to put one in force.
void CheckProbability(const char* caption, const std::string& text) {
    if (ProbabilidadFueraDeRango(text))
        Refuse(ProbabilidadFuera(caption, text, [](const char* t) { return std::string(t); }));
}

// The page's fields (core-api.ts, Fields).
struct TCampos {
    // The fields stay as typed, since each method decides which of them it reads and in which
    // order the errors appear. A blank seed means that none was given.
    std::string formula, min, max, population, length, crossover, mutation, generations, seed;
    bool scaling = false;
    std::string selection, recombination, coding;
    std::int32_t elitism = 0;
};
// A missing key takes its default, but a key holding the wrong JSON type throws, as does malformed
// JSON. Both reach the page as an error through Answer.
TCampos Campos(const std::string& text) {
    const Json j = Json::parse(text);
    const auto s = [&](const char* k) { return j.value(k, std::string()); };
    // The values are matched to TCampos by position, so a member added or moved there must be
    // added or moved here and in defaults() too. Most members are strings, and the compiler would
    // not notice two of them exchanged.
    return {s("formula"),
            s("min"),
            s("max"),
            s("population"),
            s("length"),
            s("crossover"),
            s("mutation"),
            s("generations"),
            s("seed"),
            j.value("scaling", false),
            j.value("selection", std::string("roulette")),
            j.value("recombination", std::string("one-point")),
            j.value("coding", std::string("binary")),
            j.value("elitism", 0)};
}
// The keys must be the ones Campos reads. A key spelled differently would raise no error when the
// object comes back; its field would quietly take the default.
Json CamposJson(const TCampos& c) {
    return {{"formula", c.formula},
            {"min", c.min},
            {"max", c.max},
            {"population", c.population},
            {"length", c.length},
            {"crossover", c.crossover},
            {"mutation", c.mutation},
            {"generations", c.generations},
            {"seed", c.seed},
            {"scaling", c.scaling},
            {"selection", c.selection},
            {"elitism", c.elitism},
            {"recombination", c.recombination},
            {"coding", c.coding}};
}

// The seed: decimal digits, blanks around them allowed, as --seed.
std::optional<std::uint64_t> LeerSemilla(const std::string& text) {
    const std::size_t b = text.find_first_not_of(" \t\n\r\f\v"), e = text.find_last_not_of(" \t\n\r\f\v");
    // A field that is empty or all blanks is no error: it means no seed, and the run then starts
    // from the generator's present state.
    if (b == std::string::npos) return std::nullopt;
    const std::string digits = text.substr(b, e - b + 1);
    std::uint64_t value = 0;
    // from_chars stops at the first character it cannot use and still reports success, so "12a"
    // would be read as 12. The search for anything but digits catches that case, and the error
    // code catches a value too large, such as 18446744073709551616, one past the largest.
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.find_first_not_of("0123456789") != std::string::npos || r.ec != std::errc())
        Refuse(Between("Semilla", "0", std::to_string(std::numeric_limits<std::uint64_t>::max()), text));
    return value;
}

// The operator window's choices, by their names; `poblacion` limits them as
// its spin boxes do (the elitism and the tournament within the population).
TOperadores Operadores(const TCampos& c, std::optional<std::int32_t> poblacion) {
    // Without a population this gives the choices as made, which are remembered for later. With
    // one it gives the choices that can be in force for it. Callers need both, since a choice cut
    // down for a small population must come back whole for a larger one.
    TOperadores op;
    std::string error;
    if (!LeerSeleccion(c.selection, kMaxPoblacion, op, error)) Refuse("selection: must be " + error);
    if (!LeerRecombinacion(c.recombination, op, error)) Refuse("recombination: must be " + error);
    if (!LeerCodificacion(c.coding, op, error)) Refuse("coding: must be " + error);
    // First the limit that holds for any population; the tighter one follows below when the
    // population is known.
    op.Elite = std::clamp(c.elitism, 0, kMaxPoblacion - 1);
    op.Escalado = c.scaling;
    if (poblacion && *poblacion >= 1) {
        // At least one place must be left for a bred individual: with a population of 2, an
        // elitism of 5 becomes 1.
        op.Elite = std::min(op.Elite, std::min(*poblacion - 1, kMaxPoblacion - 1));
        // The tournament is held to the population, but the limit itself does not go below
        // kTorneoMin, even when the population is smaller than that.
        op.TamTorneo = std::min(op.TamTorneo, std::max(std::min(*poblacion, kMaxPoblacion), kTorneoMin));
    }
    return op;
}

// ---- The run ----

class Run : public TEntorno {
public:
    // The hooks capture this object and ag_ is given its address, so a Run must stay where it was
    // built. The unique_ptr member and the declared destructor already keep it from being copied
    // or moved.
    Run() {
        TGanchos ganchos;
        ganchos.Compilar = [this] { Compilar(); };
        // Compiles before a step only when nothing is compiled or the confirmed formula's Latin-1
        // text has changed, as it can through setOperators in the middle of a run. After a
        // compilation that failed compilada_ is null, so the next step tries again.
        ganchos.AntesDelPaso = [this] {
            if (!compilada_ || compiladaTexto_ != Latin1(formula_)) Compilar();
        };
        // The best individual is noted at the moment this hook runs. View therefore gives "best"
        // from here but "maximum" from ag_ as it stands when the view is made, and the two need
        // not agree.
        ganchos.ConPadres = [this] { mejor_ = {ag_.MejorX, ag_.Maximo}; };
        ag_.Entorno = this;
        corrida_ = std::make_unique<TCorrida>(ag_, std::move(ganchos));
    }
    // A destructor's body runs before the members are destroyed, so ag_ lets go of this
    // environment while all of it still exists.
    ~Run() override { ag_.Entorno = nullptr; }

    // Any text but "," selects the point. Set it before calling defaults() or openRunFile(), which
    // write their numbers with the separator in force, and before passing in fields that use it.
    void setSeparator(const std::string& s) { SetDecimalSeparator(s == "," ? ',' : '.'); }
    // The page's language ("es", "en"): the note of a run file shown is the
    // one in it, as the desktop shows it.
    void setLanguage(const std::string& idioma) { idioma_ = idioma; }

    // The default probabilities go through ConSeparador to take the separator in force. The seed
    // is left empty, so a run from the defaults is not tied to one.
    std::string defaults() const {
        const TTextosPorDefecto& d = kPorDefecto;
        const char sep = DecimalSeparator();
        return CamposJson({d.Formula, d.XMin, d.XMax, d.TamPoblacion, d.LongCromosoma, ConSeparador(d.ProbCruce, sep),
                           ConSeparador(d.ProbMutacion, sep), d.MaxGeneraciones, "", false, "roulette", "one-point",
                           "binary", 0})
            .dump();
    }

    // Compiles the formula only to see whether it is refused. The result is dropped and neither
    // the confirmed formula nor the compiled one in use changes.
    std::string checkFormula(const std::string& formula) {
        return Answer([&] {
            Compiled(formula);
            return Json::object();
        });
    }
    // "Regresar": the formula, then X Min and X Max as the equation window checks them.
    std::string checkEquation(const std::string& formula, const std::string& min, const std::string& max) {
        return Answer([&] {
            Compiled(formula);
            Bound("X Min", min);
            Bound("X Max", max);
            return Json::object();
        });
    }

    // Reads and checks everything first, then confirms, seeds and starts the run. The record of
    // the new run is built in a local variable and replaces the old one only when the start has
    // succeeded, so a field refused early leaves the previous run and its history in place.
    std::string inicializar(const std::string& fields) {
        return Answer([&] {
            const TCampos c = Campos(fields);
            std::optional<std::uint64_t> semilla;
            // The true asks for the probabilities already read to be put in force if a later field
            // fails; see LeerParametros.
            TAjustes ajustes = LeerCampos(c, semilla, true);
            // The choices as made are kept apart from those in force. On the next line they are
            // limited to the population just read, while elegidos_ keeps them whole for tick to
            // limit anew.
            elegidos_ = Operadores(c, std::nullopt);
            corrida_->Operadores = Operadores(c, ajustes.TamPoblacion);
            // Nothing is confirmed until each field and choice has been read, so a refusal above
            // leaves the formula and interval of the run on screen.
            Confirmar(c);
            if (semilla) RandSeed(*semilla);
            TRegistro r;
            r.Orden.seed = semilla;
            // Saved after seeding and before the first population is drawn, since the repeating
            // command must start the generator from exactly this point. Taken any later, the state
            // would already lack the draws that made the population.
            const TRandomState estado = SaveRandom();
            for (std::size_t w = 0; w < 4; ++w) r.Orden.state[w] = estado.words[w];
            try {
                corrida_->Inicializar(ajustes);
            } catch (...) {
                // If the old population has already been overwritten, there is no run left to
                // return to: record, history and permission to tick all go together. If the
                // failure came earlier, the old run is intact and is kept. Either way the error
                // goes on to the page.
                if (corrida_->PoblacionEmpezada()) {
                    registro_ = TRegistro{};
                    VaciarHistoria();
                    corrida_->Abandonar();
                    habilitada_ = false;
                }
                throw;
            }
            r.Hay = true;
            // Asked only after Inicializar, because the formula is compiled in its course through
            // the Compilar hook. Before that, compilada_ could still hold the previous formula.
            r.Sortea = compilada_ && DrawsRandomNumbers(*compilada_);
            r.Formula = formula_, r.XMin = xmin_, r.XMax = xmax_;
            r.Orden.formula = formula_;
            r.Orden.min = LeerCota(xmin_);
            r.Orden.max = LeerCota(xmax_);
            // The record takes the operators as limited to the population, which are the ones the
            // run uses, and not the choices as made.
            ajustes.Operadores = corrida_->Operadores;
            r.Orden.settings = ajustes;
            registro_ = std::move(r);
            habilitada_ = true;
            // The kept generations belong to the run before, so they are dropped only now that the
            // new one has begun.
            VaciarHistoria();
            mejor_ = {ag_.MejorX, ag_.Maximo};
            return View();
        });
    }

    // Takes up the run with the page's present probabilities, generation limit, choices, formula
    // and interval. Population size, chromosome length and seed are not read, since they count
    // only for inicializar. It breeds nothing itself: the page then calls tick for each
    // generation.
    std::string correr(const std::string& fields) {
        return Answer([&] {
            const TCampos c = Campos(fields);
            ComprobarParametros(c);
            const TAjustes ajustes = LeerParametros(c);
            elegidos_ = Operadores(c, std::nullopt);
            Confirmar(c);
            corrida_->Correr(ajustes);
            if (registro_.Hay) {
                TAjustes& orden = registro_.Orden.settings;
                // Probabilities changed after a generation has been bred make a run that no single
                // command repeats. Before the first generation the command can simply take the new
                // values: 0.6 changed to 0.7 at generation 0 is recorded as 0.7, but after 5
                // generations it also sets Cambiada.
                if (ajustes.ProbCruce != orden.ProbCruce || ajustes.ProbMutacion != orden.ProbMutacion) {
                    if (registro_.Generaciones > 0) registro_.Cambiada = true;
                    orden.ProbCruce = ajustes.ProbCruce;
                    orden.ProbMutacion = ajustes.ProbMutacion;
                }
                // A new limit of generations alone does not mark the run as changed, since it says
                // how far the run goes and not how a generation is bred.
                orden.MaxGeneraciones = ajustes.MaxGeneraciones;
            }
            return Estado();
        });
    }

    // Only notes the choices; the next tick puts them in force. The formula and interval are
    // confirmed too, so a change in them is noticed by the same tick, in Vigilar.
    std::string setOperators(const std::string& fields) {
        return Answer([&] {
            const TCampos c = Campos(fields);
            elegidos_ = Operadores(c, std::nullopt);
            Confirmar(c);
            return Json::object();
        });
    }

    // Breeds one generation. The order matters: the choices are put in force, Vigilar compares
    // them with the record, the step is traced, and only then do the history and the record take
    // the result. An error in the step leaves both without a row for it.
    std::string tick() {
        return Answer([&] {
            if (!habilitada_) Refuse("No hay corrida que repetir: pulse Inicializar.");
            TTrazaGeneracion traza;
            // The trace is a local variable, so ag_ must not keep its address if the step throws.
            // This guard is declared after the trace and is therefore destroyed before it,
            // clearing the pointer while the trace still exists.
            struct TGrabacion {
                TGenetico& ag;
                ~TGrabacion() { ag.Traza = nullptr; }
            } grabacion{ag_};
            // The choices in force, within the population, as the window takes them.
            if (elegidos_) {
                // The limits are those of Operadores(), but taken from the population actually
                // running. The page's population field may have been edited since "Inicializar"
                // and does not count here.
                TOperadores op = *elegidos_;
                const std::int32_t n = ag_.TamPoblacion;
                if (n >= 1) {
                    op.Elite = std::min(op.Elite, std::min(n - 1, kMaxPoblacion - 1));
                    op.TamTorneo = std::min(op.TamTorneo, std::max(std::min(n, kMaxPoblacion), kTorneoMin));
                }
                corrida_->Operadores = op;
            }
            // Must come after the operators are set, which it compares, and before the step, while
            // Generaciones still says whether anything has been bred.
            Vigilar();
            ag_.Traza = &traza;
            corrida_->Siguiente();
            ag_.Traza = nullptr;
            // Writing the line is the costly part of a trace, so it is skipped when switched off.
            // The generation itself is still kept below, and the line can be written from it
            // later.
            const std::string linea = trazaEnTick_ ? formats::TraceLine(1, traza) : std::string();
            Guardar(traza);
            if (registro_.Hay) {
                ++registro_.Generaciones;
                // The row carries the run's own counter, and the run number is 1 because the page
                // shows a single run.
                const std::int64_t g = corrida_->Contador();
                registro_.Estadisticas += formats::StatsRow(',', 1, g, formats::StatsOf(ag_));
                registro_.Individuos += formats::IndividualRows(',', 1, g, ag_);
                // At most 64 MB of traces, as the step window keeps: the oldest go first.
                std::string& t = registro_.Trazas;
                t += linea;
                // Drops about the oldest quarter at once, so that the text is not shifted at each
                // tick from then on. The cut is moved forward to the next line end to leave whole
                // lines: just past 64 MB the search starts near 16 MB and about 48 MB remain.
                if (t.size() > kLimiteTrazas) t.erase(0, t.find('\n', t.size() / 4) + 1);
            }
            Json v = View();
            // A trace line ends in a line break, which the page does not want; exportRun keeps it
            // in the stored text.
            if (trazaEnTick_) v["trace"] = linea.substr(0, linea.size() - 1);
            return v;
        });
    }

    // Whether each tick writes its generation's trace line (Tick.trace, and
    // the text Exportar saves); without it the lines are written from the
    // kept generations when asked for, which spares a tick the cost of
    // writing every real exactly.  Set before a run; on by default.
    void setTickTrace(bool on) { trazaEnTick_ = on; }

    // ---- The step-by-step view: the generations kept, as the desktop's window keeps them ----

    // {count, first, last, bytes, limit}: how many generations are kept, the
    // counters of the first and the last, and the memory they take of the cap.
    std::string history() const {
        // The first and last counters are asked of the history only when it holds something; an
        // empty one gives 0 for both, and the page must look at count to tell.
        return Json{{"count", historia_.Cantidad()},
                    {"first", historia_.Vacia() ? 0 : historia_.Primera()},
                    {"last", historia_.Vacia() ? 0 : historia_.Ultima()},
                    {"bytes", historia_.Bytes()},
                    {"limit", THistoria::kLimiteBytes}}
            .dump();
    }

    // The kept generation `index` (0 the oldest), for the view's page `page`
    // ("poblacion", "ruleta", "parejas", "diversidad"; any other: the
    // header alone); its trace line is traceLine's.  Every number is a text as the desktop writes it.
    std::string generation(int index, const std::string& page) const {
        return Answer([&] {
            // The sign is tested first, because a negative index cast to size_t would become a
            // huge number.
            if (index < 0 || static_cast<std::size_t>(index) >= historia_.Cantidad())
                Refuse("No hay generaciones que mostrar: pulse Inicializar.");
            const TTrazaGeneracion t = historia_.Obtener(static_cast<std::size_t>(index));
            // The header goes with whichever page is asked for, and only that page is worked out,
            // since each has its own cost.
            Json j = Cabecera(t);
            j["index"] = index;
            if (page == "poblacion") j["poblacion"] = PaginaPoblacion(t);
            if (page == "ruleta") j["ruleta"] = PaginaRuleta(t);
            if (page == "parejas") j["parejas"] = PaginaParejas(t);
            if (page == "diversidad") j["diversidad"] = PaginaDiversidad(t);
            return j;
        });
    }

    // The kept generation `index` as `tolvane-ga --trace` writes it (without
    // the '\n'): {error} or {trace}.  Apart from generation(), since writing
    // every real exactly costs more than the rest of a page.
    std::string traceLine(int index) const {
        return Answer([&] {
            if (index < 0 || static_cast<std::size_t>(index) >= historia_.Cantidad())
                Refuse("No hay generaciones que mostrar: pulse Inicializar.");
            std::string linea = formats::TraceLine(1, historia_.Obtener(static_cast<std::size_t>(index)));
            linea.pop_back();
            return Json{{"trace", linea}};
        });
    }

    // The distinct chromosomes and the mean Hamming distance of every kept
    // generation: {generations, distinct, hamming} (numbers, for the chart).
    std::string diversityRun() {
        // Measures only the generations not yet measured. Entry i of diversidad_ belongs to kept
        // generation i, so its size is also the next index to read: with 10 kept and 7 measured it
        // reads 7, 8 and 9. Guardar keeps this alignment when old generations go.
        while (diversidad_.size() < historia_.Cantidad()) {
            const TTrazaGeneracion t = historia_.Obtener(diversidad_.size());
            const TDiversidad d = Diversidad(t.Despues, t.LongCromosoma);
            diversidad_.push_back({t.Generacion, d.Distintos, d.Hamming});
        }
        Json g = Json::array(), n = Json::array(), h = Json::array();
        for (const TDiversidadDe& d : diversidad_)
            g.push_back(d.Generacion), n.push_back(d.Distintos), h.push_back(d.Hamming);
        return Json{{"generations", g}, {"distinct", n}, {"hamming", h}}.dump();
    }

    // The field "Esquema": a comma-separated list read against the run's
    // chromosome length (no length before a run).  {error: {kind: "empty" |
    // "character" | "length", number, schema, position, character, length,
    // expected}} (nothing changed) or {schemata: [...]}, then followed over
    // every kept generation.
    std::string setSchemata(const std::string& text) {
        // A length of -1 stands for no run, in which case the schemata cannot be held against a
        // chromosome length.
        const std::int32_t longitud = habilitada_ ? ag_.LongCromosoma : -1;
        const TListaEsquemas lista = LeerEsquemas(text, longitud);
        // Returns before anything is assigned, so a mistake in the field leaves the previous
        // schemata and their counts on show.
        if (lista.Error) {
            const TErrorEsquema& e = *lista.Error;
            const char* kind = e.Falla == TFallaEsquema::Vacio      ? "empty"
                               : e.Falla == TFallaEsquema::Caracter ? "character"
                                                                    : "length";
            return Json{{"error",
                         {{"kind", kind},
                          {"number", e.Numero},
                          {"schema", e.Esquema},
                          {"position", e.Posicion},
                          {"character", e.Caracter},
                          {"length", e.Longitud},
                          {"expected", e.Esperada}}}}
                .dump();
        }
        // A new list makes the old counts meaningless, so each kept generation is counted again
        // from the history. From here on Guardar adds one entry per generation, and the two stay
        // in step.
        esquemas_ = lista.Esquemas;
        conteos_.clear();
        for (std::size_t i = 0; i < historia_.Cantidad(); ++i) conteos_.push_back(Conteos(historia_.Obtener(i)));
        return Json{{"schemata", esquemas_}}.dump();
    }

    // The table "Esquemas" for the kept generations `from` to `to` (indexes,
    // both included): {rows: [{generation, schema, order, definingLength,
    // instances, fitness, bound}]} as texts ("-" without instances, null for
    // a bound that does not apply), and for the chart every kept
    // generation's instances and bound of each schema: {series: [{schema,
    // generations, instances, boundGenerations, bound}]} (the bound drawn at
    // the generation it predicts, null where it does not apply).
    std::string schemaRows(int from, int to) const {
        Json rows = Json::array();
        // Taken from the counts and not from the history, so that Fila finds an entry for each
        // index used. With nothing counted it is -1, and the loop below gives no rows.
        const int ultimo = static_cast<int>(conteos_.size()) - 1;
        for (int i = std::max(from, 0); i <= std::min(to, ultimo); ++i)
            for (std::size_t k = 0; k < esquemas_.size(); ++k) {
                const TFilaEsquema f = Fila(static_cast<std::size_t>(i), k);
                rows.push_back({{"generation", std::to_string(f.Generacion)},
                                {"schema", f.Esquema},
                                {"order", std::to_string(f.Orden)},
                                {"definingLength", std::to_string(f.LongitudDefinicion)},
                                {"instances", std::to_string(f.Instancias)},
                                {"fitness", f.FitnessMedio ? FormatFixed(*f.FitnessMedio) : "-"},
                                {"bound", f.Cota ? Json(FormatFixed(*f.Cota)) : Json()},
                                {"index", i}});
            }
        // The series cover each counted generation whatever from and to say, since the chart shows
        // the whole run while the table shows a part.
        Json series = Json::array();
        for (std::size_t k = 0; k < esquemas_.size(); ++k) {
            Json g = Json::array(), m = Json::array(), gb = Json::array(), b = Json::array();
            for (std::size_t i = 0; i < conteos_.size(); ++i) {
                const TFilaEsquema f = Fila(i, k);
                g.push_back(f.Generacion);
                m.push_back(f.Instancias);
                // The bound worked out from generation 4 speaks of generation 5, so it is drawn
                // there, beside the instances that generation really had.
                gb.push_back(f.Generacion + 1);
                // JSON has no infinity or NaN, so a bound that is not finite is left out as null,
                // just like one that does not apply.
                b.push_back(f.Cota && std::isfinite(*f.Cota) ? Json(*f.Cota) : Json());
            }
            series.push_back({{"schema", esquemas_[k]},
                              {"generations", g},
                              {"instances", m},
                              {"boundGenerations", gb},
                              {"bound", b}});
        }
        return Json{{"rows", rows}, {"series", series}}.dump();
    }

    // The kept generation's individuals that are instances of schema `k`
    // of the list (numbers in the new generation, from 1).
    std::string instances(int index, int k) const {
        // An index or schema out of range gives an empty list and not an error, so the page may
        // ask before a run or before a list has been entered.
        Json list = Json::array();
        if (index >= 0 && static_cast<std::size_t>(index) < historia_.Cantidad() && k >= 0 &&
            static_cast<std::size_t>(k) < esquemas_.size()) {
            const TTrazaGeneracion t = historia_.Obtener(static_cast<std::size_t>(index));
            for (std::size_t j = 0; j < t.Despues.size(); ++j)
                if (EsInstancia(t.Despues[j].Cromosoma, esquemas_[static_cast<std::size_t>(k)])) list.push_back(j + 1);
        }
        return list.dump();
    }

    // For the benchmark (bench/web): `count` generations of the core alone,
    // "Correr" pressed whenever the run pauses, as tolvane-ga plays a run;
    // no view, no record (exportRun holds only the ticks' generations).
    std::string benchAdvance(int count) {
        // Advances the core without Guardar and without touching the record, so the generations
        // bred here appear neither in the history nor in the counts kept for the command. It stops
        // early when the run is finished.
        return Answer([&] {
            if (!habilitada_) Refuse("No hay corrida que repetir: pulse Inicializar.");
            for (int i = 0; i < count && !corrida_->Terminada(); ++i) corrida_->SiguienteDeLaCorrida();
            return Estado();
        });
    }

    // Samples a formula for drawing, apart from the run: it compiles its own copy and leaves the
    // confirmed formula alone. xy is declared outside the try, so an error is returned together
    // with whatever points were gathered before it.
    std::string curve(const std::string& formula, const std::string& min, const std::string& max, int points) {
        Json answer;
        std::vector<std::pair<float, float>> xy;
        try {
            TCompiledPtr f = Compiled(formula);
            // The bounds are rounded to single precision before sampling, so the curve's ends can
            // differ slightly from the doubles typed: 0.1 becomes about 0.100000001.
            const float a = RoundToSingle(StrToFloat(min)), b = RoundToSingle(StrToFloat(max));
            SampleCurve(
                a, b, std::max(points - 1, 1), [&](float x) { return Evaluate(*f, x, 0, 0); }, xy);
        } catch (const std::exception& e) {
            answer["error"] = e.what();
        }
        // Sorted by x alone. Being stable, the sort leaves points that share an x in the order
        // they were sampled.
        std::stable_sort(xy.begin(), xy.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
        answer["x"] = Json::array();
        answer["y"] = Json::array();
        for (const auto& [x, y] : xy) answer["x"].push_back(x), answer["y"].push_back(y);
        return answer.dump();
    }

    // Lays the file's values over the page's current fields; what the file does not give stays as
    // it is on the page. Each refusal comes before a member is changed, and the run goes on
    // untouched: the new fields count only from "Inicializar".
    std::string openRunFile(const std::string& text, const std::string& current) {
        return Answer([&] {
            TArchivoCorrida a;
            TErrorArchivo error;
            if (!LeerTextoCorrida(text, a, error)) Refuse(Razon(error));
            TCampos c = Campos(current);
            // The file's tournament and elitism must fit a population: the file's own, or else the
            // one on the page. If the page's field cannot be read either, elitism is not checked
            // here and the tournament is held only to the largest population allowed.
            std::optional<std::int32_t> poblacion = a.TamPoblacion;
            if (!poblacion) {
                try {
                    poblacion = LeerEntero(c.population);
                } catch (const Exception&) {}
            }
            // Starts from the page's choices, so that a file giving only the elitism, say, keeps
            // the selection already chosen. No population is passed, since these choices must not
            // be quietly cut down.
            TOperadores op = Operadores(c, std::nullopt);
            if (a.Seleccion) {
                std::string acepta;
                if (!LeerSeleccion(*a.Seleccion, poblacion.value_or(kRangoPoblacion.Mayor), op, acepta))
                    Refuse(Razon(RechazoDeValor(
                        "selection", TEsperado::Torneo,
                        static_cast<std::uint64_t>(std::max(poblacion.value_or(kRangoPoblacion.Mayor), kTorneoMin)),
                        "\"" + *a.Seleccion + "\"")));
            }
            if (a.Elite) {
                if (poblacion && !ElitismoValido(*a.Elite, *poblacion))
                    Refuse(Razon(RechazoDeValor("elitism", TEsperado::Elite,
                                                static_cast<std::uint64_t>(std::max(*poblacion - 1, 0)),
                                                std::to_string(*a.Elite))));
                op.Elite = *a.Elite;
            }
            if (a.Recombinacion) op.Recombinacion = *a.Recombinacion;
            if (a.Codificacion) op.Codificacion = *a.Codificacion;
            if (a.Escalado) op.Escalado = *a.Escalado;
            const char sep = DecimalSeparator();
            // The formula's field is a single line, so line breaks in the file become blanks.
            if (a.Formula) c.formula = BreaksToBlanks(*a.Formula);
            if (a.Min) c.min = Cota(*a.Min, sep);
            if (a.Max) c.max = Cota(*a.Max, sep);
            if (a.TamPoblacion) c.population = std::to_string(*a.TamPoblacion);
            if (a.LongCromosoma) c.length = std::to_string(*a.LongCromosoma);
            if (a.ProbCruce) c.crossover = ConSeparador(formats::ProbabilityText(*a.ProbCruce), sep);
            if (a.ProbMutacion) c.mutation = ConSeparador(formats::ProbabilityText(*a.ProbMutacion), sep);
            if (a.MaxGeneraciones) c.generations = std::to_string(*a.MaxGeneraciones);
            if (a.Semilla) c.seed = std::to_string(*a.Semilla);
            // These are written from op and not from the file's texts, so the page receives the
            // program's own names for the choices, whether they came from the file or from the
            // page.
            c.scaling = op.Escalado;
            c.selection = NombreSeleccion(op);
            c.elitism = op.Elite;
            c.recombination = NombreRecombinacion(op.Recombinacion);
            c.coding = NombreCodificacion(op.Codificacion);
            // The note in the page's language; saving keeps every language
            // the file carried, as the desktop's saving does.
            const bool conNota = a.Nota.has_value() || !a.Notas.empty();
            // A file without a note leaves the remembered notes as they are, and noteGiven tells
            // the page so. Otherwise all the languages are kept, with the one text shown, which
            // runFileText later compares with what the page sends back.
            if (conNota) {
                notaAbierta_ = a.Nota;
                notasAbiertas_ = a.Notas;
                notaMostrada_ = NotaParaIdioma(a, idioma_);
            }
            return Json{{"fields", CamposJson(c)}, {"note", NotaParaIdioma(a, idioma_)}, {"noteGiven", conNota}};
        });
    }

    // Builds the text of a run file from the page's fields, checking them as "Inicializar" would
    // but changing nothing in the run: no probability goes in force, nothing is confirmed and the
    // generator is left as it was.
    std::string runFileText(const std::string& fields, const std::string& note) {
        return Answer([&] {
            const TCampos c = Campos(fields);
            std::optional<std::uint64_t> semilla;
            TAjustes ajustes = LeerCampos(c, semilla, false);
            ajustes.Operadores = Operadores(c, std::nullopt);
            const TOperadores& op = ajustes.Operadores;
            // Here the choices are refused when they do not fit the population, where a run would
            // cut them down: a tournament of 8 in a population of 5 is an error, so the file never
            // holds a value other than the one chosen.
            if (op.Seleccion == TSeleccion::Torneo && op.TamTorneo > ajustes.TamPoblacion)
                Refuse(Between("Tamaño del torneo", std::to_string(kTorneoMin),
                               std::to_string(std::max(ajustes.TamPoblacion, kTorneoMin)),
                               std::to_string(op.TamTorneo)));
            if (!ElitismoValido(op.Elite, ajustes.TamPoblacion))
                Refuse(Between("Élite", "0", std::to_string(ajustes.TamPoblacion - 1), std::to_string(op.Elite)));
            // Cut to the length the component takes but kept in UTF-8, so the file holds the
            // characters as typed and not the '?' of the Latin-1 form.
            const std::string formula = Left(c.formula, kMaxFormulaLength);
            {
                // Compiling a formula that draws random numbers reseeds the generator, which would
                // change the run on screen. The state is put back by a destructor, so it returns
                // also when the formula is refused.
                const TRandomState antes = SaveRandom();
                struct TDeVuelta {
                    const TRandomState& estado;
                    ~TDeVuelta() { RestoreRandom(estado); }
                } deVuelta{antes};
                Compiled(formula);
            }
            // Any failure in a bound, whether no number or one out of range, comes out as the same
            // kind of error with the field's caption in front.
            const auto cota = [](const char* campo, const std::string& texto) {
                try {
                    return LeerCota(texto);
                } catch (const Exception& e) {
                    throw EConvertError(std::string(campo) + ": " + e.what());
                }
            };
            const double xmin = cota("X Min", c.min), xmax = cota("X Max", c.max);
            TArchivoCorrida archivo = ArchivoDeLaCorrida(formula, {xmin, xmax}, ajustes, semilla, note);
            // If the note is still the text shown on opening, the file's notes in each language
            // are written back. Once it has been edited, the page's text alone is saved, because
            // the other languages would no longer say the same.
            if (!notasAbiertas_.empty() && note == notaMostrada_) {
                archivo.Nota = notaAbierta_;
                archivo.Notas = notasAbiertas_;
            }
            return Json{{"text", TextoDeCorrida(archivo)}};
        });
    }

    std::string command() const {
        return Answer([&] {
            // The refusals go from no run at all, through a formula that draws, to a run changed
            // on its way. The formula is named first of the last two because "Inicializar", the
            // remedy for the other, would not help it.
            if (!registro_.Hay) Refuse("No hay corrida que repetir: pulse Inicializar.");
            if (registro_.Sortea)
                Refuse(
                    "La fórmula sortea números (rn o rm) y vuelve a sembrar el generador con el reloj cada vez que "
                    "se compila: ninguna orden repite esta corrida.");
            if (registro_.Cambiada)
                Refuse(
                    "Los ajustes, la fórmula o el intervalo cambiaron durante la corrida: ninguna orden la repite.  "
                    "Pulse Inicializar para empezar otra.");
            return Json{{"text", formats::CommandLine(registro_.Orden)}};
        });
    }

    // The CSV holds two tables, statistics and individuals, with an empty line between them. The
    // rows were gathered tick by tick, so they cover the whole run even where the history has
    // dropped its oldest generations; traces are subject to their own cap.
    std::string exportRun() const {
        return Answer([&] {
            if (!registro_.Hay || registro_.Generaciones == 0)
                Refuse("No hay generaciones que exportar: pulse Inicializar.");
            return Json{{"csv", formats::StatsHeader(',') + registro_.Estadisticas + "\n" +
                                    formats::IndividualsHeader(',') + registro_.Individuos},
                        {"trace", trazaEnTick_ ? registro_.Trazas : TrazasDeLaHistoria()}};
        });
    }

    // The environment: the confirmed interval, read at every decoding, and
    // the confirmed formula, compiled at "Inicializar" and "Correr".
    TIntervalo Intervalo() override { return {LeerCota(xmin_), LeerCota(xmax_)}; }
    // Needs a compiled formula. The Compilar and AntesDelPaso hooks provide one before the
    // algorithm evaluates anything.
    long double Funcion(double x) override { return Evaluate(*compilada_, x, 0, 0); }
    // Null when nothing is compiled or when the formula draws, since its value for an x then need
    // not be the same twice. The pointer leads to a member that Compilar rewrites, so the text
    // behind it changes with the formula.
    const std::string* Clave() override {
        return compilada_ && !DrawsRandomNumbers(*compilada_) ? &compiladaTexto_ : nullptr;
    }

private:
    std::string idioma_ = "es";
    // The note of the run file last opened, as it carried it.
    std::optional<std::string> notaAbierta_;
    TNotas notasAbiertas_;
    // The exact text handed to the page on opening; equality with it is the only sign that the
    // note has not been edited.
    std::string notaMostrada_;
    // What "Copiar orden" and "Exportar" need of the run on screen.
    struct TRegistro {
        // Cambiada is not taken back within a run: returning to the old settings does not undo the
        // generations bred with others. A new record from "Inicializar" clears it.
        bool Hay = false, Cambiada = false;
        bool Sortea = false;  // the formula draws: it reseeds from the clock, no command repeats it
        // The confirmed texts at the start of the run, compared as texts: a bound changed from "1"
        // to "1.0" counts as a change.
        std::string Formula, XMin, XMax;
        formats::TCommand Orden;
        // Counts the generations bred by tick since "Inicializar", and so decides whether a change
        // of settings can still be taken into the command.
        std::int64_t Generaciones = 0;
        std::string Estadisticas, Individuos, Trazas;
    };

    template <class F>
    static std::string Answer(F f) {
        // The dump is inside the try as well, because it throws on text that is not valid UTF-8;
        // that too becomes an error answer and not an exception in the page.
        try {
            return f().dump();
        } catch (const std::exception& e) {
            return Json{{"error", e.what()}}.dump();
        }
    }

    static TCompiledPtr Compiled(const std::string& formula) {
        // The parameters a to f are all held at 1, so a formula such as a*x behaves as x. The list
        // must have as many values as there are letters in "abcdef".
        const TValue ones[kParameterCount] = {1, 1, 1, 1, 1, 1};
        return CompileOrRefuse(Latin1(formula), "x", "abcdef", ones);
    }
    // The value read is discarded; only the error matters. A number out of range is reported in
    // the same words as a text that is no number, with the text quoted.
    static void Bound(const char* field, const std::string& text) {
        try {
            (void)LeerCota(text);
        } catch (const EConvertError& e) {
            throw EConvertError(std::string(field) + ": " + e.Message());
        } catch (const EMathError&) {
            throw EConvertError(std::string(field) + ": '" + text + "' is not a valid floating point value");
        }
    }
    // A bound as the fields show it: the shortest text the reading gives back.
    static std::string Cota(double v, char sep) {
        // The short text is used only if reading it gives back the very same double, which is why
        // the comparison is exact. Otherwise the bound is written with up to 21 digits, so opening
        // a file does not move the interval.
        const std::string corto = ConSeparador(formats::Real(v), sep);
        try {
            if (LeerCota(corto) == v) return corto;
        } catch (const Exception&) {}
        return ConSeparador(GeneralText(v, 21), sep);
    }

    void Compilar() {
        // Dropped first, so that a formula that fails to compile leaves none in place and not the
        // previous one under the new text.
        compilada_.reset();
        compiladaTexto_ = Latin1(formula_);
        compilada_ = Compiled(formula_);
    }
    // Stores the texts as typed, without reading them. The bounds are read by Intervalo each time
    // it is asked, so a change takes effect at the next decoding without any further call.
    void Confirmar(const TCampos& c) { formula_ = c.formula, xmin_ = c.min, xmax_ = c.max; }

    // Checks the ranges of all three parameters before any is read, so a value out of range is
    // refused with the run's probabilities still unchanged.
    void ComprobarParametros(const TCampos& c) {
        CheckProbability("Pro Cruce", c.crossover);
        CheckProbability("Pro Mut", c.mutation);
        if (EnteroFueraDeRango(c.generations, kRangoGeneraciones))
            Refuse(Between("Generaciones", std::to_string(kRangoGeneraciones.Menor),
                           std::to_string(kRangoGeneraciones.Mayor), c.generations));
    }
    // Each probability is in force once read: a later field that fails leaves it in the run.
    TAjustes LeerParametros(const TCampos& c) {
        TAjustes a;
        // Counts the probabilities read so far, so that the handler knows which of them are real
        // values and which are still defaults.
        int leidas = 0;
        try {
            a.ProbCruce = Read("Pro Cruce", c.crossover, LeerProbabilidad);
            ++leidas;
            a.ProbMutacion = Read("Pro Mut", c.mutation, LeerProbabilidad);
            ++leidas;
            a.MaxGeneraciones = Read("Generaciones", c.generations, LeerEntero);
        } catch (...) {
            // If the mutation field fails, only the new crossover goes in force and the run's
            // mutation is passed back unchanged. If the generations field fails, both new values
            // do. When all three are read nothing is set here; the caller passes them on with the
            // settings.
            if (leidas > 0) corrida_->Probabilidades(a.ProbCruce, leidas > 1 ? a.ProbMutacion : ag_.ProbMutacion);
            throw;
        }
        return a;
    }
    // Every field, in the order "Inicializar" reads them, with its messages.
    TAjustes LeerCampos(const TCampos& c, std::optional<std::uint64_t>& semilla, bool enVigor) {
        // The order of the readings decides which message appears when several fields are wrong:
        // population, length, the parameters' ranges, the seed, and last the parameters
        // themselves. The operators are not read here; callers set them afterwards.
        TAjustes a;
        a.TamPoblacion = Read("Tamaño Población", c.population, LeerEntero);
        CheckSize("Tamaño Población", a.TamPoblacion, kRangoPoblacion, c.population);
        a.LongCromosoma = Read("Tamaño cadena", c.length, LeerEntero);
        CheckSize("Tamaño cadena", a.LongCromosoma, kRangoLongitud, c.length);
        ComprobarParametros(c);
        semilla = LeerSemilla(c.seed);
        TAjustes v;
        // Only "Inicializar" may leave a probability in force after a later failure. Saving a file
        // reads the same fields through plain readings that do not touch the run.
        if (enVigor) {
            v = LeerParametros(c);
        } else {
            v.ProbCruce = Read("Pro Cruce", c.crossover, LeerProbabilidad);
            v.ProbMutacion = Read("Pro Mut", c.mutation, LeerProbabilidad);
            v.MaxGeneraciones = Read("Generaciones", c.generations, LeerEntero);
        }
        a.ProbCruce = v.ProbCruce, a.ProbMutacion = v.ProbMutacion, a.MaxGeneraciones = v.MaxGeneraciones;
        return a;
    }

    // A change of the choices, the formula or the interval during the run
    // makes it one that no command repeats (before its first generation, a
    // choice changed is its own).
    void Vigilar() {
        if (!registro_.Hay) return;
        TOperadores ahora = corrida_->Operadores;
        TOperadores& antes = registro_.Orden.settings.Operadores;
        // The coding is made equal on purpose, so a change in it alone does not mark the run as
        // changed, and the record keeps the coding it began with even when the other choices are
        // replaced.
        ahora.Codificacion = antes.Codificacion;
        const bool ecuacion = formula_ == registro_.Formula && xmin_ == registro_.XMin && xmax_ == registro_.XMax;
        if (ahora == antes && ecuacion) return;
        // Before the first generation another selection or elitism simply becomes the command's
        // own. Another formula or interval does not, since the first population was already made
        // with the old one.
        if (registro_.Generaciones == 0 && ecuacion)
            antes = ahora;
        else
            registro_.Cambiada = true;
    }

    Json Estado() const {
        return {{"counter", corrida_->Contador()},
                {"paused", corrida_->Pausa()},
                {"finished", corrida_->Terminada()},
                {"initialised", habilitada_}};
    }
    // What the page shows after each step. It is read from ag_ as it stands, except for the best
    // individual, which the ConPadres hook or inicializar noted.
    Json View() const {
        const TColumnas col = Columnas(ag_);
        return {{"state", Estado()},
                {"cromosomas", col.Cromosomas},
                {"decimal", col.Decimal},
                {"fitness", col.Fitness},
                {"statistics", ValoresEstadisticos(ag_)},
                {"maximum", ag_.Maximo},
                {"average", ag_.Promedio},
                {"best", {{"x", mejor_.first}, {"y", mejor_.second}}}};
    }

    // ---- The generations kept for the step-by-step view ----

    struct TDiversidadDe {
        // The generation's own counter is kept with its figures because Guardar uses it to find
        // which entries have left the history.
        std::int32_t Generacion;
        std::int32_t Distintos;
        double Hamming;
    };

    // The bounds, counts and diversity all follow the history by position, so they must be emptied
    // with it. The list of schemata stays and is counted again in the generations of the next run.
    void VaciarHistoria() {
        historia_.Vaciar();
        cotas_.clear();
        conteos_.clear();
        diversidad_.clear();
    }
    // What the bound needs of the choices the next generation is bred with.
    TOperadoresCota CotaEnVigor() const {
        // The choices made on the page count even before a tick has put them in force, since the
        // next generation will be bred with them.
        return {ag_.ProbCruce, ag_.ProbMutacion, CotaAplicable(elegidos_.value_or(corrida_->Operadores))};
    }
    // A generation bred: kept with what its schemata's bound takes; past the
    // cap the oldest go, here as in the history.
    void Guardar(const TTrazaGeneracion& t) {
        // Called after the step, so the probabilities noted next to it are those that bred this
        // generation. Fila uses them for the bound of the generation before.
        historia_.Agregar(t);
        cotas_.push_back(CotaEnVigor());
        if (!esquemas_.empty()) conteos_.push_back(Conteos(t));
        // Adding a generation may have pushed out old ones. The same number is dropped from the
        // front of the bounds and counts, so that index i means the same generation in all of
        // them.
        const std::size_t n = historia_.Cantidad();
        while (cotas_.size() > n) cotas_.pop_front();
        while (conteos_.size() > n) conteos_.pop_front();
        // The diversity may cover only the first part of the history, so its size cannot tell what
        // to drop; the generation numbers do. With 5 to 20 kept and 3 to 10 measured, 3 and 4 go.
        const std::int32_t primera = historia_.Primera();
        while (!diversidad_.empty() && diversidad_.front().Generacion < primera) diversidad_.pop_front();
    }
    std::vector<TConteoEsquema> Conteos(const TTrazaGeneracion& t) const {
        std::vector<TConteoEsquema> c;
        for (const std::string& e : esquemas_) c.push_back(Contar(t.Despues, t.Escalado, e));
        return c;
    }
    // Schema k in kept generation i; its bound takes the probabilities that
    // bred the next generation (those in force for the last one).
    TFilaEsquema Fila(std::size_t i, std::size_t k) const {
        // The entry after i holds what bred the next generation, which is what the bound of i
        // speaks of. The last generation has no successor yet, so its bound takes the present
        // choices and may change with them until the next tick.
        const TOperadoresCota siguientes = i + 1 < cotas_.size() ? cotas_[i + 1] : CotaEnVigor();
        return FilaEsquema(historia_.GeneracionDe(i), esquemas_[k], conteos_[i][k], siguientes);
    }

    static Json Cabecera(const TTrazaGeneracion& t) {
        const TOperadores& op = t.Operadores;
        // The coding comes from the generation and not from its operators. The pressure and the
        // lowest value always add up to 2, so a pressure of 1.8 is shown with 0.2.
        return {{"generation", t.Generacion},
                {"population", t.TamPoblacion},
                {"length", t.LongCromosoma},
                {"scaling", t.Escalado},
                {"a", NumeroPaso(t.CoefA)},
                {"b", NumeroPaso(t.CoefB)},
                {"selection", op.Seleccion == TSeleccion::Torneo      ? "tournament"
                              : op.Seleccion == TSeleccion::Rango     ? "rank"
                              : op.Seleccion == TSeleccion::Universal ? "sus"
                                                                      : "roulette"},
                {"tournament", op.TamTorneo},
                {"pressure", NumeroGeneral(op.Presion, 3)},
                {"lowest", NumeroGeneral(2 - op.Presion, 3)},
                {"elites", t.Elites.size()},
                {"recombination", NombreRecombinacion(op.Recombinacion)},
                {"coding", NombreCodificacion(t.Codificacion)}};
    }

    // Points of the population chart: individuals at the same place are one
    // point with their count and numbers.
    static Json Puntos(const std::vector<std::pair<double, double>>& xy) {
        // Sorts the individuals' indexes and not the points, so each point can still name its
        // individuals. For (1,5), (2,3), (1,5) the order is 0, 2, 1, giving the point (1,5) with
        // individuals 1 and 3 and then (2,3) with individual 2.
        std::vector<std::size_t> orden(xy.size());
        for (std::size_t j = 0; j < orden.size(); ++j) orden[j] = j;
        std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) { return xy[a] < xy[b]; });
        Json puntos = Json::array();
        for (std::size_t k = 0; k < orden.size();) {
            const auto [x, y] = xy[orden[k]];
            Json individuos = Json::array();
            std::size_t m = k;
            for (; m < orden.size() && xy[orden[m]] == xy[orden[k]]; ++m) individuos.push_back(orden[m] + 1);
            std::sort(individuos.begin(), individuos.end());
            puntos.push_back({{"x", Finito(x)},
                              {"y", Finito(y)},
                              {"xText", NumeroPaso(x)},
                              {"yText", NumeroPaso(y)},
                              {"count", m - k},
                              {"individuals", individuos}});
            k = m;
        }
        return puntos;
    }
    // JSON cannot hold an infinity or NaN; null tells the page not to draw the value, while its
    // text beside it still shows what it was.
    static Json Finito(double v) { return std::isfinite(v) ? Json(v) : Json(); }

    static Json PaginaPoblacion(const TTrazaGeneracion& t) {
        // The old generation is plotted with its stored fitness, the new one with the value
        // FitnessSobreLaCurva gives, and the best and the elites use that same function so that
        // their marks fall on the points.
        std::vector<std::pair<double, double>> previa, actual;
        for (const TIndividuo& ind : t.Antes) previa.emplace_back(ind.X, ind.Fitness);
        for (const TIndividuo& ind : t.Despues) actual.emplace_back(ind.X, FitnessSobreLaCurva(t, ind));
        Json mejor;
        // A negative result means there is no best individual, and "best" then stays null.
        if (const std::int32_t m = MejorNuevo(t); m >= 0) {
            const TIndividuo& ind = t.Despues[static_cast<std::size_t>(m)];
            const double y = FitnessSobreLaCurva(t, ind);
            mejor = {{"x", Finito(ind.X)},
                     {"y", Finito(y)},
                     {"xText", NumeroPaso(ind.X)},
                     {"yText", NumeroPaso(y)},
                     {"individual", m + 1}};
        }
        Json elites = Json::array();
        for (const TElite& e : t.Elites) {
            // Places are counted from 1. One outside the new generation has no point to mark and
            // is passed over.
            if (e.Lugar < 1 || static_cast<std::size_t>(e.Lugar) > t.Despues.size()) continue;
            const TIndividuo& ind = t.Despues[static_cast<std::size_t>(e.Lugar - 1)];
            const double y = FitnessSobreLaCurva(t, ind);
            elites.push_back({{"x", Finito(ind.X)},
                              {"y", Finito(y)},
                              {"xText", NumeroPaso(ind.X)},
                              {"yText", NumeroPaso(y)},
                              {"individual", e.Lugar},
                              {"parent", e.Padre}});
        }
        return {{"previous", Puntos(previa)}, {"current", Puntos(actual)}, {"best", mejor}, {"elites", elites}};
    }

    static Json PaginaRuleta(const TTrazaGeneracion& t) {
        const TSeleccion s = t.Operadores.Seleccion;
        const bool gray = t.Codificacion == TCodificacion::Gray;
        const std::vector<double> partes = PartesDeSeleccion(t);
        const std::vector<double> rangos = RangosDeSeleccion(t);
        const std::vector<std::int32_t> copias = CopiasObtenidas(t);
        // The conditional columns here and the conditional cells in the loop below must follow the
        // same tests in the same order, or the values would stand under the wrong captions.
        Json columnas = {"individuo", "cromosoma"};
        if (gray) columnas.push_back("binario");
        columnas.push_back("x");
        columnas.push_back("fitness");
        if (t.Escalado) columnas.push_back("escalado");
        if (s == TSeleccion::Rango) columnas.push_back("rango"), columnas.push_back("probabilidad");
        if (s != TSeleccion::Torneo) columnas.push_back("parte"), columnas.push_back("esperadas");
        columnas.push_back("obtenidas");
        Json filas = Json::array();
        // Adds up the parents' fitness as the rows go by. The page is told of a shortfall when the
        // sum ends below the wheel's total, for instance 99.5 walked of 100.
        double recorrida = 0;
        for (std::size_t j = 0; j < t.Antes.size(); ++j) {
            const TIndividuo& ind = t.Antes[j];
            recorrida += ind.Fitness;
            const double parte = j < partes.size() ? partes[j] : 0.0;
            Json fila = {std::to_string(j + 1), Genes(ind.Cromosoma, t.LongCromosoma)};
            if (gray) fila.push_back(BinarioDeGray(ind.Cromosoma, t.LongCromosoma));
            fila.push_back(NumeroPaso(ind.X));
            fila.push_back(NumeroPaso(ind.Fitness));
            if (t.Escalado) fila.push_back(j < t.EscaladoAntes.size() ? NumeroPaso(t.EscaladoAntes[j]) : "");
            if (s == TSeleccion::Rango)
                fila.push_back(NumeroGeneral(j < rangos.size() ? rangos[j] : 0.0, 6)),
                    fila.push_back(NumeroPaso(parte));
            // The same share is shown as a percentage and as expected copies: 0.25 in a population
            // of 20 gives 25 and 5. A tournament has no such columns.
            if (s != TSeleccion::Torneo)
                fila.push_back(NumeroPaso(100.0 * parte)), fila.push_back(NumeroPaso(t.TamPoblacion * parte));
            // Indexed without a check, so CopiasObtenidas must give one number for each individual
            // of the old generation.
            fila.push_back(std::to_string(copias[j]));
            filas.push_back(fila);
        }
        Json giros = Json::array();
        // Each spin becomes a position from 0 to 1 around the wheel: 30 of a total of 120 is 0.25.
        // A total that is not positive gives 0 and avoids the division.
        for (const TGiro& g : t.Giros)
            giros.push_back(t.TotalRuleta > 0 ? std::clamp(g.Objetivo / t.TotalRuleta, 0.0, 1.0) : 0.0);
        Json torneos = Json::array();
        for (std::size_t k = 0; k < t.Torneos.size(); ++k) {
            const TTorneo& to = t.Torneos[k];
            std::string participantes;
            for (std::size_t i = 0; i < to.Participantes.size(); ++i)
                participantes += (i ? ", " : "") + std::to_string(to.Participantes[i]);
            // The winner's genes are added only if its number, counted from 1, is in the old
            // generation; otherwise the number stands alone.
            const bool hay = to.Ganador >= 1 && static_cast<std::size_t>(to.Ganador) <= t.Antes.size();
            torneos.push_back(
                {std::to_string(k + 1), participantes,
                 std::to_string(to.Ganador) +
                     (hay ? ": " + Genes(t.Antes[static_cast<std::size_t>(to.Ganador - 1)].Cromosoma, t.LongCromosoma)
                          : std::string())});
        }
        Json shares = Json::array();
        // Finiteness is tested first because clamping a NaN would leave it a NaN. The chart always
        // gets shares between 0 and 1, while the rows keep the values as they were.
        for (double p : partes) shares.push_back(std::isfinite(p) ? std::clamp(p, 0.0, 1.0) : 0.0);
        std::int32_t suma = 0;
        for (std::int32_t c : copias) suma += c;
        return {{"columns", columnas},
                {"rows", filas},
                {"shares", shares},
                {"spins", giros},
                {"tournaments", torneos},
                {"total", NumeroPaso(t.TotalRuleta)},
                {"walked", NumeroPaso(recorrida)},
                {"spinCount", t.Giros.size()},
                {"zeroTotal", !(t.TotalRuleta > 0)},
                {"shortfall", t.TotalRuleta > 0 && recorrida < t.TotalRuleta},
                {"copies", suma}};
    }

    static Json Cromosoma(const TTrazaGeneracion& t, const TPareja& p, const TCromosoma& c, const std::string& prefijo,
                          bool hijo, int cual) {
        // Cut points mean something only for a pair that was crossed without a mask; in the other
        // cases 0 tells the page to draw none.
        const bool cortada = t.Cruzada(p) && !p.ConMascara;
        // Both lists stay empty for a parent, as flipped genes and genes from the other parent
        // exist only in a child. Loci are counted from 1.
        Json mutados = Json::array(), mascara = Json::array();
        if (hijo) {
            for (std::int32_t j : t.Mutados(p, cual)) mutados.push_back(j);
            if (p.ConMascara)
                for (std::int32_t j = 1; j <= t.LongCromosoma; ++j)
                    if (p.DelOtro(j)) mascara.push_back(j);
        }
        return {{"prefix", prefijo},
                {"genes", Genes(c, t.LongCromosoma)},
                {"cut", cortada ? p.Sitio : 0},
                {"cut2", cortada ? p.Sitio2 : 0},
                {"flipped", mutados},
                {"fromOther", mascara}};
    }
    static Json Texto(const std::string& text) { return {{"text", text}}; }
    // A text of the desktop's catalogue, translated by the page.
    static Json Leyenda(const std::string& text, const std::string& arg = std::string()) {
        // The translate flag separates the program's words from plain data such as numbers, which
        // Texto sends and the page must show unchanged. The argument fills the %1 of the text
        // after translation.
        Json j = {{"text", text}, {"translate", true}};
        if (!arg.empty()) j["args"] = {arg};
        return j;
    }
    static std::string Loci(const std::vector<std::int32_t>& loci) {
        if (loci.empty()) return "-";
        std::string text;
        for (std::size_t i = 0; i < loci.size(); ++i) text += (i ? ", " : "") + std::to_string(loci[i]);
        return text;
    }

    static Json PaginaParejas(const TTrazaGeneracion& t) {
        const bool gray = t.Codificacion == TCodificacion::Gray;
        const bool uniforme = t.Operadores.Recombinacion == TRecombinacion::Uniforme;
        const std::int32_t n = t.LongCromosoma;
        // The column list also drives the cells: both loops below walk it and choose a cell by
        // name. A new column needs a case in the pairs' loop, or their cells would shift against
        // the captions.
        Json columnas = {"pareja", "padre1", "padre2", "cruce"};
        if (uniforme) columnas.push_back("mascara");
        columnas.push_back("hijo1");
        if (gray) columnas.push_back("binario1");
        columnas.push_back("hijo2");
        if (gray) columnas.push_back("binario2");
        columnas.push_back("mutados1");
        columnas.push_back("mutados2");
        // Parents are numbered from 1. A number outside the old generation gives an empty
        // chromosome, which is static because a reference to it is returned.
        const auto padre = [&](std::int32_t k) -> const TCromosoma& {
            static const TCromosoma ninguno{};
            return k >= 1 && static_cast<std::size_t>(k) <= t.Antes.size()
                       ? t.Antes[static_cast<std::size_t>(k - 1)].Cromosoma
                       : ninguno;
        };
        Json filas = Json::array();
        for (std::size_t r = 0; r < t.Parejas.size(); ++r) {
            const TPareja& p = t.Parejas[r];
            Json fila = {{"kind", "pair"}};
            Json celdas = Json::array();
            for (const auto& c : columnas) {
                const std::string k = c;
                if (k == "pareja") celdas.push_back(Texto(std::to_string(r + 1)));
                if (k == "padre1")
                    celdas.push_back(Cromosoma(t, p, padre(p.Padre1), std::to_string(p.Padre1) + ": ", false, 1));
                if (k == "padre2")
                    celdas.push_back(Cromosoma(t, p, padre(p.Padre2), std::to_string(p.Padre2) + ": ", false, 2));
                if (k == "cruce") {
                    if (!t.Cruzada(p))
                        celdas.push_back(Leyenda("sin cruce"));
                    else if (p.ConMascara)
                        celdas.push_back(Leyenda("máscara"));
                    else
                        celdas.push_back(Texto(p.Sitio2 > 0 ? std::to_string(p.Sitio) + ", " + std::to_string(p.Sitio2)
                                                            : std::to_string(p.Sitio)));
                }
                if (k == "mascara") {
                    // A 1 marks a locus where DelOtro says the gene came from the other parent,
                    // written from locus 1 to the chromosome's length.
                    std::string bits;
                    for (std::int32_t j = 1; j <= n; ++j) bits += p.DelOtro(j) ? '1' : '0';
                    celdas.push_back(Texto(bits));
                }
                for (int h : {1, 2}) {
                    if (k == "hijo" + std::to_string(h)) {
                        Json c = Cromosoma(t, p, h == 1 ? p.Hijo1 : p.Hijo2, "", true, h);
                        // Only the second child can be marked spare, so the page can show a child
                        // that was bred but found no place.
                        c["spare"] = h == 2 && HijoSobrante(t, r);
                        c["elite"] = EliteEnLugar(t, r, h);
                        celdas.push_back(c);
                    }
                    if (k == "binario" + std::to_string(h))
                        celdas.push_back(Texto(BinarioDeGray(h == 1 ? p.Hijo1 : p.Hijo2, n)));
                    if (k == "mutados" + std::to_string(h)) celdas.push_back(Texto(Loci(t.Mutados(p, h))));
                }
            }
            fila["cells"] = celdas;
            filas.push_back(fila);
        }
        // The elites follow the pairs as rows of their own. The genes are taken from the old
        // generation and shown both as parent and as first child, since an elite is copied whole.
        // Columns with no meaning for it get "-", which keeps the row as long as the others.
        for (const TElite& e : t.Elites) {
            const TCromosoma& genes = padre(e.Padre);
            Json celdas = Json::array();
            for (const auto& c : columnas) {
                const std::string k = c;
                if (k == "pareja")
                    celdas.push_back(Leyenda("élite"));
                else if (k == "padre1")
                    celdas.push_back({{"prefix", std::to_string(e.Padre) + ": "}, {"genes", Genes(genes, n)}});
                else if (k == "cruce")
                    celdas.push_back(Leyenda("al lugar %1", std::to_string(e.Lugar)));
                else if (k == "hijo1")
                    celdas.push_back({{"prefix", ""}, {"genes", Genes(genes, n)}});
                else if (k == "binario1")
                    celdas.push_back(Texto(BinarioDeGray(genes, n)));
                else
                    celdas.push_back(Texto("-"));
            }
            filas.push_back({{"kind", "elite"}, {"cells", celdas}});
        }
        return {{"columns", columnas}, {"rows", filas}};
    }

    static Json PaginaDiversidad(const TTrazaGeneracion& t) {
        const TDiversidad d = Diversidad(t.Despues, t.LongCromosoma);
        Json unos = Json::array(), textos = Json::array();
        // Each share goes twice, as a number to draw and as the text to read.
        for (double u : d.Unos) unos.push_back(u), textos.push_back(NumeroPaso(u));
        return {{"ones", unos},
                {"onesTexts", textos},
                {"distinct", d.Distintos},
                {"size", t.Despues.size()},
                {"hamming", NumeroPaso(d.Hamming)},
                {"empty", t.Despues.empty()}};
    }

    // At most 64 MB of traces, as the step window keeps: the oldest go first.
    static constexpr std::size_t kLimiteTrazas = std::size_t{64} << 20;
    // The kept generations' trace lines, the newest ones that fit in the
    // traces' cap, oldest first.
    std::string TrazasDeLaHistoria() const {
        std::vector<std::string> lineas;
        std::size_t bytes = 0;
        // Walks from the newest generation back and stops at the first line that would pass the
        // cap, so what remains is an unbroken stretch up to the end of the run.
        for (std::size_t i = historia_.Cantidad(); i-- > 0;) {
            std::string linea = formats::TraceLine(1, historia_.Obtener(i));
            if (bytes + linea.size() > kLimiteTrazas) break;
            bytes += linea.size();
            lineas.push_back(std::move(linea));
        }
        std::string texto;
        texto.reserve(bytes);
        // The lines were gathered newest first, so they are joined backwards to give the order in
        // which they were bred.
        for (auto l = lineas.rbegin(); l != lineas.rend(); ++l) texto += *l;
        return texto;
    }

    // exportRun also goes by this flag: when on it takes the lines stored by the ticks, when off
    // it writes them from the history. Switching it during a run would leave the stored lines with
    // a gap.
    bool trazaEnTick_ = true;
    THistoria historia_;
    std::deque<TOperadoresCota> cotas_;  // per kept generation: what the bound of the one before takes
    std::vector<std::string> esquemas_;
    std::deque<std::vector<TConteoEsquema>> conteos_;  // per kept generation, per schema
    std::deque<TDiversidadDe> diversidad_;             // the first kept generations' diversity, as asked for

    // Declared before corrida_, which is built on it, so that it is constructed first and
    // destroyed last.
    TGenetico ag_;
    std::unique_ptr<TCorrida> corrida_;
    std::string formula_ = kPorDefecto.Formula, xmin_ = kPorDefecto.XMin, xmax_ = kPorDefecto.XMax;
    TCompiledPtr compilada_;
    // The Latin-1 text that compilada_ was made from, and the one Clave hands out; Compilar sets
    // the two together.
    std::string compiladaTexto_;
    // Empty until the page first sends its choices. They are stored without the population's
    // limits, which tick applies to a copy.
    std::optional<TOperadores> elegidos_;
    TRegistro registro_;
    // True while there is a population to breed from. It falls back to false when an "Inicializar"
    // fails after the old population has been given up.
    bool habilitada_ = false;
    std::pair<double, double> mejor_{0, 0};
};

}  // namespace

// The names given here are what the page calls, so renaming a method means changing both sides. An
// object made by the page lives in the module's memory until the page calls its delete().
EMSCRIPTEN_BINDINGS(tolvane_core) {
    emscripten::class_<Run>("Run")
        .constructor<>()
        .function("setSeparator", &Run::setSeparator)
        .function("setLanguage", &Run::setLanguage)
        .function("defaults", &Run::defaults)
        .function("checkFormula", &Run::checkFormula)
        .function("checkEquation", &Run::checkEquation)
        .function("inicializar", &Run::inicializar)
        .function("correr", &Run::correr)
        .function("tick", &Run::tick)
        .function("setOperators", &Run::setOperators)
        .function("benchAdvance", &Run::benchAdvance)
        .function("curve", &Run::curve)
        .function("openRunFile", &Run::openRunFile)
        .function("runFileText", &Run::runFileText)
        .function("command", &Run::command)
        .function("exportRun", &Run::exportRun)
        .function("history", &Run::history)
        .function("generation", &Run::generation)
        .function("traceLine", &Run::traceLine)
        .function("setTickTrace", &Run::setTickTrace)
        .function("diversityRun", &Run::diversityRun)
        .function("setSchemata", &Run::setSchemata)
        .function("schemaRows", &Run::schemaRows)
        .function("instances", &Run::instances);
}
