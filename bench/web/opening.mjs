// The opening screen's first seconds in the browser (a benchmark, not a test): how smoothly the first frames
// come while the sounds are still being made (no worker in the page). Each load in a fresh browser context
// at a phone's size runs the opening screen for 180 frames; the page's own animation-frame times give the
// gaps between drawn frames from the first one on, and the run's report its frame times.
//   taskset -c 12,13 node bench/web/opening.mjs          (after scripts/web)
// GF_WEB_SITE overrides the site, GF_BENCH_RUNS the number of loads (5), GF_BENCH_DPR the pixel ratio (3),
// GF_BENCH_SIZE the CSS size (390x844), GF_BENCH_GAPS=1 prints each load's first gaps.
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

const runs = Number(process.env.GF_BENCH_RUNS || 5);
const sorted = (v) => [...v].sort((a, b) => a - b);
const spread = (v) => { const s = sorted(v); return `${s[0].toFixed(0)} / ${s[Math.floor(s.length / 2)].toFixed(0)} / ${s[s.length - 1].toFixed(0)}`; };
const line = (what, v, unit = 'ms') => console.log(`${what.padEnd(58)} ${(spread(v) + ' ' + unit).padStart(22)}`);

const server = await startSite(site);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gf-bench-opening-'));
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
  args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--no-sandbox'],
});
const dpr = Number(process.env.GF_BENCH_DPR || 3);
const [width, height] = (process.env.GF_BENCH_SIZE || '390x844').split('x').map(Number);
const phone = { width, height, deviceScaleFactor: dpr, isMobile: true, hasTouch: true };
const worst = [], second = [], later = [], long = [], reportMax = [], reportP95 = [];
try {
  for (let i = -1; i < runs; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(phone);
    // Every animation frame's time from the page's start, so the gaps after the first drawn frame show.
    await page.evaluateOnNewDocument(() => {
      const at = (window.germfallFrameAt = []);
      const tick = (t) => { at.push(t); requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    });
    await page.goto(server.origin + '/index.html?frames=180');
    await page.waitForFunction(() => window.germfallReport !== undefined, { timeout: 120000 });
    const got = await page.evaluate(() => ({ first: window.germfallFirstFrameAt, at: window.germfallFrameAt,
                                             report: window.germfallReport }));
    await context.close();
    if (i < 0) continue;  // chromium's own first start is not the page's
    const at = got.at.filter((t) => t >= got.first - 1);
    const gaps = [];
    for (let k = 1; k < at.length; ++k) gaps.push(at[k] - at[k - 1]);
    if (process.env.GF_BENCH_GAPS) console.log(gaps.slice(0, 60).map((x) => x.toFixed(0)).join(' '));
    const g = sorted(gaps).reverse();
    worst.push(g[0]);
    second.push(g[1]);
    // After the first five frames (the first programs compiled, the first layout), where the sounds are made.
    later.push(Math.max(...gaps.slice(5)));
    long.push(gaps.filter((x) => x > 34).length);
    const report = typeof got.report === 'string' ? JSON.parse(got.report) : got.report;
    reportMax.push(report.frame_ms.max);
    reportP95.push(report.frame_ms.p95);
  }
} finally {
  await browser.close();
  await server.stop();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`${runs} loads of the opening screen at ${width}x${height} x${dpr}, 180 frames, min / median / max:`);
line('longest gap between drawn frames', worst);
line('second longest gap', second);
line('longest gap after the first five frames', later);
line('gaps over two animation frames (34 ms)', long, '');
line("the game's own frame time, max (report)", reportMax);
line("the game's own frame time, p95 (report)", reportP95);
