// Two layouts of the same elements. Where the page is at least as wide as the window's client
// area, every control stands where the table of controls puts it. Narrower, the plate's picture
// is scaled to the width and the controls follow beneath it in a column, at finger size, each
// slider with its caption and value. The Explorer stands beside the client area where there is
// room, else beneath it.
import { el } from './dom.js';

export function createLayout(table, area, main, tapSwitch) {
  const { client, stack, labels, buttons, countField, sliders } = area;
  const column = el('div', { id: 'narrow-controls' });
  const figures = el('div', { className: 'narrow-row' }, column);
  const commands = el('div', { className: 'narrow-buttons' }, column);
  const sliderList = el('div', { className: 'narrow-sliders' }, column);
  const hints = el('div', { className: 'narrow-hints' }, column);

  // Where each moved element stands in the wide layout, to put it back.
  const homes = new Map();
  const move = (e, parent) => {
    if (!homes.has(e)) {
      homes.set(e, { parent: e.parentNode, next: e.nextSibling, style: e.getAttribute('style') ?? '' });
    }
    for (const property of ['left', 'top', 'width', 'height']) e.style.removeProperty(property);
    parent.appendChild(e);
  };
  const sliderRows = sliders.map((s) => {
    const row = el('div', { className: 'narrow-slider' });
    const heading = el('div', { className: 'narrow-slider-heading' }, row);
    return { row, heading, slider: s };
  });
  const hintLabels = table.labels.filter((l) => l.group === 'GB_Bedien').map((l) => labels[l.layout.name]);
  const countLabels = table.labels.filter((l) => l.group === 'Window').map((l) => labels[l.layout.name]);

  function narrow() {
    document.body.classList.add('narrow');
    client.style.removeProperty('width');
    client.style.removeProperty('height');
    client.appendChild(column);
    move(stack, client);
    client.insertBefore(stack, column);
    for (const label of countLabels) move(label, figures);
    move(tapSwitch, column);
    column.insertBefore(tapSwitch, commands);
    move(countField, commands);
    for (const name of ['Button_Create', 'Button_Delete', 'ButtonPause', 'Button2']) {
      if (buttons[name]) move(buttons[name], commands);
    }
    for (const { row, heading, slider } of sliderRows) {
      move(slider.title, heading);
      move(slider.value, heading);
      move(slider.element, row);
      sliderList.appendChild(row);
    }
    for (const label of hintLabels) move(label, hints);
  }
  function wide() {
    document.body.classList.remove('narrow');
    Object.assign(client.style, { width: `${table.width}px`, height: `${table.height}px` });
    // Last moved first, so that each element's old neighbour is back when it returns.
    for (const [e, home] of [...homes].reverse()) {
      e.setAttribute('style', home.style);
      home.parent.insertBefore(e, home.next);
    }
    homes.clear();
    column.remove();
  }

  let isNarrow = null;
  const listeners = [];
  function update() {
    const want = document.documentElement.clientWidth < table.width;
    if (want === isNarrow) return;
    isNarrow = want;
    if (want) narrow();
    else wide();
    for (const listener of listeners) listener(want);
  }
  new ResizeObserver(update).observe(document.documentElement);
  update();
  main.prepend(client);
  return {
    get narrow() { return isNarrow; },
    onChange: (listener) => listeners.push(listener),
  };
}
