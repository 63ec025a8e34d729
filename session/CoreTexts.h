#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

// The texts the Qt-free core writes for the front-ends (slider captions, the path label, the
// count errors) stay German there, so that dumps and the runner never change with the language.
// A front-end shows them translated, looked up by their German text in the context "PlateText";
// texts with values (a count, the node limit) are matched against their German pattern and
// refilled. Keyed by the German text the core needs no second channel for codes and
// arguments, and a text the translation does not know is shown as the core wrote it.
std::span<const char* const> CoreTexts();

// A text matched against a German pattern: the pattern and the values where its %1, %2 ... stand.
struct TTextMatch {
    const char* Pattern;
    std::vector<std::string> Values;
};

// The pattern with values among the core's texts that text matches, if any.
std::optional<TTextMatch> MatchCoreText(const std::string& text);
// %1, %2 ... replaced in one pass, so that a value that itself reads "%2" stays as it is.
std::string FillPattern(const std::string& pattern, const std::vector<std::string>& values);
