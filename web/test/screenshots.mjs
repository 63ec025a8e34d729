// The docs' pictures of the page: wide with the Explorer open, and on a 390 x 844 phone. Both
// open the same plate file, which the native runner writes, take single steps and then run a
// few frames up to one with a long route (a paused plate shows its window red), so the
// pictures come out nearly the same each time.
// Usage: node screenshots.mjs SITE RUNNER FOLDER (writes screenshot-page-wide.png and
// screenshot-phone.png into FOLDER)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';

const [site, runner, folder] = process.argv.slice(2).map((path) => resolve(path));
const work = mkdtempSync(join(tmpdir(), 'astar-shots-'));
const plate = join(work, 'shot.agplate');
execFileSync(runner, ['-'], {
  cwd: work,
  input: 'seed 7\ncreate 150\nidle 150\nrelease left 40 230\nrelease right 730 220\nidle 5\n' +
    `pause\nsave ${plate}\n`,
});
const server = await serve(site, 0);
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run'],
});

// The plate file opened, the Explorer's parts switched on by their keys, then steps.
async function shoot(options, keys, steps, file) {
  const page = await browser.newPage(options);
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  await page.setInputFiles('input[type=file]', plate);
  await page.waitForFunction(() => window.astarGraph.dump().includes('paused=1'));
  for (const key of keys) await page.keyboard.press(key);
  for (let i = 0; i < steps; ++i) await page.keyboard.press('F10');
  const frames = await page.evaluate(() => window.astarGraph.frameTiming().frames);
  await page.keyboard.press('F5');
  // Running on to a frame whose route is long enough to show.
  await page.waitForFunction((n) => window.astarGraph.frameTiming().frames >= n + 10 &&
    Number(window.astarGraph.figures()?.hops) >= 6, frames);
  await page.screenshot({ path: join(folder, file) });
  await page.close();
}

await shoot({ viewport: { width: 1360, height: 820 } }, ['F2', 'F3', 'F6'], 60,
  'screenshot-page-wide.png');
await shoot({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true,
  deviceScaleFactor: 2 }, ['F3'], 5, 'screenshot-phone.png');
await browser.close();
server.close();
rmSync(work, { recursive: true, force: true });
