#pragma once
#include <string>

struct TScriptResult {
    int Status = 0;
    std::string Out;
    std::string Err;
};

// What the runner gives for the script text on its standard input, on a plate of its own. Its
// files ("png", "save", "csv", ...) go to the page's in-memory folder; the page records no
// videos, so "record" ends the run with status 1.
TScriptResult RunScriptText(const std::string& text);
