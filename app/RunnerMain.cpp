// astar-graph-run: plays a scenario script against the plate without a window.
#include "app/Scenario.h"
#include "qt/RasterBitmap.h"

#include <cstring>
#include <fstream>
#include <iostream>

namespace {
const char* const Usage =
    "usage: astar-graph-run SCRIPT\n"
    "Plays the scenario script SCRIPT (or standard input for '-') against the plate\n"
    "without a window and prints the state dumps it asks for.\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 a faulty script line.\n";
} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << Usage;
        return 0;
    }
    if (argc != 2) {
        std::cerr << Usage;
        return 2;
    }
    const std::string name = argv[1];
    TScript script;
    if (name == "-") {
        script = ParseScript(std::cin);
    } else {
        std::ifstream in(name, std::ios::binary);
        if (!in) {
            std::cerr << name << ": cannot read the script: " << std::strerror(errno) << "\n";
            return 1;
        }
        script = ParseScript(in);
        if (in.bad()) {
            std::cerr << name << ": cannot read the script\n";
            return 1;
        }
    }
    return RunScript(script, name, std::cout, std::cerr, {MakeRasterBitmap, WritePng});
}
