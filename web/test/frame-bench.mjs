// One run, side by side: a settled 1,000-node frame with pixels in headless Chromium against the
// native runner on one thread, the time from loading the page to its first picture, and the
// page's sizes after gzip -9. Usage: node frame-bench.mjs SITE RUNNER
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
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
  for (let i = 0; i < 3; ++i) {
    const start = process.hrtime.bigint();
    execFileSync(runner, ['--threads', '1', '-'], { input: script, cwd: work });
    best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e6);
  }
  return best;
}
const native = (nativeMs(Frames) - nativeMs(0)) / Frames;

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
await browser.close();
server.close();
rmSync(work, { recursive: true, force: true });

console.log(`settled 1,000-node frame with pixels: Chromium ${browserMs.toFixed(2)} ms, ` +
  `native (one thread) ${native.toFixed(2)} ms, ratio ${(browserMs / native).toFixed(2)}`);
console.log(`load to first picture: ${firstPicture.toFixed(0)} ms`);
for (const file of ['astar-graph-web.wasm', 'astar-graph-web.js', 'page.js', 'page.css', 'index.html']) {
  const bytes = readFileSync(join(site, file));
  console.log(`${file}: ${bytes.length} bytes, ${gzipSync(bytes, { level: 9 }).length} after gzip -9`);
}
