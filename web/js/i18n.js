// Languages: German as designed; English from the window's translation file, which the build
// turns into en.json ({context: {German: English}}). Texts only the page has carry their English
// here. A text without a translation stays German, as in the window.
const PageEnglish = {
  'Sitzung als Skript': 'Session as script',
  'Startwert ': 'Seed ',
  'Tippen: ': 'Tap: ',
  'Start': 'Start',
  'Ziel': 'Goal',
  'Neuer Knoten': 'New node',
  'Taste: %1': 'Key: %1',
  'Strg+Umschalt+S': 'Ctrl+Shift+S',
  'Strg+E': 'Ctrl+E',
  'Umschalt+F8': 'Shift+F8',
  'Sprache': 'Language',
  'Menü': 'Menu',
  'Langes Drücken: mittlere Taste': 'Long press: middle button',
  'Der Speicher des Browsers reicht nicht.': "The browser's memory is not enough.",
  '%1: die Datei ist zu groß': '%1: the file is too large',
  "'%1' ist kein gültiger Startwert (0 bis 4294967295).": "'%1' is not a valid seed (0 to 4294967295).",
  'Der Speicher, den der Browser gibt, reicht nicht für die Fläche.':
    'The memory the browser gives is not enough for the plate.',
  'Der Speicher, den der Browser gibt, reicht für diese Fläche nicht; es laufen keine Bilder mehr. Speichern Sie die Fläche oder laden Sie die Seite neu.':
    'The memory the browser gives is not enough for this plate; no more frames run. Save the plate or reload the page.',
};
export const Languages = { de: 'Deutsch', en: 'English' };
// The contexts whose texts the core or the page may show in a message.
const MessageContexts = ['PlateText', 'TFileCommands', 'Page'];

let language = 'de';
let english = { Page: PageEnglish };
const localizers = [];

export const currentLanguage = () => language;

// %1, %2 ... filled in one pass, so that a value that itself reads "%2" stays as it is.
export const fill = (pattern, values) =>
  pattern.replace(/%([1-9])/g, (all, n) => String(values[n - 1] ?? all));
// A menu text without its accelerator mark; "&&" is a plain "&".
const plain = (text) => text.replace(/&(&?)/g, '$1');
export const tr = (context, german, ...values) =>
  plain(fill((language === 'en' && english[context]?.[german]) || german, values));

// A text the Explorer's models hand out untranslated: a plain string is shown as it is; else
// {c: context, s: German source, a: [arguments as such texts]}.
export const trText = (text) => {
  if (typeof text === 'string') return text;
  const pattern = text.c ? (language === 'en' && english[text.c]?.[text.s]) || text.s : text.s;
  return fill(plain(pattern), (text.a ?? []).map(trText));
};

// A message as the core or the page wrote it, in German: each paragraph looked up by its text,
// with or without its full stop, or matched against the German patterns with values.
export function trMessage(text) {
  if (language !== 'en') return text;
  return text.split('\n\n').map((part) => {
    const stop = part.endsWith('.') ? '.' : '';
    for (const [key, end] of [[part, ''], [part.slice(0, part.length - stop.length), stop]]) {
      for (const context of MessageContexts) {
        for (const [german, translation] of Object.entries(english[context] ?? {})) {
          if (german === key) return translation + end;
          if (!/%[1-9]/.test(german)) continue;
          const expression = german.split(/%[1-9]/).map((piece) => piece.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'));
          const m = key.match(new RegExp(`^${expression.join('(.*)')}$`));
          if (m) return fill(translation, m.slice(1)) + end;
        }
      }
    }
    return part;
  }).join('\n\n');
}

// Every text on the page is set through localize, which sets it again on a switch.
export const localize = (apply) => {
  localizers.push(apply);
  apply();
};

// Switches the language, fetching English when first chosen. Throws when it cannot be loaded;
// the language then stays as it was.
export async function switchLanguage(code) {
  if (code === 'en' && !english.PlateText) {
    const response = await fetch('en.json');
    if (!response.ok) throw new Error(`en.json: ${response.status}`);
    english = { ...(await response.json()), Page: PageEnglish };
  }
  language = code in Languages ? code : 'de';
  document.documentElement.lang = language;
  for (const apply of localizers) apply();
}
