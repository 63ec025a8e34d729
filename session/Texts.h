#pragma once

// Marks a German text of the session's for the window's translation file, in the context a
// front-end looks it up in; scripts/update-translations.sh reads this mark as Qt's
// QT_TRANSLATE_NOOP. The text itself is what the session keeps and the page shows in German.
#define SESSION_TEXT(context, text) text
