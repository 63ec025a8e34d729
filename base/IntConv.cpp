/*
 * Converts text to 32-bit integers and back. TryStrToInt skips leading spaces and a sign, picks
 * hexadecimal or decimal by the prefix, and applies the sign to the unsigned magnitude it gets;
 * StrToInt turns an empty result into an exception. The digits must reach the end of the text, so
 * a trailing space fails.
 */
#include "base/IntConv.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::uint32_t> ParseHex(const std::string& s, std::size_t i) {
    // Callers pass i just past a matched prefix, so it is at most the size and this cannot wrap;
    // "$" alone leaves 0 digits and fails.
    const std::size_t digits = s.size() - i;
    if (digits == 0 || digits > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (; i < s.size(); ++i) {
        const int d = HexDigit(s[i]);
        if (d < 0)
            return std::nullopt;
        value = value * 16u + static_cast<std::uint32_t>(d);
    }
    return value;
}

// Magnitude up to limit; leading zeros are allowed.
std::optional<std::uint32_t> ParseDecimal(const std::string& s, std::size_t i,
                                          std::uint32_t limit) {
    if (i == s.size())
        return std::nullopt;
    std::uint64_t value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return std::nullopt;
        value = value * 10u + static_cast<std::uint64_t>(s[i] - '0');
        // Checked after each digit, so value is at most limit before the next multiplication and
        // 64 bits suffice however long the text is.
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace

std::optional<std::int32_t> TryStrToInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::optional<std::uint32_t> magnitude;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X'))
        magnitude = ParseHex(text, i + 1);
    else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        magnitude = ParseHex(text, i + 2);
    else
        magnitude = ParseDecimal(text, i, negative ? 2147483648u : 2147483647u);
    if (!magnitude)
        return std::nullopt;
    // Unsigned negation wraps as two's complement does, also for 0x80000000.
    const std::uint32_t bits = negative ? 0u - *magnitude : *magnitude;
    // "$FFFFFFFF" gives -1, and "-$FFFFFFFF" negates the same bits to 1.
    return static_cast<std::int32_t>(bits);
}

std::int32_t StrToInt(const std::string& text) {
    if (auto v = TryStrToInt(text))
        return *v;
    throw EConvertError("'" + text + "' ist kein gültiger Integerwert");
}

std::string IntToStr(std::int64_t value) {
    return std::to_string(value);
}
