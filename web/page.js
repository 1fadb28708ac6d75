// The page around the game: the address's options as the command line, the loading bar, the error line and
// notices, the safe-area insets, and the service worker for offline play.
'use strict';

// "?scene=FPS&autoplay&ads=ready=all" -> ["--scene", "FPS", "--autoplay", "--ads", "ready=all"].
function germfallArguments(search) {
  const args = [];
  const query = search.startsWith('?') ? search.slice(1) : search;
  for (const part of query.split('&')) {
    if (!part) continue;
    const eq = part.indexOf('=');
    const name = decodeURIComponent((eq < 0 ? part : part.slice(0, eq)).replace(/\+/g, ' '));
    args.push('--' + name);
    if (eq >= 0) args.push(decodeURIComponent(part.slice(eq + 1).replace(/\+/g, ' ')));
  }
  return args;
}

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const errorLine = document.getElementById('error');
  const notice = document.getElementById('notice');
  const safe = document.getElementById('safe');
  const sizes = window.germfallSizes || {};
  // Milliseconds since the page was requested: files downloaded, runtime started, first frame drawn.
  const times = (window.germfallTimes = {});
  let offlineCopyAfterStart = function () {};

  // The page's console lines, in order, each leaving once the code that said it has returned. With DevTools
  // listening (the tests and benches) every line takes a stack trace, which in the middle of a frame, dozens
  // of wasm frames deep, costs several times what it does from the top.
  const lines = [];
  function writeLines() {
    for (let i = 0; i < lines.length; ++i) console[lines[i][0]](lines[i][1]);
    lines.length = 0;
  }
  function say(method, text) {
    if (lines.length === 0) queueMicrotask(writeLines);
    lines.push([method, text]);
  }

  function fail(text) {
    errorLine.textContent = text;
    errorLine.style.display = 'block';
    loading.style.display = 'none';
  }
  let noticeTimer = null;
  function showNotice(text) {
    notice.textContent = text;
    notice.style.display = 'block';
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { notice.style.display = 'none'; }, 6000);
  }

  // No page scroll, zoom, selection or context menu over the game.
  for (const type of ['touchmove', 'gesturestart', 'dblclick', 'contextmenu', 'wheel'])
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });

  // Downloads with progress: the wasm and the data are fetched here and handed to the loader. The bar is
  // redrawn at most every 100 ms: each redraw is a whole frame for the browser to composite, which at a
  // phone's pixel ratio costs the page's start as much as it shows.
  const received = { wasm: 0, data: 0 };
  let shownAt = -Infinity;
  let showTimer = null;
  function drawProgress() {
    clearTimeout(showTimer);
    showTimer = null;
    shownAt = performance.now();
    const total = (sizes.wasm || 0) + (sizes.data || 0);
    const done = received.wasm + received.data;
    if (total > 0) fill.style.width = Math.min(100, (100 * done) / total).toFixed(1) + '%';
    status.textContent = 'Loading… ' + (done / 1048576).toFixed(1) + ' MB';
  }
  function showProgress() {
    if (showTimer !== null) return;
    showTimer = setTimeout(drawProgress, Math.max(0, shownAt + 100 - performance.now()));
  }
  function checked(url, response) {
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    return response;
  }
  // Reads a body to its end, counting its bytes under `key`; the bytes are kept only when asked for.
  async function readCounting(body, key, keep) {
    const reader = body.getReader();
    const chunks = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (keep) chunks.push(value);
      length += value.length;
      received[key] = length;
      showProgress();
    }
    if (!keep) return null;
    const out = new Uint8Array(length);
    let at = 0;
    for (const c of chunks) {
      out.set(c, at);
      at += c.length;
    }
    return out.buffer;
  }
  async function fetchWithProgress(url, key) {
    const response = checked(url, await fetch(url));
    if (!response.body || !response.body.getReader) {
      const buffer = await response.arrayBuffer();
      received[key] = buffer.byteLength;
      showProgress();
      return buffer;
    }
    return readCounting(response.body, key, true);
  }
  // The wasm compiles as it arrives: the browser is handed the response itself (so it may keep the compiled
  // code for the next visit) and the bar counts a copy of its bytes. Resolves with the module once the last
  // byte is counted and the module compiled.
  async function compileWithProgress(url) {
    const response = checked(url, await (window.germfallWasm || fetch(url)));
    const type = (response.headers.get('Content-Type') || '').split(';')[0].trim();
    if (!WebAssembly.compileStreaming || !response.body || !response.body.getReader || type !== 'application/wasm')
      return WebAssembly.compile(await fetchBytes(response));
    const counted = readCounting(response.clone().body, 'wasm', false);
    const module = await WebAssembly.compileStreaming(response);
    await counted;
    return module;
  }
  async function fetchBytes(response) {
    const buffer = response.body && response.body.getReader ? await readCounting(response.body, 'wasm', true)
                                                            : await response.arrayBuffer();
    received.wasm = buffer.byteLength;
    showProgress();
    return buffer;
  }

  const args = germfallArguments(location.search);
  // "replay=<address>": a recording served with the site (or anywhere the page may fetch from) is
  // downloaded and handed to the game as a file of its own file system.
  let replay = null;
  const replayAt = args.indexOf('--replay');
  if (replayAt >= 0 && replayAt + 1 < args.length) {
    const address = args[replayAt + 1];
    const name = address.split(/[?#]/)[0].split('/').pop() || 'recording.gfi';
    replay = { address: address, file: '/recordings/' + name };
    args[replayAt + 1] = replay.file;
  }
  function fetchReplay() {
    if (!replay) return Promise.resolve(null);
    return fetch(replay.address)
      .then(function (response) {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      })
      .catch(function (e) {
        throw new Error('the recording ' + replay.address + ' could not be downloaded (' + e.message + ')');
      });
  }
  // A recording made in the page ("record=run.gfi") is left in window.germfallRecording; this saves it.
  window.germfallSaveRecording = function (name) {
    if (typeof window.germfallRecording !== 'string') return false;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([window.germfallRecording], { type: 'text/plain' }));
    link.download = name || 'germfall.gfi';
    document.body.appendChild(link);
    link.click();
    link.remove();
    return true;
  };
  window.Module = {
    arguments: args,
    canvas: canvas,
    print: function (text) { say('log', text); },
    // The game's log goes to stderr; only its warnings and errors are the console's.
    printErr: function (text) {
      if (text.startsWith('[info]')) say('log', text);
      else if (text.startsWith('[warn')) say('warn', text);
      else say('error', text);
    },
    germfallConsole: say,
    germfallFail: fail,
    germfallNotice: showNotice,
    germfallSafeArea: function (side) {
      const s = getComputedStyle(safe);
      return parseFloat([s.paddingLeft, s.paddingTop, s.paddingRight, s.paddingBottom][side]) || 0;
    },
    onRuntimeInitialized: function () { times.started = performance.now(); },
    germfallFirstFrame: function () {
      times.firstFrame = window.germfallFirstFrameAt = performance.now();
      offlineCopyAfterStart();
      canvas.style.visibility = 'visible';
      loading.style.display = 'none';
      canvas.focus();
    },
    setStatus: function () {},
    onAbort: function (what) { fail('germfall: the game stopped (' + what + ')'); },
  };
  // Made visible before the first frame so the loader can size it from CSS.
  canvas.style.visibility = 'hidden';

  // One page of the site plays at a time: two pages syncing one IndexedDB copy undo each other's files. A
  // second page waits, saying why, until the first one closes; a reload waits only for the old page to go.
  function holdStore() {
    if (!navigator.locks || !navigator.locks.request) return Promise.resolve();
    return new Promise(function (resolve) {
      const waiting = setTimeout(function () {
        const line = 'Germfall is open in another tab or window: close it to play here.';
        status.textContent = line;
        say('warn', 'germfall: ' + line);
      }, 1000);
      const granted = function () {
        clearTimeout(waiting);
        resolve();
      };
      navigator.locks
        .request('germfall-store', function () {
          granted();
          return new Promise(function () {});  // held for the page's life
        })
        .catch(function (e) {
          say('warn', 'germfall: playing without the one-page lock (' + e + ')');
          granted();
        });
    });
  }

  // The store's IndexedDB database, opened as the runtime's IDBFS would open it (same name, version and
  // object store), so it starts reading at once. Opening reads and writes no file, so it need not wait for
  // the page to hold the store.
  function openStore() {
    return new Promise(function (resolve) {
      let request;
      try {
        request = indexedDB.open('/data', 21);
      } catch (e) {
        resolve(null);
        return;
      }
      request.onupgradeneeded = function () {
        const db = request.result;
        const files = db.objectStoreNames.contains('FILE_DATA')
          ? request.transaction.objectStore('FILE_DATA')
          : db.createObjectStore('FILE_DATA');
        if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function (e) {
        e.preventDefault();
        resolve(null);  // the runtime tries again and says so
      };
    });
  }

  // The store: its database open and the page holding it. The runtime starts without waiting for it and
  // holds the game back until it is there (web/pre.js).
  let storeHeld = false;
  let filesIn = false;
  const storeReady = Promise.all([
    typeof indexedDB === 'undefined' ? null : openStore(),
    holdStore().then(function () {
      storeHeld = true;
      if (filesIn) status.textContent = 'Starting…';
    }),
  ]).then(function (got) { return got[0]; });
  Module.germfallStoreReady = storeReady;

  const downloadFailed = function (e) { throw new Error('the game could not be downloaded (' + e.message + ')'); };
  const compiled = compileWithProgress('germfall.wasm');
  compiled.catch(function () {});  // said where it is awaited
  Module.instantiateWasm = function (imports, receive) {
    compiled
      .then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
      })
      .catch(function (e) {
        // A download that broke off is said below; anything else is the game's own.
        if (!(e instanceof WebAssembly.CompileError || e instanceof WebAssembly.LinkError)) return;
        fail('germfall: the game could not be started (' + e + ')');
      });
    return {};
  };
  // The loader script runs as soon as the data file and a recording are in: it sets the runtime up while
  // the wasm still arrives, and starts it once the wasm is compiled.
  Promise.all([fetchWithProgress('germfall.data', 'data').catch(downloadFailed), fetchReplay()])
    .then(function (got) {
      Module.getPreloadedPackage = function () { return got[0]; };
      if (got[1]) Module.germfallReplay = { file: replay.file, bytes: new Uint8Array(got[1]) };
      const script = document.createElement('script');
      script.src = 'germfall.js';
      script.onerror = function () { fail('germfall: germfall.js could not be loaded'); };
      document.body.appendChild(script);
      return compiled.catch(function (e) {
        if (e instanceof WebAssembly.CompileError) return;  // said by instantiateWasm
        downloadFailed(e);
      });
    })
    .then(function () {
      times.downloaded = performance.now();
      drawProgress();
      filesIn = true;
      if (storeHeld) status.textContent = 'Starting…';
    })
    .catch(function (e) {
      const line = 'germfall: ' + e.message;
      say('error', line);
      fail(line);
    });

  // The offline copy is made once the game is on screen and has had a moment: installing it fetches and
  // stores every file again, work the start and the opening's first frames should not share the page with.
  function keepOfflineCopy() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').catch(function (e) { say('warn', 'germfall: no offline copy: ' + e); });
  }
  offlineCopyAfterStart = function () {
    setTimeout(function () {
      if (window.requestIdleCallback) requestIdleCallback(keepOfflineCopy, { timeout: 2000 });
      else keepOfflineCopy();
    }, 2000);
  };
})();
