// The page's side of the game's persistent storage and of its inspection hook, run by the
// game's script before the game starts (linked in with --pre-js).
//
// The data folder lives in memory (Emscripten's MEMFS) under /persist, which is an IDBFS mount:
// before main runs, the last copy is read back from the browser's IndexedDB; after writes it
// is copied out again. The game asks for a copy through plat::noteDataWritten (at once for the
// store's acknowledged writes, a little later for logs and the like); the page also copies
// every few seconds and whenever it is hidden or left, since a closed tab may not come back.

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/persist');
  FS.mount(IDBFS, {}, '/persist');
  addRunDependency('spinner-storage');
  FS.syncfs(true, function (err) {
    if (err) console.warn('Saved games could not be read from the browser storage: ' + err);
    Module.spinnerStorage.loaded = !err;
    spinnerKeepCopying();
    removeRunDependency('spinner-storage');
  });
});

Module.spinnerStorage = (function () {
  var running = false, again = false, timer = null, due = Infinity;
  var waiters = [];
  var state = {loaded: false, copies: 0, lastError: null};
  function settleWaiters() {
    if (running || again || timer !== null) return;
    var list = waiters; waiters = [];
    list.forEach(function (resolve) { resolve(state.copies); });
  }
  function copyNow() {
    if (timer !== null) { clearTimeout(timer); timer = null; due = Infinity; }
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      state.copies++;
      state.lastError = err ? String(err) : null;
      if (err) console.warn('The game could not be saved to the browser storage: ' + err);
      if (again) { again = false; copyNow(); return; }
      settleWaiters();
    });
  }
  // Copies the data folder out after `delayMs`, or sooner if a copy is due sooner already.
  state.requestSync = function (delayMs) {
    var at = Date.now() + delayMs;
    if (timer !== null && at >= due) return;
    if (timer !== null) clearTimeout(timer);
    due = at;
    timer = setTimeout(copyNow, delayMs);
  };
  state.syncNow = copyNow;
  // Resolves once no copy runs or waits (the test reloads only after that, as a person's
  // reload a moment later would find it).
  state.idle = function () {
    return new Promise(function (resolve) { waiters.push(resolve); settleWaiters(); });
  };
  return state;
})();

function spinnerKeepCopying() {
  setInterval(function () { Module.spinnerStorage.requestSync(0); }, 5000);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.spinnerStorage.syncNow();
  });
  window.addEventListener('pagehide', function () { Module.spinnerStorage.syncNow(); });
}

// The game's read-only inspection hook: one console line in, one JSON answer out.
Module.spinnerInspect = function (line) {
  return JSON.parse(ccall('plat_page_inspect', 'string', ['string'], [line]));
};
