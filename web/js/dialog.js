// The message box: errors in the window's words.
import { el } from './dom.js';
import { trMessage } from './i18n.js';

const dialog = el('dialog', { id: 'message' }, document.body);
const dialogText = el('p', {}, dialog);
el('button', { textContent: 'OK', onclick: () => dialog.close() },
  el('form', { method: 'dialog' }, dialog));

export const dialogOpen = () => dialog.open;

export function report(error) {
  if (!error) return;
  dialogText.textContent = trMessage(error);
  if (!dialog.open) dialog.showModal();
}
