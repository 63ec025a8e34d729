// astar-graph: the window "A* in Graph".
#include "app/ThreadOption.h"
#include "app/Version.h"
#include "qt/FileCommands.h"
#include "qt/MainWindow.h"
#include "qt/Translations.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QStyleFactory>

#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace {

const char* const Usage =
    "usage: astar-graph [--seed N] [--load FILE] [--threads N] [--lang de|en] [FILE]\n"
    "       astar-graph --help | --version\n"
    "Opens the window \"A* in Graph\".\n"
    "  --seed N      start the random generator at N (0..4294967295) instead of 0\n"
    "  --load FILE   open the plate file FILE at start (as FILE alone does)\n"
    "  --threads N   threads for a frame's work, 1 to 256 (default: the machine's cores;\n"
    "                the results are the same for any N)\n"
    "  --lang de|en  the window's language for this start: de German, en English\n"
    "                (default: the one last chosen in Ansicht > Sprache, else German)\n"
    "  -h, --help    print this text and exit\n"
    "  --version     print the version and exit\n"
    "A plate file that cannot be read is reported and the window opens with a new plate.\n"
    "Exit status: 0 closed, 2 a faulty command line.\n";

// Language stays empty unless --lang is given, which lets main tell "not chosen" from a choice and
// fall back to the saved language.
struct TOptions {
    std::uint32_t Seed = 0;
    std::string Load;
    std::optional<TLanguage> Language;
    bool Help = false;
    bool Version = false;
};

// The whole text must be digits: a sign, a blank or a trailing letter gives nullopt. Parsing in 64
// bits leaves the range to the comparison with most, so 4294967296 parses and is then refused for
// a seed.
std::optional<std::uint64_t> Number(const std::string& text, std::uint64_t most) {
    std::uint64_t v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || v > most)
        return std::nullopt;
    return v;
}

// The options, or the reason the command line is faulty.
std::optional<TOptions> ParseOptions(int argc, char** argv, std::string& fault) {
    TOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool takesValue = arg == "--seed" || arg == "--load" || arg == "--lang";
        // Checked once for all three options that take a value, so each argv[++i] below stays
        // within the arguments.
        if (takesValue && i + 1 == argc) {
            fault = "option '" + arg + "' needs a value";
            return std::nullopt;
        }
        if (arg == "--help" || arg == "-h") {
            options.Help = true;
        } else if (arg == "--version") {
            options.Version = true;
        } else if (arg == "--seed") {
            const auto seed = Number(argv[++i], UINT32_MAX);
            if (!seed) {
                // i has already moved on to the value, so argv[i] here is the text that was
                // refused, not the option's name.
                fault =
                    "--seed takes a number in 0..4294967295, not '" + std::string(argv[i]) + "'";
                return std::nullopt;
            }
            options.Seed = static_cast<std::uint32_t>(*seed);
        } else if (arg == "--lang") {
            options.Language = TTranslations::FromCode(argv[++i]);
            if (!options.Language) {
                fault = "--lang takes de or en, not '" + std::string(argv[i]) + "'";
                return std::nullopt;
            }
        } else if (arg == "--load" || (arg.size() > 0 && arg[0] != '-') || arg == "-") {
            // The plain file name and --load fill the same field, so naming a file both ways is
            // refused just like naming two files.
            if (!options.Load.empty()) {
                fault = "only one plate file can be opened";
                return std::nullopt;
            }
            options.Load = arg == "--load" ? argv[++i] : arg;
        } else {
            fault = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    // Taken out first; the rest is read as before.
    const TThreadOption threads = TakeThreadOption(argc, argv);
    // The faulty command lines and the help and version texts are dealt with before QApplication
    // exists, so they work without a display.
    if (!threads.Error.empty()) {
        std::cerr << "astar-graph: " << threads.Error << "\n" << Usage;
        return 2;
    }
    std::string fault;
    const std::optional<TOptions> options = ParseOptions(argc, argv, fault);
    if (!options) {
        std::cerr << "astar-graph: " << fault << "\n" << Usage;
        return 2;
    }
    // A fault anywhere on the command line wins over --help, since ParseOptions has then returned
    // no options at all.
    if (options->Help) {
        std::cout << Usage;
        return 0;
    }
    if (options->Version) {
        std::cout << "astar-graph " << ProgramVersion << "\n";
        return 0;
    }
    // A write past the file size limit then fails like one on a full disk, which is reported,
    // instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // The controls are placed in screen pixels: no scaling by the screen's pixel density.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Qt reads the scaling variable while the application starts up, so it has to be set before
    // this line. The application object in turn must exist before any widget is made.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("A* in Graph"));
    QApplication::setApplicationDisplayName(QStringLiteral("A* in Graph"));
    QApplication::setApplicationVersion(QString::fromLatin1(ProgramVersion));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // German whatever the system's language, unless chosen otherwise.
    TTranslations::Instance().Show(options->Language.value_or(TTranslations::Saved()));
    // The window is declared after app and so is destroyed before it, as Qt needs for widgets. The
    // pool is shared, so it lives as long as anything still holds it.
    TMainWindow window(nullptr, std::make_shared<TThreadPool>(threads.Threads));
    window.FileCommands->StartWithSeed(options->Seed);
    window.show();
    // The plate is opened once the window is showing, so a warning has a visible parent, and after
    // the seeded start, so a plate that fails to open leaves the program running.
    if (!options->Load.empty()) {
        // decodeName turns the file name's bytes from the command line into Qt's text form; an
        // empty result from OpenPlate means success.
        const QString failed =
            window.FileCommands->OpenPlate(QFile::decodeName(options->Load.c_str()));
        if (!failed.isEmpty())
            QMessageBox::warning(&window, QApplication::applicationDisplayName(), failed);
    }
    const int status = QApplication::exec();
    // A frame still out may run for many seconds more. Its plate is dropped half done; the
    // recordings end at the last whole frame, and the program ends without waiting.
    if (window.MovePlate->FrameOut()) {
        // std::_Exit runs no destructors and no exit handlers, so the recordings have to be ended
        // by hand first.
        window.FileCommands->StopRecording();
        window.FileCommands->StopFigures();
        // std::_Exit need not write out buffered C streams either, so they are all flushed here; a
        // null pointer means every open output stream.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    // With no frame out, the normal return destroys the window and the application in the usual
    // order.
    return status;
}
