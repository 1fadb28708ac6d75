// scratch: phone-shape screenshots of the web build at DPR 3 (not committed)
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import puppeteer from 'puppeteer-core';
import { startSite } from './site.mjs';
const siteDir = process.argv[2];
const out = process.argv[3];
fs.mkdirSync(out, { recursive: true });
const site = await startSite(siteDir);
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
  userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'looks-chromium-')),
  args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox', '--autoplay-policy=no-user-gesture-required'] });
const shapes = { portrait: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  landscape: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true } };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const state = (page) => page.evaluate(() => (window.Module && Module.calledRun ? JSON.parse(Module.UTF8ToString(Module._germfall_state())) : null));
async function until(page, ok, ms) { const end = Date.now() + ms; for (;;) { const s = await state(page).catch(() => null); if (s && ok(s)) return s; if (Date.now() > end) return null; await sleep(100); } }
async function buttonAt(page, label) {
  return page.evaluate((l) => { const b = JSON.parse(Module.UTF8ToString(Module.ccall('germfall_find_button', 'number', ['string'], [l]))); if (!b) return null;
    const c = document.getElementById('canvas').getBoundingClientRect(); return { x: c.left + (b.x * c.width) / b.screenWidth, y: c.top + (b.y * c.height) / b.screenHeight }; }, label);
}
for (const [shape, vp] of Object.entries(shapes)) {
  for (const [name, query, wait] of [['opening', '', 4000], ['menu', '?scene=Menu', 4000], ['level', '?scene=FPS&autoplay&seed=3', 12000],
                                     ['death', '?scene=FPS&autoplay&seed=3&pilot-skill=0.3', 0]]) {
    const page = await browser.newPage();
    await page.setViewport(vp);
    await page.goto(`${site.origin}/index.html${query}`);
    await page.waitForFunction(() => window.germfallFirstFrameAt !== undefined, { timeout: 60000 });
    if (name === 'death') {
      const s = await until(page, (s) => s.objects && s.objects.deadUI, 120000);
      if (!s) { console.log('no death screen', shape); await page.close(); continue; }
      await sleep(700);
      await page.screenshot({ path: path.join(out, `web-death-${shape}.png`) });
      const at = await buttonAt(page, 'GUNS & THEMES');
      if (at) { await page.touchscreen.tap(at.x, at.y); await sleep(900); await page.screenshot({ path: path.join(out, `web-shop-${shape}.png`) }); }
      else console.log('no shop button', shape);
    } else {
      await sleep(wait);
      await page.screenshot({ path: path.join(out, `web-${name}-${shape}.png`) });
    }
    console.log('shot', name, shape);
    await page.close();
  }
}
await browser.close();
await site.stop?.();
process.exit(0);
