// Start of the browser build (a benchmark, not a test): page request to the first drawn frame in headless
// chromium (SwiftShader WebGL 2) from a local server, each load in a fresh browser context (nothing cached,
// no service worker: a first visit), at a phone's size. Prints min / median / max and where the time went:
// the files arriving, the runtime's start, and the game's own start to its first frame.
//   taskset -c 12,13 node bench/web/start.mjs            (after scripts/web)
// GF_WEB_SITE overrides the site, GF_BENCH_RUNS the number of loads (7), GF_CHROMIUM_FLAGS adds browser flags.
// Each fresh context opens a desktop window, for which headless chromium also builds its address bar's pop-up
// (chrome://omnibox-popup.top-chrome, a page of its own, some 0.5-1 s of CPU) while the game's page starts;
// a phone's browser builds no such thing per page. Those two features are off unless GF_BENCH_BROWSER_UI=1,
// which gives the figures as the sixth round measured them.
// GF_BENCH_VISIT=return times a return visit instead: each context loads the page once, waits for its
// offline copy (the service worker and its cache) and loads it again, which is the load timed: every file
// from the service worker's cache, and the wasm's compiled code from V8's cache where it kept some.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.GF_WEB_SITE || path.join(root, 'build-web/site');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const puppeteer = (await import(require.resolve('puppeteer-core'))).default;
const { startSite } = await import(path.join(root, 'tests/web/site.mjs'));

const runs = Number(process.env.GF_BENCH_RUNS || 7);
const returning = process.env.GF_BENCH_VISIT === 'return';
const sorted = (v) => [...v].sort((a, b) => a - b);
const spread = (v) => { const s = sorted(v); return `${s[0].toFixed(0)} / ${s[Math.floor(s.length / 2)].toFixed(0)} / ${s[s.length - 1].toFixed(0)}`; };
const line = (what, v, goal = '') => console.log(`${what.padEnd(60)} ${(spread(v) + ' ms').padStart(22)}   ${goal}`);

const server = await startSite(site);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gf-bench-start-'));
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
  args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--no-sandbox',
         ...(process.env.GF_BENCH_BROWSER_UI ? [] : ['--disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup']),
         ...(process.env.GF_CHROMIUM_FLAGS ? process.env.GF_CHROMIUM_FLAGS.split(' ') : [])],
});
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const first = [], files = [], runtime = [], game = [];
// The game's own marks (web::MarkStart), in the order it passes them; each is timed from the one before.
const phases = ['main', 'store', 'context', 'fonts', 'shaders', 'overlay', 'window', 'audio', 'engine', 'scene',
                'firstFrame'];
const steps = new Map(phases.map((p) => [p, []]));
try {
  // One load first, not counted: chromium's own first start (its GPU process, SwiftShader) is not the page's.
  for (let i = -1; i < runs; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(phone);
    await page.goto(server.origin + '/index.html');
    await page.waitForFunction(() => window.germfallFirstFrameAt !== undefined, { timeout: 60000 });
    if (returning) {
      await page.waitForFunction(async () => {
        const r = await navigator.serviceWorker.ready;
        return !!r.active && (await caches.keys()).some((k) => k.startsWith('germfall-'));
      }, { timeout: 30000 });
      await new Promise((r) => setTimeout(r, 1000));  // V8 writes its code cache after the compile
      await page.goto(server.origin + '/index.html');
      await page.waitForFunction(() => window.germfallFirstFrameAt !== undefined, { timeout: 60000 });
    }
    const t = await page.evaluate(() => window.germfallTimes);
    await context.close();
    if (i < 0) continue;
    first.push(t.firstFrame);
    files.push(t.downloaded);
    runtime.push(t.started - t.downloaded);
    game.push(t.firstFrame - t.started);
    let last = t.started;
    for (const p of phases) {
      if (t[p] === undefined) continue;
      steps.get(p).push(t[p] - last);
      last = t[p];
    }
  }
} finally {
  await browser.close();
  await server.stop();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`${runs} ${returning ? 'return visits' : 'loads'} at 390x844 x3${process.env.GF_BENCH_BROWSER_UI ? ', the browser building its address bar pop-up too' : ''}, min / median / max:`);
line('start: page request to the first drawn frame', first, 'goal <= 1000 ms');
line('  files arrived (from the request)', files);
line('  runtime started (wasm compiled, after the files)', runtime);
line('  the game: store, window, first scene, first frame', game);
const said = { main: 'to main (the store read from IndexedDB)', store: 'the store opened', context: 'WebGL context',
               fonts: 'UI fonts built (shaders compiling)', shaders: 'shaders compiled', overlay: 'UI set up, fonts uploaded',
               window: 'the rest of the window',
               audio: 'sound opened', engine: 'engine made', scene: 'first scene built',
               firstFrame: 'first frame run and drawn' };
for (const p of phases) if (steps.get(p).length === runs) line(`    + ${said[p]}`, steps.get(p));
