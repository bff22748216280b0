// Reading and writing the numbers of the check dialogs. No toolkit, no locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The leading number of a text, as the C runtime's atof reads it in the C locale: white space is
// skipped, then an optional sign, digits with at most one decimal point, and an optional exponent
// introduced by e, E, d or D with an optional sign. Reading stops at the first character that
// does not fit; text without a leading number reads as 0. No hexadecimal, infinity or NaN forms.
// Correctly rounded; a value too large gives +-infinity, one too small 0.
double ReadNumber(std::string_view text);

// The same rule, strictly: the text, white space around it aside, must be one number and nothing
// else. Nothing for empty text, "12,5", "85%" or "abc".
std::optional<double> ReadWholeNumber(std::string_view text);
// The same into `value`, false where the text is no number: for a loop over many cells, where
// an optional passed back and forth costs more than the reading.
bool ReadWholeNumber(std::string_view text, double& value);

// The "%f" conversion of the C library in the C locale: fixed point, six decimals.
std::string FormatFixed6(double value);
// The same into `out`, in place of what it held: a kept string's room is used again.
void FormatFixed6(double value, std::string& out);
