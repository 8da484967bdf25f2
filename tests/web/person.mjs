// A person at the page: clicks where the game shows its buttons, closes adverts, types, and
// steers with the arrow keys; what the game shows is read through its inspection hook.
import { inspect, waitForState, waitForGame } from './browser.mjs';

// The page is 1280×720, the game's reference canvas: canvas units map to pixels one to one
// from the centre, y up.
export const toPage = (world) => ({ x: 640 + world[0], y: 360 - world[1] });
export const hasPage = (state, name) => state.pages.includes(name);

export async function objectOf(page, name) {
  const o = await inspect(page, { cmd: 'object', name });
  if (!o.found) throw new Error(`the game has no ${name}`);
  return o;
}

/** A person's click on the named button, where the page shows it. */
export async function click(page, name) {
  const o = await objectOf(page, name);
  if (!o.visible) throw new Error(`${name} is not shown`);
  const at = toPage(o.world);
  await page.mouse.click(at.x, at.y, { delay: 100 });  // a finger rests a moment
}

// The kit's pages that stand in a person's way: the welcome page of a first start (accepted)
// and the menu's advert page (closed once its close button has grown in).
const kitCovers = ['WelcomePageHandler/Acceptbuttonclicked', 'MenuAdPageHandler/CloseBtn'];

/** Closes a full-screen advert, or a kit page that covers the game, the way a person does, if
 *  one shows. */
export async function closeAdvert(page) {
  for (const name of kitCovers) {
    const o = await inspect(page, { cmd: 'object', name });
    if (o.found && o.visible && o.scale && o.scale[0] > 0.9) {
      const at = toPage(o.world);
      await page.mouse.click(at.x, at.y, { delay: 100 });
      await page.waitForTimeout(300);
      return true;
    }
  }
  const state = await inspect(page, { cmd: 'state' });
  if (!state.pausedBy.includes('advert')) return false;
  const close = await inspect(page, { cmd: 'find', name: 'AdCloseBtn' });
  const shown = (close.objects || []).find((o) => o.visible);
  if (shown) { const at = toPage(shown.world); await page.mouse.click(at.x, at.y, { delay: 100 }); }
  await page.waitForTimeout(300);
  return true;
}

/** The menu's advert page comes up a moment after the menu first shows: a person waits for it
 *  and closes it before going on. */
export async function closeMenuAdvert(page) {
  const shown = async () => {
    const o = await inspect(page, { cmd: 'object', name: 'MenuAdPageHandler' });
    return o.found && o.visible;
  };
  for (let i = 0; i < 40 && !(await shown()); i++) await page.waitForTimeout(100);
  for (let i = 0; i < 60 && (await shown()); i++) {
    await closeAdvert(page);
    await page.waitForTimeout(200);
  }
}

/** Clicks `name` until `check(state)` holds, as a person taps again when nothing happens (the
 *  splash and the entrances cover the buttons for a moment). */
export async function clickUntil(page, name, what, check, seconds) {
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

export async function waitWithAdverts(page, what, check, seconds) {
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
export async function steerForCoins(page, seconds) {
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

/** Opens the page in a new tab of `context` and waits for the game to run. */
export async function openGame(context, url, label) {
  const page = await context.newPage();
  page.on('pageerror', (e) => console.error(`${label}: page error: ${e.message}`));
  await page.goto(url);
  await waitForGame(page, 60);
  return page;
}

/** From the first screen of a first run through the menu into a match against the computer:
 *  the introduction's button, the nickname typed, the computer button. Calls `shot(name)` at
 *  the first screen and the menu. Resolves to the match's first snapshot. */
export async function playIntoMatch(page, nickname, shot = async () => {}) {
  await waitWithAdverts(page, 'the introduction', (s) => s.scene === 'Menu' && hasPage(s, 'startPage'), 30);
  await page.waitForTimeout(1000);
  await shot('first-screen');
  await clickUntil(page, 'conquerBtn', 'the menu', (s) => hasPage(s, 'menuPageHandler') && !hasPage(s, 'startPage'), 20);
  await page.waitForTimeout(1500);  // the menu's entrance
  await closeMenuAdvert(page);
  await closeAdvert(page);
  await click(page, 'nameEntryObj');
  await page.waitForTimeout(300);  // the field takes the keys from its next frame on
  await page.keyboard.type(nickname, { delay: 40 });
  await page.keyboard.press('Enter');
  await page.waitForTimeout(300);
  await shot('menu');
  await closeAdvert(page);
  await click(page, 'playAIBtn');
  return waitWithAdverts(page, 'the match',
                         (s) => s.scene === 'InGame' && s.match && s.match.isStartGamePlay && s.match.players.length > 0, 40);
}

/** A finger pressed at `from` (page pixels), dragged to `to` and held there for `holdMs`, then
 *  lifted: the way a phone's player steers. */
export async function touchDrag(page, from, to, holdMs) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, at) => cdp.send('Input.dispatchTouchEvent',
                                       { type, touchPoints: at ? [{ x: at.x, y: at.y, id: 1 }] : [] });
  await touch('touchStart', from);
  for (let i = 1; i <= 5; i++) {
    await page.waitForTimeout(30);
    await touch('touchMove', { x: from.x + (to.x - from.x) * i / 5, y: from.y + (to.y - from.y) * i / 5 });
  }
  await page.waitForTimeout(holdMs);
  await touch('touchEnd');
  await cdp.detach();
}
