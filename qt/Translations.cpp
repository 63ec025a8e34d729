/*
 * Chooses the translators that Qt asks for texts, keeps the language setting, and renders model
 * texts in the language shown. Show first removes the previous translators, loads and installs the
 * new ones, then emits Changed, so that listeners fetch their texts with the new set in place.
 * Saving is separate: Show does not write the setting.
 */
#include "qt/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>

namespace {

// The program's own settings file, whatever the application's name.
const char* const SettingsName = "astar-graph";

const char* const LanguageKey = "window/language";

struct TLanguageName {
    TLanguage Language;
    const char* Code;
};

// The first entry is also NameOf's fallback, so the order matters.
const TLanguageName Names[] = {
    {TLanguage::German, "de"},
    {TLanguage::English, "en"},
};

const TLanguageName& NameOf(TLanguage language) {
    for (const TLanguageName& name : Names)
        if (name.Language == language)
            return name;
    return Names[0];
}

} // namespace

TTranslations& TTranslations::Instance() {
    static TTranslations* instance = nullptr;
    if (instance == nullptr) {
        instance = new TTranslations(QCoreApplication::instance());
        // The application object is the parent and deletes the instance. Clearing the pointer then
        // lets a later call make a new one instead of using a deleted object.
        connect(instance, &QObject::destroyed, [] { instance = nullptr; });
    }
    return *instance;
}

bool TTranslations::Show(TLanguage language) {
    // German installs no translator of the program's own, so this removal is what brings the
    // source texts back.
    Remove();
    const TLanguageName& name = NameOf(language);
    const QString code = QString::fromLatin1(name.Code);
    // German is the source: no file of ours is needed for it.
    const bool own =
        language == TLanguage::German || FOwn.load(QStringLiteral("astar-graph_") + code, FFolder);
    // If the English file fails to load, FLanguage becomes German, Qt's German texts are tried
    // below, and false is returned.
    FLanguage = own ? language : TLanguage::German;
    if (own && language != TLanguage::German)
        QCoreApplication::installTranslator(&FOwn);
    // Qt's texts are English in its source; other languages come from Debian's translations.
    if (FLanguage != TLanguage::English &&
        FQt.load(QStringLiteral("qt_") + Code(FLanguage),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&FQt);
    // Emitted after a failed load too, because the removal above may already have changed the
    // texts.
    emit Changed();
    return own;
}

void TTranslations::Remove() {
    QCoreApplication::removeTranslator(&FOwn);
    QCoreApplication::removeTranslator(&FQt);
}

TLanguage TTranslations::Saved() {
    const QSettings settings(QString::fromLatin1(SettingsName), QString::fromLatin1(SettingsName));
    // A missing setting reads as an empty string, which matches no code and so gives German.
    const QString code = settings.value(QString::fromLatin1(LanguageKey)).toString();
    return FromCode(code.toStdString()).value_or(TLanguage::German);
}

void TTranslations::Save(TLanguage language) {
    QSettings settings(QString::fromLatin1(SettingsName), QString::fromLatin1(SettingsName));
    settings.setValue(QString::fromLatin1(LanguageKey), Code(language));
}

std::optional<TLanguage> TTranslations::FromCode(std::string_view code) {
    for (const TLanguageName& name : Names)
        if (code == name.Code)
            return name.Language;
    return std::nullopt;
}

QString TTranslations::Code(TLanguage language) {
    return QString::fromLatin1(NameOf(language).Code);
}

// Calls itself for the arguments, so nested texts are translated from the inside out; a text
// without arguments ends the recursion. With an empty context the source is taken as it stands,
// without a lookup.
QString Translated(const TExplorerText& text) {
    const std::string context(text.Context);
    const std::string pattern =
        context.empty()
            ? text.Source
            : QCoreApplication::translate(context.c_str(), text.Source.c_str()).toStdString();
    std::vector<std::string> args;
    args.reserve(text.Args.size());
    for (const TExplorerText& arg : text.Args)
        args.push_back(Translated(arg).toStdString());
    return QString::fromStdString(FillArguments(pattern, args));
}
