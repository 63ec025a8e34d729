#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

// Raised when a text is not an integer; the message is the one the user sees.
class EConvertError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Leading spaces, one optional sign, then decimal digits within 32 bits or a hexadecimal
// number ("$", "x", "X", "0x", "0X") of at most eight digits as two's complement.
std::optional<std::int32_t> TryStrToInt(const std::string& text);

// As TryStrToInt, but raises EConvertError "'TEXT' ist kein gültiger Integerwert".
std::int32_t StrToInt(const std::string& text);

std::string IntToStr(std::int64_t value);
