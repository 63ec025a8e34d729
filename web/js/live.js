// The live plate on the page: its picture and state after every call, and the frames that run
// from requestAnimationFrame while it is not paused, at the pace the session keeps. Whatever
// else shows the plate (labels, the Explorer) listens for shown pictures.
import { report } from './dialog.js';

export function createLive(binding, canvas) {
  const { call, pointer } = binding;
  const context = canvas.getContext('2d');
  const picture = context.createImageData(canvas.width, canvas.height);
  const listeners = [];
  let state = null;
  // Frames run and the time spent in them, for the benchmark.
  const timing = { frames: 0, ms: 0, shown: 0, shownMs: 0 };

  // known: the state just read, when the caller has it.
  function refresh(known = null) {
    if (!state) performance.mark('astar-first-picture');
    const at = pointer('ag_picture');
    picture.data.set(binding.wasm.HEAPU8.subarray(at, at + picture.data.length));
    context.putImageData(picture, 0, 0);
    state = known ?? JSON.parse(call('ag_state'));
    for (const listener of listeners) listener(state);
    schedule();
  }
  // Every handler ends here: its error is shown, then the plate.
  function handle(error) {
    refresh();
    report(error);
  }

  let frameRequest = 0;
  const running = () => state && state.paused === 0 && !state.stopped;
  function schedule() {
    if (!frameRequest && running()) frameRequest = requestAnimationFrame(frame);
  }
  // The frames that are due at the session's pace, as many as fit in the budget; then the
  // picture, with everything that shows it.
  const FrameBudgetMs = 12;
  function frame() {
    frameRequest = 0;
    if (!running()) return;
    const before = state.frame;
    const start = performance.now();
    const error = call('ag_frames', FrameBudgetMs);
    timing.ms += performance.now() - start;
    // No frame was due yet: the picture stands as it is.
    const next = JSON.parse(call('ag_state'));
    if (!error && next.frame === before) {
      schedule();
      return;
    }
    refresh(next);
    report(error);
    timing.frames += state.frame - before;
    // After what the listeners left for later in this task (the chart draws in a microtask).
    queueMicrotask(() => {
      timing.shown += 1;
      timing.shownMs += performance.now() - start;
    });
  }

  return {
    get state() { return state; },
    refresh,
    handle,
    call: (name, ...args) => handle(call(name, ...args)),
    onShown: (listener) => listeners.push(listener),
    setPace: (fps) => binding.wasm.ccall('ag_pace', null, ['number'], [fps]),
    timing: () => ({ ...timing }),
  };
}
