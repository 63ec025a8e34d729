'use strict';
// The page: the plate's picture in a canvas, the window's controls around it, frames from
// requestAnimationFrame, and window.astarGraph for tests and for anyone who wants the same
// runs as the runner.
(async () => {
  const wasm = await AStarGraphModule();
  const heap = () => wasm.HEAPU8;

  // Calls a binding function with text arguments copied to the heap (scripts may be long).
  function callWithText(name, text, ...rest) {
    const size = wasm.lengthBytesUTF8(text) + 1;
    const pointer = wasm._malloc(size);
    if (pointer === 0) throw new Error('Der Speicher des Browsers reicht nicht.');
    try {
      wasm.stringToUTF8(text, pointer, size);
      return wasm.ccall(name, 'number', ['number', ...rest.map(() => 'number')], [pointer, ...rest]);
    } finally {
      wasm._free(pointer);
    }
  }
  const text = (name, types = [], args = []) => wasm.ccall(name, 'string', types, args);
  const textWith = (name, argument) => wasm.UTF8ToString(callWithText(name, argument));

  function runScript(script) {
    const status = callWithText('ag_run_script', script);
    return { status, out: text('ag_script_out'), err: text('ag_script_err') };
  }

  const api = {
    runScript: async (script) => runScript(String(script)),
  };
  window.astarGraph = api;
  document.documentElement.dataset.ready = 'true';
})();
