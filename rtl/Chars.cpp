// Floating-point text without the C library's locale.  The standard
// library's floating std::to_chars and std::from_chars where it has them;
// otherwise printf and strtod switched to the "C" locale for the call
// (uselocale, so no other thread's locale changes), with the shortest
// digits found by asking for one digit more until the text reads back.
#include "Chars.h"

#include <locale.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L && !defined(TOLVANE_PORTABLE_CHARS)
#define TOLVANE_STANDARD_CHARS 1
#else
#define TOLVANE_STANDARD_CHARS 0
#endif

namespace tolvane {

namespace portable {
namespace {

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// The calling thread in the "C" locale while it lives.
class TEnLocaleC {
public:
    TEnLocaleC() : anterior_(uselocale(CLocale())) {}
    ~TEnLocaleC() { uselocale(anterior_); }
    TEnLocaleC(const TEnLocaleC&) = delete;
    TEnLocaleC& operator=(const TEnLocaleC&) = delete;

private:
    locale_t anterior_;
};

std::string Print(const char* format, int precision, double value) {
    TEnLocaleC c;
    char small[64];
    const int n = std::snprintf(small, sizeof small, format, precision, value);
    if (n < 0) return std::string();
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(&big[0], big.size(), format, precision, value);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

template <class T>
T StrTo(const char* text, char** end);
template <>
float StrTo<float>(const char* text, char** end) {
    return std::strtof(text, end);
}
template <>
double StrTo<double>(const char* text, char** end) {
    return std::strtod(text, end);
}
template <>
long double StrTo<long double>(const char* text, char** end) {
    return std::strtold(text, end);
}

// A finite nonzero magnitude as digits d1 d2 ... dn (no trailing zero)
// times 10^(exponent - n + 1): d1.d2...dn e exponent.
struct TCifras {
    std::string digitos;
    int exponente = 0;
};

// Reads printf's "%e" text of a magnitude ("1.250e+02").
TCifras DeCientifico(const std::string& texto) {
    TCifras c;
    std::size_t i = 0;
    if (i < texto.size() && texto[i] == '-') ++i;
    for (; i < texto.size() && texto[i] != 'e'; ++i)
        if (texto[i] != '.') c.digitos += texto[i];
    if (i < texto.size()) c.exponente = std::atoi(texto.c_str() + i + 1);
    while (c.digitos.size() > 1 && c.digitos.back() == '0') c.digitos.pop_back();
    return c;
}

std::string ACientifico(const TCifras& c) {
    std::string texto(1, c.digitos[0]);
    if (c.digitos.size() > 1) texto += '.' + c.digitos.substr(1);
    const int e = c.exponente < 0 ? -c.exponente : c.exponente;
    texto += c.exponente < 0 ? "e-" : "e+";
    if (e < 10) texto += '0';
    return texto + std::to_string(e);
}

template <class T>
bool VuelveIgual(const TCifras& c, T valor) {
    const std::string texto = ACientifico(c);
    TEnLocaleC locale;
    return StrTo<T>(texto.c_str(), nullptr) == valor;
}

// The next decimal up at the same number of digits.
TCifras Siguiente(TCifras c, std::size_t cifras) {
    c.digitos.resize(cifras, '0');
    std::size_t i = cifras;
    while (i > 0 && c.digitos[i - 1] == '9') c.digitos[--i] = '0';
    if (i == 0) {
        c.digitos.insert(c.digitos.begin(), '1');
        c.digitos.pop_back();
        ++c.exponente;
    } else {
        ++c.digitos[i - 1];
    }
    while (c.digitos.size() > 1 && c.digitos.back() == '0') c.digitos.pop_back();
    return c;
}

// Whether some decimal of p + 1 digits reads back as |valor|, and which:
// the correctly rounded digits are the nearest at that length; only below
// a power of two, where the values below lie closer than those above, can
// the next decimal up read back when they do not.
template <class T>
bool ConCifras(T magnitud, int p, TCifras& c) {
    c = DeCientifico(Print("%.*e", p, static_cast<double>(magnitud)));
    if (VuelveIgual(c, magnitud)) return true;
    TEnLocaleC locale;
    if (!(StrTo<long double>(ACientifico(c).c_str(), nullptr) < static_cast<long double>(magnitud))) return false;
    const TCifras arriba = Siguiente(c, static_cast<std::size_t>(p) + 1);
    if (!VuelveIgual(arriba, magnitud)) return false;
    c = arriba;
    return true;
}

// The fewest digits that read back as |valor| (finite, nonzero); of two
// such, the nearer.  A length that reads back makes every longer one read
// back too, so the length is found by halving: four or five conversions
// instead of up to seventeen.
template <class T>
TCifras MasCortas(T valor, int maximo) {
    const T magnitud = valor < 0 ? -valor : valor;
    TCifras mejor;
    int menor = 0, mayor = maximo - 1;  // the answer lies in menor .. mayor
    if (!ConCifras(magnitud, mayor, mejor)) return DeCientifico(Print("%.*e", maximo, static_cast<double>(magnitud)));
    while (menor < mayor) {
        const int medio = (menor + mayor) / 2;
        TCifras c;
        if (ConCifras(magnitud, medio, c)) {
            mayor = medio;
            mejor = c;
        } else {
            menor = medio + 1;
        }
    }
    return mejor;
}

const char* NoFinito(double valor) {
    if (std::isnan(valor)) return std::signbit(valor) ? "-nan" : "nan";
    return valor < 0 ? "-inf" : "inf";
}

template <class T>
std::string Corto(T valor, int maximo) {
    if (!std::isfinite(valor)) return NoFinito(static_cast<double>(valor));
    if (valor == 0) return std::signbit(valor) ? "-0" : "0";
    const TCifras c = MasCortas(valor, maximo);
    const std::string signo = valor < 0 ? "-" : "";
    const std::string cientifico = ACientifico(c);
    const std::size_t n = c.digitos.size();
    // Fixed as printf's "%.*f" with the fewest decimals that read back:
    // the whole part exact, however many digits it has.
    const int decimales = static_cast<int>(n) - 1 - c.exponente;
    const std::string fijo =
        Print("%.*f", decimales > 0 ? decimales : 0, static_cast<double>(valor < 0 ? -valor : valor));
    return signo + (fijo.size() <= cientifico.size() ? fijo : cientifico);
}

// What std::from_chars takes: the length of the longest beginning of the
// text that is a number, 0 when there is none.
std::size_t Prefijo(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const auto palabra = [&](const char* w) {
        const std::size_t n = std::strlen(w);
        if (static_cast<std::size_t>(last - p) < n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != w[i]) return false;
        p += n;
        return true;
    };
    if (palabra("inf")) {
        palabra("inity");
        return static_cast<std::size_t>(p - first);
    }
    if (palabra("nan")) {
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        return static_cast<std::size_t>(p - first);
    }
    const auto esCifra = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t cifras = 0;
    while (p != last && esCifra(*p)) ++p, ++cifras;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && esCifra(*p)) ++p, ++cifras;
    }
    if (cifras == 0) return 0;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && esCifra(*q)) {
            while (q != last && esCifra(*q)) ++q;
            p = q;
        }
    }
    return static_cast<std::size_t>(p - first);
}

// `fueraSiPequeno`: whether a value below the type's normal range that
// still is no zero counts as out of range (as the standard library's
// reading of long double has it) or is read (as its double and float).
template <class T>
std::from_chars_result Leer(const char* first, const char* last, T& valor, bool fueraSiPequeno) {
    const std::size_t n = Prefijo(first, last);
    if (n == 0) return {first, std::errc::invalid_argument};
    const std::string texto(first, n);
    TEnLocaleC locale;
    errno = 0;
    const T leido = StrTo<T>(texto.c_str(), nullptr);
    if (errno == ERANGE && (fueraSiPequeno || std::isinf(leido) || leido == 0))
        return {first + n, std::errc::result_out_of_range};
    valor = leido;
    return {first + n, std::errc()};
}

}  // namespace

// The portable way searches printf's digits and reads each candidate back,
// several microseconds a value; a run shows the same values again and
// again (a converged population, the codes a short chromosome has), so the
// texts of the values met last are kept, by their bits.
std::string ShortestText(double value) {
    struct TMemo {
        std::uint64_t bits = 0;
        bool usada = false;
        std::string texto;
    };
    thread_local std::array<TMemo, 1024> memo;
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    TMemo& m = memo[(bits * 0x9E3779B97F4A7C15ull) >> 54];
    if (!m.usada || m.bits != bits) {
        m.texto = Corto(value, 17);
        m.bits = bits;
        m.usada = true;
    }
    return m.texto;
}
std::string ShortestText(float value) { return Corto(value, 9); }

std::string ShortestScientific(double value) {
    if (!std::isfinite(value)) return NoFinito(value);
    if (value == 0) return std::signbit(value) ? "-0e+00" : "0e+00";
    return (value < 0 ? "-" : "") + ACientifico(MasCortas(value, 17));
}

std::string ScientificText(double value, int precision) { return Print("%.*e", precision, value); }

std::string ExactScientific(double value) { return Print("%.*e", ExactPrecision(value), value); }

std::string GeneralText(double value, int precision) { return Print("%.*g", precision, value); }

std::from_chars_result ReadReal(const char* first, const char* last, double& value) {
    return Leer(first, last, value, false);
}
std::from_chars_result ReadReal(const char* first, const char* last, float& value) {
    return Leer(first, last, value, false);
}
std::from_chars_result ReadReal(const char* first, const char* last, long double& value) {
    return Leer(first, last, value, true);
}

}  // namespace portable

int ExactPrecision(double value) {
    if (!std::isfinite(value) || value == 0) return 0;
    // value = m 2^e with m odd: with e < 0 its digits are those of the
    // integer m 5^-e, at most 17 + 0.7 (-e) of them; with e >= 0 those of
    // m 2^e, at most 17 + 0.302 e.  A few more are zeros, which cost
    // little; 767 digits hold any double.
    int e;
    const double f = std::frexp(std::fabs(value), &e);
    auto m = static_cast<std::uint64_t>(std::ldexp(f, 53));
    e -= 53;
    while ((m & 1) == 0) {
        m >>= 1;
        ++e;
    }
    const int extra = e < 0 ? (-e * 7 + 9) / 10 : (e * 302 + 999) / 1000;
    return std::min(17 + extra, 767);
}

bool StandardFloatingChars() { return TOLVANE_STANDARD_CHARS; }

#if TOLVANE_STANDARD_CHARS

namespace {

template <class... A>
std::string ToChars(A... args) {
    char small[64];
    auto r = std::to_chars(small, small + sizeof small, args...);
    if (r.ec == std::errc()) return std::string(small, r.ptr);
    std::string big(1200, '\0');
    r = std::to_chars(&big[0], &big[0] + big.size(), args...);
    big.resize(static_cast<std::size_t>(r.ptr - big.data()));
    return big;
}

}  // namespace

std::string ShortestText(double value) { return ToChars(value); }
std::string ShortestText(float value) { return ToChars(value); }
std::string ShortestScientific(double value) { return ToChars(value, std::chars_format::scientific); }
std::string ScientificText(double value, int precision) {
    return ToChars(value, std::chars_format::scientific, precision);
}
std::string ExactScientific(double value) { return ScientificText(value, ExactPrecision(value)); }
std::string GeneralText(double value, int precision) { return ToChars(value, std::chars_format::general, precision); }
std::from_chars_result ReadReal(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result ReadReal(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result ReadReal(const char* first, const char* last, long double& value) {
    return std::from_chars(first, last, value);
}

#else

std::string ShortestText(double value) { return portable::ShortestText(value); }
std::string ShortestText(float value) { return portable::ShortestText(value); }
std::string ShortestScientific(double value) { return portable::ShortestScientific(value); }
std::string ScientificText(double value, int precision) { return portable::ScientificText(value, precision); }
std::string ExactScientific(double value) { return portable::ExactScientific(value); }
std::string GeneralText(double value, int precision) { return portable::GeneralText(value, precision); }
std::from_chars_result ReadReal(const char* first, const char* last, double& value) {
    return portable::ReadReal(first, last, value);
}
std::from_chars_result ReadReal(const char* first, const char* last, float& value) {
    return portable::ReadReal(first, last, value);
}
std::from_chars_result ReadReal(const char* first, const char* last, long double& value) {
    return portable::ReadReal(first, last, value);
}

#endif

}  // namespace tolvane
