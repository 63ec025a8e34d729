/*
 * Lists the core's German texts and recovers pattern and values from a finished text.
 * MatchCoreText cuts each source with Pieces, checks the leading piece and lets MatchFrom find the
 * values by backtracking, while FillPattern puts values into a pattern by number. Both directions
 * use IsPlaceholder, so they agree on what counts as a placeholder.
 */
#include "session/CoreTexts.h"

#include "session/Texts.h"

#include <array>
#include <cstddef>

namespace {

// The core's texts: the table of controls' captions, the plate's labels and its errors.
constexpr std::array<const char*, 14> Sources = {
    SESSION_TEXT("PlateText", "MausRadius:"),
    SESSION_TEXT("PlateText", "Anlager Dist. Rot:"),
    SESSION_TEXT("PlateText", "RepelDist. Rot:"),
    SESSION_TEXT("PlateText", "Stärke der Weg-Markierung:"),
    SESSION_TEXT("PlateText", "Verfallsrate Markierungen:"),
    SESSION_TEXT("PlateText", "Anzahl Knotenpunkte:"),
    SESSION_TEXT("PlateText", "linke / rechte Maustaste : start- / zielNode bestimmen"),
    SESSION_TEXT("PlateText", "mittlere Maustaste : einzelnen Node erstellen"),
    SESSION_TEXT("PlateText", "zuerst mit 'Create Nodes' einen Graphen erstellen"),
    SESSION_TEXT("PlateText", "kein Pfad möglich!"),
    SESSION_TEXT("PlateText", "Pfad erstellt"),
    SESSION_TEXT("PlateText", "'%1' ist kein gültiger Integerwert"),
    SESSION_TEXT("PlateText", "Kein weiterer Knotenpunkt: höchstens %1 Knotenpunkte möglich"),
    SESSION_TEXT("PlateText",
                 "'%1' weitere Knotenpunkte sind zu viele: höchstens %2 Knotenpunkte möglich"),
};

bool IsPlaceholder(const std::string& pattern, std::size_t at) {
    return pattern[at] == '%' && at + 1 < pattern.size() && pattern[at + 1] >= '1' &&
           pattern[at + 1] <= '9';
}

// The pattern cut at its placeholders: the fixed pieces around the values.
std::vector<std::string> Pieces(const std::string& pattern) {
    // There is one piece more than placeholders, and a placeholder at either end leaves an empty
    // piece there. The digits are dropped, so values come back in order of appearance: a source
    // must number its placeholders %1, %2 from left to right.
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (IsPlaceholder(pattern, i)) {
            pieces.emplace_back();
            ++i;
        } else {
            pieces.back() += pattern[i];
        }
    }
    return pieces;
}

// Whether text from from on is the pieces from piece on with a value before each, every value
// as long as the rest allows; the values go to values.
bool MatchFrom(const std::string& text, std::size_t from, const std::vector<std::string>& pieces,
               std::size_t piece, std::vector<std::string>& values) {
    // With no pieces left, the match holds only if the whole text is used up.
    if (piece == pieces.size())
        return from == text.size();
    const std::string& fixed = pieces[piece];
    // Searching from the right tries the longest value first. In "'12' ist kein gültiger
    // Integerwert", from is 1 and the piece is found at 3, giving "12". The test for 0 keeps at -
    // 1 from wrapping round and restarting the search at the end.
    for (std::size_t at = text.rfind(fixed); at != std::string::npos && at >= from;
         at = at == 0 ? std::string::npos : text.rfind(fixed, at - 1)) {
        values.push_back(text.substr(from, at - from));
        if (MatchFrom(text, at + fixed.size(), pieces, piece + 1, values))
            return true;
        // Takes back the value that led nowhere before a shorter one is tried.
        values.pop_back();
    }
    return false;
}

} // namespace

std::span<const char* const> CoreTexts() {
    return Sources;
}

std::optional<TTextMatch> MatchCoreText(const std::string& text) {
    for (const char* source : Sources) {
        const std::vector<std::string> pieces = Pieces(source);
        // A single piece means no placeholder, so there are no values to recover; rfind at
        // position 0 is a prefix test.
        if (pieces.size() == 1 || text.rfind(pieces.front(), 0) != 0)
            continue;
        std::vector<std::string> values;
        if (MatchFrom(text, pieces.front().size(), pieces, 1, values))
            return TTextMatch{source, values};
    }
    return std::nullopt;
}

std::string FillPattern(const std::string& pattern, const std::vector<std::string>& values) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A number beyond the given values is copied as it stands: with one value, "%2" stays
        // "%2".
        const std::size_t n = IsPlaceholder(pattern, i) ? pattern[i + 1] - '0' : 0;
        if (n >= 1 && n <= values.size()) {
            text += values[n - 1];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}
