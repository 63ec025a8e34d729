// The page in Debian's Chromium, headless: the golden scripts through runScript, a session on
// the page played by the native runner, plate files both ways, a bad count text, the Explorer's
// figures, comparison, trail slider and followed search against the native code, and the page
// on a phone.
// Run by scripts/test-web.sh with ASTAR_SITE (the built site), ASTAR_RUNNER (the native
// astar-graph-run) and ASTAR_FOLLOW (the native follow_open_lists) set; the page's console must
// stay free of errors throughout.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';

const site = process.env.ASTAR_SITE;
const runner = process.env.ASTAR_RUNNER;
const follower = process.env.ASTAR_FOLLOW;
const golden = new URL('../../tests/golden/', import.meta.url).pathname;
const work = mkdtempSync(join(tmpdir(), 'astar-web-'));
let server;
let browser;
let page;
// Errors the pages wrote to their consoles, threw, or met loading a file.
const consoleErrors = [];

// Opens the page in a new tab of the browser, watching its console.
async function openPage(options = {}, query = '') {
  const context = await browser.newContext({ acceptDownloads: true, ...options });
  const tab = await context.newPage();
  tab.on('console', (message) => {
    if (message.type() === 'error') consoleErrors.push(`console: ${message.text()}`);
  });
  tab.on('pageerror', (error) => consoleErrors.push(`page: ${error.message}`));
  tab.on('response', (response) => {
    if (response.status() >= 400) consoleErrors.push(`${response.status()}: ${response.url()}`);
  });
  await tab.goto(`http://127.0.0.1:${server.address().port}/${query}`);
  await tab.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  return tab;
}

// What the native runner gives for a script, run in the work folder.
function runNative(script) {
  return execFileSync(runner, ['-'], { input: script, cwd: work, encoding: 'utf8' });
}

before(async () => {
  server = await serve(site, 0);
  browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  page = await openPage();
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(work, { recursive: true, force: true });
});

const dump = () => page.evaluate(() => window.astarGraph.dump());
// Waits until the page has run count more frames.
async function framesRan(tab, count) {
  const from = await tab.evaluate(() => window.astarGraph.frameTiming().frames);
  await tab.waitForFunction((n) => window.astarGraph.frameTiming().frames >= n, from + count);
}
// A plate of count nodes that ran some frames, paused; then clicks on it, each [x, y, button].
// Returns where the plate's picture is.
async function playedPlate(count, frames, clicks) {
  await page.fill('#Edi_NrRed', String(count));
  await page.click('#Button_Create');
  await framesRan(page, frames);
  await pause();
  const image = await page.locator('#plate').boundingBox();
  for (const [x, y, button] of clicks) await page.mouse.click(image.x + x, image.y + y, { button });
  return image;
}
// A CSV file's rows as objects keyed by its header's columns.
function csvObjects(file) {
  const [header, ...rows] = readFileSync(join(work, file), 'utf8').trimEnd().split('\n');
  const columns = header.split(',');
  return rows.map((row) => Object.fromEntries(row.split(',').map((cell, i) => [columns[i], cell])));
}
// "Neu", and the snapshots before any frame of the new plate can run.
const snapshotsOfNewPlate = () => page.evaluate(() => {
  [...document.querySelectorAll('#bar button')].find((b) => b.textContent === 'Neu').click();
  return [window.astarGraph.figures(), window.astarGraph.comparison()];
});
const pause = () => page.click('#bar button:text-is("Pause")');
// Pauses or runs the plate; a click on the plate may have done either already.
const setPaused = async (paused) => {
  if (/ paused=1 /.test(await dump()) !== paused) await pause();
};
const step = () => page.click('#bar button:text-is("Einzelschritt")');

// Whether the page's canvas holds exactly the pixels of a PNG that the native runner wrote.
async function assertShowsPicture(file) {
  const png = readFileSync(join(work, file)).toString('base64');
  const same = await page.evaluate(async (data) => {
    const img = new Image();
    img.src = `data:image/png;base64,${data}`;
    await img.decode();
    const canvas = document.getElementById('plate');
    const other = new OffscreenCanvas(img.width, img.height).getContext('2d');
    other.drawImage(img, 0, 0);
    const a = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const b = other.getImageData(0, 0, img.width, img.height).data;
    return a.length === b.length && a.every((v, i) => v === b[i]);
  }, png);
  assert.ok(same, `the page shows the native picture ${file}`);
}

test('the golden scripts give the golden dumps byte for byte', async () => {
  for (const name of readdirSync(golden).filter((f) => f.endsWith('.txt'))) {
    const script = readFileSync(join(golden, name), 'utf8');
    const result = await page.evaluate((s) => window.astarGraph.runScript(s), script);
    assert.equal(result.status, 0, `${name}: ${result.err}`);
    assert.equal(result.out, readFileSync(join(golden, name.replace(/\.txt$/, '.dump')), 'utf8'), name);
  }
});

test('a script\'s png is the native runner\'s file; record answers 1; the live plate stays', async () => {
  await pause();
  const before = await dump();
  const script = 'create 40\nidle 20\npng a.png\nidle 1\npng b.png 3\n';
  const result = await page.evaluate((s) => window.astarGraph.runScript(s), script);
  assert.deepEqual(result, { status: 0, out: '', err: '' });
  runNative(script);
  for (const file of ['a.png', 'b.png']) {
    const bytes = await page.evaluate((name) => [...window.astarGraph.readFile(name)], file);
    assert.deepEqual(Buffer.from(bytes), readFileSync(join(work, file)), file);
  }
  const record = await page.evaluate(() => window.astarGraph.runScript('create 5\nrecord a.gif\ndump\n'));
  assert.equal(record.status, 1);
  assert.match(record.err, /a\.gif/);
  assert.equal(await dump(), before);
  await pause();
});

test('a session on the page plays in the native runner to the same plate and pixels', async () => {
  await playedPlate(60, 20, [[120, 90, 'left'], [600, 330, 'right'], [400, 200, 'middle']]);
  await page.locator('#Sb_Mark .arrow.more').click();
  await page.locator('#ScrollBar_DistRot .track').click({ position: { x: 60, y: 7 } });
  await page.click('#Button_Delete');
  for (let i = 0; i < 3; ++i) await step();
  const actions = await page.evaluate(() => window.astarGraph.actions());
  assert.match(actions, /^seed 0\n/);
  assert.match(actions, /slider Sb_Mark 4/);
  const native = runNative(`${actions}dump\npng session.png\n`);
  assert.equal(native, await dump());
  await assertShowsPicture('session.png');
});

test('a plate file saved by the page loads in the native runner, and back', async () => {
  const saving = page.waitForEvent('download');
  await page.click('#bar button:text-is("Speichern unter…")');
  await (await saving).saveAs(join(work, 'page.agplate'));
  assert.equal(runNative('load page.agplate\ndump\n'), await dump());

  const nativeDump = runNative('seed 5\ncreate 30\nidle 40\npause\nsave native.agplate\ndump\n');
  await page.setInputFiles('input[type=file]', join(work, 'native.agplate'));
  await page.waitForFunction((want) => window.astarGraph.dump() === want, nativeDump);
  // And it goes on the same: a step on both.
  await step();
  assert.equal(runNative('load native.agplate\nstep 1\ndump\npng loaded.png\n'), await dump());
  await assertShowsPicture('loaded.png');
});

test('bad input shows the window\'s error and changes nothing', async () => {
  const cases = [
    { count: 'abc', message: "'abc' ist kein gültiger Integerwert." },
    { count: '99999', message: /99999/ },
  ];
  for (const { count, message } of cases) {
    const before = await dump();
    await page.fill('#Edi_NrRed', count);
    await page.click('#Button_Create');
    const text = await page.locator('#message p').textContent();
    if (typeof message === 'string') assert.equal(text, message);
    else assert.match(text, message);
    await page.click('#message button');
    assert.equal(await dump(), before, count);
  }
  writeFileSync(join(work, 'bad.agplate'), 'not a plate file');
  const before = await dump();
  await page.setInputFiles('input[type=file]', join(work, 'bad.agplate'));
  await page.waitForSelector('#message[open]');
  assert.match(await page.locator('#message p').textContent(), /Die Fläche konnte nicht geöffnet werden/);
  await page.click('#message button');
  assert.equal(await dump(), before);
});

test('English comes from the window\'s translation file and changes no plate', async () => {
  const before = await dump();
  const text = (selector) => page.locator(selector).first().textContent();
  await page.selectOption('#language', 'en');
  // English is fetched when first chosen.
  await page.waitForFunction(() => document.documentElement.lang === 'en');
  assert.equal(await text('#Lbl_Knoten'), 'Number of nodes:');
  assert.equal(await text('#Lbl_MausRad'), 'Mouse radius:');
  assert.equal(await text('#GB_Graph .caption'), 'Graph settings:');
  assert.equal(await text('#Button_Create'), 'Create Nodes');
  assert.ok(await page.locator('#bar button:text-is("Single step")').isVisible());
  assert.ok(await page.locator('#bar button:text-is("Save as…")').isVisible());
  // The Explorer's texts: the models' German through the same file.
  await page.keyboard.press('F2');
  assert.equal(await text('#explorer-figures legend'), 'Last frame');
  assert.equal(await text('#figures td'), 'Frames since start');
  await page.keyboard.press('F2');
  // A message with a value, matched by its German pattern and refilled.
  await page.fill('#Edi_NrRed', 'abc');
  await page.click('#Button_Create');
  assert.equal(await text('#message p'), "'abc' is not a valid integer value.");
  await page.click('#message button');
  assert.equal(await dump(), before);

  await page.selectOption('#language', 'de');
  assert.equal(await text('#Lbl_Knoten'), 'Anzahl Knotenpunkte:');
  assert.ok(await page.locator('#bar button:text-is("Einzelschritt")').isVisible());
  assert.equal(await dump(), before);
});

test('the Explorer\'s figures and comparison are the native runner\'s last csv and compare rows', async () => {
  await page.keyboard.press('F2');
  await page.keyboard.press('F6');
  await step();
  assert.notEqual(await page.evaluate(() => window.astarGraph.figures()), null);
  assert.deepEqual(await snapshotsOfNewPlate(), [null, null], 'none after "Neu"');
  await playedPlate(80, 15, [[100, 100, 'left'], [650, 350, 'right']]);
  await page.locator('#SB_MouseRad .arrow.more').click();
  for (let i = 0; i < 4; ++i) await step();
  const figures = await page.evaluate(() => window.astarGraph.figures());
  const comparison = await page.evaluate(() => window.astarGraph.comparison());
  const actions = await page.evaluate(() => window.astarGraph.actions());
  // The native runner plays the same actions, writing both files from the first frame.
  runNative(`csv figures.csv\ncompare compare.csv\n${actions}`);
  const native = csvObjects('figures.csv');
  assert.deepEqual(figures, native.at(-1));
  const compared = csvObjects('compare.csv');
  const lastFrame = compared.at(-1).frame;
  assert.equal(lastFrame, figures.frame, 'the last frame searched');
  assert.deepEqual(comparison, compared.filter((row) => row.frame === lastFrame));
  // Shown in the table, each compared search with the colour the window draws its route in.
  const swatches = await page.$$eval('#comparison tbody td:first-child',
    (cells) => cells.map((cell) => cell.style.getPropertyValue('--swatch')));
  assert.deepEqual(swatches, ['transparent', '#009e73', '#0072b2', '#d55e00']);
  // An input after the frame changes neither snapshot.
  await page.locator('#SB_MouseRad .arrow.more').click();
  assert.deepEqual(await page.evaluate(() => window.astarGraph.figures()), figures);
  await page.keyboard.press('F6');
  await page.keyboard.press('F2');
});

test('the trail slider steers the session as the native runner plays it, and shows the plate\'s', async () => {
  await page.keyboard.press('F2');
  await setPaused(false);
  await playedPlate(70, 15, [[150, 120, 'left'], [640, 360, 'right']]);
  await setPaused(true);
  // The window's keys: the page keys by 100, the arrows by 10.
  await page.focus('#trails');
  for (const key of ['PageUp', 'PageUp', 'PageUp', 'ArrowRight', 'ArrowLeft']) await page.keyboard.press(key);
  assert.equal(await page.locator('#explorer-trails .trails-value').textContent(), '300 %');
  // The window's F-keys still act while the slider has the focus.
  await page.keyboard.press('F6');
  assert.equal(await page.evaluate(() => window.astarGraph.explorer().comparing), true);
  await page.keyboard.press('F6');
  await setPaused(false);
  await framesRan(page, 10);
  await setPaused(true);
  await step();
  const actions = await page.evaluate(() => window.astarGraph.actions());
  assert.match(actions, /trails 100\ntrails 200\ntrails 300\ntrails 310\ntrails 300\n/);
  const figures = await page.evaluate(() => window.astarGraph.figures());
  runNative(`csv trails-session.csv\n${actions}`);
  assert.deepEqual(figures, csvObjects('trails-session.csv').at(-1));
  assert.equal(runNative(`${actions}dump\n`), await dump());
  // The figures show the trail network, and the chart plots it as its fourth series.
  await page.waitForFunction((want) => document.querySelector('#figures tbody tr:last-child td:last-child')
    ?.textContent === want, figures.trail_length);
  assert.equal(await page.locator('#figures tbody tr:last-child td').first().textContent(), 'Spurlänge');
  assert.deepEqual(await page.$$eval('#explorer-chart .u-legend .u-series .u-label',
    (labels) => labels.map((label) => label.textContent).filter((label) => label !== '')),
  ['Pfadlänge', 'expandiert', 'ms pro Bild', 'Spurlänge']);

  // "Neu" starts at 0; an opened plate brings its strength.
  await snapshotsOfNewPlate();
  assert.equal(await page.inputValue('#trails'), '0');
  runNative('seed 8\ncreate 20\ntrails 250\nidle 5\npause\nsave trails.agplate\n');
  await page.setInputFiles('input[type=file]', join(work, 'trails.agplate'));
  await page.waitForFunction(() => document.getElementById('trails').value === '250');
  assert.equal(await page.locator('#explorer-trails .trails-value').textContent(), '250 %');
  assert.equal(runNative('load trails.agplate\ndump\n'), await dump());
  await page.keyboard.press('F2');
});

test('a stored script with trails gives its stored dump and files in the page', async () => {
  const scenarios = new URL('../../tests/scenarios/', import.meta.url).pathname;
  const script = readFileSync(join(scenarios, 'trails.txt'), 'utf8');
  const result = await page.evaluate((s) => window.astarGraph.runScript(s), script);
  assert.equal(result.status, 0, result.err);
  assert.equal(result.out, readFileSync(join(scenarios, 'trails.dump'), 'utf8'));
  for (const [file, stored] of [['figures.csv', 'trails.figures.csv'], ['compare.csv', 'trails.compare.csv']]) {
    const bytes = await page.evaluate((name) => [...window.astarGraph.readFile(name)], file);
    assert.deepEqual(Buffer.from(bytes), readFileSync(join(scenarios, stored)), file);
  }
});

test('following a search gives, step by step, the open lists of the native follow', async () => {
  // A plate whose next frame searches from one side to the other, the same on every machine.
  runNative('seed 3\ncreate 60\nidle 60\npause\nmove 100 100\nrelease left 100 100\n' +
    'move 700 380\nrelease right 700 380\npause\nsave follow.agplate\n');
  await page.setInputFiles('input[type=file]', join(work, 'follow.agplate'));
  await page.waitForFunction((want) => window.astarGraph.dump() === want,
    runNative('load follow.agplate\ndump\n'));
  const image = await page.locator('#plate').boundingBox();
  await page.keyboard.press('F4');
  await page.waitForFunction(() => window.astarGraph.explorer()?.following);
  const steps = [];
  // From the end, the step it starts at, back to the start and forward again.
  for (;;) {
    const data = await page.evaluate(() => window.astarGraph.explorer());
    steps.unshift(data.follow.open);
    if (data.follow.stepIndex === 0) break;
    await page.keyboard.press('Shift+F8');
  }
  const native = JSON.parse(execFileSync(follower, [join(work, 'follow.agplate')], { encoding: 'utf8' }));
  assert.equal(native.length, 9, 'the search expanded eight nodes');
  assert.deepEqual(steps, native);
  await page.keyboard.press('F8');
  const forward = await page.evaluate(() => window.astarGraph.explorer().follow.open);
  assert.deepEqual(forward, native[1]);
  // The node under the pointer with its costs: the front of the open list, found where the
  // overlay rings the open nodes (in the list's order).
  const { follow, legend } = await page.evaluate(() => window.astarGraph.explorer());
  const [, node, f, g, h] = follow.open[0];
  const open = (await page.evaluate(() => window.astarGraph.overlay()))
    .find((layer) => layer.color === legend[1].color && layer.shape === 'ring');
  const [x, y] = open.at;
  await page.mouse.move(image.x + x, image.y + y);
  const info = await page.locator('#node-info').textContent();
  assert.match(info, new RegExp(`^Knoten ${node} bei`));
  assert.match(info, new RegExp(`\\(g\\): ${g}\\n.*\\(h\\): ${h}\\n.*\\(f\\): ${f}\\n`));
  await page.keyboard.press('F4');
  assert.equal(await page.evaluate(() => window.astarGraph.explorer().following), false);
});

test('on a phone the plate fits, nothing scrolls sideways and taps act like clicks', async () => {
  const phone = await openPage({ viewport: { width: 390, height: 844 }, isMobile: true,
    hasTouch: true, deviceScaleFactor: 3 });
  const sizes = await phone.evaluate(() => {
    const r = document.getElementById('plate').getBoundingClientRect();
    return { left: r.left, right: r.right, top: r.top, width: innerWidth,
      scroll: document.scrollingElement.scrollWidth, ratio: r.width / r.height };
  });
  assert.ok(sizes.left >= 0 && sizes.right <= sizes.width, 'the whole plate is in view');
  assert.ok(Math.abs(sizes.ratio - 770 / 451) < 0.01, 'scaled, not stretched');
  assert.ok(sizes.scroll <= sizes.width, 'nothing scrolls sideways');
  // Every control a finger uses is at least 44 CSS pixels high.
  const small = await phone.evaluate(() => [...document.querySelectorAll(
    'body.narrow .control, body.narrow .scrollbar, body.narrow .bar-always button, body.narrow .bar-menu')]
    .filter((e) => e.getBoundingClientRect().height < 44).map((e) => e.id || e.textContent));
  assert.deepEqual(small, []);

  await phone.locator('#Edi_NrRed').fill('30');
  await phone.locator('#Button_Create').tap();
  await framesRan(phone, 5);
  await phone.locator('#ButtonPause').tap();
  const plate = await phone.locator('#plate').boundingBox();
  // A tap at the plate's pixel (385, 225) as shown at the phone's width.
  const tapAt = (x, y) => phone.touchscreen.tap(plate.x + (x * plate.width) / 770,
    plate.y + (y * plate.height) / 451);
  await tapAt(385, 225);
  await phone.selectOption('#tap select', '2');
  await tapAt(700, 400);
  await phone.locator('#Sb_Mark .arrow.more').tap();
  // A long press, dated by the touch events themselves: the middle button.
  const cdp = await phone.context().newCDPSession(phone);
  const [x, y] = [plate.x + (200 * plate.width) / 770, plate.y + (300 * plate.height) / 451];
  const t = Date.now() / 1000;
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }], timestamp: t });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [], timestamp: t + 0.8 });
  await phone.locator('#bar button:text-is("Einzelschritt")').tap();
  const actions = await phone.evaluate(() => window.astarGraph.actions());
  // Each release at the plate pixel tapped, give or take the one a CSS pixel rounds to.
  const releases = [...actions.matchAll(/release (\w+) (\d+) (\d+)\n/g)]
    .map(([, button, rx, ry]) => [button, Number(rx), Number(ry)]);
  const expected = [['left', 385, 225], ['right', 700, 400], ['middle', 200, 300]];
  assert.equal(releases.length, expected.length);
  releases.forEach(([button, rx, ry], i) => {
    const [want, wx, wy] = expected[i];
    assert.ok(button === want && Math.abs(rx - wx) <= 1 && Math.abs(ry - wy) <= 1,
      `release ${button} ${rx} ${ry} for ${want} ${wx} ${wy}`);
  });
  assert.match(actions, /slider Sb_Mark 4\n/);
  assert.match(actions, /step 1\n$/);
  assert.equal(runNative(`${actions}dump\n`), await phone.evaluate(() => window.astarGraph.dump()));

  // The Explorer's trail slider takes a finger too.
  await phone.keyboard.press('F2');
  const trails = await phone.locator('#trails').boundingBox();
  assert.ok(trails.height >= 44, `the trail slider is ${trails.height} pixels high`);
  await phone.keyboard.press('F2');

  // The command bar folds into a menu.
  assert.equal(await phone.locator('#bar button:text-is("Neu")').isVisible(), false);
  await phone.locator('#bar .bar-menu').tap();
  assert.ok(await phone.locator('#bar button:text-is("Neu")').isVisible());
  await phone.context().close();
});

test('the pages\' consoles stay free of errors', () => {
  assert.deepEqual(consoleErrors, []);
});
