// Conversions between field texts and numbers.  Everything here goes through
// rtl/Chars (std::from_chars / std::to_chars where the standard library has
// floating ones, printf and strtod in the "C" locale otherwise), and
// integer std::from_chars, all of which ignore the C library's locale: the
// GUI may switch that locale at run time, and a field must not start reading
// "0.5" as 0 because of it.  The only locale-dependent piece is the decimal
// separator, which the program sets explicitly.
//
// Rounding: every decimal rounding done here (the fixed display's one
// rounding to 7 significant digits or 4 decimals, 15 digits of the general
// form) rounds the exact binary value once, half away from zero, the rule taught in school: 12345.625
// shows as "12345.6300", not "12345.6200".
#include "Convert.h"

#include "Chars.h"
#include "Errors.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <system_error>

namespace tolvane {
namespace {

// The GA may run on a worker thread while the GUI formats values.
std::atomic<char> separator{'.'};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Bounds of the text once the blanks around it are dropped.
void TrimBlanks(const std::string& text, std::size_t& begin, std::size_t& end) {
    begin = 0;
    end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
}

[[noreturn]] void ThrowNotInteger(const std::string& text) {
    throw EConvertError("'" + text + "' is not a valid integer value");
}

[[noreturn]] void ThrowNotFloat(const std::string& text) {
    throw EConvertError("'" + text + "' is not a valid floating point value");
}

// A nonzero magnitude as decimal digits: value = d1.d2d3...dn * 10^exponent.
// The digits carry no leading or trailing zeros; an empty digit string means
// zero.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Reads the scientific form's output ("d.ddde+XX") into a Decimal.
Decimal ParseScientific(const char* first, const char* last) {
    Decimal d;
    const char* p = first;
    for (; p != last && *p != 'e'; ++p)
        if (IsDigit(*p)) d.digits += *p;
    if (p != last) {
        ++p;  // 'e'
        bool negative = false;
        if (p != last && (*p == '+' || *p == '-')) negative = (*p++ == '-');
        int e = 0;
        std::from_chars(p, last, e);
        d.exponent = negative ? -e : e;
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
    return d;
}

// All the digits of |value|, exactly (as many as the value has: about 50
// for the values a run shows, never more than 767).
Decimal ExactDigits(double value) {
    const std::string text = ExactScientific(std::fabs(value));
    return ParseScientific(text.data(), text.data() + text.size());
}

// The fewest digits that read back as |value|.
Decimal ShortestDigits(double value) {
    const std::string text = ShortestScientific(std::fabs(value));
    return ParseScientific(text.data(), text.data() + text.size());
}

// Keeps the digits standing for powers of ten down to 10^lowestPower and
// rounds the rest off, half away from zero.
Decimal RoundAtPower(Decimal d, int lowestPower) {
    if (d.digits.empty()) return d;
    const long keep = static_cast<long>(d.exponent) - lowestPower + 1;
    if (keep >= static_cast<long>(d.digits.size())) return d;
    if (keep < 0) return Decimal{};  // below half a unit of the last place
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        std::size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[i - 1];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
    return d;
}

Decimal RoundToSignificant(const Decimal& d, int significant) { return RoundAtPower(d, d.exponent - significant + 1); }

// The digit standing for 10^power.
char DigitAt(const Decimal& d, int power) {
    const long index = static_cast<long>(d.exponent) - power;
    if (index < 0 || index >= static_cast<long>(d.digits.size())) return '0';
    return d.digits[static_cast<std::size_t>(index)];
}

// Integer part of a fixed-notation text ("0" when the value is below 1).
void AppendIntegerPart(std::string& out, const Decimal& d) {
    if (d.digits.empty() || d.exponent < 0) {
        out += '0';
        return;
    }
    for (int power = d.exponent; power >= 0; --power) out += DigitAt(d, power);
}

const char* NonFiniteText(double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

}  // namespace

char DecimalSeparator() { return separator.load(std::memory_order_relaxed); }

void SetDecimalSeparator(char c) { separator.store(c, std::memory_order_relaxed); }

std::int32_t StrToInt(const std::string& text) {
    std::size_t pos, end;
    TrimBlanks(text, pos, end);
    bool negative = false;
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) negative = (text[pos++] == '-');
    if (pos == end) ThrowNotInteger(text);

    // The magnitude may reach 2^31 for a negative value; stop as soon as it
    // passes that so that long digit strings cannot overflow the sum.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (; pos < end; ++pos) {
        if (!IsDigit(text[pos])) ThrowNotInteger(text);
        magnitude = magnitude * 10 + (text[pos] - '0');
        if (magnitude > limit) ThrowNotInteger(text);
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

long double StrToFloat(const std::string& text) {
    const char sep = DecimalSeparator();
    std::size_t pos, end;
    TrimBlanks(text, pos, end);

    bool negative = false;
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) negative = (text[pos++] == '-');

    std::string integerDigits, fractionDigits;
    while (pos < end && IsDigit(text[pos])) integerDigits += text[pos++];
    if (pos < end && text[pos] == sep) {
        ++pos;
        while (pos < end && IsDigit(text[pos])) fractionDigits += text[pos++];
    }
    if (integerDigits.empty() && fractionDigits.empty()) ThrowNotFloat(text);

    bool exponentNegative = false;
    std::string exponentDigits;
    if (pos < end && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < end && (text[pos] == '+' || text[pos] == '-')) exponentNegative = (text[pos++] == '-');
        while (pos < end && IsDigit(text[pos])) exponentDigits += text[pos++];
        if (exponentDigits.empty()) ThrowNotFloat(text);
    }
    if (pos != end) ThrowNotFloat(text);

    // Hand ReadReal (from_chars' rules) a canonical text of its own: '.' as
    // separator, no '+' (which it does not take), digits on both sides of
    // the point.
    std::string canonical;
    canonical.reserve(integerDigits.size() + fractionDigits.size() + exponentDigits.size() + 6);
    if (negative) canonical += '-';
    canonical += integerDigits.empty() ? std::string("0") : integerDigits;
    if (!fractionDigits.empty()) canonical += '.' + fractionDigits;
    if (!exponentDigits.empty()) {
        canonical += exponentNegative ? "e-" : "e";
        canonical += exponentDigits;
    }

    long double value = 0;
    const char* first = canonical.data();
    const char* last = first + canonical.size();
    const auto result = ReadReal(first, last, value);
    if (result.ec == std::errc() && result.ptr == last) return value;
    if (result.ec != std::errc::result_out_of_range) ThrowNotFloat(text);

    // ReadReal reports overflow and underflow alike.  Tell them apart by
    // the decimal exponent of the leading nonzero digit: an overflow has it
    // far above zero, an underflow far below.  Underflow is no error: the
    // value is simply zero.
    constexpr long long kSaturation = 1000000000000LL;
    long long exponent = 0;
    for (char c : exponentDigits) {
        exponent = exponent * 10 + (c - '0');
        if (exponent > kSaturation) exponent = kSaturation;
    }
    if (exponentNegative) exponent = -exponent;
    const std::size_t firstNonzero = integerDigits.find_first_not_of('0');
    long long lead;
    if (firstNonzero != std::string::npos) {
        lead = static_cast<long long>(integerDigits.size() - firstNonzero) - 1;
    } else {
        const std::size_t zeros = fractionDigits.find_first_not_of('0');
        lead = -static_cast<long long>(zeros == std::string::npos ? 0 : zeros) - 1;
    }
    if (exponent + lead >= 0) ThrowNotFloat(text);
    return negative ? -0.0L : 0.0L;
}

std::string FormatFixed(double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);

    // One rounding of the exact value, at whichever limit keeps fewer
    // digits: 7 significant digits or 4 decimals.  Rounding to 7 digits
    // first and to 4 decimals afterwards would round twice (0.123449996
    // would become 0.1234500 and then 0.1235).
    const Decimal exact = ExactDigits(value);
    const Decimal shown = RoundAtPower(exact, std::max(-4, exact.exponent - 6));
    const char sep = DecimalSeparator();
    std::string out;

    if (!shown.digits.empty() && shown.exponent >= 7) {
        // More than 7 digits before the separator: d.ddddddE+XXXX.
        if (value < 0) out += '-';
        out += shown.digits[0];
        out += sep;
        for (int power = shown.exponent - 1; power >= shown.exponent - 6; --power) out += DigitAt(shown, power);
        out += 'E';
        out += '+';
        const std::string exponent = std::to_string(shown.exponent);
        if (exponent.size() < 4) out.append(4 - exponent.size(), '0');
        out += exponent;
        return out;
    }

    if (value < 0 && !shown.digits.empty()) out += '-';
    AppendIntegerPart(out, shown);
    out += sep;
    for (int power = -1; power >= -4; --power) out += DigitAt(shown, power);
    return out;
}

std::string FormatGeneral(double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    if (value == 0) return "0";

    Decimal d = ShortestDigits(value);
    if (d.digits.size() > 15) d = RoundToSignificant(ExactDigits(value), 15);

    const char sep = DecimalSeparator();
    std::string out;
    if (value < 0) out += '-';

    if (d.exponent >= -5 && d.exponent <= 14) {
        AppendIntegerPart(out, d);
        const long decimals = static_cast<long>(d.digits.size()) - 1 - d.exponent;
        if (decimals > 0) {
            out += sep;
            for (int power = -1; power >= -decimals; --power) out += DigitAt(d, power);
        }
        return out;
    }

    out += d.digits[0];
    if (d.digits.size() > 1) {
        out += sep;
        out.append(d.digits, 1, std::string::npos);
    }
    out += 'E';
    out += std::to_string(d.exponent);
    return out;
}

bool ShownAsBlank(char32_t c) { return c < 0x20 || c == 0x85 || c == 0x2028 || c == 0x2029; }

std::string BreaksToBlanks(const std::string& utf8) {
    std::string result;
    result.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // NEL is C2 85; the two separators are E2 80 A8 and E2 80 A9.
        std::size_t length = 0;
        if (byte < 0x20) {
            length = 1;
        } else if (utf8.compare(i, 2, "\xC2\x85") == 0) {
            length = 2;
        } else if (utf8.compare(i, 3, "\xE2\x80\xA8") == 0 || utf8.compare(i, 3, "\xE2\x80\xA9") == 0) {
            length = 3;
        }
        if (length) {
            result += ' ';
            i += length;
        } else {
            result += utf8[i++];
        }
    }
    return result;
}

void RaiseRoundToDouble(long double value) {
    if (std::isnan(value)) throw EInvalidOp();
    // An infinite argument is beyond the range just as much as a finite one
    // that rounds to infinity.
    throw EOverflow();
}

float RoundToSingle(long double value) {
    if (std::isnan(value)) throw EInvalidOp();
    // Straight from extended to single: going through double would round
    // twice and can miss the nearest float.
    const float result = static_cast<float>(value);
    if (std::isinf(result)) throw EOverflow();
    return result;
}

}  // namespace tolvane
