// Runs inside germfall.js before the game starts: the stored progress in IndexedDB, its syncing, the page's
// visibility and the sound's unlock. Node (the frame benchmark) has none of these and skips them.
(function () {
  const inPage = typeof window !== 'undefined' && typeof document !== 'undefined';
  Module.preRun = Module.preRun || [];

  // Every audio context the game's OpenAL makes, so a hidden page can silence them and a gesture start them.
  const audioContexts = [];
  let audioUnlocked = false;
  if (inPage && window.AudioContext) {
    const Native = window.AudioContext;
    const Tracked = function (...args) {
      const context = new Native(...args);
      audioContexts.push(context);
      if (document.hidden) context.suspend();
      return context;
    };
    Tracked.prototype = Native.prototype;
    window.AudioContext = Tracked;
    window.webkitAudioContext = Tracked;
  }
  function resumeAudio() {
    for (const c of audioContexts) if (c.state !== 'running' && c.state !== 'closed') c.resume();
  }
  function suspendAudio() {
    for (const c of audioContexts) if (c.state === 'running') c.suspend();
  }

  // A recording the page downloaded for "replay=<address>", as the file the game's --replay names.
  if (Module.germfallReplay) {
    const replay = Module.germfallReplay;
    Module.preRun.push(function () {
      FS.mkdirTree(replay.file.slice(0, replay.file.lastIndexOf('/')));
      FS.writeFile(replay.file, replay.bytes);
    });
  }

  // Stored progress lives in /data on IndexedDB: read back before the game opens its store, written back
  // at most a second after a commit, and at once when the page is hidden or left.
  let storeMounted = false;
  let syncTimer = null;
  let syncing = false;
  let syncAgain = false;
  let syncRetried = false;
  let problemShown = false;
  function storeProblem(text) {
    if (problemShown) return;
    problemShown = true;
    if (Module.germfallConsole) Module.germfallConsole('error', 'germfall: ' + text);
    else console.error('germfall: ' + text);
    if (Module.germfallNotice) Module.germfallNotice(text);
  }
  function syncNow() {
    if (!storeMounted) return;
    if (syncTimer !== null) {
      clearTimeout(syncTimer);
      syncTimer = null;
    }
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      // The files are listed when a sync starts and read once IndexedDB answers; the game may have
      // removed one in between (the store's copies and checks), so a failure is tried once more.
      if (err && !syncRetried) {
        syncRetried = true;
        syncAgain = false;
        syncNow();
        return;
      }
      if (err) storeProblem('progress could not be saved in this browser (' + err + ')');
      syncRetried = false;
      if (syncAgain) {
        syncAgain = false;
        syncNow();
      }
    });
  }
  // Called by the game after each commit.
  Module.germfallStoreChanged = function () {
    if (storeMounted && syncTimer === null) syncTimer = setTimeout(syncNow, 1000);
  };
  Module.germfallSyncNow = syncNow;
  // True when every commit so far is in IndexedDB (none waiting for the timer, none being written).
  Module.germfallStoreSettled = function () { return syncTimer === null && !syncing; };

  if (inPage && typeof indexedDB !== 'undefined') {
    Module.preRun.push(function () {
      FS.mkdir('/data');
      addRunDependency('germfall-store');
      // The page hands over the database it opened once it holds the store (one page at a time).
      Promise.resolve(Module.germfallStoreReady).then(function (db) {
        try {
          FS.mount(IDBFS, {}, '/data');
        } catch (e) {
          Module.germfallStoreProblem = 'progress cannot be stored in this browser (' + e + ')';
          removeRunDependency('germfall-store');
          return;
        }
        storeMounted = true;
        // IDBFS keeps its databases by mount point.
        if (db) IDBFS.dbs['/data'] = db;
        FS.syncfs(true, function (err) {
          if (err) {
            storeMounted = false;
            Module.germfallStoreProblem = 'stored progress could not be read (' + err + ')';
          }
          removeRunDependency('germfall-store');
        });
      });
    });
  }

  if (inPage) {
    document.addEventListener('visibilitychange', function () {
      if (document.hidden) {
        suspendAudio();
        syncNow();
      } else if (audioUnlocked) {
        resumeAudio();
      }
    });
    window.addEventListener('pagehide', syncNow);
    // Browsers keep sound suspended until the player touches, clicks or types.
    const unlock = function () {
      audioUnlocked = true;
      resumeAudio();
    };
    for (const type of ['pointerdown', 'touchend', 'keydown', 'mousedown'])
      window.addEventListener(type, unlock, { capture: true, passive: true });
  }
})();
