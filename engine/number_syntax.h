#pragma once
// The number syntax shared by typed answers and file items: an optional sign, digits, an optional
// decimal point with digits, an optional exponent (E or D, optional sign, digits).

#include <cstddef>
#include <optional>
#include <string_view>

// Length of the number at the very start of `text`; 0 when it does not start with one.
std::size_t numberPrefixLength(std::string_view text);

// The single nearest to `numberText`, which must be a whole number text as accepted above;
// nullopt when its magnitude is beyond the single range.
std::optional<float> numberValue(std::string_view numberText);
