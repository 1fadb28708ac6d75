// Figures of the browser build (a benchmark, not a test): download size, start to the first drawn frame in
// headless chromium, the headless pilot's frame time under node against the native binary, and a level's
// frame time in chromium's software WebGL on a 390x844 phone at pixel ratio 3. Each prints beside its goal.
//   node bench/web/bench_web.mjs            (after scripts/web and the native build)
// Run from the repository root; GF_NATIVE_BINARY and GF_WEB_SITE override the paths.
import { execFileSync, spawnSync } from 'node:child_process';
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
const line = (what, value, goal) => console.log(`${what.padEnd(58)} ${value.padStart(14)}   goal ${goal}`);

// Download: what a first visit fetches, gzip -9 as a server would send it.
let gz = 0;
for (const f of ['germfall.wasm', 'germfall.js', 'germfall.data']) {
  const bytes = fs.readFileSync(path.join(site, f));
  const z = zlib.gzipSync(bytes, { level: 9 }).length;
  gz += z;
  line(`download ${f} (raw ${(bytes.length / 1048576).toFixed(2)} MB), gzip`, (z / 1048576).toFixed(3) + ' MB', '');
}
line('download wasm + js + data, gzip', (gz / 1048576).toFixed(3) + ' MB', '<= 1.5 MB');

// Frame: the same headless pilot run natively and under node; the same seed must play the same game, which
// is the check that both did the same work (their level results and frame counts are compared).
const runArgs = ['--headless', '--scene', 'FPS', '--autoplay', '--seconds', '90', '--seed', '3'];
function timed(cmd, args, cwd) {
  const best = [];
  let out = '';
  for (let i = 0; i < 5; ++i) {
    const t0 = process.hrtime.bigint();
    const r = spawnSync(cmd, args, { cwd, encoding: 'utf8', maxBuffer: 1 << 26 });
    best.push(Number(process.hrtime.bigint() - t0) / 1e6);
    out = r.stdout + r.stderr;
  }
  return { ms: median(best), out };
}
const data = fs.mkdtempSync(path.join(os.tmpdir(), 'gf-bench-'));
const n = timed(native, [...runArgs, '--data-dir', data + '/n']);
const w = timed('node', ['--no-experimental-fetch', path.join(site, 'germfall.js'), ...runArgs], site);
const ends = (out) => out.split('\n').filter((l) => l.includes('Pilot: level') && /won|lost/.test(l)).join('\n');
if (ends(n.out) !== ends(w.out) || !ends(n.out)) {
  console.log('native and node runs played different games:\n' + ends(n.out) + '\n--\n' + ends(w.out));
  process.exit(1);
}
line('headless pilot, 90 game s: native (median of 5)', n.ms.toFixed(0) + ' ms', '');
line('headless pilot, 90 game s: wasm under node (median of 5)', w.ms.toFixed(0) + ' ms', '');
line('headless pilot: wasm / native', (w.ms / n.ms).toFixed(2) + ' x', '<= 1.5 x');
fs.rmSync(data, { recursive: true, force: true });

// Start and a level in headless chromium (SwiftShader WebGL 2), from a local server.
const server = await startSite(site);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gf-bench-chromium-'));
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
  args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--no-sandbox'],
});
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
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

const page = await browser.newPage();
await page.setViewport(phone);
await page.goto(server.origin + '/index.html?scene=FPS&autoplay&seed=3');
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
const canvas = await page.$eval('#canvas', (c) => `${c.width}x${c.height}`);
const sorted = [...frames].sort((a, b) => a - b);
line(`level frame in chromium 390x844 x3 (buffer ${canvas}), median`, median(frames).toFixed(1) + ' ms', '');
line('level frame, 95th percentile', sorted[Math.floor(sorted.length * 0.95)].toFixed(1) + ' ms', '');
await browser.close();
await server.stop();
fs.rmSync(profile, { recursive: true, force: true });
