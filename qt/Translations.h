#pragma once
#include "session/ExplorerText.h"
#include "session/Language.h"

#include <QObject>
#include <QString>
#include <QTranslator>

#include <optional>
#include <string_view>

// The application's translations: the program's own (German source, a compiled Qt Linguist file
// for each other language) and Qt's for its dialogs. Every object with texts sets them again on
// Changed, so a switch shows at once.
class TTranslations final : public QObject {
    Q_OBJECT

  public:
    // The application's, made on first use; German until Show says otherwise.
    static TTranslations& Instance();

    // Where the program's compiled translations are looked for (built into the program).
    void SetFolder(const QString& folder) { FFolder = folder; }
    TLanguage Language() const { return FLanguage; }
    // Installs language's translations and tells every text. Without the program's file for
    // it the window stays German and false is returned; Qt's missing means Qt's English
    // dialogs, nothing else.
    bool Show(TLanguage language);

    // The language kept for the next start (QSettings), German when none is kept.
    static TLanguage Saved();
    static void Save(TLanguage language);
    // "de" and "en", as the command line and the settings spell them.
    static std::optional<TLanguage> FromCode(std::string_view code);
    static QString Code(TLanguage language);

  signals:
    void Changed();

  private:
    using QObject::QObject;
    void Remove();

    QTranslator FOwn;
    QTranslator FQt;
    QString FFolder = QStringLiteral(":/i18n");
    TLanguage FLanguage = TLanguage::German;
};

// A model's text in the language shown: its source translated in its context, then its
// arguments, each shown the same way.
QString Translated(const TExplorerText& text);
