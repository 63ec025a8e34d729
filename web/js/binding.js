// The calls into the WebAssembly binding. Texts come back through one buffer that the next call
// overwrites, so each answer is copied out at once.
export function connect(wasm) {
  // Calls a binding function with a text argument copied to the heap (scripts may be long).
  function callWithText(name, text, returns = 'string') {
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
  // A JSON answer; "null" stays null.
  const json = (name, ...args) => JSON.parse(call(name, ...args));
  const pointer = (name) => wasm.ccall(name, 'number', [], []);
  return { wasm, call, callWithText, json, pointer };
}
