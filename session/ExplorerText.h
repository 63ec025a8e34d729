#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A text the Explorer shows, handed to the front-ends untranslated: its German source with %1
// to %9 where its arguments go, and the context the translation file keeps it under. A
// front-end translates the source, then puts in the arguments, each shown the same way. So the
// models stay free of any one front-end's translations and the window's file serves them all.
struct TExplorerText {
    // Empty for a text shown as it is: a number, a node's index.
    std::string_view Context;
    // UTF-8.
    std::string Source;
    std::vector<TExplorerText> Args;

    // This text with args for %1, %2 and so on.
    TExplorerText With(std::vector<TExplorerText> args) const;
    bool operator==(const TExplorerText&) const = default;
};

// A German text to translate in context. scripts/update-translations.sh collects the texts of
// the translation file by this name, so both arguments are literals where it is called.
TExplorerText Translatable(std::string_view context, std::string_view german);
// A text shown as it is.
TExplorerText Verbatim(std::string text);
// An integer as the figures write it: no group separators, the same in every language.
TExplorerText Number(std::int64_t value);
// A number with a fixed count of decimals and a decimal point, the same in every language.
TExplorerText Decimal(double value, int decimals);

// Puts args in for %1 to %9 of pattern in one pass, so an argument's own '%' stays as it is; a
// placeholder without an argument stays too.
std::string FillArguments(std::string_view pattern, const std::vector<std::string>& args);
// The text as it reads in German, arguments put in.
std::string GermanOf(const TExplorerText& text);
