// The headless pilot in one browser, page after page, as a player's return visits: earlier visits first, so
// the service worker holds the site (headless runs never install it) and V8 has kept the wasm's optimised
// code (its code cache), then LOADS headless runs, each served by the service worker, which take that code
// instead of compiling and tiering it again. Prints each run's milliseconds from the
// first frame to the report, beside a native run of the same game in turn when GF_NATIVE_BINARY is given
// (the native run's wall time less its start_ms, as bench_web.mjs takes it), and the medians.
//   taskset -c 10,11 node bench/web/visits.mjs [SECONDS] [LOADS] [SITE]      (600 s, 8 loads, build-web/site)
// GF_VISIT_TRACE=1 also traces each page: V8's cache events and its compile work (lazy first-call compiles
// on the page's thread, optimising compiles beside it). GF_CHROMIUM_FLAGS adds browser flags.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const puppeteer = (await import(require.resolve('puppeteer-core'))).default;
const { startSite } = await import(path.join(root, 'tests/web/site.mjs'));

const [seconds = '600', loads = '8', site = path.join(root, 'build-web/site')] = process.argv.slice(2);
const native = process.env.GF_NATIVE_BINARY;
const tracing = process.env.GF_VISIT_TRACE;
const server = await startSite(path.resolve(site));
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gf-bench-visits-'));
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
  args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--no-sandbox', ...(process.env.GF_CHROMIUM_FLAGS ? process.env.GF_CHROMIUM_FLAGS.split(' ') : [])],
});
const pilot = ['--headless', '--scene', 'FPS', '--autoplay', '--seconds', seconds, '--seed', '3'];
function nativeRun(i) {
  const dir = path.join(profile, `native-${i}`);
  const report = path.join(profile, `native-${i}.json`);
  const t0 = process.hrtime.bigint();
  const r = spawnSync(native, [...pilot, '--data-dir', dir, '--report', report]);
  const wall = Number(process.hrtime.bigint() - t0) / 1e6;
  if (r.status !== 0) throw new Error('native run failed: ' + r.stderr);
  const got = JSON.parse(fs.readFileSync(report, 'utf8'));
  return { ms: wall - got.start_ms, played: JSON.stringify(got.levels) + ' ' + got.frame_ms.frames };
}
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const pageMs = [], nativeMs = [];
try {
  // The earlier visits: one that installs the offline copy, then ten game minutes of the pilot, the code a
  // player runs in ten minutes of play, after which V8 has optimised the hot code and kept it.
  const first = await browser.newPage();
  await first.goto(`${server.origin}/index.html?scene=FPS&data-dir=/data/visit-first`);
  await first.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await first.goto(`${server.origin}/index.html?headless&scene=FPS&autoplay&seconds=600&seed=3&data-dir=/data/visit-played`);
  await first.waitForFunction(() => window.germfallReport, { timeout: 300000, polling: 100 });
  await new Promise((r) => setTimeout(r, 3000));
  await first.close();
  for (let i = 0; i < Number(loads); ++i) {
    let want = null;
    if (native) {
      const n = nativeRun(i);
      nativeMs.push(n.ms);
      want = n.played;
    }
    const page = await browser.newPage();
    if (tracing) await page.tracing.start({ categories: ['disabled-by-default-devtools.timeline', 'devtools.timeline', 'v8.wasm', 'disabled-by-default-v8.wasm'] });
    await page.goto(`${server.origin}/index.html?headless&scene=FPS&autoplay&seconds=${seconds}&seed=3` +
                    `&data-dir=/data/visit-${i}`);
    await page.waitForFunction(() => window.germfallTimes && window.germfallTimes.report,
                               { timeout: 300000, polling: 100 });
    const got = await page.evaluate(() => ({ times: window.germfallTimes, report: window.germfallReport,
                                             sw: !!navigator.serviceWorker.controller }));
    let traced = '';
    if (tracing) {
      const events = JSON.parse(Buffer.from(await page.tracing.stop()).toString()).traceEvents;
      const cache = [...new Set(events.filter((e) => /^v8\.wasm\.(cachedModule|moduleCache)/.test(e.name)).map((e) => e.name))];
      const sum = (name, f) => (events.filter((e) => e.name === name).reduce((n, e) => n + (e[f] || 0), 0) / 1000).toFixed(0);
      traced = ` [${cache.join(' ')}; lazy compiles ${events.filter((e) => e.name === 'wasm.CompileLazy').length}, ` +
               `${sum('wasm.CompileLazy', 'tdur')} ms cpu; optimising ${sum('wasm.ExecuteCompilationUnits', 'tdur')} ms cpu]`;
    }
    await page.close();
    const played = JSON.stringify(got.report.levels) + ' ' + got.report.frame_ms.frames;
    if (want && played !== want) throw new Error(`the page played another game:\n${played}\n${want}`);
    if (!got.sw) throw new Error('the service worker did not serve the page');
    const ms = got.times.report - got.times.started - got.report.start_ms;
    pageMs.push(ms);
    console.log(`run ${i + 1}: page ${ms.toFixed(0)} ms (start ${got.report.start_ms.toFixed(0)} ms)` +
                (native ? `, native ${nativeMs[i].toFixed(0)} ms` : '') + traced);
  }
} finally {
  await browser.close();
  await server.stop();
  fs.rmSync(profile, { recursive: true, force: true });
}
const later = pageMs;
let summary = `page median ${median(later).toFixed(0)} ms`;
if (native) {
  const n = median(nativeMs);
  summary += `, native median ${n.toFixed(0)} ms: ${(median(later) / n).toFixed(2)} x`;
}
console.log(summary);
