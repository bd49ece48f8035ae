// Floating-point numbers to text and back, whatever the C library's locale:
// always '.' as the separator.  Run files, traces, tables and commands are
// written with these, so that a Spanish desktop (whose C library writes
// "0,6") and a browser write the same bytes.
//
// Each function gives what the standard library's std::to_chars and
// std::from_chars give.  Where the standard library has no floating
// std::to_chars (the WebAssembly toolchain's), the same texts come from
// printf and strtod run in the "C" locale; both ways are always built, and
// a test compares them byte for byte.
#pragma once

#include <string>
#include <charconv>
#include <system_error>

namespace tolvane {

// std::to_chars(first, last, value): the fewest digits that read back as the
// value, in fixed or exponent form, whichever is shorter ("0.6", "100",
// "1e+20", "1e-04", "-0", "inf", "nan").
std::string ShortestText(double value);
std::string ShortestText(float value);
// std::to_chars(..., std::chars_format::scientific): the fewest digits, in
// exponent form ("6e-01").
std::string ShortestScientific(double value);
// std::to_chars(..., std::chars_format::scientific, precision), as printf's
// "%.*e" ("1.250e+02"); exact however many digits are asked.
std::string ScientificText(double value, int precision);
// Every digit of the value's exact decimal expansion, in exponent form:
// ScientificText at ExactPrecision, which may add a few zeros at the end.
std::string ExactScientific(double value);
// A precision at which the exponent form loses no digit of the value
// (at most 767, and far fewer for most values: 53 for 0.6).
int ExactPrecision(double value);
// std::to_chars(..., std::chars_format::general, precision), as printf's
// "%.*g" ("0.6", "1e+02").
std::string GeneralText(double value, int precision);

// std::from_chars(first, last, value): an optional '-', then digits with an
// optional '.' and exponent, or "inf", "infinity", "nan"; no blanks, no '+'.
// Reads the longest such beginning of the text.  Beyond the type's range
// (above it, or below its smallest magnitude) gives
// std::errc::result_out_of_range and leaves `value` as it was.
std::from_chars_result ReadReal(const char* first, const char* last, double& value);
std::from_chars_result ReadReal(const char* first, const char* last, float& value);
std::from_chars_result ReadReal(const char* first, const char* last, long double& value);

// The way without std::to_chars, built everywhere so that it can be
// compared with the standard library's where that has one.
namespace portable {
std::string ShortestText(double value);
std::string ShortestText(float value);
std::string ShortestScientific(double value);
std::string ScientificText(double value, int precision);
std::string ExactScientific(double value);
std::string GeneralText(double value, int precision);
std::from_chars_result ReadReal(const char* first, const char* last, double& value);
std::from_chars_result ReadReal(const char* first, const char* last, float& value);
std::from_chars_result ReadReal(const char* first, const char* last, long double& value);
}  // namespace portable

// Whether this build's functions above use the standard library's.
bool StandardFloatingChars();

}  // namespace tolvane
