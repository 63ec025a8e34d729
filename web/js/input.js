// The pointer on the plate and the keys. A mouse acts with its buttons; a finger acts as the
// tap switch says (start, goal or new node), and a long press is the middle button. Positions
// are mapped back to the plate pixel under them, however large the canvas is shown.
import { el } from './dom.js';
import { localize, tr } from './i18n.js';
import { dialogOpen } from './dialog.js';

const LongPressMs = 500;
// A finger that wanders further than this (CSS pixels) is no press but a stroke.
const TapSlop = 12;
export const TapModes = [['Start', 0], ['Ziel', 2], ['Neuer Knoten', 1]];

export function attachPlatePointer(canvas, target) {
  let tapButton = 0;
  const pointAt = (event) => {
    const r = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - r.left) * canvas.width) / r.width);
    const y = Math.floor(((event.clientY - r.top) * canvas.height) / r.height);
    return [Math.max(0, Math.min(canvas.width - 1, x)), Math.max(0, Math.min(canvas.height - 1, y))];
  };
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  canvas.addEventListener('mousedown', (event) => {
    if (event.button === 1) event.preventDefault();
  });
  const presses = new Map();
  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'mouse') {
      presses.set(event.pointerId, { at: event.timeStamp, x: event.clientX, y: event.clientY });
      target.hover(...pointAt(event), event);
    }
  });
  canvas.addEventListener('pointercancel', (event) => presses.delete(event.pointerId));
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerType === 'mouse') target.move(...pointAt(event));
    else target.hover(...pointAt(event), event);
  });
  canvas.addEventListener('pointerleave', () => target.leave?.());
  canvas.addEventListener('pointerup', (event) => {
    const [x, y] = pointAt(event);
    if (event.pointerType === 'mouse') {
      if (event.button <= 2) target.release(event.button, x, y);
      return;
    }
    const press = presses.get(event.pointerId);
    presses.delete(event.pointerId);
    if (press && Math.hypot(event.clientX - press.x, event.clientY - press.y) > TapSlop) return;
    const long = press && event.timeStamp - press.at >= LongPressMs;
    target.move(x, y);
    target.release(long ? 1 : tapButton, x, y);
  });
  return {
    setTapButton(button) { tapButton = button; },
    pointAt,
  };
}

// The tap switch: what a finger on the plate places.
export function tapSwitch(parent, onChange) {
  const tap = el('label', { id: 'tap' }, parent);
  const caption = el('span', {}, tap);
  localize(() => {
    caption.textContent = tr('Page', 'Tippen: ');
    tap.title = tr('Page', 'Langes Drücken: mittlere Taste');
  });
  const select = el('select', {}, tap);
  for (const [text, button] of TapModes) {
    const option = el('option', { value: button }, select);
    localize(() => { option.textContent = tr('Page', text); });
  }
  select.addEventListener('change', () => onChange(Number(select.value)));
  return tap;
}

// The window's keys, where a page may take them: F-keys alone, Shift+F-keys and Ctrl+letters.
export function bindKeys(keys) {
  window.addEventListener('keydown', (event) => {
    // A text field keeps its keys; a slider takes only its own, as in the window.
    const typing = event.target instanceof HTMLInputElement && event.target.type !== 'range';
    if (dialogOpen() || typing) return;
    const name = [event.ctrlKey && 'Ctrl', event.shiftKey && 'Shift',
      event.key.length === 1 ? event.key.toUpperCase() : event.key].filter(Boolean).join('+');
    const action = keys[name];
    if (!action) return;
    event.preventDefault();
    action();
  });
}
