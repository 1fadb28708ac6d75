// Where a headless pilot run's time goes in headless chromium: a CPU profile over the DevTools protocol of
// one run, summed by function (self and inclusive time). For names, link the site with --profiling-funcs
// (GF_WEB_PROFILING=ON in the web build).
//   taskset -c 8,9 node bench/web/profile.mjs [seconds] [top]        (defaults: 90 game seconds, 40 rows)
// GF_WEB_SITE overrides the site folder; GF_PROFILE_SAVE=<file> keeps the raw .cpuprofile; GF_CHROMIUM_FLAGS adds
// browser flags (e.g. "--js-flags=--no-wasm-lazy-compilation", to see what a V8 setting does).
// bench/web/lineup.mjs sets a saved profile beside a native perf profile of the same run.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.GF_WEB_SITE || path.join(root, 'build-web/site');
const seconds = Number(process.argv[2] || 90);
const top = Number(process.argv[3] || 40);
const require = createRequire(path.join(root, 'tests/web/package.json'));
const puppeteer = (await import(require.resolve('puppeteer-core'))).default;
const { startSite } = await import(path.join(root, 'tests/web/site.mjs'));

const server = await startSite(site);
const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'gf-profile-chromium-'));
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: true, userDataDir: profileDir,
  args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--no-sandbox', ...(process.env.GF_CHROMIUM_FLAGS ? process.env.GF_CHROMIUM_FLAGS.split(' ') : [])],
});
const page = await browser.newPage();
const cdp = await page.createCDPSession();
await cdp.send('Profiler.enable');
await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
await cdp.send('Profiler.start');
await page.goto(`${server.origin}/index.html?headless&scene=FPS&autoplay&seconds=${seconds}&seed=3&data-dir=/data/profile`);
await page.waitForFunction(() => window.germfallTimes && window.germfallTimes.report, { timeout: 600000, polling: 100 });
const { profile } = await cdp.send('Profiler.stop');
const got = await page.evaluate(() => ({ times: window.germfallTimes, report: window.germfallReport }));
await browser.close();
await server.stop();
fs.rmSync(profileDir, { recursive: true, force: true });
if (process.env.GF_PROFILE_SAVE) fs.writeFileSync(process.env.GF_PROFILE_SAVE, JSON.stringify(profile));

// Self time per node from the samples, then per function name; inclusive time counts a name once per
// stack (recursion is not counted twice).
const byId = new Map(profile.nodes.map((n) => [n.id, n]));
const parent = new Map();
for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
const selfUs = new Map();
for (let i = 0; i < profile.samples.length; ++i) {
  const dt = profile.timeDeltas[i + 1] ?? 0;
  selfUs.set(profile.samples[i], (selfUs.get(profile.samples[i]) || 0) + dt);
}
const nameOf = (n) => n.callFrame.functionName || `(anonymous ${path.basename(n.callFrame.url)}:${n.callFrame.lineNumber})`;
const self = new Map(), inclusive = new Map();
for (const [id, us] of selfUs) {
  const name = nameOf(byId.get(id));
  self.set(name, (self.get(name) || 0) + us);
  const seen = new Set();
  for (let at = id; at !== undefined; at = parent.get(at)) {
    const n = nameOf(byId.get(at));
    if (seen.has(n)) continue;
    seen.add(n);
    inclusive.set(n, (inclusive.get(n) || 0) + us);
  }
}
const total = [...selfUs.values()].reduce((a, b) => a + b, 0);
const ms = (us) => (us / 1000).toFixed(1).padStart(8);
console.log(`run: ${got.report.frame_ms.frames} frames, ${(got.times.report - got.times.started - got.report.start_ms).toFixed(0)} ms from the first frame to the report, start ${got.report.start_ms} ms; profile ${(total / 1000).toFixed(0)} ms`);
console.log('\nself ms  function');
for (const [n, us] of [...self].sort((a, b) => b[1] - a[1]).slice(0, top)) console.log(`${ms(us)}  ${n}`);
console.log('\ninclusive ms  function');
for (const [n, us] of [...inclusive].sort((a, b) => b[1] - a[1]).slice(0, top)) console.log(`${ms(us)}  ${n}`);
