// The browser test of the web build: Debian's headless Chromium loads the page from a local
// server and a person's clicks and keys play from the first screen through the menu into a
// match against the computer. It reads the game through the page's read-only inspection hook,
// checks that the spinner moves (on the arrow keys and on a finger's drag) and the leaderboard fills, then reloads the page and opens it
// in a new tab and finds the nickname and the coins saved. Screenshots go to OUTDIR.
// Usage: node tests/web/play.mjs PAGE_DIR OUTDIR
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { servePage, launchBrowser, inspect, waitForGame } from './browser.mjs';
import { objectOf, openGame, playIntoMatch, steerForCoins, touchDrag } from './person.mjs';

const [pageDir, outDir] = process.argv.slice(2);
const LIMIT_SECONDS = 300;
const NICKNAME = 'WebAce';
mkdirSync(outDir, { recursive: true });
setTimeout(() => { console.error(`web test: FAILED: still running after ${LIMIT_SECONDS} s`); process.exit(1); },
           LIMIT_SECONDS * 1000).unref();

async function savedProgress(page) {
  const prefs = (await inspect(page, { cmd: 'prefs' })).prefs;
  const state = await inspect(page, { cmd: 'state' });
  return { name: prefs.myName ? prefs.myName.value : null, coins: state.coins };
}

const started = Date.now();
const server = await servePage(pageDir, LIMIT_SECONDS);
const browser = await launchBrowser();
const failures = [];
let passed = 0;
const expect = (ok, what) => {
  if (ok) passed++; else failures.push(what);
  console.log(`web test: ${ok ? 'ok' : 'FAILED'}: ${what}`);
};
try {
  let page = await openGame(browser.context, server.url, 'web test');
  const shot = (name) => page.screenshot({ path: join(outDir, `web-${name}.png`) });

  // A first run: the introduction, the menu with the nickname typed, a match against the computer.
  const inMatch = await playIntoMatch(page, NICKNAME, async (name) => {
    await shot(name);
    if (name === 'menu') {
      expect((await objectOf(page, 'nameEntryObj')).text === NICKNAME, `the name field shows the typed "${NICKNAME}"`);
    }
  });
  const startedAt = inMatch.match.players[0].position;

  // The spinner is steered with the arrow keys toward the coins.
  await page.keyboard.down('ArrowRight');
  await page.waitForTimeout(1500);
  await page.keyboard.up('ArrowRight');
  const moved = (await inspect(page, { cmd: 'state' })).match.players[0].position;
  expect(Math.hypot(moved[0] - startedAt[0], moved[1] - startedAt[1]) > 0.5,
         `the spinner moves on the arrow keys (from ${startedAt} to ${moved})`);
  // A finger on the free arena, dragged to the left, steers it to the left.
  const beforeTouch = (await inspect(page, { cmd: 'state' })).match.players[0].position;
  await touchDrag(page, { x: 480, y: 420 }, { x: 380, y: 420 }, 1200);
  const afterTouch = (await inspect(page, { cmd: 'state' })).match.players[0].position;
  expect(afterTouch[0] < beforeTouch[0] - 0.5, `a finger dragged left steers it left (from ${beforeTouch} to ${afterTouch})`);
  const afterCoins = await steerForCoins(page, 60);
  await shot('match');
  const board = afterCoins.match ? afterCoins.match.leaderboard : [];
  expect(board.length > 0 && board.every((row) => row.name && row.mass !== undefined),
         `the leaderboard fills (${JSON.stringify(board).slice(0, 200)})`);
  expect(afterCoins.match && afterCoins.match.coinsCollectedCount > 0, 'a coin is collected in the match');

  // What the game has acknowledged, then the same after a reload and in a new tab.
  await page.waitForTimeout(500);
  const before = await savedProgress(page);
  expect(before.name === NICKNAME && before.coins > 0, `the game holds the name and coins (${JSON.stringify(before)})`);
  await page.evaluate(() => window.Module.spinnerStorage.idle());
  await page.reload();
  await waitForGame(page, 60);
  await page.waitForTimeout(500);
  const reloaded = await savedProgress(page);
  expect(reloaded.name === before.name && reloaded.coins === before.coins,
         `a reload keeps the name and the coins (${JSON.stringify(reloaded)})`);
  await page.waitForTimeout(3000);
  await shot('after-reload');
  await page.close();
  page = await openGame(browser.context, server.url, 'web test');
  await page.waitForTimeout(500);
  const newTab = await savedProgress(page);
  expect(newTab.name === before.name && newTab.coins === before.coins,
         `a closed tab's saves are there in a new one (${JSON.stringify(newTab)})`);

  // A second tab of the same browser does not start a second game on the same saves.
  const second = await browser.context.newPage();
  await second.goto(server.url);
  await second.waitForTimeout(3000);
  const refused = await second.evaluate(() => ({
    started: !!(window.Module && window.Module.calledRun), says: document.getElementById('status').textContent }));
  expect(!refused.started && /already open in another tab/.test(refused.says),
         `a second tab leaves the saves to the first (${JSON.stringify(refused)})`);
  // It starts the game once the first tab is closed, on the same saves.
  await page.close();
  await waitForGame(second, 60);
  page = second;
  await page.waitForTimeout(500);
  const taken = await savedProgress(page);
  expect(taken.name === before.name && taken.coins === before.coins,
         `the waiting tab starts once the first is closed, with the saves (${JSON.stringify(taken)})`);

  // A phone's back key: the page turns it into an Escape for the game and stays where it is.
  await page.evaluate(() => {
    window.escapesSeen = 0;
    window.addEventListener('keydown', (e) => { if (e.key === 'Escape' && e.keyCode === 27) window.escapesSeen++; });
  });
  await page.goBack();
  await page.waitForTimeout(300);
  expect(await page.evaluate(() => window.escapesSeen) === 1, "a phone's back arrives as one Escape");
  expect(page.url() === server.url, `the phone's back stays on the page (${page.url()})`);
  await page.click('#fullscreen');
  expect(await page.evaluate(() => !!document.fullscreenElement), 'the full-screen button asks for full screen');
  await page.evaluate(() => document.exitFullscreen());

  // The same page in portrait, as on a phone held upright.
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(1500);
  await shot('portrait');
} catch (e) {
  failures.push(e.message);
  console.error(`web test: FAILED: ${e.stack || e.message}`);
} finally {
  await browser.close();
  server.stop();
}
console.log(`web test: ${failures.length ? 'FAILED' : 'passed'} in ${Math.round((Date.now() - started) / 1000)} s; screenshots in ${outDir}`);
console.log(`web: ${passed} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
