// Conversions between field texts and numbers, and the number formats of the
// displays.  Field texts use the decimal separator of the user's locale;
// texts are UTF-8.  Nothing here depends on the C library's locale.
#pragma once

#include <cstdint>
#include <string>

namespace tolvane {

// The decimal separator that field conversions and displays use.  It starts
// as '.'; the program sets it once from the user's locale at start-up.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// Text to integer: optional blanks around an optional sign and decimal
// digits; the value must fit 32 bits.  Otherwise EConvertError
// "'<text>' is not a valid integer value".
std::int32_t StrToInt(const std::string& text);

// Text to real, with DecimalSeparator() as the only accepted separator:
// optional blanks, optional sign, digits with at most one separator (at least
// one digit in all), optional exponent E/e with optional sign and digits.
// The value must lie within the extended range.  Otherwise EConvertError
// "'<text>' is not a valid floating point value".
long double StrToFloat(const std::string& text);

// Fixed notation of the displays: the exact value rounded once, half away
// from zero, at whichever keeps fewer digits of 7 significant digits and 4
// decimals, then written with exactly 4 decimals (12345.6789 -> "12345.6800",
// 12.345649 -> "12.3456"); a value with more than 7 digits before the
// separator is written in exponent form ("1.234568E+0008").  A value that
// shows as zero never carries a minus sign.
std::string FormatFixed(double value);

// General form: the shortest text that gives the value back, using at most 15
// significant digits (2/3 -> "0.666666666666667", 1.2 -> "1.2"); exponent form
// ("1E20", "1.5E-7") for very large or small magnitudes.
std::string FormatGeneral(double value);

// A character that a one-line field shows as a blank although it is none:
// a line break (LF, VT, FF, CR, NEL, the line and paragraph separators), a
// tab or another control character below the space.  A formula's text
// takes each as a space, so that what its field shows is what is compiled.
bool ShownAsBlank(char32_t c);

// The UTF-8 text with each such character turned into one space; bytes
// that are no valid UTF-8 stay as they are.
std::string BreaksToBlanks(const std::string& utf8);

// Rounding of a formula value to the genetic algorithm's types: a magnitude
// beyond the target's range raises EOverflow, never an infinity; a NaN
// raises EInvalidOp.
inline double RoundToDouble(long double value);
float RoundToSingle(long double value);

// RoundToDouble's errors, for a value whose rounding is not finite.
[[noreturn]] void RaiseRoundToDouble(long double value);

// Inline: the genetic algorithm rounds a value or two per individual, and a
// call costs more than the rounding.  A finite result is all it checks; a
// NaN or an infinite value, or one that rounds to infinity, is never one.
inline double RoundToDouble(long double value) {
    const double result = static_cast<double>(value);
    if (__builtin_expect(!__builtin_isfinite(result), 0)) RaiseRoundToDouble(value);
    return result;
}

}  // namespace tolvane
