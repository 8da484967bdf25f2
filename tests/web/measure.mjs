// scripts/web --measure: the page's download size, compressed as a server sends it, and the
// frame rate of a match in headless Chromium. The last line printed is one JSON object:
//   {"compressedBytes": N, "fps": F, "url": "http://127.0.0.1:PORT/"}
// The page's server stops before it ends (and by itself after a few minutes in any case).
// Usage: node tests/web/measure.mjs PAGE_DIR
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';
import { servePage, launchBrowser, inspect } from './browser.mjs';
import { openGame, playIntoMatch } from './person.mjs';

const [pageDir] = process.argv.slice(2);
const LIMIT_SECONDS = 240;
const MEASURE_SECONDS = 10;
setTimeout(() => { console.error(`web measure: still running after ${LIMIT_SECONDS} s`); process.exit(1); },
           LIMIT_SECONDS * 1000).unref();

// What the page downloads before the game runs.
const files = ['index.html', 'spinner-arena.js', 'spinner-arena.wasm', 'spinner-arena.data'];
let gzipTotal = 0, brotliTotal = 0, rawTotal = 0;
for (const name of files) {
  const bytes = readFileSync(join(pageDir, name));
  const gz = gzipSync(bytes, { level: 9 }).length;
  const br = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11,
                                                   [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }).length;
  rawTotal += bytes.length; gzipTotal += gz; brotliTotal += br;
  console.log(`web measure: ${name}: ${bytes.length} bytes, ${gz} gzip -9, ${br} brotli 11`);
}
console.log(`web measure: the page: ${rawTotal} bytes, ${gzipTotal} with gzip -9, ${brotliTotal} with brotli 11`);

const server = await servePage(pageDir, LIMIT_SECONDS);
const browser = await launchBrowser();
let fps = 0;
try {
  // What this browser gives any WebGL page here: a bare canvas of the same size cleared each
  // animation frame, so the game's figure can be read against the machine's.
  const bare = await browser.context.newPage();
  const bareFps = await bare.evaluate(() => new Promise((resolve) => {
    const canvas = Object.assign(document.createElement('canvas'), { width: 1280, height: 720 });
    document.body.appendChild(canvas);
    const gl = canvas.getContext('webgl');
    let frames = 0;
    const start = performance.now();
    const frame = () => {
      frames++;
      gl.clearColor(frames % 2, 0.5, 0.5, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      const seconds = (performance.now() - start) / 1000;
      if (seconds < 3) requestAnimationFrame(frame); else resolve(frames / seconds);
    };
    requestAnimationFrame(frame);
  }));
  await bare.close();
  console.log(`web measure: a bare WebGL page of the same size runs at ${bareFps.toFixed(1)} frames per second here`);
  const page = await openGame(browser.context, server.url, 'web measure');
  await playIntoMatch(page, 'Measure');
  // The game runs one frame per animation frame of the page: its frame counter over wall time,
  // in one-second windows while the spinner is steered about.
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const busyBefore = await busy();
  await page.keyboard.down('ArrowRight');
  const windows = [];
  let last = await inspect(page, { cmd: 'state' });
  let lastAt = Date.now();
  for (let i = 0; i < MEASURE_SECONDS; i++) {
    await page.waitForTimeout(1000);
    if (i === Math.floor(MEASURE_SECONDS / 2)) { await page.keyboard.up('ArrowRight'); await page.keyboard.down('ArrowUp'); }
    const now = await inspect(page, { cmd: 'state' });
    const at = Date.now();
    windows.push((now.frame - last.frame) / ((at - lastAt) / 1000));
    last = now; lastAt = at;
  }
  await page.keyboard.up('ArrowUp');
  const busyAfter = await busy();
  const share = (name) => (100 * (busyAfter[name] - busyBefore[name]) / (busyAfter.Timestamp - busyBefore.Timestamp)).toFixed(0);
  console.log(`web measure: the page's main thread was busy ${share('TaskDuration')}% of the time ` +
              `(${share('ScriptDuration')}% in script: the game's frames)`);
  if (!last.match) console.log('web measure: the match ended while it was measured');
  fps = windows.reduce((a, b) => a + b, 0) / windows.length;
  console.log(`web measure: frames per second in each second of the match: ${windows.map((f) => f.toFixed(1)).join(' ')}`);
  console.log(`web measure: mean ${fps.toFixed(1)}, lowest ${Math.min(...windows).toFixed(1)}`);
} finally {
  await browser.close();
  server.stop();
}
console.log(`{"compressedBytes": ${brotliTotal}, "fps": ${Math.round(fps * 10) / 10}, "url": ${JSON.stringify(server.url)}}`);
