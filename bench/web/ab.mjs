// Two or more sites' headless pilot in the page, run by run in turn in one chromium (so each meets the same
// load), for an A/B of a build change. Each run must play the same game as the first (level ends and frame
// count) or the bench stops. Prints each site's median and all its runs: milliseconds from the first frame
// to the report, as bench_web.mjs takes them.
//   taskset -c 8,9 node bench/web/ab.mjs SECONDS ROUNDS SITE...        (e.g. 600 12 build-web/site other/site)
// GF_CHROMIUM_FLAGS adds browser flags.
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

const [seconds, rounds, ...sites] = process.argv.slice(2);
if (!sites.length) {
  console.error('usage: node bench/web/ab.mjs SECONDS ROUNDS SITE...');
  process.exit(2);
}
const servers = [];
for (const s of sites) servers.push(await startSite(path.resolve(s)));
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gf-bench-ab-'));
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
  args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--no-sandbox', ...(process.env.GF_CHROMIUM_FLAGS ? process.env.GF_CHROMIUM_FLAGS.split(' ') : [])],
});
const ms = sites.map(() => []);
let game = null, run = 0;
try {
  for (let i = 0; i < Number(rounds); ++i) {
    for (let s = 0; s < sites.length; ++s) {
      const page = await browser.newPage();
      await page.goto(`${servers[s].origin}/index.html?headless&scene=FPS&autoplay&seconds=${seconds}&seed=3` +
                      `&data-dir=/data/ab-${++run}`);
      await page.waitForFunction(() => window.germfallTimes && window.germfallTimes.report,
                                 { timeout: 300000, polling: 100 });
      const got = await page.evaluate(() => ({ times: window.germfallTimes, report: window.germfallReport }));
      await page.close();
      const played = JSON.stringify(got.report.levels) + ' ' + got.report.frame_ms.frames;
      if (game === null) game = played;
      else if (played !== game) throw new Error(`${sites[s]} played another game:\n${played}\n${game}`);
      ms[s].push(Math.round(got.times.report - got.times.started - got.report.start_ms));
    }
  }
} finally {
  await browser.close();
  for (const server of servers) await server.stop();
  fs.rmSync(profile, { recursive: true, force: true });
}
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
for (let s = 0; s < sites.length; ++s)
  console.log(`${String(median(ms[s])).padStart(6)} ms  [${ms[s].join(' ')}]  ${sites[s]}`);
