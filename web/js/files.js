// Files: the page's in-memory folder, downloads and the file choice.
import { el } from './dom.js';
import { report } from './dialog.js';

// Files larger than this are refused before they are read: no plate file comes near it.
const MaxFileBytes = 256 * 1024 * 1024;

// messages: the session's leads of the file messages.
export function createFiles(binding, live, canvas, messages) {
  const { wasm, callWithText } = binding;
  const download = (name, bytes, type) => {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    el('a', { href: url, download: name }).click();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  };
  const readFile = (name) => wasm.FS.readFile(String(name));
  const writeFile = (name, bytes) => wasm.FS.writeFile(String(name), new Uint8Array(bytes));

  function savePlate() {
    const error = callWithText('ag_save', 'fläche.agplate');
    if (error) report(error);
    else download('fläche.agplate', readFile('fläche.agplate'), 'application/octet-stream');
  }
  const chooser = el('input', { type: 'file', accept: '.agplate', hidden: true }, document.body);
  chooser.addEventListener('change', async () => {
    const file = chooser.files[0];
    chooser.value = '';
    if (!file) return;
    if (file.size > MaxFileBytes) {
      report(`${messages.openFailed}\n\n${file.name}: die Datei ist zu groß`);
      return;
    }
    try {
      writeFile(file.name, new Uint8Array(await file.arrayBuffer()));
    } catch {
      report(`${messages.openFailed}\n\nDer Speicher des Browsers reicht nicht.`);
      return;
    }
    live.handle(callWithText('ag_open', file.name));
  });
  const exportPicture = () =>
    canvas.toBlob((blob) => download('bild.png', blob, 'image/png'), 'image/png');
  const actions = () => binding.call('ag_actions');

  return {
    readFile,
    writeFile,
    savePlate,
    openPlate: () => chooser.click(),
    exportPicture,
    actions,
    saveActions: () => download('sitzung.txt', actions(), 'text/plain'),
  };
}
