#include "ga/Archivo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "expr/Build.h"
#include "rtl/Chars.h"
#include "rtl/Convert.h"
#include "rtl/Errors.h"
#include "rtl/Random.h"
#include "rtl/SystemError.h"

namespace tolvane::ga {

namespace {

using Json = nlohmann::json;

std::string ListaDeClaves() {
    std::string text;
    for (std::size_t k = 0; k < std::size(kClavesCorrida); ++k)
        text += std::string(k ? (k + 1 == std::size(kClavesCorrida) ? " and " : ", ") : "") + kClavesCorrida[k];
    return text;
}

// Characters (code points) of UTF-8 text.
std::size_t Caracteres(const std::string& text, std::size_t from = 0, std::size_t to = std::string::npos) {
    std::size_t count = 0;
    // Brings the default npos, or an end past the text, down to the text's size.
    to = std::min(to, text.size());
    // Bytes of the form 10xxxxxx continue a character and are not counted: "é" is C3 A9 and counts
    // once. The bytes are not checked for valid UTF-8.
    for (std::size_t i = from; i < to; ++i) count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    return count;
}

// A key as a message shows it: at most 40 bytes, cut at a character.
std::string Mostrada(const std::string& clave) {
    if (clave.size() <= 40) return clave;
    // The byte at cut is the first one dropped, so it must start a character. If a two-byte
    // character fills bytes 39 and 40, cut moves from 40 to 39 and the whole character goes. The
    // three dots come on top of the 40 bytes.
    std::size_t cut = 40;
    while (cut > 0 && (static_cast<unsigned char>(clave[cut]) & 0xC0) == 0x80) --cut;
    return clave.substr(0, cut) + "...";
}

TTipoJson TipoDe(const Json& v) {
    if (v.is_null()) return TTipoJson::Nulo;
    if (v.is_boolean()) return TTipoJson::Logico;
    if (v.is_number()) return TTipoJson::Numero;
    if (v.is_string()) return TTipoJson::Cadena;
    if (v.is_array()) return TTipoJson::Lista;
    return TTipoJson::Objeto;
}

std::string Tipo(const Json& v) {
    switch (TipoDe(v)) {
        case TTipoJson::Nulo:
            return "null";
        case TTipoJson::Logico:
            return "true or false";
        case TTipoJson::Numero:
            return "a number";
        case TTipoJson::Cadena:
            return "a string";
        case TTipoJson::Lista:
            return "a list";
        default:
            return "an object";
    }
}

// A number written with '.', whatever the C library's locale (the
// desktop's may write and read "0,6").
double Leido(const std::string& text) {
    double v = 0;
    ReadReal(text.data(), text.data() + text.size(), v);
    return v;
}

// The shortest text that reads back as the same double, with '.'; a
// negative zero keeps its sign as "-0.0" (JSON's -0 is the integer 0).
std::string Corto(double v) {
    if (v == 0 && std::signbit(v)) return "-0.0";
    std::string text;
    for (int digits = 1; digits <= 17; ++digits) {
        text = GeneralText(v, digits);
        if (Leido(text) == v) break;
    }
    return text;
}

// A probability in the file, rounded to single as the field rounds its
// value: from the double to extended, then to single.
float Probabilidad(double p) { return RoundToSingle(static_cast<long double>(p)); }

// The double written for a probability: the shortest decimal that reads
// back as the same single.
double Decimal(float p) {
    for (int digits = 1; digits <= 17; ++digits) {
        const double d = Leido(GeneralText(p, digits));
        if (Probabilidad(d) == p) return d;
    }
    return p;
}

// The texts of the numbers written with a fraction or an exponent, by
// their key, as the file has them: the parser keeps only their double.
using TEscritos = std::map<std::string, std::string>;

// The SAX events of the parser, built into a value as the library builds
// it, with what the plain parse does not tell: where a fault lies (also a
// number beyond the double range), a key given twice in the object, and
// the text of each number written with a fraction or an exponent.
class TLector {
public:
    // The builder writes into raiz by reference, so raiz must outlive the reader. The false keeps
    // the builder from throwing; faults come back through parse_error instead.
    explicit TLector(Json& raiz) : dom_(raiz, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        if (hondura_ == 1) escritos[clave_] = s;
        return dom_.number_float(v, s);
    }
    bool string(Json::string_t& v) { return dom_.string(v); }
    bool binary(Json::binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) {
        ++hondura_;
        return dom_.start_object(n);
    }
    bool key(Json::string_t& k) {
        if (hondura_ == 1 && !claves_.insert(k).second) {
            repetida = k;
            return false;
        }
        if (hondura_ == 1) clave_ = k;
        return dom_.key(k);
    }
    bool end_object() {
        --hondura_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) {
        ++hondura_;
        return dom_.start_array(n);
    }
    bool end_array() {
        --hondura_;
        return dom_.end_array();
    }
    template <class E>
    bool parse_error(std::size_t posicion, const std::string&, const E& e) {
        fallo = true;
        donde = posicion;
        motivo = e.what();
        id = e.id;
        return false;
    }

    bool fallo = false;
    std::size_t donde = 0;  // characters read when it failed
    std::string motivo;
    int id = 0;
    std::string repetida;
    TEscritos escritos;  // the top level's numbers with a fraction or an exponent

private:
    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    int hondura_ = 0;
    std::set<std::string> claves_;
    std::string clave_;  // the top level's key being read
};

// What the parser met, from its reason.
TFallaJson FallaJson(const TLector& l) {
    if (l.id == 406) return TFallaJson::NumeroGrande;
    if (l.motivo.find("ill-formed UTF-8") != std::string::npos) return TFallaJson::Utf8;
    if (l.motivo.find("invalid string") != std::string::npos) return TFallaJson::Cadena;
    if (l.motivo.find("unexpected end of input") != std::string::npos) return TFallaJson::Fin;
    if (l.motivo.find("expected end of input") != std::string::npos) return TFallaJson::Sobra;
    return TFallaJson::Inesperado;
}

// The library's reason without its prefix, its place (told apart) and the
// raw bytes it last read.
std::string MotivoJson(const TLector& l) {
    // 406 is the library's id for a number that overflows, such as 1e400; a fixed reason replaces
    // its text.
    if (l.id == 406) return "a number beyond the double range";
    std::string text = l.motivo;
    if (const std::size_t end = text.find("] "); text.rfind("[json.exception.", 0) == 0 && end != std::string::npos)
        text = text.substr(end + 2);
    if (text.rfind("parse error", 0) == 0) {
        if (const std::size_t colon = text.find(": "); colon != std::string::npos) text = text.substr(colon + 2);
    }
    if (const std::size_t last = text.find("; last read: "); last != std::string::npos) {
        // Searched from the end, because the raw text after "last read" comes from the file and
        // may hold the same words. "invalid literal; last read: '{x'; expected string literal"
        // becomes "invalid literal; expected string literal".
        const std::size_t expected = text.rfind("; expected ");
        text = text.substr(0, last) + (expected != std::string::npos && expected > last ? text.substr(expected) : "");
    }
    return text;
}

// A refusal on its way out of the reading.
struct TFallo {
    TErrorArchivo error;
};

// What a value should have been, for the refusal.
struct TEspera {
    TEsperado que = TEsperado::Nada;
    std::uint64_t menor = 0, mayor = 0;
};

[[noreturn]] void Rechazar(TFallaArchivo falla, const std::string& clave, const std::string& motivo,
                           const TEspera& espera = {}, const Json* v = nullptr) {
    TFallo f;
    f.error.Falla = falla;
    f.error.Clave = Mostrada(clave);
    f.error.Motivo = motivo;
    f.error.Esperado = espera.que;
    f.error.Menor = espera.menor;
    f.error.Mayor = espera.mayor;
    if (v && falla == TFallaArchivo::Tipo) f.error.Dado = TipoDe(*v);
    if (v && falla == TFallaArchivo::Valor) f.error.Leido = v->dump(-1, ' ', false, Json::error_handler_t::replace);
    throw f;
}

// Type and value faults against what the key takes.
[[noreturn]] void NoEsDelTipo(const std::string& clave, const Json& v, const std::string& debe, const TEspera& espera) {
    Rechazar(TFallaArchivo::Tipo, clave, "must be " + debe + ", not " + Tipo(v), espera, &v);
}
[[noreturn]] void FueraDe(const std::string& clave, const Json& v, const std::string& debe, const TEspera& espera) {
    Rechazar(TFallaArchivo::Valor, clave, "must be " + debe + "; got " + v.dump(), espera, &v);
}

// A text of at most `mayor` characters.
void Largo(const std::string& clave, const std::string& text, std::size_t mayor) {
    const std::size_t n = Caracteres(text);
    if (n <= mayor) return;
    TFallo f;
    f.error.Falla = TFallaArchivo::Valor;
    f.error.Clave = Mostrada(clave);
    f.error.Motivo = "must have at most " + std::to_string(mayor) + " characters; it has " + std::to_string(n);
    f.error.Esperado = TEsperado::Largo;
    f.error.Mayor = mayor;
    f.error.Cantidad = n;
    throw f;
}

// A whole number within low .. high, both at least 0: a number with no
// fraction, written any way JSON writes numbers (1e2 and 100.0 are 100).
// One written with a fraction or an exponent is read as a double: it must
// be the very number written, or a seed such as 9007199254740993.0 would
// quietly become another.
template <class T>
T Entero(const std::string& clave, const Json& v, std::uint64_t low, std::uint64_t high, const TEscritos& escritos,
         bool elite = false) {
    const std::string accepted = "a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                                 (elite ? " (the population size less one)" : "");
    const TEspera espera{elite ? TEsperado::Elite : TEsperado::Entero, low, high};
    if (!v.is_number()) NoEsDelTipo(clave, v, accepted, espera);
    if (v.is_number_float()) {
        // The extended reading holds every whole number below 2^64: the
        // double must be that number.
        const auto escrito = escritos.find(clave);
        if (escrito != escritos.end()) {
            const std::string& texto = escrito->second;
            long double extendido = 0;
            ReadReal(texto.data(), texto.data() + texto.size(), extendido);
            if (extendido != static_cast<long double>(v.get<double>())) {
                TFallo f;
                f.error.Falla = TFallaArchivo::Valor;
                f.error.Clave = Mostrada(clave);
                f.error.Motivo = "must be " + accepted + "; got " + texto +
                                 ", which a number with a fraction or an exponent cannot hold exactly (write it "
                                 "in digits alone)";
                f.error.Esperado = espera.que;
                f.error.Menor = espera.menor;
                f.error.Mayor = espera.mayor;
                f.error.Leido = texto;
                throw f;
            }
        }
    }
    bool ok = false;
    std::uint64_t value = 0;
    if (v.is_number_unsigned()) {
        value = v.get<std::uint64_t>();
        ok = true;
    } else if (v.is_number_integer()) {
        ok = v.get<std::int64_t>() >= 0;
        if (ok) value = static_cast<std::uint64_t>(v.get<std::int64_t>());
    } else {
        // Below 2^64, which is one more than the largest seed.
        const double d = v.get<double>();
        ok = std::floor(d) == d && d >= 0 && d < 0x1p64;
        if (ok) value = static_cast<std::uint64_t>(d);
    }
    if (!ok || value < low || value > high) FueraDe(clave, v, accepted, espera);
    return static_cast<T>(value);
}

double Real(const std::string& clave, const Json& v, TEsperado espera = TEsperado::Numero) {
    if (!v.is_number()) NoEsDelTipo(clave, v, "a number", {espera});
    return v.get<double>();
}

float Probabilidad(const std::string& clave, const Json& v) {
    const double p = Real(clave, v, TEsperado::Probabilidad);
    if (!(p >= 0 && p <= 1)) FueraDe(clave, v, "a number from 0 to 1", {TEsperado::Probabilidad, 0, 1});
    return Probabilidad(p);
}

const std::string& Cadena(const std::string& clave, const Json& v) {
    if (!v.is_string()) NoEsDelTipo(clave, v, "a string", {TEsperado::Cadena});
    return v.get_ref<const std::string&>();
}

// A name that `leer` reads, with what it accepts.
void Nombre(const std::string& clave, const Json& v, TOperadores& o,
            bool (*leer)(const std::string&, TOperadores&, std::string&), TEsperado espera) {
    std::string accepted;
    if (!leer(Cadena(clave, v), o, accepted)) FueraDe(clave, v, accepted, {espera});
}

// A language's code: two or three small letters, then subtags of one to
// eight letters or digits, each after a '-' ("es", "en", "pt-BR").
bool CodigoDeIdioma(const std::string& codigo) {
    std::size_t i = 0;
    while (i < codigo.size() && codigo[i] >= 'a' && codigo[i] <= 'z') ++i;
    if (i < 2 || i > 3) return false;
    while (i < codigo.size()) {
        if (codigo[i++] != '-') return false;
        std::size_t n = 0;
        while (i < codigo.size() && std::isalnum(static_cast<unsigned char>(codigo[i])) && n < 9) ++i, ++n;
        if (n == 0 || n > 8) return false;
    }
    return true;
}

// The note: a string, or an object of one or more languages' texts.
void Nota(const Json& v, TArchivoCorrida& a) {
    const std::string debe = "a string or an object of notes by language ({\"es\": \"...\", \"en\": \"...\"})";
    if (v.is_string()) {
        Largo("note", v.get_ref<const std::string&>(), kMaxNota);
        a.Nota = v.get<std::string>();
        return;
    }
    if (!v.is_object()) NoEsDelTipo("note", v, debe, {TEsperado::Nota});
    if (v.empty()) FueraDe("note", v, debe, {TEsperado::Nota});
    TNotas notas;
    for (const auto& [codigo, texto] : v.items()) {
        if (!CodigoDeIdioma(codigo))
            FueraDe("note", Json(codigo), "an object whose keys are languages' codes, such as es or en",
                    {TEsperado::Idioma});
        const std::string clave = "note." + codigo;
        Largo(clave, Cadena(clave, texto), kMaxNota);
        notas[codigo] = texto.get<std::string>();
    }
    a.Notas = std::move(notas);
}

// A formula as the equation window takes it: line breaks are blanks, at
// most kMaxFormulaLength characters, and it compiles.
void Formula(const Json& v) {
    const std::string& text = Cadena("formula", v);
    const std::string blank = BreaksToBlanks(text);
    Largo("formula", blank, static_cast<std::size_t>(kMaxFormulaLength));
    // A formula that draws random numbers reseeds the generator when it is
    // compiled: checking it must not.
    const TRandomState antes = SaveRandom();
    bool compila = true;
    try {
        const TValue ones[kParameterCount] = {1, 1, 1, 1, 1, 1};
        CompileOrRefuse(blank, "x", "abcdef", ones);
    } catch (const Exception&) {
        compila = false;
    }
    RestoreRandom(antes);
    if (!compila)
        Rechazar(TFallaArchivo::Valor, "formula", std::string("does not compile: ") + kRefusedFormula,
                 {TEsperado::Compila});
}

void Leer(const Json& raiz, const TEscritos& escritos, TArchivoCorrida& a) {
    if (!raiz.is_object()) {
        TFallo f;
        f.error.Falla = TFallaArchivo::NoEsObjeto;
        f.error.Motivo = "a run file holds one JSON object, {...}, not " + Tipo(raiz);
        f.error.Dado = TipoDe(raiz);
        throw f;
    }
    for (const auto& [clave, v] : raiz.items()) {
        if (std::find(std::begin(kClavesCorrida), std::end(kClavesCorrida), clave) == std::end(kClavesCorrida))
            Rechazar(TFallaArchivo::ClaveDesconocida, clave, "unknown key (the keys are " + ListaDeClaves() + ")");
    }
    for (const auto& [clave, v] : raiz.items()) {
        if (clave == "formula") {
            Formula(v);
            a.Formula = v.get<std::string>();
        } else if (clave == "min") {
            a.Min = Real(clave, v);
        } else if (clave == "max") {
            a.Max = Real(clave, v);
        } else if (clave == "population") {
            a.TamPoblacion = Entero<std::int32_t>(clave, v, kRangoPoblacion.Menor, kRangoPoblacion.Mayor, escritos);
        } else if (clave == "length") {
            a.LongCromosoma = Entero<std::int32_t>(clave, v, kRangoLongitud.Menor, kRangoLongitud.Mayor, escritos);
        } else if (clave == "crossover") {
            a.ProbCruce = Probabilidad(clave, v);
        } else if (clave == "mutation") {
            a.ProbMutacion = Probabilidad(clave, v);
        } else if (clave == "generations") {
            a.MaxGeneraciones =
                Entero<std::int32_t>(clave, v, kRangoGeneraciones.Menor, kRangoGeneraciones.Mayor, escritos);
        } else if (clave == "scaling") {
            if (!v.is_boolean()) NoEsDelTipo(clave, v, "true or false", {TEsperado::Logico});
            a.Escalado = v.get<bool>();
        } else if (clave == "seed") {
            a.Semilla = Entero<std::uint64_t>(clave, v, 0, std::numeric_limits<std::uint64_t>::max(), escritos);
        } else if (clave == "recombination") {
            TOperadores o;
            Nombre(clave, v, o, LeerRecombinacion, TEsperado::Recombinacion);
            a.Recombinacion = o.Recombinacion;
        } else if (clave == "coding") {
            TOperadores o;
            Nombre(clave, v, o, LeerCodificacion, TEsperado::Codificacion);
            a.Codificacion = o.Codificacion;
        } else if (clave == "note") {
            Nota(v, a);
        }
    }
    // The selection and the elitism against the file's population, or
    // the largest one.
    const std::int32_t poblacion = a.TamPoblacion.value_or(kRangoPoblacion.Mayor);
    if (raiz.contains("selection")) {
        const Json& v = raiz["selection"];
        TOperadores o;
        std::string accepted;
        if (!LeerSeleccion(Cadena("selection", v), poblacion, o, accepted)) {
            const TEsperado espera = accepted.rfind("tournament:K", 0) == 0 ? TEsperado::Torneo
                                     : accepted.rfind("rank:S", 0) == 0     ? TEsperado::Rango
                                                                            : TEsperado::Seleccion;
            FueraDe("selection", v, accepted,
                    {espera, static_cast<std::uint64_t>(kTorneoMin),
                     static_cast<std::uint64_t>(std::max(poblacion, kTorneoMin))});
        }
        a.Seleccion = NombreSeleccion(o);
    }
    if (raiz.contains("elitism"))
        a.Elite = Entero<std::int32_t>("elitism", raiz["elitism"], 0,
                                       static_cast<std::uint64_t>(std::max(poblacion - 1, 0)), escritos, true);
}

// Line and column (in characters, from 1) of the byte at `posicion`
// (counted from 1) of the text.
void Lugar(const std::string& texto, std::size_t posicion, TErrorArchivo& error) {
    // Turns the count from 1 into an index and keeps it within the text, since a fault at the end
    // of the input may lie past the last byte.
    const std::size_t at = std::min(posicion > 0 ? posicion - 1 : 0, texto.size());
    std::size_t desde = 0;
    std::int64_t linea = 1;
    for (std::size_t i = 0; i < at; ++i) {
        if (texto[i] == '\n') {
            ++linea;
            desde = i + 1;
        }
    }
    error.Linea = linea;
    error.Columna = static_cast<std::int64_t>(Caracteres(texto, desde, at)) + 1;
}

}  // namespace

bool TArchivoCorrida::operator==(const TArchivoCorrida& o) const {
    return Formula == o.Formula && Min == o.Min && Max == o.Max && TamPoblacion == o.TamPoblacion &&
           LongCromosoma == o.LongCromosoma && ProbCruce == o.ProbCruce && ProbMutacion == o.ProbMutacion &&
           MaxGeneraciones == o.MaxGeneraciones && Escalado == o.Escalado && Semilla == o.Semilla &&
           Seleccion == o.Seleccion && Elite == o.Elite && Recombinacion == o.Recombinacion &&
           Codificacion == o.Codificacion && Nota == o.Nota && Notas == o.Notas;
}

std::string TErrorArchivo::Texto() const {
    // The key takes precedence over the place, as in "min: must be a number, not a string". Lines
    // count from 1, so a Linea of 0 means that no place is known.
    if (!Clave.empty()) return Clave + ": " + Motivo;
    if (Linea > 0) return "line " + std::to_string(Linea) + ", column " + std::to_string(Columna) + ": " + Motivo;
    return Motivo;
}

bool LeerTextoCorrida(const std::string& texto, TArchivoCorrida& valores, TErrorArchivo& error) {
    error = TErrorArchivo{};
    if (texto.find_first_not_of(" \t\r\n") == std::string::npos) {
        error.Falla = TFallaArchivo::Vacio;
        error.Motivo = "the file is empty";
        return false;
    }
    Json raiz;
    TLector lector(raiz);
    const bool leido = Json::sax_parse(texto, &lector, nlohmann::detail::input_format_t::json, true);
    if (!lector.repetida.empty()) {
        error.Falla = TFallaArchivo::ClaveRepetida;
        error.Clave = Mostrada(lector.repetida);
        error.Motivo = "given more than once";
        return false;
    }
    if (!leido || lector.fallo) {
        error.Falla = TFallaArchivo::Json;
        error.Motivo = MotivoJson(lector);
        error.Json = FallaJson(lector);
        Lugar(texto, lector.donde, error);
        return false;
    }
    TArchivoCorrida leidos;
    try {
        Leer(raiz, lector.escritos, leidos);
    } catch (const TFallo& f) {
        error = f.error;
        return false;
    }
    valores = leidos;
    return true;
}

bool LeerArchivoCorrida(const std::string& ruta, TArchivoCorrida& valores, TErrorArchivo& error) {
    error = TErrorArchivo{};
    const auto sistema = [&](TFallaArchivo falla, const std::string& que) {
        error.Falla = falla;
        error.Errno = errno;
        error.Motivo = que + SystemErrorText(errno);
        return false;
    };
    // Without waiting for a writer, should the path be a named pipe.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return sistema(TFallaArchivo::NoSeAbre, "cannot open the file: ");
    struct Cierre {
        int fd;
        ~Cierre() { ::close(fd); }
    } cierre{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0) return sistema(TFallaArchivo::NoSeAbre, "cannot read the file: ");
    if (!S_ISREG(st.st_mode)) {
        error.Falla = TFallaArchivo::NoEsArchivo;
        error.Motivo = S_ISDIR(st.st_mode) ? "a directory, not a run file" : "not a plain file";
        error.Errno = S_ISDIR(st.st_mode) ? EISDIR : 0;
        return false;
    }
    const auto grande = [&](std::uint64_t bytes) {
        error.Falla = TFallaArchivo::Grande;
        error.Cantidad = bytes;
        error.Motivo = "the file has " + std::to_string(bytes) + " bytes; a run file has at most " +
                       std::to_string(kMaxBytesCorrida) + " (1 MB)";
        return false;
    };
    const auto tamano = static_cast<std::uint64_t>(st.st_size);
    if (tamano > kMaxBytesCorrida) return grande(tamano);
    // The file may grow while it is read: never more than the limit and one byte.
    std::string texto;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return sistema(TFallaArchivo::NoSeAbre, "cannot read the file: ");
        if (n == 0) break;
        texto.append(buffer, static_cast<std::size_t>(n));
        if (texto.size() > kMaxBytesCorrida) return grande(texto.size());
    }
    return LeerTextoCorrida(texto, valores, error);
}

TArchivoCorrida ArchivoDeLaCorrida(const std::string& formula, TIntervalo intervalo, const TAjustes& ajustes,
                                   std::optional<std::uint64_t> semilla, const std::string& nota, const TNotas& notas) {
    TArchivoCorrida a;
    a.Formula = formula;
    a.Min = static_cast<double>(intervalo.Min);
    a.Max = static_cast<double>(intervalo.Max);
    a.TamPoblacion = ajustes.TamPoblacion;
    a.LongCromosoma = ajustes.LongCromosoma;
    a.ProbCruce = ajustes.ProbCruce;
    a.ProbMutacion = ajustes.ProbMutacion;
    a.MaxGeneraciones = ajustes.MaxGeneraciones;
    a.Escalado = ajustes.Operadores.Escalado;
    a.Semilla = semilla;
    a.Seleccion = NombreSeleccion(ajustes.Operadores);
    a.Elite = ajustes.Operadores.Elite;
    a.Recombinacion = ajustes.Operadores.Recombinacion;
    a.Codificacion = ajustes.Operadores.Codificacion;
    if (!notas.empty())
        a.Notas = notas;
    else if (!nota.empty())
        a.Nota = nota;
    return a;
}

std::string NotaParaIdioma(const TArchivoCorrida& a, const std::string& idioma) {
    if (const auto it = a.Notas.find(idioma); it != a.Notas.end()) return it->second;
    if (a.Nota) return *a.Nota;
    for (const char* otro : {"es", "en"})
        if (const auto it = a.Notas.find(otro); it != a.Notas.end()) return it->second;
    return a.Notas.empty() ? std::string() : a.Notas.begin()->second;
}

std::string TextoDeCorrida(const TArchivoCorrida& a) {
    // Each key on a line of its own, in the format's order; strings as the
    // library escapes them (bytes that are not UTF-8 replaced).
    std::vector<std::pair<const char*, std::string>> lineas;
    const auto texto = [](const std::string& s) {
        return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    if (a.Formula) lineas.emplace_back("formula", texto(*a.Formula));
    if (a.Min) lineas.emplace_back("min", Corto(*a.Min));
    if (a.Max) lineas.emplace_back("max", Corto(*a.Max));
    if (a.TamPoblacion) lineas.emplace_back("population", std::to_string(*a.TamPoblacion));
    if (a.LongCromosoma) lineas.emplace_back("length", std::to_string(*a.LongCromosoma));
    if (a.ProbCruce) lineas.emplace_back("crossover", Corto(Decimal(*a.ProbCruce)));
    if (a.ProbMutacion) lineas.emplace_back("mutation", Corto(Decimal(*a.ProbMutacion)));
    if (a.MaxGeneraciones) lineas.emplace_back("generations", std::to_string(*a.MaxGeneraciones));
    if (a.Escalado) lineas.emplace_back("scaling", *a.Escalado ? "true" : "false");
    if (a.Semilla) lineas.emplace_back("seed", std::to_string(*a.Semilla));
    if (a.Seleccion) lineas.emplace_back("selection", texto(*a.Seleccion));
    if (a.Elite) lineas.emplace_back("elitism", std::to_string(*a.Elite));
    if (a.Recombinacion) lineas.emplace_back("recombination", texto(NombreRecombinacion(*a.Recombinacion)));
    if (a.Codificacion) lineas.emplace_back("coding", texto(NombreCodificacion(*a.Codificacion)));
    if (!a.Notas.empty()) {
        // One language a line, under the key.
        std::string notas = "{";
        for (auto it = a.Notas.begin(); it != a.Notas.end(); ++it)
            notas +=
                std::string(it == a.Notas.begin() ? "" : ",") + "\n    " + texto(it->first) + ": " + texto(it->second);
        lineas.emplace_back("note", notas + "\n  }");
    } else if (a.Nota) {
        lineas.emplace_back("note", texto(*a.Nota));
    }
    std::string text = "{";
    for (std::size_t k = 0; k < lineas.size(); ++k)
        text += std::string(k ? "," : "") + "\n  \"" + lineas[k].first + "\": " + lineas[k].second;
    return text + (lineas.empty() ? "}\n" : "\n}\n");
}

bool GuardarArchivoCorrida(const std::string& ruta, const TArchivoCorrida& valores, std::string& error, int& numero) {
    const std::string text = TextoDeCorrida(valores);
    numero = 0;
    const auto falla = [&](int n) {
        numero = n;
        error = SystemErrorText(n);
        return false;
    };
    std::FILE* file = std::fopen(ruta.c_str(), "wb");
    if (!file) return falla(errno);
    const bool escrito = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int errorDeEscritura = errno;
    if (std::fclose(file) != 0 || !escrito) return falla(escrito ? errno : errorDeEscritura);
    return true;
}

bool GuardarArchivoCorrida(const std::string& ruta, const TArchivoCorrida& valores, std::string& error) {
    int numero = 0;
    return GuardarArchivoCorrida(ruta, valores, error, numero);
}

}  // namespace tolvane::ga
