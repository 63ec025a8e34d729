#pragma once
#include <QString>
#include <QStringList>

#include <string>

// A text of the core's (session/CoreTexts.h) in the window's language: looked up by its German
// text in the context "PlateText", or matched against its German pattern and refilled.
QString PlateText(const std::string& german);

// Every core text the translation knows, with %1, %2 where a value stands.
QStringList PlateTextSources();
