#pragma once
#include <string>
#include <string_view>

// A JSON string of UTF-8 text, with the escapes JSON needs.
std::string Quoted(std::string_view text);

// A JSON list of the items of a table, each as item(entry) gives it.
template <class TTable, class TItem> std::string ListJson(const TTable& table, TItem item) {
    std::string json = "[";
    for (const auto& entry : table)
        json += (json.size() > 1 ? "," : "") + item(entry);
    return json + "]";
}
