// The browser's downloader (src/platform/services/DownloaderWeb.cpp) in headless Chromium:
// runs the web build's downloader check against the local test server and passes on its lines.
// Usage: node tests/web/downloads.mjs PAGE_DIR CHECKS_DIR
import { createServer } from 'node:net';
import { servePage, launchBrowser } from './browser.mjs';

const [pageDir, checksDir] = process.argv.slice(2);
const LIMIT_SECONDS = 90;
setTimeout(() => { console.error(`downloads: FAILED: still running after ${LIMIT_SECONDS} s`); process.exit(1); },
           LIMIT_SECONDS * 1000).unref();

/** A port of 127.0.0.1 that nothing listens on now. */
function closedPort() {
  return new Promise((resolve) => {
    const probe = createServer();
    probe.listen(0, '127.0.0.1', () => { const { port } = probe.address(); probe.close(() => resolve(port)); });
  });
}

const server = await servePage(pageDir, LIMIT_SECONDS, checksDir);
const browser = await launchBrowser();
let passed = 0, failed = 0;
try {
  const page = await browser.context.newPage();
  const done = new Promise((resolve) => {
    page.on('console', (message) => {
      const line = message.text();
      if (!line.startsWith('check: ')) return;
      if (line.startsWith('check: done')) return resolve(line);
      if (line.startsWith('check: ok')) passed++; else failed++;
      console.log(`downloads: ${line.slice('check: '.length)}`);
    });
  });
  await page.goto(`${server.url}checks/downloader-check.html?closed=${await closedPort()}`);
  const last = await done;
  if (last !== 'check: done' && failed === 0) failed++;
} catch (e) {
  failed++;
  console.error(`downloads: FAILED: ${e.stack || e.message}`);
} finally {
  await browser.close();
  server.stop();
}
console.log(`downloads: ${passed} passed, ${failed} failed`);
process.exit(failed || passed === 0 ? 1 : 0);
