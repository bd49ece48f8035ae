// The browser edition's binding (web/src/core-api.ts says what each method
// takes and gives): the main window's run, made by the same core as the
// desktop, with the main window's readings of its fields, its messages (the
// program's Spanish source texts, which the page translates) and its order
// of doing things.  Plain text in and out: JSON objects, {"error": ...} for
// a refusal.  Nothing the algorithm decides is decided here.
#include <emscripten/bind.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "axes/Muestreo.h"
#include "expr/Build.h"
#include "formats/GaCommand.h"
#include "formats/GaOutput.h"
#include "formats/GaTrace.h"
#include "ga/Archivo.h"
#include "ga/Campos.h"
#include "ga/Corrida.h"
#include "ga/RazonArchivo.h"
#include "ga/Traza.h"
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
    std::size_t i = 0, n = 0;
    while (i < utf8.size() && n < units) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (latin1 && c < 0x80) {
            *latin1 += static_cast<char>(c);
        } else if (latin1 && c <= 0xC3 && i + 1 < utf8.size()) {
            *latin1 += static_cast<char>((c & 0x03) << 6 | (utf8[i + 1] & 0x3F));
        } else if (latin1) {
            *latin1 += len == 4 ? "??" : "?";
        }
        i += len;
        n += len == 4 ? 2 : 1;
    }
    return utf8.substr(0, std::min(i, utf8.size()));
}
std::string Latin1(const std::string& utf8) {
    std::string latin1;
    Left(utf8, kMaxFormulaLength, &latin1);
    return latin1;
}

[[noreturn]] void Refuse(const std::string& message) { throw Exception(message); }
// Why a run file is refused, in the program's own (Spanish) texts, which the
// page translates through the catalogue as the desktop's window does; a
// page reads no file by its path, so the system has no reason to give.
std::string Razon(const TErrorArchivo& error) {
    return RazonDelArchivo(
        error, [](const char* texto) { return std::string(texto); },
        [](int numero) { return "errno " + std::to_string(numero); });
}
std::string Between(const std::string& field, const std::string& low, const std::string& high,
                    const std::string& text) {
    return field + " debe estar entre " + low + " y " + high + "; se escribió '" + text + "'.";
}

// A reading whose error (no number, or one beyond the field's type) names
// the field by its caption.
template <class F>
auto Read(const char* caption, const std::string& text, F read) -> decltype(read(text)) {
    try {
        return read(text);
    } catch (const EConvertError& e) {
        throw EConvertError(std::string(caption) + ": " + e.Message());
    } catch (const EMathError& e) {
        throw EMathError(std::string(caption) + ": " + e.Message());
    }
}
void CheckSize(const char* caption, std::int32_t value, TRango range, const std::string& text) {
    if (!range.Contiene(value))
        Refuse(Between(caption, std::to_string(range.Menor), std::to_string(range.Mayor), text));
}
void CheckProbability(const char* caption, const std::string& text) {
    if (ProbabilidadFueraDeRango(text))
        Refuse(std::string(caption) + " debe estar entre 0 y 1; se escribió '" + text + "'.");
}

// The page's fields (core-api.ts, Fields).
struct TCampos {
    std::string formula, min, max, population, length, crossover, mutation, generations, seed;
    bool scaling = false;
    std::string selection, recombination, coding;
    std::int32_t elitism = 0;
};
TCampos Campos(const std::string& text) {
    const Json j = Json::parse(text);
    const auto s = [&](const char* k) { return j.value(k, std::string()); };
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
    if (b == std::string::npos) return std::nullopt;
    const std::string digits = text.substr(b, e - b + 1);
    std::uint64_t value = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.find_first_not_of("0123456789") != std::string::npos || r.ec != std::errc())
        Refuse(Between("Semilla", "0", std::to_string(std::numeric_limits<std::uint64_t>::max()), text));
    return value;
}

// The operator window's choices, by their names; `poblacion` limits them as
// its spin boxes do (the elitism and the tournament within the population).
TOperadores Operadores(const TCampos& c, std::optional<std::int32_t> poblacion) {
    TOperadores op;
    std::string error;
    if (!LeerSeleccion(c.selection, kMaxPoblacion, op, error)) Refuse("selection: must be " + error);
    if (!LeerRecombinacion(c.recombination, op, error)) Refuse("recombination: must be " + error);
    if (!LeerCodificacion(c.coding, op, error)) Refuse("coding: must be " + error);
    op.Elite = std::clamp(c.elitism, 0, kMaxPoblacion - 1);
    op.Escalado = c.scaling;
    if (poblacion && *poblacion >= 1) {
        op.Elite = std::min(op.Elite, std::min(*poblacion - 1, kMaxPoblacion - 1));
        op.TamTorneo = std::min(op.TamTorneo, std::max(std::min(*poblacion, kMaxPoblacion), kTorneoMin));
    }
    return op;
}

// ---- The run ----

class Run : public TEntorno {
public:
    Run() {
        TGanchos ganchos;
        ganchos.Compilar = [this] { Compilar(); };
        ganchos.AntesDelPaso = [this] {
            if (!compilada_ || compiladaTexto_ != Latin1(formula_)) Compilar();
        };
        ganchos.ConPadres = [this] { mejor_ = {ag_.MejorX, ag_.Maximo}; };
        ag_.Entorno = this;
        corrida_ = std::make_unique<TCorrida>(ag_, std::move(ganchos));
    }
    ~Run() override { ag_.Entorno = nullptr; }

    void setSeparator(const std::string& s) { SetDecimalSeparator(s == "," ? ',' : '.'); }
    // The page's language ("es", "en"): the note of a run file shown is the
    // one in it, as the desktop shows it.
    void setLanguage(const std::string& idioma) { idioma_ = idioma; }

    std::string defaults() const {
        const TTextosPorDefecto& d = kPorDefecto;
        const char sep = DecimalSeparator();
        return CamposJson({d.Formula, d.XMin, d.XMax, d.TamPoblacion, d.LongCromosoma, ConSeparador(d.ProbCruce, sep),
                           ConSeparador(d.ProbMutacion, sep), d.MaxGeneraciones, "", false, "roulette", "one-point",
                           "binary", 0})
            .dump();
    }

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

    std::string inicializar(const std::string& fields) {
        return Answer([&] {
            const TCampos c = Campos(fields);
            std::optional<std::uint64_t> semilla;
            TAjustes ajustes = LeerCampos(c, semilla, true);
            elegidos_ = Operadores(c, std::nullopt);
            corrida_->Operadores = Operadores(c, ajustes.TamPoblacion);
            Confirmar(c);
            if (semilla) RandSeed(*semilla);
            TRegistro r;
            r.Orden.seed = semilla;
            const TRandomState estado = SaveRandom();
            for (std::size_t w = 0; w < 4; ++w) r.Orden.state[w] = estado.words[w];
            try {
                corrida_->Inicializar(ajustes);
            } catch (...) {
                if (corrida_->PoblacionEmpezada()) {
                    registro_ = TRegistro{};
                    corrida_->Abandonar();
                    habilitada_ = false;
                }
                throw;
            }
            r.Hay = true;
            r.Sortea = compilada_ && DrawsRandomNumbers(*compilada_);
            r.Formula = formula_, r.XMin = xmin_, r.XMax = xmax_;
            r.Orden.formula = formula_;
            r.Orden.min = LeerCota(xmin_);
            r.Orden.max = LeerCota(xmax_);
            ajustes.Operadores = corrida_->Operadores;
            r.Orden.settings = ajustes;
            registro_ = std::move(r);
            habilitada_ = true;
            mejor_ = {ag_.MejorX, ag_.Maximo};
            return View();
        });
    }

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
                if (ajustes.ProbCruce != orden.ProbCruce || ajustes.ProbMutacion != orden.ProbMutacion) {
                    if (registro_.Generaciones > 0) registro_.Cambiada = true;
                    orden.ProbCruce = ajustes.ProbCruce;
                    orden.ProbMutacion = ajustes.ProbMutacion;
                }
                orden.MaxGeneraciones = ajustes.MaxGeneraciones;
            }
            return Estado();
        });
    }

    std::string setOperators(const std::string& fields) {
        return Answer([&] {
            const TCampos c = Campos(fields);
            elegidos_ = Operadores(c, std::nullopt);
            Confirmar(c);
            return Json::object();
        });
    }

    std::string tick() {
        return Answer([&] {
            if (!habilitada_) Refuse("No hay corrida que repetir: pulse Inicializar.");
            TTrazaGeneracion traza;
            struct TGrabacion {
                TGenetico& ag;
                ~TGrabacion() { ag.Traza = nullptr; }
            } grabacion{ag_};
            // The choices in force, within the population, as the window takes them.
            if (elegidos_) {
                TOperadores op = *elegidos_;
                const std::int32_t n = ag_.TamPoblacion;
                if (n >= 1) {
                    op.Elite = std::min(op.Elite, std::min(n - 1, kMaxPoblacion - 1));
                    op.TamTorneo = std::min(op.TamTorneo, std::max(std::min(n, kMaxPoblacion), kTorneoMin));
                }
                corrida_->Operadores = op;
            }
            Vigilar();
            ag_.Traza = &traza;
            corrida_->Siguiente();
            ag_.Traza = nullptr;
            const std::string linea = formats::TraceLine(1, traza);
            if (registro_.Hay) {
                ++registro_.Generaciones;
                const std::int64_t g = corrida_->Contador();
                registro_.Estadisticas += formats::StatsRow(',', 1, g, formats::StatsOf(ag_));
                registro_.Individuos += formats::IndividualRows(',', 1, g, ag_);
                // At most 64 MB of traces, as the step window keeps: the oldest go first.
                std::string& t = registro_.Trazas;
                t += linea;
                if (t.size() > (std::size_t{64} << 20)) t.erase(0, t.find('\n', t.size() / 4) + 1);
            }
            Json v = View();
            v["trace"] = linea.substr(0, linea.size() - 1);
            return v;
        });
    }

    // For the benchmark (bench/web): `count` generations of the core alone,
    // "Correr" pressed whenever the run pauses, as tolvane-ga plays a run;
    // no view, no record (exportRun holds only the ticks' generations).
    std::string benchAdvance(int count) {
        return Answer([&] {
            if (!habilitada_) Refuse("No hay corrida que repetir: pulse Inicializar.");
            for (int i = 0; i < count && !corrida_->Terminada(); ++i) corrida_->SiguienteDeLaCorrida();
            return Estado();
        });
    }

    std::string curve(const std::string& formula, const std::string& min, const std::string& max, int points) {
        Json answer;
        std::vector<std::pair<float, float>> xy;
        try {
            TCompiledPtr f = Compiled(formula);
            const float a = RoundToSingle(StrToFloat(min)), b = RoundToSingle(StrToFloat(max));
            SampleCurve(
                a, b, std::max(points - 1, 1), [&](float x) { return Evaluate(*f, x, 0, 0); }, xy);
        } catch (const std::exception& e) {
            answer["error"] = e.what();
        }
        std::stable_sort(xy.begin(), xy.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
        answer["x"] = Json::array();
        answer["y"] = Json::array();
        for (const auto& [x, y] : xy) answer["x"].push_back(x), answer["y"].push_back(y);
        return answer.dump();
    }

    std::string openRunFile(const std::string& text, const std::string& current) {
        return Answer([&] {
            TArchivoCorrida a;
            TErrorArchivo error;
            if (!LeerTextoCorrida(text, a, error)) Refuse(Razon(error));
            TCampos c = Campos(current);
            std::optional<std::int32_t> poblacion = a.TamPoblacion;
            if (!poblacion) {
                try {
                    poblacion = LeerEntero(c.population);
                } catch (const Exception&) {}
            }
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
            if (a.Formula) c.formula = BreaksToBlanks(*a.Formula);
            if (a.Min) c.min = Cota(*a.Min, sep);
            if (a.Max) c.max = Cota(*a.Max, sep);
            if (a.TamPoblacion) c.population = std::to_string(*a.TamPoblacion);
            if (a.LongCromosoma) c.length = std::to_string(*a.LongCromosoma);
            if (a.ProbCruce) c.crossover = ConSeparador(formats::ProbabilityText(*a.ProbCruce), sep);
            if (a.ProbMutacion) c.mutation = ConSeparador(formats::ProbabilityText(*a.ProbMutacion), sep);
            if (a.MaxGeneraciones) c.generations = std::to_string(*a.MaxGeneraciones);
            if (a.Semilla) c.seed = std::to_string(*a.Semilla);
            c.scaling = op.Escalado;
            c.selection = NombreSeleccion(op);
            c.elitism = op.Elite;
            c.recombination = NombreRecombinacion(op.Recombinacion);
            c.coding = NombreCodificacion(op.Codificacion);
            // The note in the page's language; saving keeps every language
            // the file carried, as the desktop's saving does.
            const bool conNota = a.Nota.has_value() || !a.Notas.empty();
            if (conNota) {
                notaAbierta_ = a.Nota;
                notasAbiertas_ = a.Notas;
                notaMostrada_ = NotaParaIdioma(a, idioma_);
            }
            return Json{{"fields", CamposJson(c)}, {"note", NotaParaIdioma(a, idioma_)}, {"noteGiven", conNota}};
        });
    }

    std::string runFileText(const std::string& fields, const std::string& note) {
        return Answer([&] {
            const TCampos c = Campos(fields);
            std::optional<std::uint64_t> semilla;
            TAjustes ajustes = LeerCampos(c, semilla, false);
            ajustes.Operadores = Operadores(c, std::nullopt);
            const TOperadores& op = ajustes.Operadores;
            if (op.Seleccion == TSeleccion::Torneo && op.TamTorneo > ajustes.TamPoblacion)
                Refuse(Between("Tamaño del torneo", std::to_string(kTorneoMin),
                               std::to_string(std::max(ajustes.TamPoblacion, kTorneoMin)),
                               std::to_string(op.TamTorneo)));
            if (!ElitismoValido(op.Elite, ajustes.TamPoblacion))
                Refuse(Between("Élite", "0", std::to_string(ajustes.TamPoblacion - 1), std::to_string(op.Elite)));
            const std::string formula = Left(c.formula, kMaxFormulaLength);
            {
                const TRandomState antes = SaveRandom();
                struct TDeVuelta {
                    const TRandomState& estado;
                    ~TDeVuelta() { RestoreRandom(estado); }
                } deVuelta{antes};
                Compiled(formula);
            }
            const auto cota = [](const char* campo, const std::string& texto) {
                try {
                    return LeerCota(texto);
                } catch (const Exception& e) {
                    throw EConvertError(std::string(campo) + ": " + e.what());
                }
            };
            const double xmin = cota("X Min", c.min), xmax = cota("X Max", c.max);
            TArchivoCorrida archivo = ArchivoDeLaCorrida(formula, {xmin, xmax}, ajustes, semilla, note);
            if (!notasAbiertas_.empty() && note == notaMostrada_) {
                archivo.Nota = notaAbierta_;
                archivo.Notas = notasAbiertas_;
            }
            return Json{{"text", TextoDeCorrida(archivo)}};
        });
    }

    std::string command() const {
        return Answer([&] {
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

    std::string exportRun() const {
        return Answer([&] {
            if (!registro_.Hay || registro_.Generaciones == 0)
                Refuse("No hay generaciones que exportar: pulse Inicializar.");
            return Json{{"csv", formats::StatsHeader(',') + registro_.Estadisticas + "\n" +
                                    formats::IndividualsHeader(',') + registro_.Individuos},
                        {"trace", registro_.Trazas}};
        });
    }

    // The environment: the confirmed interval, read at every decoding, and
    // the confirmed formula, compiled at "Inicializar" and "Correr".
    TIntervalo Intervalo() override { return {LeerCota(xmin_), LeerCota(xmax_)}; }
    long double Funcion(double x) override { return Evaluate(*compilada_, x, 0, 0); }
    const std::string* Clave() override {
        return compilada_ && !DrawsRandomNumbers(*compilada_) ? &compiladaTexto_ : nullptr;
    }

private:
    std::string idioma_ = "es";
    // The note of the run file last opened, as it carried it.
    std::optional<std::string> notaAbierta_;
    TNotas notasAbiertas_;
    std::string notaMostrada_;
    // What "Copiar orden" and "Exportar" need of the run on screen.
    struct TRegistro {
        bool Hay = false, Cambiada = false;
        bool Sortea = false;  // the formula draws: it reseeds from the clock, no command repeats it
        std::string Formula, XMin, XMax;
        formats::TCommand Orden;
        std::int64_t Generaciones = 0;
        std::string Estadisticas, Individuos, Trazas;
    };

    template <class F>
    static std::string Answer(F f) {
        try {
            return f().dump();
        } catch (const std::exception& e) {
            return Json{{"error", e.what()}}.dump();
        }
    }

    static TCompiledPtr Compiled(const std::string& formula) {
        const TValue ones[kParameterCount] = {1, 1, 1, 1, 1, 1};
        return CompileOrRefuse(Latin1(formula), "x", "abcdef", ones);
    }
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
        const std::string corto = ConSeparador(formats::Real(v), sep);
        try {
            if (LeerCota(corto) == v) return corto;
        } catch (const Exception&) {}
        return ConSeparador(GeneralText(v, 21), sep);
    }

    void Compilar() {
        compilada_.reset();
        compiladaTexto_ = Latin1(formula_);
        compilada_ = Compiled(formula_);
    }
    void Confirmar(const TCampos& c) { formula_ = c.formula, xmin_ = c.min, xmax_ = c.max; }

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
        int leidas = 0;
        try {
            a.ProbCruce = Read("Pro Cruce", c.crossover, LeerProbabilidad);
            ++leidas;
            a.ProbMutacion = Read("Pro Mut", c.mutation, LeerProbabilidad);
            ++leidas;
            a.MaxGeneraciones = Read("Generaciones", c.generations, LeerEntero);
        } catch (...) {
            if (leidas > 0) corrida_->Probabilidades(a.ProbCruce, leidas > 1 ? a.ProbMutacion : ag_.ProbMutacion);
            throw;
        }
        return a;
    }
    // Every field, in the order "Inicializar" reads them, with its messages.
    TAjustes LeerCampos(const TCampos& c, std::optional<std::uint64_t>& semilla, bool enVigor) {
        TAjustes a;
        a.TamPoblacion = Read("Tamaño Población", c.population, LeerEntero);
        CheckSize("Tamaño Población", a.TamPoblacion, kRangoPoblacion, c.population);
        a.LongCromosoma = Read("Tamaño cadena", c.length, LeerEntero);
        CheckSize("Tamaño cadena", a.LongCromosoma, kRangoLongitud, c.length);
        ComprobarParametros(c);
        semilla = LeerSemilla(c.seed);
        TAjustes v;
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
        ahora.Codificacion = antes.Codificacion;
        const bool ecuacion = formula_ == registro_.Formula && xmin_ == registro_.XMin && xmax_ == registro_.XMax;
        if (ahora == antes && ecuacion) return;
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

    TGenetico ag_;
    std::unique_ptr<TCorrida> corrida_;
    std::string formula_ = kPorDefecto.Formula, xmin_ = kPorDefecto.XMin, xmax_ = kPorDefecto.XMax;
    TCompiledPtr compilada_;
    std::string compiladaTexto_;
    std::optional<TOperadores> elegidos_;
    TRegistro registro_;
    bool habilitada_ = false;
    std::pair<double, double> mejor_{0, 0};
};

}  // namespace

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
        .function("exportRun", &Run::exportRun);
}
