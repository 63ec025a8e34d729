#pragma once
#include <QString>
#include <QStringList>

#include <string>

// The texts the Qt-free core writes for the window (slider captions, the path label, the count
// errors) stay German there, so that dumps and the runner never change with the language. The
// window shows them translated, looked up by their German text in the context "PlateText";
// texts with values (a count, the node limit) are matched against their German pattern and
// refilled. Keyed by the German text the core needs no second channel for codes and
// arguments, and a text the translation does not know is shown as the core wrote it.
QString PlateText(const std::string& german);

// Every core text the translation knows, with %1, %2 where a value stands.
QStringList PlateTextSources();
