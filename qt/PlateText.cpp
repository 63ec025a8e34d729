#include "qt/PlateText.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <vector>

namespace {

// The core's texts: the table of controls' captions, the plate's labels and its errors.
const char* const Sources[] = {
    QT_TRANSLATE_NOOP("PlateText", "MausRadius:"),
    QT_TRANSLATE_NOOP("PlateText", "Anlager Dist. Rot:"),
    QT_TRANSLATE_NOOP("PlateText", "RepelDist. Rot:"),
    QT_TRANSLATE_NOOP("PlateText", "Stärke der Weg-Markierung:"),
    QT_TRANSLATE_NOOP("PlateText", "Verfallsrate Markierungen:"),
    QT_TRANSLATE_NOOP("PlateText", "Anzahl Knotenpunkte:"),
    QT_TRANSLATE_NOOP("PlateText", "linke / rechte Maustaste : start- / zielNode bestimmen"),
    QT_TRANSLATE_NOOP("PlateText", "mittlere Maustaste : einzelnen Node erstellen"),
    QT_TRANSLATE_NOOP("PlateText", "zuerst mit 'Create Nodes' einen Graphen erstellen"),
    QT_TRANSLATE_NOOP("PlateText", "kein Pfad möglich!"),
    QT_TRANSLATE_NOOP("PlateText", "Pfad erstellt"),
    QT_TRANSLATE_NOOP("PlateText", "'%1' ist kein gültiger Integerwert"),
    QT_TRANSLATE_NOOP("PlateText", "Kein weiterer Knotenpunkt: höchstens %1 Knotenpunkte möglich"),
    QT_TRANSLATE_NOOP("PlateText",
                      "'%1' weitere Knotenpunkte sind zu viele: höchstens %2 Knotenpunkte möglich"),
};

const QRegularExpression Placeholder(QStringLiteral("%[1-9]"));

// A pattern's German text as an expression that captures its values in their order.
QRegularExpression Matcher(const QString& pattern) {
    QString expression;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& m : Placeholder.globalMatch(pattern)) {
        expression += QRegularExpression::escape(pattern.mid(from, m.capturedStart() - from)) +
                      QStringLiteral("(.*)");
        from = m.capturedEnd();
    }
    expression += QRegularExpression::escape(pattern.mid(from));
    return QRegularExpression(QRegularExpression::anchoredPattern(expression));
}

// %1, %2 ... replaced in one pass, so that a value that itself reads "%2" stays as it is.
QString Fill(const QString& pattern, const QStringList& values) {
    QString text;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const qsizetype n = i + 1 < pattern.size() ? pattern[i + 1].digitValue() : -1;
        if (pattern[i] == u'%' && n >= 1 && n <= values.size()) {
            text += values[n - 1];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

struct TPattern {
    const char* Source;
    QRegularExpression Matcher;
};

const std::vector<TPattern>& Patterns() {
    static const std::vector<TPattern> patterns = [] {
        std::vector<TPattern> list;
        for (const char* source : Sources)
            if (Placeholder.match(QString::fromUtf8(source)).hasMatch())
                list.push_back({source, Matcher(QString::fromUtf8(source))});
        return list;
    }();
    return patterns;
}

} // namespace

QString PlateText(const std::string& german) {
    const QString text = QString::fromStdString(german);
    for (const TPattern& pattern : Patterns()) {
        const QRegularExpressionMatch m = pattern.Matcher.match(text);
        if (m.hasMatch())
            return Fill(QCoreApplication::translate("PlateText", pattern.Source),
                        m.capturedTexts().mid(1));
    }
    return QCoreApplication::translate("PlateText", german.c_str());
}

QStringList PlateTextSources() {
    QStringList sources;
    for (const char* source : Sources)
        sources += QString::fromUtf8(source);
    return sources;
}
