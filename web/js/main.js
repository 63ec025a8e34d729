// The page: the plate's picture in a canvas, the window's controls around it, frames from
// requestAnimationFrame, the window's menu commands in a bar, the Explorer beside or beneath,
// and window.astarGraph for tests and for anyone who wants the same runs as the runner.
import { connect } from './binding.js';
import { createBar } from './bar.js';
import { createExplorer } from './explorer.js';
import { buildClientArea } from './controls.js';
import { cssColor, el } from './dom.js';
import { report } from './dialog.js';
import { createFiles } from './files.js';
import { Languages, localize, switchLanguage, tr } from './i18n.js';
import { attachPlatePointer, bindKeys, tapSwitch } from './input.js';
import { createLayout } from './layout.js';
import { createLive } from './live.js';

const binding = connect(await AStarGraphModule());
const { call, callWithText } = binding;
const table = binding.json('ag_controls');
const params = new URLSearchParams(location.search);
const seedOf = (text) => {
  const n = Number(text);
  return text !== '' && Number.isInteger(n) && n >= 0 && n <= 4294967295 ? n : null;
};
let seed = seedOf(params.get('seed') ?? '0') ?? 0;
report(call('ag_start', seed));

const { command, always: barRun, folded: barMore } = createBar(document.body);
const main = el('div', { id: 'main' }, document.body);
let live = null;
const area = buildClientArea(table, (index, position) => live.call('ag_slider', index, position));
live = createLive(binding, area.canvas);

// --- what the plate shows beside its picture ---
const showLabel = (e, label) => {
  const text = tr('PlateText', label.caption);
  if (e.textContent !== text) e.textContent = text;
  e.style.color = cssColor(label.color);
};
live.onShown((state) => {
  showLabel(area.labels.Lbl_AnzKn, state.anzkn);
  showLabel(area.labels.Lbl_Pfad, state.pfad);
  state.sliders.forEach((s, i) => {
    area.sliders[i].show(s.position);
    showLabel(area.sliders[i].value, s.label);
  });
  area.client.style.background = cssColor(state.window);
  pauseCommand.classList.toggle('on', state.paused !== 0);
});

const explorer = createExplorer(binding, live, main, area.overlay);

// --- the plate's mouse and fingers; while a search is followed they ask about its nodes ---
const pointer = attachPlatePointer(area.canvas, {
  move: (x, y) => {
    if (explorer.following()) explorer.hover(x, y);
    else live.call('ag_mouse_move', x, y);
  },
  hover: (x, y) => {
    if (explorer.following()) explorer.hover(x, y);
  },
  release: (button, x, y) => {
    if (!explorer.following()) live.call('ag_mouse_up', button, x, y);
    else if (button === 0) explorer.select(x, y);
  },
});

// --- the buttons and the count field ---
const { buttons } = area;
buttons.Button_Delete.addEventListener('click', () => live.call('ag_delete'));
buttons.ButtonPause.addEventListener('click', () => live.call('ag_pause'));
buttons.Button_Create.addEventListener('click', () =>
  live.handle(callWithText('ag_create', area.countField.value)));
// "Attract/Repel" answers the release of any mouse button, and has no click handler.
buttons.Button2.addEventListener('contextmenu', (event) => event.preventDefault());
buttons.Button2.addEventListener('mousedown', (event) => {
  if (event.button === 1) event.preventDefault();
});
buttons.Button2.addEventListener('pointerup', (event) => {
  if (event.button <= 2) live.call('ag_attract_repel', Math.max(event.button, 0));
});

const files = createFiles(binding, live, area.canvas, table.messages);

// --- the bar's commands, with the window's keys where a page can take them ---
const pauseCommand = command(['TExplorer', '&Pause'], 'F5', () => live.call('ag_pause'), { keep: true });
command(['TExplorer', '&Einzelschritt'], 'F10', () => live.call('ag_step'), { keep: true });
// The window's "Ansicht" switches, lit while on.
const switches = [
  [command(['TExplorer', '&Explorer'], 'F2', explorer.toggleShown, { keep: true }), 'shown'],
  [command(['TExplorer', '&Suchüberlagerung'], 'F3', explorer.toggleOverlay), 'overlay'],
  [command(['TExplorer', 'Suche &verfolgen'], 'F4', explorer.toggleFollow), 'following'],
  [command(['TExplorer', 'Suchen ver&gleichen'], 'F6', explorer.toggleCompare), 'comparing'],
];
explorer.onChange((data) => {
  for (const [button, key] of switches) {
    button.classList.toggle('on', data[key]);
    button.setAttribute('aria-pressed', String(data[key]));
  }
});
const pace = el('select', { id: 'pace' }, barMore);
localize(() => { pace.title = tr('TExplorer', '&Tempo'); });
for (const { fps, text } of table.paces) {
  const option = el('option', { value: fps }, pace);
  localize(() => { option.textContent = tr('TExplorer', text); });
}
pace.addEventListener('change', () => live.setPace(Number(pace.value)));
const seedLabel = el('label', {}, barMore);
const seedCaption = el('span', {}, seedLabel);
localize(() => { seedCaption.textContent = tr('Page', 'Startwert '); });
const seedField = el('input', { id: 'seed', value: String(seed), size: 10, inputMode: 'numeric' }, seedLabel);
command(['TFileCommands', '&Neu'], '', () => {
  const value = seedOf(seedField.value.trim());
  if (value === null) {
    report(`'${seedField.value}' ist kein gültiger Startwert (0 bis 4294967295).`);
    return;
  }
  seed = value;
  live.call('ag_new', seed);
});
command(['TFileCommands', 'Ö&ffnen…'], '', files.openPlate);
command(['TFileCommands', '&Speichern unter…'], 'Strg+Umschalt+S', files.savePlate);
command(['TFileCommands', '&Bild exportieren…'], 'Strg+E', files.exportPicture);
command(['Page', 'Sitzung als Skript'], '', files.saveActions);
const tap = tapSwitch(barRun, (button) => pointer.setTapButton(button));

// The language: ?lang=en in the address, else the one chosen last on this browser.
const languageSelect = el('select', { id: 'language' }, barMore);
localize(() => { languageSelect.title = tr('TMainWindow', '&Sprache'); });
for (const [code, name] of Object.entries(Languages)) {
  el('option', { value: code, textContent: name }, languageSelect);
}
async function setLanguage(code) {
  try {
    await switchLanguage(code);
  } catch (error) {
    report(String(error.message ?? error));
  }
  languageSelect.value = document.documentElement.lang;
  if (live.state) live.refresh();
}
languageSelect.addEventListener('change', () => {
  localStorage.setItem('astar-graph-lang', languageSelect.value);
  setLanguage(languageSelect.value);
});
await setLanguage(params.get('lang') ?? localStorage.getItem('astar-graph-lang') ?? 'de');

const layout = createLayout(table, area, main, tap);
layout.onChange(() => live.refresh());

bindKeys({
  F2: explorer.toggleShown,
  F3: explorer.toggleOverlay,
  F4: explorer.toggleFollow,
  F5: () => live.call('ag_pause'),
  F6: explorer.toggleCompare,
  F7: explorer.play,
  F8: () => explorer.step(1),
  'Shift+F8': () => explorer.step(-1),
  F10: () => live.call('ag_step'),
  'Ctrl+E': files.exportPicture,
  'Ctrl+Shift+S': files.savePlate,
});

window.astarGraph = {
  runScript: async (script) => {
    const status = callWithText('ag_run_script', String(script), 'number');
    return { status, out: call('ag_script_out'), err: call('ag_script_err') };
  },
  dump: () => call('ag_dump'),
  readFile: files.readFile,
  writeFile: files.writeFile,
  actions: files.actions,
  setLanguage,
  frameTiming: live.timing,
  // The session's snapshots of the last frame that ran: its csv row and, while comparing, its
  // compare rows, each keyed by the column names; null before such a frame.
  figures: () => binding.json('ag_figures'),
  comparison: () => binding.json('ag_comparison'),
  compare: (on) => binding.wasm.ccall('ag_compare', null, ['number'], [on ? 1 : 0]),
  // What the Explorer shows and what it draws over the plate, as the binding gives them.
  explorer: () => explorer.data,
  overlay: () => binding.json('ag_explorer_overlay'),
};
live.refresh();
document.documentElement.dataset.ready = 'true';
