// Small helpers for building the page's elements.
export const el = (tag, props = {}, parent = null) => {
  const e = Object.assign(document.createElement(tag), props);
  if (parent) parent.appendChild(e);
  return e;
};

// Places an element at the table of controls' coordinates within its group.
export const place = (e, [left, top, width, height]) => {
  Object.assign(e.style, { left: `${left}px`, top: `${top}px` });
  if (width !== undefined) Object.assign(e.style, { width: `${width}px`, height: `${height}px` });
};

// The plate's colours are BBGGRR; the system ones follow the window's palette.
const systemColors = { 0x80000015: '#000000', 0x80000005: '#ffffff', 0x80000008: '#000000' };
export const cssColor = (c) => systemColors[c] ??
  `rgb(${c & 255},${(c >>> 8) & 255},${(c >>> 16) & 255})`;
