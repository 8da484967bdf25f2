// The browser test of the web build: Debian's headless Chromium loads the page from a local
// server and a person's clicks and keys play from the first screen through the menu into a
// match against the computer. It reads the game through the page's read-only inspection hook,
// checks that the spinner moves and the leaderboard fills, then reloads the page and opens it
// in a new tab and finds the nickname and the coins saved. Screenshots go to OUTDIR.
// Usage: node tests/web/play.mjs PAGE_DIR OUTDIR
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { servePage, launchBrowser, inspect, waitForState, waitForGame } from './browser.mjs';

const [pageDir, outDir] = process.argv.slice(2);
const LIMIT_SECONDS = 300;
const NICKNAME = 'WebAce';
mkdirSync(outDir, { recursive: true });
setTimeout(() => { console.error(`web test: FAILED: still running after ${LIMIT_SECONDS} s`); process.exit(1); },
           LIMIT_SECONDS * 1000).unref();

// The page is 1280×720, the game's reference canvas: canvas units map to pixels one to one
// from the centre, y up.
const toPage = (world) => ({ x: 640 + world[0], y: 360 - world[1] });
const hasPage = (state, name) => state.pages.includes(name);

async function objectOf(page, name) {
  const o = await inspect(page, { cmd: 'object', name });
  if (!o.found) throw new Error(`the game has no ${name}`);
  return o;
}

/** A person's click on the named button, where the page shows it. */
async function click(page, name) {
  const o = await objectOf(page, name);
  if (!o.visible) throw new Error(`${name} is not shown`);
  const at = toPage(o.world);
  await page.mouse.click(at.x, at.y, { delay: 100 });  // a finger rests a moment
}

/** Closes a full-screen advert the way a person does, if one shows. */
async function closeAdvert(page) {
  const state = await inspect(page, { cmd: 'state' });
  if (!state.pausedBy.includes('advert')) return false;
  const close = await inspect(page, { cmd: 'find', name: 'AdCloseBtn' });
  const shown = (close.objects || []).find((o) => o.visible);
  if (shown) { const at = toPage(shown.world); await page.mouse.click(at.x, at.y, { delay: 100 }); }
  await page.waitForTimeout(300);
  return true;
}

/** Clicks `name` until `check(state)` holds, as a person taps again when nothing happens (the
 *  splash and the entrances cover the buttons for a moment). */
async function clickUntil(page, name, what, check, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    await closeAdvert(page);
    await click(page, name).catch(() => {});
    try {
      return await waitForState(page, what, check, 1.5);
    } catch (e) {
      if (Date.now() >= until) throw e;
    }
  }
}

async function waitWithAdverts(page, what, check, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    await closeAdvert(page);
    try {
      return await waitForState(page, what, check, Math.min(2, (until - Date.now()) / 1000));
    } catch (e) {
      if (Date.now() >= until) throw e;
    }
  }
}

/** Steers with the arrow keys toward the nearest coin until one is taken or time runs out. */
async function steerForCoins(page, seconds) {
  const until = Date.now() + seconds * 1000;
  const held = new Set();
  const hold = async (keys) => {
    for (const k of [...held]) if (!keys.includes(k)) { await page.keyboard.up(k); held.delete(k); }
    for (const k of keys) if (!held.has(k)) { await page.keyboard.down(k); held.add(k); }
  };
  let state = null;
  while (Date.now() < until) {
    state = await inspect(page, { cmd: 'state' });
    if (!state.match || state.match.coinsCollectedCount > 0 || state.match.isPlayerBlasted) break;
    const me = state.match.players[0].position;
    const coins = (await inspect(page, { cmd: 'find', tag: 'coin' })).objects.filter((o) => o.visible);
    if (coins.length === 0) { await hold(['ArrowRight']); await page.waitForTimeout(300); continue; }
    const near = coins.reduce((a, b) => (Math.hypot(a.world[0] - me[0], a.world[1] - me[1]) <=
                                         Math.hypot(b.world[0] - me[0], b.world[1] - me[1]) ? a : b));
    const dx = near.world[0] - me[0], dy = near.world[1] - me[1];
    const keys = [];
    if (Math.abs(dx) > 0.3) keys.push(dx > 0 ? 'ArrowRight' : 'ArrowLeft');
    if (Math.abs(dy) > 0.3) keys.push(dy > 0 ? 'ArrowUp' : 'ArrowDown');
    await hold(keys.length ? keys : ['ArrowRight']);
    await page.waitForTimeout(150);
  }
  await hold([]);
  return state;
}

async function savedProgress(page) {
  const prefs = (await inspect(page, { cmd: 'prefs' })).prefs;
  const state = await inspect(page, { cmd: 'state' });
  return { name: prefs.myName ? prefs.myName.value : null, coins: state.coins };
}

async function openGame(context, url) {
  const page = await context.newPage();
  page.on('pageerror', (e) => console.error(`web test: page error: ${e.message}`));
  await page.goto(url);
  await waitForGame(page, 60);
  return page;
}

const started = Date.now();
const server = await servePage(pageDir, LIMIT_SECONDS);
const browser = await launchBrowser();
const failures = [];
const expect = (ok, what) => { if (!ok) failures.push(what); console.log(`web test: ${ok ? 'ok' : 'FAILED'}: ${what}`); };
try {
  let page = await openGame(browser.context, server.url);

  // The first screen of a first run: the introduction, whose button opens the menu.
  await waitWithAdverts(page, 'the introduction', (s) => s.scene === 'Menu' && hasPage(s, 'startPage'), 30);
  await page.waitForTimeout(1000);
  await page.screenshot({ path: join(outDir, 'web-1-first-screen.png') });
  await clickUntil(page, 'conquerBtn', 'the menu', (s) => hasPage(s, 'menuPageHandler') && !hasPage(s, 'startPage'), 20);
  await page.waitForTimeout(1500);  // the menu's entrance

  // The nickname, typed as a person types it, then the match against the computer.
  await closeAdvert(page);
  await click(page, 'nameEntryObj');
  await page.keyboard.type(NICKNAME, { delay: 40 });
  await page.keyboard.press('Enter');
  await page.waitForTimeout(300);
  await page.screenshot({ path: join(outDir, 'web-2-menu.png') });
  expect((await objectOf(page, 'nameEntryObj')).text === NICKNAME, `the name field shows the typed "${NICKNAME}"`);
  await closeAdvert(page);
  await click(page, 'playAIBtn');
  const inMatch = await waitWithAdverts(page, 'the match', (s) => s.scene === 'InGame' && s.match && s.match.isStartGamePlay && s.match.players.length > 0, 40);
  const startedAt = inMatch.match.players[0].position;

  // The spinner is steered with the arrow keys toward the coins.
  await page.keyboard.down('ArrowRight');
  await page.waitForTimeout(1500);
  await page.keyboard.up('ArrowRight');
  const moved = (await inspect(page, { cmd: 'state' })).match.players[0].position;
  expect(Math.hypot(moved[0] - startedAt[0], moved[1] - startedAt[1]) > 0.5,
         `the spinner moves on the arrow keys (from ${startedAt} to ${moved})`);
  const afterCoins = await steerForCoins(page, 60);
  await page.screenshot({ path: join(outDir, 'web-3-match.png') });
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
  await page.screenshot({ path: join(outDir, 'web-4-after-reload.png') });
  await page.close();
  page = await openGame(browser.context, server.url);
  await page.waitForTimeout(500);
  const newTab = await savedProgress(page);
  expect(newTab.name === before.name && newTab.coins === before.coins,
         `a closed tab's saves are there in a new one (${JSON.stringify(newTab)})`);

  // The same page in portrait, as on a phone held upright.
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(1500);
  await page.screenshot({ path: join(outDir, 'web-5-portrait.png') });
} catch (e) {
  failures.push(e.message);
  console.error(`web test: FAILED: ${e.stack || e.message}`);
} finally {
  await browser.close();
  server.stop();
}
console.log(`web test: ${failures.length ? 'FAILED' : 'passed'} in ${Math.round((Date.now() - started) / 1000)} s; screenshots in ${outDir}`);
process.exit(failures.length ? 1 : 0);
