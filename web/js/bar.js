// The bar: the window's menu commands, with their keys in the tooltip. On a narrow screen the
// commands fold into a menu behind one button; the run commands stay in sight.
import { el } from './dom.js';
import { localize, tr } from './i18n.js';

export function createBar(parent) {
  const bar = el('div', { id: 'bar' }, parent);
  const always = el('div', { className: 'bar-always' }, bar);
  const toggle = el('button', { className: 'bar-menu', type: 'button' }, bar);
  toggle.setAttribute('aria-expanded', 'false');
  localize(() => { toggle.textContent = `☰ ${tr('Page', 'Menü')}`; });
  const folded = el('div', { className: 'bar-folded' }, bar);
  const setOpen = (open) => {
    bar.classList.toggle('open', open);
    toggle.setAttribute('aria-expanded', String(open));
  };
  toggle.addEventListener('click', () => setOpen(!bar.classList.contains('open')));
  // A command's caption is looked up in the context of the window's menus that holds it.
  const command = ([context, caption], key, action, { keep = false } = {}) => {
    const b = el('button', { type: 'button' }, keep ? always : folded);
    localize(() => {
      b.textContent = tr(context, caption);
      b.title = key ? tr('Page', 'Taste: %1', tr('Page', key)) : '';
    });
    b.addEventListener('click', () => {
      if (!keep) setOpen(false);
      action();
    });
    return b;
  };
  return { bar, always, folded, command };
}
