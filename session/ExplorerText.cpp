/*
 * Builds the Explorer's texts as a source pattern with nested arguments, and can resolve them to
 * plain German.
 */
#include "session/ExplorerText.h"

#include <cstdio>

TExplorerText TExplorerText::With(std::vector<TExplorerText> args) const {
    TExplorerText text = *this;
    text.Args = std::move(args);
    return text;
}

TExplorerText Translatable(std::string_view context, std::string_view german) {
    return {context, std::string(german), {}};
}

TExplorerText Verbatim(std::string text) {
    return {{}, std::move(text), {}};
}

TExplorerText Number(std::int64_t value) {
    return Verbatim(std::to_string(value));
}

TExplorerText Decimal(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return Verbatim(text);
}

std::string FillArguments(std::string_view pattern, const std::vector<std::string>& args) {
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const auto arg = static_cast<std::size_t>(next - '1');
        // Only one digit is read, so "%12" becomes the first argument followed by "2". For any
        // character below '1' arg wraps to a huge value, but the digit test has already ruled it
        // out.
        if (pattern[i] == '%' && next >= '1' && next <= '9' && arg < args.size()) {
            text += args[arg];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::string GermanOf(const TExplorerText& text) {
    std::vector<std::string> args;
    args.reserve(text.Args.size());
    for (const TExplorerText& arg : text.Args)
        args.push_back(GermanOf(arg));
    return FillArguments(text.Source, args);
}
