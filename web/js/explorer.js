// The Explorer panel: the last frame's figures, a chart of the last frames, the overlay's legend,
// the comparison of searches and following a search with its open list and the node under the
// pointer. It shows what the session's models give through the binding and decides nothing
// itself; the overlay is drawn on a canvas of its own over the plate's picture.
import { el } from './dom.js';
import { currentLanguage, localize, tr, trText } from './i18n.js';
import { createChart } from './chart.js';

const hex = (color) => `#${color.toString(16).padStart(6, '0')}`;
// A column header's line break, placed for the window's narrow columns: a word broken with a
// hyphen becomes a soft hyphen, any other break a space, so the page wraps only where needed.
const header = (text) => text.replace(/-\n/g, '\u00ad').replace(/\n/g, ' ');

// Draws the overlay's layers as the window paints them: rings around nodes, dashed lines along
// routes and squares around the node under expansion.
const MarkRadius = 7;
export function drawLayers(context, layers) {
  context.clearRect(0, 0, context.canvas.width, context.canvas.height);
  for (const { color, shape, at } of layers) {
    context.strokeStyle = hex(color);
    context.lineWidth = shape === 'line' ? 3 : 2;
    context.setLineDash(shape === 'line' ? [9, 6] : []);
    context.beginPath();
    if (shape === 'line') {
      for (let i = 0; i + 1 < at.length; i += 2) {
        if (i === 0) context.moveTo(at[i], at[i + 1]);
        else context.lineTo(at[i], at[i + 1]);
      }
    } else {
      const r = shape === 'square' ? MarkRadius + 2 : MarkRadius;
      for (let i = 0; i + 1 < at.length; i += 2) {
        if (shape === 'square') {
          context.rect(at[i] - r, at[i + 1] - r, 2 * r, 2 * r);
        } else {
          context.moveTo(at[i] + r, at[i + 1]);
          context.arc(at[i], at[i + 1], r, 0, 2 * Math.PI);
        }
      }
    }
    context.stroke();
  }
}

// A table whose cells are set only when their text changed.
function textTable(parent, id) {
  const table = el('table', { id }, parent);
  const head = el('tr', {}, el('thead', {}, table));
  const body = el('tbody', {}, table);
  const setRow = (row, cells) => {
    while (row.cells.length > cells.length) row.deleteCell(-1);
    while (row.cells.length < cells.length) row.insertCell(-1);
    cells.forEach((text, i) => {
      if (row.cells[i].textContent !== text) row.cells[i].textContent = text;
    });
  };
  return {
    table,
    body,
    setHead: (cells) => {
      while (head.cells.length > cells.length) head.deleteCell(-1);
      while (head.cells.length < cells.length) head.appendChild(el('th'));
      cells.forEach((text, i) => { head.cells[i].textContent = text; });
    },
    setRows(rows) {
      while (body.rows.length > rows.length) body.deleteRow(-1);
      while (body.rows.length < rows.length) body.insertRow(-1);
      rows.forEach((cells, i) => setRow(body.rows[i], cells));
    },
  };
}

// The trail strength in percent, keyed as the window's slider: arrows by 10, the page keys by
// 100. Each position it is moved to goes to the session; one shown from the state is not sent.
const TrailsMax = 1000;
const TrailsKeySteps = { ArrowLeft: -10, ArrowDown: -10, ArrowRight: 10, ArrowUp: 10,
  PageDown: -100, PageUp: 100, Home: -TrailsMax, End: TrailsMax };
function createTrailsSlider(parent, move) {
  const row = el('div', { className: 'trails-row' }, parent);
  const input = el('input', { type: 'range', id: 'trails', min: 0, max: TrailsMax, step: 1, value: 0 }, row);
  const value = el('output', { className: 'trails-value' }, row);
  let strength = 0;
  const show = (p) => {
    strength = p;
    if (Number(input.value) !== p) input.value = String(p);
    value.textContent = `${p} %`;
  };
  const moveTo = (p) => {
    p = Math.max(0, Math.min(TrailsMax, Math.round(p)));
    if (p !== strength) move(p);
    show(strength);
  };
  input.addEventListener('input', () => moveTo(Number(input.value)));
  input.addEventListener('keydown', (event) => {
    if (!(event.key in TrailsKeySteps)) return;
    event.preventDefault();
    moveTo(strength + TrailsKeySteps[event.key]);
  });
  show(0);
  return { input, show };
}

const group = (parent, id) => {
  const box = el('fieldset', { id, className: 'explorer-group' }, parent);
  return { box, legend: el('legend', {}, box) };
};

export function createExplorer(binding, live, parent, overlayCanvas) {
  const { call, json } = binding;
  const overlayContext = overlayCanvas.getContext('2d');
  const panel = el('section', { id: 'explorer', hidden: true }, parent);
  const heading = el('h2', { textContent: 'Explorer' }, panel);
  const mode = el('p', { className: 'mode' }, panel);

  const trailsGroup = group(panel, 'explorer-trails');
  const trails = createTrailsSlider(trailsGroup.box, (strength) => live.handle(call('ag_trails', strength)));
  // The strength is the plate's: "Neu" sets it back, an opened plate brings its own.
  live.onShown((state) => trails.show(state.trails));

  const figuresGroup = group(panel, 'explorer-figures');
  const figures = textTable(figuresGroup.box, 'figures');

  const comparisonGroup = group(panel, 'explorer-comparison');
  comparisonGroup.box.hidden = true;
  const comparison = textTable(comparisonGroup.box, 'comparison');
  comparison.body.addEventListener('click', (event) => {
    const row = event.target.closest('tr');
    if (!row) return;
    const chosen = row.classList.contains('chosen') ? -1 : row.sectionRowIndex;
    live.handle(call('ag_explorer_choose', chosen));
  });

  const chartBox = el('div', { id: 'explorer-chart' }, panel);
  const chart = createChart(chartBox);

  const legendGroup = group(panel, 'explorer-legend');
  const legendList = el('div', { className: 'legend' }, legendGroup.box);

  const followGroup = group(panel, 'explorer-follow');
  followGroup.box.hidden = true;
  const stepText = el('p', { className: 'step' }, followGroup.box);
  const followButtons = el('div', { className: 'follow-buttons' }, followGroup.box);
  const followButton = (caption, key, action) => {
    const b = el('button', { type: 'button' }, followButtons);
    localize(() => {
      b.textContent = tr('TExplorer', typeof caption === 'function' ? caption() : caption);
      b.title = key ? tr('Page', 'Taste: %1', tr('Page', key)) : '';
    });
    b.addEventListener('click', action);
    return b;
  };
  const nodeInfo = el('pre', { id: 'node-info' }, followGroup.box);
  // The open list scrolls within its box: a long search's list would push all else away.
  const openList = textTable(el('div', { className: 'open-list-box' }, followGroup.box), 'open-list');

  let last = null;
  let playTimer = 0;
  let hovered = null;

  const overlay = () => {
    const layers = json('ag_explorer_overlay');
    drawLayers(overlayContext, layers);
  };

  function showPanel(data) {
    mode.textContent = trText(data.mode);
    figures.setRows(data.figures.map(([name, value]) => [trText(name), trText(value)]));
    chart.show(chartColumns(data.chart.ranges.length), data.chart.ranges);
    comparisonGroup.box.hidden = !data.comparing;
    if (data.comparing) {
      comparison.setRows(data.comparison.rows.map((row) => row.cells.map(trText)));
      [...comparison.body.rows].forEach((row, i) => {
        const color = data.comparison.rows[i].color;
        row.classList.toggle('chosen', i === data.comparison.chosen);
        row.cells[0].style.setProperty('--swatch', color === null ? 'transparent' : hex(color));
      });
    }
    chartBox.hidden = data.following;
    followGroup.box.hidden = !data.following;
    if (data.following) {
      stepText.textContent = trText(data.follow.step);
      openList.setRows(data.follow.open.map((entry) => entry.map(String)));
      [...openList.body.rows].forEach((row, i) => row.classList.toggle('chosen', i === data.follow.selected));
    }
  }
  // The chart's points straight from the model's buffer: frames, then each series; one column
  // an axis.
  function chartColumns(columns) {
    const count = binding.wasm.ccall('ag_explorer_chart_size', 'number', [], []);
    const at = binding.pointer('ag_explorer_chart') / 8;
    const heap = binding.wasm.HEAPF64;
    return Array.from({ length: columns }, (_, k) => heap.slice(at + k * count, at + (k + 1) * count));
  }
  function showTexts(data) {
    trailsGroup.legend.textContent = tr('TExplorerDock', 'Spuren folgen');
    trails.input.setAttribute('aria-label', tr('TExplorerDock', 'Spuren folgen'));
    figuresGroup.legend.textContent = tr('TExplorerDock', 'Letztes Bild');
    comparisonGroup.legend.textContent = tr('TExplorerDock', 'Suchen vergleichen');
    legendGroup.legend.textContent = tr('TExplorerDock', 'Suchüberlagerung');
    followGroup.legend.textContent = tr('TExplorerDock', 'Suche verfolgen');
    comparison.setHead(data.comparison.columns.map((c) => header(trText(c))));
    openList.setHead(data.follow.columns.map((c) => header(trText(c))));
    chart.setTexts(trText(data.chart.axis), data.chart.series.map(trText));
    legendList.replaceChildren();
    for (const mark of data.legend) {
      const item = el('span', { className: `mark ${mark.shape}` }, legendList);
      item.style.setProperty('--mark', hex(mark.color));
      item.textContent = trText(mark.name);
    }
  }

  // The play's clock: one step each interval the model asks for, while it plays.
  function schedulePlay(data) {
    clearTimeout(playTimer);
    playTimer = 0;
    if (data.following && data.playing) {
      playTimer = setTimeout(() => live.handle(call('ag_explorer_play_step')), data.follow.playInterval);
    }
  }

  let textsShown = null;
  function update() {
    const data = json('ag_explorer', currentLanguage() === 'en' ? 1 : 0);
    last = data;
    if (textsShown !== currentLanguage()) {
      showTexts(data);
      textsShown = currentLanguage();
    }
    panel.hidden = !data.shown;
    if (data.shown) showPanel(data);
    overlay();
    schedulePlay(data);
    for (const listener of changeListeners) listener(data);
    if (hovered) showNode(...hovered);
  }
  const changeListeners = [];
  live.onShown(update);
  localize(() => { textsShown = null; if (last) update(); });

  function showNode(x, y) {
    hovered = [x, y];
    const lines = json('ag_explorer_node', x, y);
    nodeInfo.textContent = lines.map(trText).join('\n');
  }

  followButton('Schritt &zurück', 'Umschalt+F8', () => live.handle(call('ag_explorer_step', -1)));
  followButton('Schritt v&or', 'F8', () => live.handle(call('ag_explorer_step', 1)));
  const playButton = followButton(() => (last?.playing ? '&Anhalten' : '&Abspielen'), 'F7',
    () => live.handle(call('ag_explorer_play')));
  followButton('Verfolgen &beenden', '', () => live.handle(call('ag_explorer_follow', 0)));
  changeListeners.push((data) => {
    playButton.textContent = tr('TExplorer', data.playing ? '&Anhalten' : '&Abspielen');
  });

  return {
    panel,
    get data() { return last; },
    onChange: (listener) => changeListeners.push(listener),
    toggleShown: () => live.handle(call('ag_explorer_show', last?.shown ? 0 : 1)),
    toggleOverlay: () => live.handle(call('ag_explorer_overlay_on', last?.overlay ? 0 : 1)),
    toggleFollow: () => live.handle(call('ag_explorer_follow', last?.following ? 0 : 1)),
    toggleCompare: () => live.handle(call('ag_explorer_compare', last?.comparing ? 0 : 1)),
    step: (delta) => live.handle(call('ag_explorer_step', delta)),
    play: () => live.handle(call('ag_explorer_play')),
    // While a search is followed, the pointer on the plate asks about nodes and chooses one.
    following: () => Boolean(last?.following),
    hover: showNode,
    select: (x, y) => live.handle(call('ag_explorer_select', x, y)),
  };
}
