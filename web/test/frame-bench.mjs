// One run, side by side: a settled 1,000-node frame with pixels in headless Chromium against the
// native runner on one thread, the page both bare and with the Explorer open (figures, chart,
// overlay), where one frame per shown picture counts everything the page does for it (the
// frame, the overlay, the figures, the chart, the picture on the canvas); the time from loading
// the page to its first picture; and the page's sizes after gzip -9.
// Usage: node frame-bench.mjs SITE RUNNER
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';

const [site, runner] = process.argv.slice(2).map((path) => resolve(path));
const work = mkdtempSync(join(tmpdir(), 'astar-bench-'));
const Settle = 300;
const Frames = 300;

// Native: the same settled plate with and without the measured frames; the difference is theirs.
function nativeMs(extra) {
  const script = `create 1000\nidle ${Settle + extra}\npng frame.png\n`;
  let best = Infinity;
  for (let i = 0; i < 5; ++i) {
    const start = process.hrtime.bigint();
    execFileSync(runner, ['--threads', '1', '-'], { input: script, cwd: work });
    best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e6);
  }
  return best;
}
// Measured before and after the browser's part, so that a machine whose load changes meanwhile
// weighs on both sides alike.
const nativeFrameMs = () => (nativeMs(Frames) - nativeMs(0)) / Frames;
const nativeBefore = nativeFrameMs();

const server = await serve(site, 0);
const browser = await chromium.launchPersistentContext(join(work, 'profile'), {
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const page = await browser.newPage();
await page.goto(`http://127.0.0.1:${server.address().port}/`);
await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
const firstPicture = await page.evaluate(
  () => performance.getEntriesByName('astar-first-picture')[0].startTime);
await page.fill('#Edi_NrRed', '1000');
await page.click('#Button_Create');
const created = await page.evaluate(() => window.astarGraph.frameTiming().frames);
await page.waitForFunction((n) => window.astarGraph.frameTiming().frames >= n, created + Settle,
  { timeout: 120000 });
const start = await page.evaluate(() => window.astarGraph.frameTiming());
await page.waitForFunction((n) => window.astarGraph.frameTiming().frames >= n, start.frames + Frames, { timeout: 120000 });
const end = await page.evaluate(() => window.astarGraph.frameTiming());
const browserMs = (end.ms - start.ms) / (end.frames - start.frames);

// One frame per shown picture, at 10 a second so that a slow frame on a busy machine is not
// followed by a second in the same picture, with the Explorer open and the overlay on.
await page.keyboard.press('F2');
await page.keyboard.press('F3');
await page.selectOption('#pace', '10');
const Pictures = 100;
const before = await page.evaluate(() => window.astarGraph.frameTiming());
await page.waitForFunction((n) => window.astarGraph.frameTiming().shown >= n, before.shown + Pictures,
  { timeout: 120000 });
const after = await page.evaluate(() => window.astarGraph.frameTiming());
const explorerMs = (after.shownMs - before.shownMs) / (after.shown - before.shown);
const framesPerPicture = (after.frames - before.frames) / (after.shown - before.shown);
await browser.close();
server.close();
const nativeAfter = nativeFrameMs();
const native = (nativeBefore + nativeAfter) / 2;
console.log(`native frame before the browser ${nativeBefore.toFixed(2)} ms, after ${nativeAfter.toFixed(2)} ms`);
rmSync(work, { recursive: true, force: true });

console.log(`settled 1,000-node frame with pixels: Chromium ${browserMs.toFixed(2)} ms, ` +
  `native (one thread) ${native.toFixed(2)} ms, ratio ${(browserMs / native).toFixed(2)}`);
console.log(`shown picture with the Explorer open (${framesPerPicture.toFixed(2)} frames each): ` +
  `Chromium ${explorerMs.toFixed(2)} ms, native frame ${native.toFixed(2)} ms, ` +
  `ratio ${(explorerMs / native).toFixed(2)}`);
console.log(`load to first picture: ${firstPicture.toFixed(0)} ms`);
// Every file the site serves, and their sum.
const files = readdirSync(site, { recursive: true }).filter((f) => statSync(join(site, f)).isFile()).sort();
let total = 0;
let totalGzip = 0;
for (const file of files) {
  const bytes = readFileSync(join(site, file));
  const gzip = gzipSync(bytes, { level: 9 }).length;
  total += bytes.length;
  totalGzip += gzip;
  console.log(`${file}: ${bytes.length} bytes, ${gzip} after gzip -9`);
}
console.log(`the site: ${total} bytes, ${totalGzip} after gzip -9`);
