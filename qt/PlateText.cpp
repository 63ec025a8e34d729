/*
 * Translates core texts. One that matches a pattern is translated as that pattern and refilled
 * with its values; any other is looked up whole and comes back unchanged if no translation exists.
 */
#include "qt/PlateText.h"

#include "session/CoreTexts.h"

#include <QCoreApplication>

QString PlateText(const std::string& german) {
    if (const std::optional<TTextMatch> match = MatchCoreText(german)) {
        const QString pattern = QCoreApplication::translate("PlateText", match->Pattern);
        return QString::fromStdString(FillPattern(pattern.toStdString(), match->Values));
    }
    return QCoreApplication::translate("PlateText", german.c_str());
}

QStringList PlateTextSources() {
    QStringList sources;
    for (const char* source : CoreTexts())
        sources += QString::fromUtf8(source);
    return sources;
}
