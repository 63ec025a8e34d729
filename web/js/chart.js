// The Explorer's chart of the last frames: route length, expanded nodes, milliseconds per frame
// and the trail network's length, each on an axis of its own, drawn by uPlot. The points and the axes' ranges come from
// the figures model; this only hands them over. uPlot comes minified as a classic script (its
// package ships no minified module), which defines the global uPlot.
const { uPlot } = globalThis;

// The window's chart colours: Qt Charts' first four series colours.
const Colors = ['#209fdf', '#99ca53', '#f6a625', '#6d5fd5'];
const Height = 220;
// Axis steps that the labels' decimals show exactly: whole numbers, and tenths for milliseconds.
const WholeSteps = [1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000, 2000, 5000, 10000, 1e5, 1e6];
const TenthSteps = [0.1, 0.2, 0.5, ...WholeSteps];

export function createChart(parent) {
  let ranges = [[0, 1], [0, 10], [0, 10], [0, 0.1], [0, 10]];
  const range = (i) => () => ranges[i];
  const axis = (scale, side, stroke, decimals) => ({
    scale, side, stroke, size: 44, incrs: decimals === 0 ? WholeSteps : TenthSteps,
    values: (u, splits) => splits.map((v) => v.toFixed(decimals)),
  });
  const options = {
    width: Math.max(200, parent.clientWidth),
    height: Height,
    legend: { show: true, live: false },
    cursor: { show: false },
    scales: {
      x: { time: false, range: range(0) },
      length: { range: range(1) },
      expanded: { range: range(2) },
      ms: { range: range(3) },
      trails: { range: range(4) },
    },
    series: [
      { label: '' },
      { label: '', scale: 'length', stroke: Colors[0], width: 1.5 },
      { label: '', scale: 'expanded', stroke: Colors[1], width: 1.5 },
      { label: '', scale: 'ms', stroke: Colors[2], width: 1.5 },
      { label: '', scale: 'trails', stroke: Colors[3], width: 1.5 },
    ],
    axes: [
      // Whole frames, written as the figures write them, without group separators.
      { scale: 'x', label: '', labelSize: 14, size: 30, incrs: WholeSteps,
        values: (u, splits) => splits.map(String) },
      axis('length', 3, Colors[0], 0),
      axis('expanded', 3, Colors[1], 0),
      // As in the window, the last series' axis is at the right.
      axis('ms', 3, Colors[2], 1),
      axis('trails', 1, Colors[3], 0),
    ],
  };
  const empty = [[], [], [], [], []];
  const plot = new uPlot(options, empty, parent);
  new ResizeObserver(() => {
    const width = Math.max(200, parent.clientWidth);
    if (width !== plot.width) plot.setSize({ width, height: Height });
  }).observe(parent);

  return {
    // names: the frame axis and the four series; decimals of each series' axis.
    setTexts(frameAxis, names) {
      plot.axes[0].label = frameAxis;
      names.forEach((name, i) => {
        plot.series[i + 1].label = name;
        // The legend lists the series without the frame axis's.
        const label = plot.root.querySelectorAll('.u-legend .u-series')[i]?.querySelector('.u-label');
        if (label) label.textContent = name;
      });
      plot.redraw(false, true);
    },
    // columns: frames, then each series' values, as arrays of the same length; ranges: the
    // frame axis's and each series' [min, max].
    show(columns, newRanges) {
      ranges = newRanges;
      plot.setData(columns);
    },
  };
}
