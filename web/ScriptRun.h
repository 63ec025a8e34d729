#pragma once
#include <string>

struct TScriptResult {
    int Status = 0;
    std::string Out;
    std::string Err;
};

// What the runner gives for the script text on its standard input, on a plate of its own. The
// page writes no pictures or videos from scripts: "png" and "record" end the run with status 1.
TScriptResult RunScriptText(const std::string& text);
