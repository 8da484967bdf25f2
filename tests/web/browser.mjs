// What the browser test and the measurement share: the page served on a free port of
// 127.0.0.1 by web/serve.py (which stops by itself after its lifetime), and Debian's headless
// Chromium driven by playwright-core.
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

/** Starts the page's server; resolves to {url, stop}. It ends by itself after `lifetime` s.
 *  With `checksDir`, the server also has the downloader check's files and answers. */
export function servePage(pageDir, lifetime, checksDir) {
  const extra = checksDir ? ['--checks', checksDir] : [];
  const server = spawn('python3', [join(root, 'web', 'serve.py'), pageDir, '--lifetime', String(lifetime), ...extra],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    const lines = createInterface({ input: server.stdout });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`the page's server ended (${code})`)));
    lines.once('line', (url) => resolve({ url: url.trim(), stop: () => server.kill('SIGTERM') }));
  });
}

/** The browser: CHROMIUM names it, else Debian's. */
export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'spinner-web-'));
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    viewport: { width: 1280, height: 720 },
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
           '--autoplay-policy=user-gesture-required'],
  });
  return { context: browser, close: async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); } };
}

/** One reading command of the game's console, through the page's inspection hook. */
export function inspect(page, command) {
  return page.evaluate((line) => window.Module.spinnerInspect(line), JSON.stringify(command));
}

/** Waits until `check(state)` holds for the game's snapshot, or fails after `seconds`. */
export async function waitForState(page, what, check, seconds) {
  const until = Date.now() + seconds * 1000;
  let state = null;
  while (Date.now() < until) {
    state = await inspect(page, { cmd: 'state' }).catch(() => null);
    if (state && state.ok !== false && check(state)) return state;
    await page.waitForTimeout(200);
  }
  throw new Error(`timed out waiting for ${what}; the last snapshot: ${JSON.stringify(state)?.slice(0, 600)}`);
}

/** Resolves once the game's main loop runs (the page's inspection hook answers). */
export async function waitForGame(page, seconds) {
  await page.waitForFunction(() => window.Module && window.Module.calledRun && window.Module.spinnerInspect,
                             null, { timeout: seconds * 1000 });
}
