#!/usr/bin/env bash
# Brings the window's translation files up to date with the texts in qt/ and session/ (marked
# there with SESSION_TEXT or Translatable, as Qt marks its own by QT_TRANSLATE_NOOP): new texts
# are added unfinished, vanished ones marked obsolete. Then translate them in Qt Linguist or any
# editor.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
"$lupdate" -I . -locations none -no-obsolete -source-language de \
  -tr-function-alias QT_TRANSLATE_NOOP+=SESSION_TEXT,QT_TRANSLATE_NOOP+=Translatable qt session -ts qt/translations/*.ts
