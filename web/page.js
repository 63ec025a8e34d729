'use strict';
// The page: the plate's picture in a canvas, the window's controls around it (laid out from the
// table of controls), frames from requestAnimationFrame, the window's menu commands in a bar,
// and window.astarGraph for tests and for anyone who wants the same runs as the runner.
(async () => {
  const wasm = await AStarGraphModule();
  // Files larger than this are refused before they are read: no plate file comes near it.
  const MaxFileBytes = 256 * 1024 * 1024;
  const FrameBudgetMs = 12;

  // Calls a binding function with a text argument copied to the heap (scripts may be long).
  function callWithText(name, text, returns) {
    const size = wasm.lengthBytesUTF8(text) + 1;
    const pointer = wasm._malloc(size);
    if (pointer === 0) throw new Error('Der Speicher des Browsers reicht nicht.');
    try {
      wasm.stringToUTF8(text, pointer, size);
      return wasm.ccall(name, returns, ['number'], [pointer]);
    } finally {
      wasm._free(pointer);
    }
  }
  const call = (name, ...args) => wasm.ccall(name, 'string', args.map(() => 'number'), args);

  const table = JSON.parse(call('ag_controls'));
  const params = new URLSearchParams(location.search);
  const seedOf = (text) => {
    const n = Number(text);
    return Number.isInteger(n) && n >= 0 && n <= 4294967295 ? n : null;
  };
  let seed = seedOf(params.get('seed') ?? '0') ?? 0;
  call('ag_start', seed);

  // Colours: the plate's are BBGGRR; the system ones follow the window's palette.
  const systemColors = { 0x80000015: '#000000', 0x80000005: '#ffffff', 0x80000008: '#000000' };
  const cssColor = (c) => systemColors[c] ??
    `rgb(${c & 255},${(c >>> 8) & 255},${(c >>> 16) & 255})`;

  const el = (tag, props = {}, parent = null) => {
    const e = Object.assign(document.createElement(tag), props);
    if (parent) parent.appendChild(e);
    return e;
  };
  const place = (e, [left, top, width, height]) => {
    Object.assign(e.style, { left: `${left}px`, top: `${top}px` });
    if (width !== undefined) Object.assign(e.style, { width: `${width}px`, height: `${height}px` });
  };

  // --- languages: German as designed; English from the window's translation file, which the
  // build turns into en.json ({context: {German: English}}). Texts only the page has carry
  // their English here. A text without a translation stays German, as in the window. ---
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
    'Sprache': 'Language',
    'Der Speicher des Browsers reicht nicht.': "The browser's memory is not enough.",
    '%1: die Datei ist zu groß': '%1: the file is too large',
    "'%1' ist kein gültiger Startwert (0 bis 4294967295).": "'%1' is not a valid seed (0 to 4294967295).",
    'Der Speicher, den der Browser gibt, reicht nicht für die Fläche.':
      "The memory the browser gives is not enough for the plate.",
    'Der Speicher, den der Browser gibt, reicht für diese Fläche nicht; es laufen keine Bilder mehr. Speichern Sie die Fläche oder laden Sie die Seite neu.':
      'The memory the browser gives is not enough for this plate; no more frames run. Save the plate or reload the page.',
  };
  const Languages = { de: 'Deutsch', en: 'English' };
  let language = 'de';
  let english = { Page: PageEnglish };
  // The contexts whose texts the core or the page may show in a message.
  const MessageContexts = ['PlateText', 'TFileCommands', 'Page'];
  // %1, %2 ... filled in one pass, so that a value that itself reads "%2" stays as it is.
  const fill = (pattern, values) => pattern.replace(/%([1-9])/g, (all, n) => values[n - 1] ?? all);
  // A menu text without its accelerator mark; "&&" is a plain "&".
  const plain = (text) => text.replace(/&(&?)/g, '$1');
  const tr = (context, german, ...values) =>
    plain(fill((language === 'en' && english[context]?.[german]) || german, values));
  // A message as the core or the page wrote it, in German: each paragraph looked up by its text,
  // with or without its full stop, or matched against the German patterns with values.
  function trMessage(text) {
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
  const localizers = [];
  const localize = (apply) => {
    localizers.push(apply);
    apply();
  };

  // --- the message box: errors in the window's words ---
  const dialog = el('dialog', { id: 'message' }, document.body);
  const dialogText = el('p', {}, dialog);
  el('button', { textContent: 'OK', onclick: () => dialog.close() }, el('form', { method: 'dialog' }, dialog));
  function report(error) {
    if (!error) return;
    dialogText.textContent = trMessage(error);
    if (!dialog.open) dialog.showModal();
  }

  // --- the bar: the window's menu commands ---
  const bar = el('div', { id: 'bar' }, document.body);
  // A command's caption is looked up in the context of the window's menus that holds it.
  const command = ([context, caption], key, action) => {
    const b = el('button', {}, bar);
    localize(() => {
      b.textContent = tr(context, caption);
      b.title = key ? tr('Page', 'Taste: %1', tr('Page', key)) : '';
    });
    b.addEventListener('click', action);
    return b;
  };

  // --- the client area ---
  const client = el('div', { id: 'client' }, document.body);
  Object.assign(client.style, { width: `${table.width}px`, height: `${table.height}px` });
  const groupBox = (box) => {
    const e = el('div', { className: 'groupbox', id: box.name }, client);
    place(e, box.bounds);
    if (box.caption) {
      const caption = el('span', { className: 'caption' }, e);
      caption.style.color = cssColor(box.color);
      localize(() => { caption.textContent = tr('TMovePlate', box.caption); });
    }
    return e;
  };
  const plateFrame = groupBox(table.plateFrame);
  const groups = { Window: client };
  for (const [name, box] of Object.entries(table.groups)) groups[name] = groupBox(box);

  const canvas = el('canvas', { id: 'plate', width: table.image[2], height: table.image[3] }, plateFrame);
  place(canvas, table.image);
  const context = canvas.getContext('2d');
  const picture = context.createImageData(canvas.width, canvas.height);

  const labels = {};
  const makeLabel = (layout, group) => {
    const e = el('span', { className: 'label', id: layout.name }, groups[group]);
    localize(() => { e.textContent = tr('PlateText', layout.caption); });
    place(e, [layout.left, layout.top]);
    e.style.color = cssColor(layout.color);
    labels[layout.name] = e;
    return e;
  };
  for (const label of table.labels) makeLabel(label.layout, label.group);

  const buttons = {};
  for (const b of table.buttons) {
    const button = el('button', { className: 'control', id: b.name }, client);
    localize(() => { button.textContent = tr('TMovePlate', b.caption); });
    buttons[b.name] = button;
    place(buttons[b.name], b.bounds);
  }
  const countField = el('input', { className: 'control', id: table.countField.name, value: table.countField.text }, client);
  place(countField, table.countField.bounds);

  // Sliders step like the window's scroll bars: arrows by one, the track by the large change.
  const sliders = table.sliders.map((s, index) => {
    makeLabel(s.title, s.group);
    const value = makeLabel(s.value, s.group);
    const e = el('div', { className: 'scrollbar', id: s.name, tabIndex: 0 }, groups[s.group]);
    place(e, s.bounds);
    e.setAttribute('role', 'slider');
    localize(() => e.setAttribute('aria-label', tr('PlateText', s.title.caption)));
    const less = el('div', { className: 'arrow less' }, e);
    const track = el('div', { className: 'track' }, e);
    const thumb = el('div', { className: 'thumb' }, track);
    el('div', { className: 'arrow more' }, e);
    const slider = { ...s, index, element: e, value, position: s.position };
    const moveTo = (p) => {
      p = Math.max(s.min, Math.min(s.max, Math.round(p)));
      if (p !== slider.position) handle(call('ag_slider', index, p));
    };
    slider.show = (p) => {
      slider.position = p;
      const free = track.clientWidth - thumb.offsetWidth;
      thumb.style.left = `${s.max > s.min ? (free * (p - s.min)) / (s.max - s.min) : 0}px`;
      e.setAttribute('aria-valuenow', p);
    };
    e.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      event.preventDefault();
      e.focus();
      const target = event.target;
      if (target.classList.contains('arrow')) {
        moveTo(slider.position + (target === less ? -1 : 1));
      } else if (target === track) {
        moveTo(slider.position + (event.offsetX < thumb.offsetLeft ? -1 : 1) * s.largeChange);
      } else if (target === thumb) {
        const startX = event.clientX;
        const startLeft = thumb.offsetLeft;
        const drag = (m) => {
          const free = track.clientWidth - thumb.offsetWidth;
          if (free > 0) moveTo(s.min + ((startLeft + m.clientX - startX) / free) * (s.max - s.min));
        };
        const end = () => {
          window.removeEventListener('pointermove', drag);
          window.removeEventListener('pointerup', end);
        };
        window.addEventListener('pointermove', drag);
        window.addEventListener('pointerup', end);
      }
    });
    e.addEventListener('keydown', (event) => {
      const steps = { ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1,
        PageUp: -s.largeChange, PageDown: s.largeChange };
      if (event.key in steps) moveTo(slider.position + steps[event.key]);
      else if (event.key === 'Home') moveTo(s.min);
      else if (event.key === 'End') moveTo(s.max);
      else return;
      event.preventDefault();
    });
    return slider;
  });

  // --- showing the plate ---
  let state = null;
  function refresh() {
    if (!state) performance.mark('astar-first-picture');
    const pointer = wasm.ccall('ag_picture', 'number', [], []);
    picture.data.set(wasm.HEAPU8.subarray(pointer, pointer + picture.data.length));
    context.putImageData(picture, 0, 0);
    state = JSON.parse(call('ag_state'));
    const showLabel = (e, label) => {
      const text = tr('PlateText', label.caption);
      if (e.textContent !== text) e.textContent = text;
      e.style.color = cssColor(label.color);
    };
    showLabel(labels.Lbl_AnzKn, state.anzkn);
    showLabel(labels.Lbl_Pfad, state.pfad);
    state.sliders.forEach((s, i) => {
      sliders[i].show(s.position);
      showLabel(sliders[i].value, s.label);
    });
    client.style.background = cssColor(state.window);
    pauseCommand.classList.toggle('on', state.paused !== 0);
    schedule();
  }
  // Every handler ends here: its error is shown, then the plate.
  function handle(error) {
    refresh();
    report(error);
  }

  // --- frames ---
  // Frames run and the time spent in them, for the benchmark.
  const timing = { frames: 0, ms: 0 };
  function runFrames(budgetMs) {
    const before = state.frame;
    const start = performance.now();
    const error = call('ag_frames', budgetMs);
    timing.ms += performance.now() - start;
    handle(error);
    timing.frames += state.frame - before;
  }
  let frameRequest = 0;
  const running = () => state && state.paused === 0 && !state.stopped;
  function schedule() {
    if (!frameRequest && running()) frameRequest = requestAnimationFrame(frame);
  }
  // The session runs the frames that are due at its pace.
  function frame() {
    frameRequest = 0;
    if (running()) runFrames(FrameBudgetMs);
  }

  // --- the mouse on the plate; a tap does what the switch says ---
  const tapModes = [['Start', 0], ['Ziel', 2], ['Neuer Knoten', 1]];
  let tapButton = 0;
  const pointAt = (event) => {
    const r = canvas.getBoundingClientRect();
    return [Math.floor(((event.clientX - r.left) * canvas.width) / r.width),
      Math.floor(((event.clientY - r.top) * canvas.height) / r.height)];
  };
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  canvas.addEventListener('mousedown', (event) => {
    if (event.button === 1) event.preventDefault();
  });
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerType === 'mouse') handle(call('ag_mouse_move', ...pointAt(event)));
  });
  canvas.addEventListener('pointerup', (event) => {
    const [x, y] = pointAt(event);
    if (event.pointerType === 'mouse') {
      if (event.button <= 2) handle(call('ag_mouse_up', event.button, x, y));
      return;
    }
    call('ag_mouse_move', x, y);
    handle(call('ag_mouse_up', tapButton, x, y));
  });

  // --- the buttons and the count field ---
  buttons.Button_Delete.addEventListener('click', () => handle(call('ag_delete')));
  buttons.ButtonPause.addEventListener('click', () => handle(call('ag_pause')));
  buttons.Button_Create.addEventListener('click', () =>
    handle(wasm.UTF8ToString(callWithText('ag_create', countField.value, 'number'))));
  // "Attract/Repel" answers the release of any mouse button, and has no click handler.
  buttons.Button2.addEventListener('contextmenu', (event) => event.preventDefault());
  buttons.Button2.addEventListener('mousedown', (event) => {
    if (event.button === 1) event.preventDefault();
  });
  buttons.Button2.addEventListener('pointerup', (event) => {
    if (event.button <= 2) handle(call('ag_attract_repel', Math.max(event.button, 0)));
  });

  // --- files: the in-memory folder, downloads and the file choice ---
  const download = (name, bytes, type) => {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    el('a', { href: url, download: name }).click();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  };
  const readFile = (name) => wasm.FS.readFile(String(name));
  const writeFile = (name, bytes) => wasm.FS.writeFile(String(name), new Uint8Array(bytes));
  function savePlate() {
    const error = wasm.UTF8ToString(callWithText('ag_save', 'fläche.agplate', 'number'));
    if (error) report(error);
    else download('fläche.agplate', readFile('fläche.agplate'), 'application/octet-stream');
  }
  const chooser = el('input', { type: 'file', accept: '.agplate', hidden: true }, document.body);
  chooser.addEventListener('change', async () => {
    const file = chooser.files[0];
    chooser.value = '';
    if (!file) return;
    if (file.size > MaxFileBytes) {
      report(`${table.messages.openFailed}\n\n${file.name}: die Datei ist zu groß`);
      return;
    }
    try {
      writeFile(file.name, new Uint8Array(await file.arrayBuffer()));
    } catch {
      report(`${table.messages.openFailed}\n\nDer Speicher des Browsers reicht nicht.`);
      return;
    }
    handle(wasm.UTF8ToString(callWithText('ag_open', file.name, 'number')));
  });
  const exportPicture = () => canvas.toBlob((blob) => download('bild.png', blob, 'image/png'), 'image/png');
  const actions = () => call('ag_actions');

  // --- the bar's commands, with the window's keys where a page can take them ---
  const pauseCommand = command(['TExplorer', '&Pause'], 'F5', () => handle(call('ag_pause')));
  command(['TExplorer', '&Einzelschritt'], 'F10', () => handle(call('ag_step')));
  const pace = el('select', {}, bar);
  localize(() => { pace.title = tr('TExplorer', '&Tempo'); });
  for (const { fps, text } of table.paces) {
    const option = el('option', { value: fps }, pace);
    localize(() => { option.textContent = tr('TExplorer', text); });
  }
  pace.addEventListener('change', () => {
    wasm.ccall('ag_pace', null, ['number'], [Number(pace.value)]);
  });
  const seedLabel = el('label', {}, bar);
  const seedCaption = el('span', {}, seedLabel);
  localize(() => { seedCaption.textContent = tr('Page', 'Startwert '); });
  const seedField = el('input', { id: 'seed', value: String(seed), size: 10 }, seedLabel);
  command(['TFileCommands', '&Neu'], '', () => {
    const value = seedOf(seedField.value.trim());
    if (value === null) {
      report(`'${seedField.value}' ist kein gültiger Startwert (0 bis 4294967295).`);
      return;
    }
    seed = value;
    handle(call('ag_new', seed));
  });
  command(['TFileCommands', 'Ö&ffnen…'], '', () => chooser.click());
  command(['TFileCommands', '&Speichern unter…'], 'Strg+Umschalt+S', savePlate);
  command(['TFileCommands', '&Bild exportieren…'], 'Strg+E', exportPicture);
  command(['Page', 'Sitzung als Skript'], '', () => download('sitzung.txt', actions(), 'text/plain'));
  const tap = el('label', { id: 'tap' }, bar);
  const tapCaption = el('span', {}, tap);
  localize(() => { tapCaption.textContent = tr('Page', 'Tippen: '); });
  const tapSelect = el('select', {}, tap);
  for (const [text, button] of tapModes) {
    const option = el('option', { value: button }, tapSelect);
    localize(() => { option.textContent = tr('Page', text); });
  }
  tapSelect.addEventListener('change', () => { tapButton = Number(tapSelect.value); });

  // The language: ?lang=en in the address, else the one chosen last on this browser.
  const languageSelect = el('select', { id: 'language' }, bar);
  localize(() => { languageSelect.title = tr('TMainWindow', '&Sprache'); });
  for (const [code, name] of Object.entries(Languages)) el('option', { value: code, textContent: name }, languageSelect);
  async function setLanguage(code) {
    if (code === 'en' && !english.PlateText) {
      try {
        const response = await fetch('en.json');
        if (!response.ok) throw new Error(`en.json: ${response.status}`);
        english = { ...(await response.json()), Page: PageEnglish };
      } catch (error) {
        languageSelect.value = language;
        report(String(error.message ?? error));
        return;
      }
    }
    language = code in Languages ? code : 'de';
    languageSelect.value = language;
    document.documentElement.lang = language;
    for (const apply of localizers) apply();
    if (state) refresh();
  }
  languageSelect.addEventListener('change', () => {
    localStorage.setItem('astar-graph-lang', languageSelect.value);
    setLanguage(languageSelect.value);
  });
  await setLanguage(params.get('lang') ?? localStorage.getItem('astar-graph-lang') ?? 'de');

  window.addEventListener('keydown', (event) => {
    if (dialog.open || event.target instanceof HTMLInputElement) return;
    const keys = {
      F5: () => handle(call('ag_pause')),
      F10: () => handle(call('ag_step')),
    };
    let action = keys[event.key];
    if (event.ctrlKey && event.key.toLowerCase() === 'e') action = exportPicture;
    if (event.ctrlKey && event.shiftKey && event.key.toLowerCase() === 's') action = savePlate;
    if (!action) return;
    event.preventDefault();
    action();
  });

  window.astarGraph = {
    runScript: async (script) => {
      const status = callWithText('ag_run_script', String(script), 'number');
      return { status, out: call('ag_script_out'), err: call('ag_script_err') };
    },
    dump: () => call('ag_dump'),
    readFile,
    writeFile,
    actions,
    // The session's snapshots of the last frame that ran, for tests.
    figures: () => JSON.parse(call('ag_figures')),
    comparison: () => JSON.parse(call('ag_comparison')),
    compare: (on) => wasm.ccall('ag_compare', null, ['number'], [on ? 1 : 0]),
    setLanguage,
    frameTiming: () => ({ ...timing }),
  };
  refresh();
  document.documentElement.dataset.ready = 'true';
})();
