// The client area built from the table of controls: group boxes, the plate's canvas, labels,
// buttons, the count field and the sliders. Where they stand is the layout's business; this
// module gives them their looks, texts and behaviour.
import { cssColor, el, place } from './dom.js';
import { localize, tr } from './i18n.js';

export function buildClientArea(table, moveSlider) {
  const client = el('div', { id: 'client' });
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

  // The plate's picture, and over it a layer of its own for what only the Explorer draws.
  const stack = el('div', { id: 'plate-stack' }, plateFrame);
  place(stack, table.image);
  const canvas = el('canvas', { id: 'plate', width: table.image[2], height: table.image[3] }, stack);
  const overlay = el('canvas', { id: 'overlay', width: table.image[2], height: table.image[3] }, stack);

  const labels = {};
  const makeLabel = (layout, group) => {
    const e = el('span', { className: 'label', id: layout.name }, groups[group]);
    localize(() => { e.textContent = tr('PlateText', layout.caption); });
    place(e, [layout.left, layout.top]);
    e.style.color = cssColor(layout.color);
    labels[layout.name] = e;
    return e;
  };
  const windowLabels = table.labels.map((label) => makeLabel(label.layout, label.group));

  const buttons = {};
  for (const b of table.buttons) {
    const button = el('button', { className: 'control', id: b.name }, client);
    localize(() => { button.textContent = tr('TMovePlate', b.caption); });
    buttons[b.name] = button;
    place(button, b.bounds);
  }
  const countField = el('input', {
    className: 'control', id: table.countField.name, value: table.countField.text,
    inputMode: 'numeric',
  }, client);
  place(countField, table.countField.bounds);
  localize(() => countField.setAttribute('aria-label', tr('PlateText', 'Anzahl Knotenpunkte:')));

  const sliders = table.sliders.map((s, index) => buildSlider(s, index, groups[s.group],
    makeLabel(s.title, s.group), makeLabel(s.value, s.group), moveSlider));

  return { client, groups, plateFrame, stack, canvas, overlay, labels, windowLabels, buttons,
    countField, sliders };
}

// Sliders step like the window's scroll bars: arrows by one, the track by the large change.
function buildSlider(s, index, parent, title, value, moveSlider) {
  const e = el('div', { className: 'scrollbar', id: s.name, tabIndex: 0 }, parent);
  place(e, s.bounds);
  e.setAttribute('role', 'slider');
  e.setAttribute('aria-valuemin', s.min);
  e.setAttribute('aria-valuemax', s.max);
  localize(() => e.setAttribute('aria-label', tr('PlateText', s.title.caption)));
  const less = el('div', { className: 'arrow less' }, e);
  const track = el('div', { className: 'track' }, e);
  const thumb = el('div', { className: 'thumb' }, track);
  el('div', { className: 'arrow more' }, e);
  const slider = { ...s, index, element: e, title, value, position: s.position };
  const moveTo = (p) => {
    p = Math.max(s.min, Math.min(s.max, Math.round(p)));
    if (p !== slider.position) moveSlider(index, p);
  };
  // The track's free length, kept from its last resize: reading it on every picture would make
  // the browser lay out the page again each time.
  let free = 0;
  let shown = null;
  const placeThumb = () => {
    shown = slider.position;
    thumb.style.left = `${s.max > s.min ? (free * (shown - s.min)) / (s.max - s.min) : 0}px`;
    e.setAttribute('aria-valuenow', shown);
  };
  new ResizeObserver(() => {
    free = track.clientWidth - thumb.offsetWidth;
    placeThumb();
  }).observe(track);
  slider.show = (p) => {
    slider.position = p;
    if (p !== shown) placeThumb();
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
        if (free > 0) moveTo(s.min + ((startLeft + m.clientX - startX) / free) * (s.max - s.min));
      };
      const end = () => {
        window.removeEventListener('pointermove', drag);
        window.removeEventListener('pointerup', end);
        window.removeEventListener('pointercancel', end);
      };
      window.addEventListener('pointermove', drag);
      window.addEventListener('pointerup', end);
      window.addEventListener('pointercancel', end);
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
}
