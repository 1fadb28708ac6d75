// Figures of the browser build (a benchmark, not a test): download size, start to the first drawn frame in
// headless chromium, the headless pilot's time in headless chromium (and under node) against the native
// binary, and a level's frame time in chromium's software WebGL on a 390x844 phone at pixel ratio 3. Each
// prints beside its goal.
//   taskset -c 8,9 node bench/web/bench_web.mjs      (after scripts/web and the native build)
// Run from the repository root; GF_NATIVE_BINARY and GF_WEB_SITE override the paths, GF_BENCH_RUNS the
// number of runs of each kind (7), GF_BENCH_ONLY=pilot the pilot figures alone, GF_CHROMIUM_FLAGS adds
// browser flags (e.g. "--js-flags=--no-wasm-lazy-compilation", to see what a V8 setting does).
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.GF_WEB_SITE || path.join(root, 'build-web/site');
const native = process.env.GF_NATIVE_BINARY || path.join(root, 'build/germfall');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const puppeteer = (await import(require.resolve('puppeteer-core'))).default;
const { startSite } = await import(path.join(root, 'tests/web/site.mjs'));

const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const line = (what, value, goal) => console.log(`${what.padEnd(76)} ${value.padStart(22)}   goal ${goal}`);

// Download: what a first visit fetches, gzip -9 as a server would send it.
let gz = 0;
for (const f of ['germfall.wasm', 'germfall.js', 'germfall.data']) {
  const bytes = fs.readFileSync(path.join(site, f));
  const z = zlib.gzipSync(bytes, { level: 9 }).length;
  gz += z;
  line(`download ${f} (raw ${(bytes.length / 1048576).toFixed(2)} MB), gzip`, (z / 1048576).toFixed(3) + ' MB', '');
}
line('download wasm + js + data, gzip', (gz / 1048576).toFixed(3) + ' MB', '<= 1.5 MB');

// Frame: the same headless pilot run natively, in headless chromium and under node. The same seed plays the
// same game, so equal level ends and frame counts are the check that every run did the same work (a run that
// did less would end elsewhere). The runs' own time is taken from their first frame on (start-up is its own
// figure): natively the process's wall time less the report's start_ms, in the page the time from the
// runtime's start to the report less its start_ms.
// Two lengths: 90 game seconds, where V8 still compiles each function on its first call and runs much of
// the code in its baseline tier, and 600, nearer the steady state.
const runs = Number(process.env.GF_BENCH_RUNS || 7);
const pilotFor = (seconds) => ['headless', 'scene=FPS', 'autoplay', `seconds=${seconds}`, 'seed=3'];
const asArgs = (opts) => opts.flatMap((o) => { const [k, ...v] = o.split('='); return v.length ? ['--' + k, v.join('=')] : ['--' + k]; });
const spread = (v, digits = 0) => `${Math.min(...v).toFixed(digits)} / ${median(v).toFixed(digits)} / ${Math.max(...v).toFixed(digits)}`;
const data = fs.mkdtempSync(path.join(os.tmpdir(), 'gf-bench-'));
const sameGame = (a, b) => JSON.stringify(a.levels) === JSON.stringify(b.levels) && a.frame_ms.frames === b.frame_ms.frames;

function nativeRun(pilot, i) {
  const file = path.join(data, `n${i}.json`);
  const dir = path.join(data, `n${i}`);
  fs.rmSync(dir, { recursive: true, force: true });
  const t0 = process.hrtime.bigint();
  const r = spawnSync(native, [...asArgs(pilot), '--data-dir', dir, '--report', file]);
  const wall = Number(process.hrtime.bigint() - t0) / 1e6;
  if (r.status !== 0) throw new Error('native run failed: ' + r.stderr);
  const report = JSON.parse(fs.readFileSync(file, 'utf8'));
  return { ms: wall - report.start_ms, report };
}

// Under node, before chromium starts (its processes would share the two cores).
const nodeMs = [];
const nodeWant = nativeRun(pilotFor(90), 0).report;
for (let i = 0; i < runs; ++i) {
  const t0 = process.hrtime.bigint();
  const r = spawnSync('node', ['--no-experimental-fetch', path.join(site, 'germfall.js'), ...asArgs(pilotFor(90))],
                      { cwd: site, encoding: 'utf8', maxBuffer: 1 << 26 });
  nodeMs.push(Number(process.hrtime.bigint() - t0) / 1e6);
  const reportLine = (r.stdout + r.stderr).split('\n').find((l) => l.startsWith('germfall-report '));
  if (!reportLine || !sameGame(JSON.parse(reportLine.slice('germfall-report '.length)), nodeWant))
    throw new Error('the node run played another game');
}

const server = await startSite(site);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gf-bench-chromium-'));
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
  args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--no-sandbox', ...(process.env.GF_CHROMIUM_FLAGS ? process.env.GF_CHROMIUM_FLAGS.split(' ') : [])],
});
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
let pageRun = 0;
async function pageRunMs(pilot, nativeReport) {
  const page = await browser.newPage();
  await page.goto(`${server.origin}/index.html?${pilot.join('&')}&data-dir=/data/bench-pilot-${++pageRun}`);
  await page.waitForFunction(() => window.germfallTimes && window.germfallTimes.report, { timeout: 300000, polling: 100 });
  const got = await page.evaluate(() => ({ times: window.germfallTimes, report: window.germfallReport }));
  await page.close();
  if (!sameGame(got.report, nativeReport))
    throw new Error('the page played another game:\n' + JSON.stringify(got.report.levels) + '\n' + JSON.stringify(nativeReport.levels));
  return got.times.report - got.times.started - got.report.start_ms;
}

// Native and page runs alternate, so both meet the same load on the rest of the machine; chromium has no page
// open while a native run goes.
const lengths = [90, 600];
const pilotMedians = {};
for (const seconds of lengths) {
  const nativeMs = [], pageMs = [];
  let frames = 0;
  for (let i = 0; i < runs; ++i) {
    const n = nativeRun(pilotFor(seconds), i);
    nativeMs.push(n.ms);
    frames = n.report.frame_ms.frames;
    pageMs.push(await pageRunMs(pilotFor(seconds), n.report));
  }
  pilotMedians[seconds] = { native: median(nativeMs), page: median(pageMs) };
  line(`headless pilot, ${seconds} game s, ${frames} frames: native (min/median/max of ${runs})`, spread(nativeMs) + ' ms', '');
  line('  the same in headless chromium', spread(pageMs) + ' ms', '');
  line(`headless pilot ${seconds} s: chromium / native (medians)`, (median(pageMs) / median(nativeMs)).toFixed(2) + ' x', '<= 1.5 x');
  if (seconds === 90) line('  the same as wasm under node (whole process, its start included)', spread(nodeMs) + ' ms', '');
}
// The same seed plays the same first 90 s in both lengths, so the difference is game seconds 90-600 alone:
// the steady frames, once V8 has compiled the hot code with its optimiser and the first levels are behind.
const steadyNative = pilotMedians[600].native - pilotMedians[90].native, steadyPage = pilotMedians[600].page - pilotMedians[90].page;
line('  steady: game s 90-600 (600 s run less 90 s run, medians): native / chromium',
     `${steadyNative.toFixed(0)} / ${steadyPage.toFixed(0)} ms`, '');
line('headless pilot, game s 90-600: chromium / native', (steadyPage / steadyNative).toFixed(2) + ' x', '<= 1.5 x');
fs.rmSync(data, { recursive: true, force: true });

// The start and a drawn level; GF_BENCH_ONLY=pilot leaves them out (the pilot figures alone, while working
// on them).
async function startAndLevel() {
  // Start to the first drawn frame in headless chromium (SwiftShader WebGL 2), from the local server.
  const starts = [];
  for (let i = 0; i < 7; ++i) {
    // A new context each time: nothing cached, no service worker, as a first visit.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(phone);
    await page.goto(server.origin + '/index.html');
    await page.waitForFunction(() => window.germfallFirstFrameAt !== undefined, { timeout: 60000 });
    starts.push(await page.evaluate(() => window.germfallFirstFrameAt));
    await context.close();
  }
  line('start: page request to the first drawn frame (median of 7)', median(starts).toFixed(0) + ' ms', '<= 1000 ms');

  // A level drawn at a phone's size: the gaps between animation frames while the pilot plays, after the
  // first seconds (the render scale settles), in a fresh page each time.
  const medians = [], p95s = [];
  let buffer = '';
  for (let i = 0; i < runs; ++i) {
    const page = await browser.newPage();
    await page.setViewport(phone);
    await page.goto(`${server.origin}/index.html?scene=FPS&autoplay&seed=3&data-dir=/data/bench-level-${i}`);
    await page.waitForFunction(() => window.germfallFirstFrameAt !== undefined, { timeout: 60000 });
    await new Promise((r) => setTimeout(r, 3000));
    const frames = await page.evaluate(() => new Promise((resolve) => {
      const gaps = [];
      let last = performance.now();
      const step = (t) => {
        gaps.push(t - last);
        last = t;
        if (gaps.length < 600) requestAnimationFrame(step); else resolve(gaps);
      };
      requestAnimationFrame(step);
    }));
    buffer = await page.$eval('#canvas', (c) => `${c.width}x${c.height}`);
    await page.close();
    const sorted = [...frames].sort((a, b) => a - b);
    medians.push(median(frames));
    p95s.push(sorted[Math.floor(sorted.length * 0.95)]);
  }
  line(`level frame, chromium 390x844 x3 (buffer ${buffer}), median (min/median/max)`, spread(medians, 1) + ' ms', '');
  line('level frame, 95th percentile (min/median/max)', spread(p95s, 1) + ' ms', '');
}
if (process.env.GF_BENCH_ONLY !== 'pilot') await startAndLevel();
await browser.close();
await server.stop();
fs.rmSync(profile, { recursive: true, force: true });
