// The browser build in headless chromium, over the DevTools protocol: the page served from build-web/site on
// 127.0.0.1 as a player's browser would load it. Run by scripts/test (node --test).
import { after, afterEach, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { startSite } from './site.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const siteDir = process.env.GF_WEB_SITE || path.join(root, 'build-web/site');
const nativeBinary = process.env.GF_NATIVE_BINARY || path.join(root, 'build/germfall');
const shotDir = process.env.GF_WEB_SHOTS || path.join(root, 'build-web/shots');
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'germfall-chromium-'));

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const phoneWide = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };

function launch() {
  return puppeteer.launch({
    executablePath: process.env.GF_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
  });
}

let site;
let browser;

// A page with its console kept, at a viewport. Each in a window of its own: a tab behind another is a hidden
// page, which pauses the game.
// `apart` gives it storage of its own: two pages of the site syncing one IndexedDB copy at once undo each
// other's files ("FS error"), which pages playing side by side must not be tripped by.
let windows = 0;
// Pages on the shared storage that a failed test left open: they would hold the one-page lock and stall
// every test after it.
const shared = new Set();
afterEach(async () => {
  for (const page of [...shared]) await page.close().catch(() => {});
});
async function openPage(viewport = phone, { apart = false } = {}) {
  const blank = `about:blank#window-${++windows}`;
  const context = apart ? await browser.createBrowserContext() : null;
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Target.createTarget', { url: blank, newWindow: true, ...(context ? { browserContextId: context.id } : {}) });
  await cdp.detach();
  const page = await (await browser.waitForTarget((t) => t.url() === blank)).page();
  if (!context) {
    shared.add(page);
    page.once('close', () => shared.delete(page));
  }
  page.consoleLines = [];
  page.on('console', (m) => page.consoleLines.push(m.text()));
  page.on('pageerror', (e) => page.consoleLines.push('pageerror: ' + e.message));
  await page.setViewport(viewport);
  return page;
}

const url = (query = '') => `${site.origin}/index.html${query}`;

async function firstFrame(page, timeout = 60000) {
  await page.waitForFunction(() => window.germfallFirstFrameAt !== undefined, { timeout, polling: 100 });
}

async function finalReport(page, timeout = 240000) {
  const handle = await page.waitForFunction(() => window.germfallReport, { timeout, polling: 250 });
  return handle.jsonValue();
}

// The running game as a report, or null while the page still loads it.
async function state(page) {
  return page.evaluate(() => (window.Module && Module.calledRun
    ? JSON.parse(Module.UTF8ToString(Module._germfall_state())) : null));
}

async function gunAim(page) {
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module.ccall('germfall_gun', 'number', [], []))));
}

// Polls `probe` until `done` holds for what it gives; the last value, or a failure naming `what`.
async function until(probe, done, what, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await probe();
    if (done(value)) return value;
    if (Date.now() > end) assert.fail(`${what} (last: ${JSON.stringify(value)})`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

const waitForScene = (page, scene) =>
  until(() => state(page), (s) => s && s.scene === scene, `scene ${scene} never came`);

// After the next drawn frames: whatever the page sent before is in the game.
const nextFrames = (page, n = 2) => page.evaluate((count) => new Promise((resolve) => {
  const step = () => (--count <= 0 ? resolve() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);

// CSS position of a labelled button once it shows and stands still (screens slide their buttons in).
async function button(page, label) {
  const where = () => page.evaluate((l) => {
    const text = Module.UTF8ToString(Module.ccall('germfall_find_button', 'number', ['string'], [l]));
    const b = JSON.parse(text);
    if (!b) return null;
    const c = document.getElementById('canvas').getBoundingClientRect();
    return { x: c.left + (b.x * c.width) / b.screenWidth, y: c.top + (b.y * c.height) / b.screenHeight };
  }, label);
  let last = null;
  return until(async () => {
    const at = await where();
    const still = at && last && Math.hypot(at.x - last.x, at.y - last.y) < 0.5;
    last = at;
    if (at) await nextFrames(page, 3);
    return still ? at : null;
  }, (at) => at !== null, `no ${label} button standing on screen`);
}

async function tapButton(page, label) {
  const at = await button(page, label);
  await page.touchscreen.tap(at.x, at.y);
}

async function shot(page, name) {
  fs.mkdirSync(shotDir, { recursive: true });
  await page.screenshot({ path: path.join(shotDir, name + '.png') });
}


before(async () => {
  site = await startSite(siteDir);
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  if (site) await site.stop();
  fs.rmSync(profile, { recursive: true, force: true });
});

describe('the page', () => {
  it('shows the loading bar, then the opening screen', async () => {
    const page = await openPage();
    // A phone's connection, so the files take long enough to watch them arrive (a local one can be quicker
    // than the look).
    await page.emulateNetworkConditions({ download: 2 * 1024 * 1024, upload: 1024 * 1024, latency: 20 });
    await page.goto(url('?frames=30'), { waitUntil: 'domcontentloaded' });
    assert.equal(await page.$eval('#loading', (e) => getComputedStyle(e).display), 'flex');
    await page.waitForFunction(() => /Loading… [1-9][0-9.]* MB/.test(document.getElementById('status').textContent),
                               { timeout: 30000, polling: 20 });
    const report = await finalReport(page, 60000);
    await page.emulateNetworkConditions(null);
    assert.equal(report.scene, 'Opening');
    assert.ok(report.texts.some((t) => t.text === 'PLAY'), 'PLAY on the opening screen');
    assert.equal(await page.$eval('#loading', (e) => e.style.display), 'none');
    assert.ok(page.consoleLines.some((l) => l.startsWith('germfall-report {')), 'the report line in the console');
    // The drawing buffer follows the CSS size times a pixel ratio capped at 2, never the phone's 3.
    const canvas = await page.$eval('#canvas', (c) => [c.width, c.height]);
    assert.ok(canvas[0] <= 390 * 2 && canvas[1] <= 844 * 2 && canvas[0] >= 390 * 0.9, `buffer ${canvas}`);
    assert.equal(report.screen.width, canvas[0]);
    await page.close();
  });

  const badOptions = [
    ['?levels=many', /levels/],
    ['?pilot-skill=2&autoplay', /pilot-skill/],
    ['?scene=Nowhere', /no scene named Nowhere/],
    ['?no-such-option', /no-such-option/],
    ['?replay=missing.gfi', /recording missing\.gfi could not be downloaded \(404/],
  ];
  for (const [query, pattern] of badOptions) {
    it(`says what is wrong with ${query} in one line`, async () => {
      const page = await openPage();
      await page.goto(url(query));
      await page.waitForFunction(() => getComputedStyle(document.getElementById('error')).display !== 'none',
                                 { timeout: 60000 });
      const line = await page.$eval('#error', (e) => e.textContent);
      assert.match(line, /^germfall: /);
      assert.match(line, pattern);
      assert.ok(!line.includes('\n'), 'one line');
      assert.ok(page.consoleLines.includes(line), 'the same line in the console');
      await page.close();
    });
  }
});

describe('touch', () => {
  it('taps through PLAY to the menu and a level, and a drag turns the gun', async () => {
    const page = await openPage();
    await page.goto(url());
    await firstFrame(page);
    await tapButton(page, 'PLAY');
    await waitForScene(page, 'Menu');
    await tapButton(page, 'PLAY');
    await waitForScene(page, 'FPS');
    const before = await until(() => gunAim(page), (g) => g && g.aiming, 'the level never started');
    const c = await page.$eval('#canvas', (e) => { const r = e.getBoundingClientRect(); return [r.width, r.height]; });
    const client = await page.target().createCDPSession();
    const touch = (type, x) => client.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x, y: c[1] * 0.6, id: 1 }] });
    await touch('touchStart', c[0] * 0.3);
    for (let i = 1; i <= 12; ++i) {
      await touch('touchMove', c[0] * (0.3 + 0.03 * i));
      await nextFrames(page, 1);
    }
    await touch('touchEnd', c[0] * 0.66);
    await nextFrames(page);
    const afterDrag = await gunAim(page);
    const turned = Math.abs(afterDrag.yaw - before.yaw) + Math.abs(afterDrag.pitch - before.pitch);
    assert.ok(turned > 3, `the gun turned ${turned} degrees`);
    await page.close();
  });
});

describe('the pilot', () => {
  // Headless in the page: fixed steps as fast as they run (the drawn level is the phone shapes' test).
  it('wins a level and hands over the report', async () => {
    const page = await openPage();
    await page.goto(url('?headless&scene=FPS&autoplay&levels=1&seed=3&ads=ready=all'));
    const report = await finalReport(page);
    assert.equal(report.levels.length, 1);
    assert.equal(report.levels[0].result, 'won');
    assert.ok(page.consoleLines.some((l) => l.startsWith('germfall-report {') && l.includes('"won"')));
    await page.close();
  });
});

// The native binary with the address's options as its command line, from a fresh data dir; its report, and
// the files it left there read back (name -> text) before the dir goes.
function runNative(options, { keep = [], files = {} } = {}) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'germfall-native-'));
  try {
    const args = options.flatMap((o) => {
      const [k, ...v] = o.split('=');
      return v.length ? ['--' + k, v.join('=')] : ['--' + k];
    });
    for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(data, name), text);
    const inData = (a) => (Object.hasOwn(files, a) || keep.includes(a) ? path.join(data, a) : a);
    const reportFile = path.join(data, 'report.json');
    const run = spawnSync(nativeBinary, [...args.map(inData), '--data-dir', path.join(data, 'store'),
                                         '--report', reportFile], { encoding: 'utf8' });
    assert.equal(run.status, 0, `native ${args.join(' ')}:\n${run.stderr}`);
    const kept = Object.fromEntries(keep.map((k) => [k, fs.readFileSync(path.join(data, k), 'utf8')]));
    return { report: JSON.parse(fs.readFileSync(reportFile, 'utf8')), kept, log: run.stderr.split('\n') };
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

// Level by level and key by key, so a run that parts from the other names where.
function assertSamePlay(web, native) {
  assert.ok(native.levels.length > 0, 'the native run ended a level');
  assert.equal(web.levels.length, native.levels.length, 'as many level ends');
  native.levels.forEach((level, i) => assert.deepEqual(web.levels[i], level, `level end ${i + 1}`));
  assert.deepEqual(Object.keys(web.settings).sort(), Object.keys(native.settings).sort(), 'the stored keys');
  for (const key of Object.keys(native.settings))
    assert.deepEqual(web.settings[key], native.settings[key], `stored ${key}`);
  for (const field of ['frames', 'game_time', 'ads']) assert.deepEqual(web[field], native[field], field);
}

// "replay: the stored progress differs …", "replay: the game ended after …": a replay not played as recorded.
const replayWarnings = (lines) => lines.filter((l) => l.includes('replay:'));

describe('the same seed', () => {
  it('plays the same level results natively and in the browser', async () => {
    const options = ['headless', 'scene=FPS', 'autoplay', 'levels=3', 'seed=7', 'pilot-skill=0.5'];
    const { report: native, log } = runNative(options);

    const page = await openPage();
    // A fresh store in the page too: the data dir is one no earlier test wrote.
    await page.goto(url('?' + options.join('&') + '&data-dir=/data/same-seed'));
    const web = await finalReport(page);
    await page.close();
    assert.ok(native.levels.length === 3, 'three level ends natively');
    assertSamePlay(web, native);
    // The page writes its console lines after each frame: every log line still comes, in the game's order,
    // and the report after them.
    const logLines = (lines) => lines.filter((l) => /^\[(info|warning)\] /.test(l));
    assert.ok(logLines(log).length > 10, 'the native run logged');
    assert.deepEqual(logLines(page.consoleLines), logLines(log), 'the same log lines in the same order');
    const reportAt = page.consoleLines.findIndex((l) => l.startsWith('germfall-report {'));
    assert.ok(reportAt > page.consoleLines.lastIndexOf(logLines(log).at(-1)), 'the report line after the log');
  });
});

describe('recordings', () => {
  // Two level ends, one won and one lost (seeds 11 and 13), with a pilot that shoots, misses and gets hit,
  // so timing, aim and physics all count.
  const played = ['headless', 'scene=FPS', 'autoplay', 'levels=2', 'pilot-skill=0.8'];

  it('made natively replay in the browser to the same results', async () => {
    const native = runNative([...played, 'seed=11', 'record=native.gfi'], { keep: ['native.gfi'] });
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'germfall-gfi-')), 'native.gfi');
    fs.writeFileSync(file, native.kept['native.gfi']);
    site.serve('/recorded/native.gfi', file);
    const page = await openPage();
    try {
      await page.goto(url('?headless&replay=recorded/native.gfi&data-dir=/data/replay-native'));
      const web = await finalReport(page);
      assertSamePlay(web, native.report);
      assert.deepEqual(replayWarnings(page.consoleLines), [], 'the browser replay warned');
    } finally {
      await page.close();
      fs.rmSync(path.dirname(file), { recursive: true, force: true });
    }
  });

  it('made in the browser replay natively to the same results', async () => {
    const page = await openPage();
    await page.goto(url('?' + [...played, 'seed=13', 'record=web.gfi', 'data-dir=/data/record-web'].join('&')));
    const web = await finalReport(page);
    const recording = await page.evaluate(() => window.germfallRecording);
    const lines = page.consoleLines;
    await page.close();
    assert.match(recording, /^germfall-input 1\nseed 13\n/);
    assert.ok(lines.some((l) => l.startsWith(`germfall-recording web.gfi ${recording.length} bytes`)));
    const native = runNative(['headless', 'replay=web.gfi'], { files: { 'web.gfi': recording } });
    assertSamePlay(web, native.report);
    assert.deepEqual(replayWarnings(native.log), [], 'the native replay warned');
  });
});

describe('stored progress', () => {
  it('plays in one page at a time: a second page waits, saying why, until the first closes', async () => {
    const first = await openPage();
    await first.goto(url('?scene=Menu&data-dir=/data/two-pages'));
    await firstFrame(first);
    const second = await openPage();
    await second.goto(url('?scene=Menu&data-dir=/data/two-pages'));
    await second.waitForFunction(() => document.getElementById('status').textContent.includes('another tab'),
                                 { timeout: 30000, polling: 100 });
    assert.equal(await second.evaluate(() => window.germfallFirstFrameAt), undefined, 'both pages playing');
    await first.close();
    await firstFrame(second);
    assert.ok(second.consoleLines.some((l) => l.includes('open in another tab or window')), 'said in the console');
    await second.close();
  });
  it('is there after a reload and after the browser restarts with the same profile', async () => {
    const query = '?data-dir=/data/progress&frames=5';
    let page = await openPage();
    // Headless in the page: fixed steps as fast as they run, the store the same.
    await page.goto(url('?headless&scene=FPS&autoplay&levels=2&seed=3&data-dir=/data/progress'));
    const played = await finalReport(page);
    assert.ok(played.settings.LevelNo >= 1, 'the pilot moved on a level');
    // The page writes IndexedDB within a second of a commit.
    await page.waitForFunction(() => Module.germfallStoreSettled(), { timeout: 10000, polling: 50 });
    await page.goto(url(query));
    assert.deepEqual((await finalReport(page, 60000)).settings, played.settings);
    await page.reload();
    const reloaded = await finalReport(page, 60000);
    assert.deepEqual(reloaded.settings, played.settings);
    await page.close();

    await browser.close();
    browser = await launch();
    page = await openPage();
    await page.goto(url(query));
    const restarted = await finalReport(page, 60000);
    assert.deepEqual(restarted.settings, played.settings);
    await page.close();
  });
  it('makes a failed write to IndexedDB again before it says so', async () => {
    const page = await openPage();
    // The first write back fails as it does when the game removes a file while IndexedDB is busy.
    await page.evaluateOnNewDocument(() => {
      const hook = setInterval(() => {
        if (!window.Module || !Module.FS || !Module.FS.syncfs) return;
        clearInterval(hook);
        const syncfs = Module.FS.syncfs;
        let failed = false;
        Module.FS.syncfs = function (populate, done) {
          if (populate || failed) return syncfs.apply(this, arguments);
          failed = true;
          setTimeout(() => done(new Error('FS error')), 0);
        };
      }, 0);
    });
    await page.goto(url('?headless&scene=FPS&autoplay&levels=1&seed=3&data-dir=/data/sync-retry'));
    const played = await finalReport(page);
    await page.waitForFunction(() => Module.germfallStoreSettled(), { timeout: 10000, polling: 50 });
    assert.ok(!page.consoleLines.some((l) => l.includes('could not be saved')), 'said after one failure');
    await page.close();
    const again = await openPage();
    await again.goto(url('?data-dir=/data/sync-retry&frames=5'));
    assert.deepEqual((await finalReport(again, 60000)).settings, played.settings);
    await again.close();
  });
});

describe('offline', () => {
  it('plays with the server stopped after the first visit', async () => {
    let page = await openPage();
    await page.goto(url());
    await firstFrame(page);
    await page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.ready;
      return !!r.active && (await caches.keys()).some((k) => k.startsWith('germfall-'));
    }, { timeout: 30000 });
    await page.close();
    await site.stop();
    try {
      page = await openPage();
      await page.goto(url('?scene=FPS&autoplay&frames=120'));
      const report = await finalReport(page, 60000);
      assert.equal(report.scene, 'FPS');
      await page.close();
    } finally {
      site = await startSite(siteDir, site.port);
    }
  });
});

describe('return visits', () => {
  // Ten game minutes run the code a player runs in ten minutes of play: V8 optimises the hot part and keeps
  // it beside the cached wasm, and the next visit starts from it instead of compiling it all again.
  it('start from the compiled code the browser kept', async () => {
    let page = await openPage();
    await page.goto(url());
    await firstFrame(page);
    await page.waitForFunction(async () => !!(await navigator.serviceWorker.ready).active, { timeout: 30000 });
    await page.goto(url('?headless&scene=FPS&autoplay&seconds=600&seed=3&data-dir=/data/return-played'));
    await finalReport(page);
    await new Promise((r) => setTimeout(r, 2000));  // the kept code is written after the run optimised it
    await page.close();

    page = await openPage();
    await page.tracing.start({ categories: ['disabled-by-default-devtools.timeline', 'devtools.timeline', 'v8.wasm'] });
    await page.goto(url('?headless&scene=FPS&autoplay&frames=30&data-dir=/data/return-next'));
    await finalReport(page, 60000);
    const events = JSON.parse(Buffer.from(await page.tracing.stop()).toString()).traceEvents;
    await page.close();
    const names = new Set(events.filter((e) => /^v8\.wasm\./.test(e.name)).map((e) => e.name));
    assert.ok(names.has('v8.wasm.moduleCacheHit'), 'the wasm came with its compiled code: ' + [...names].join(', '));
  });
});

// The two shapes play side by side: a level runs in real time whatever the frame rate.
describe('phone shapes', { concurrency: true }, () => {
  // Pictures to look at, portrait and landscape: the menu, a level, the death screen, the shop and bosses.
  for (const [name, viewport] of [['portrait', phone], ['landscape', phoneWide]]) {
    it(`draws the menu, a level, the death screen, the shop and two boss levels ${name}`, async () => {
      const page = await openPage(viewport, { apart: true });
      await page.goto(url('?scene=Menu&data-dir=/data/shots-' + name));
      await firstFrame(page);
      await button(page, 'PLAY');
      await shot(page, `menu-${name}`);
      // A level nobody plays: germs on the field first, then a time bomb ends it in the death screen, whose
      // shop is opened by touch, as a player opens it, and closed again.
      await page.goto(url('?scene=FPS&seed=4&data-dir=/data/shots-' + name));
      const viruses = (s) => Object.entries(s.objects).filter(([k]) => k.startsWith('Virus')).reduce((n, [, v]) => n + v, 0);
      await until(() => state(page), (s) => s && s.scene === 'FPS' && viruses(s) >= 3, 'no germs on the field', 60000);
      await shot(page, `level-${name}`);
      const lost = await until(() => state(page), (s) => s && s.objects.deadUI > 0, 'the level never ended', 90000);
      assert.deepEqual(lost.levels.map((l) => l.result), ['lost']);
      await button(page, 'PLAY AGAIN');
      await shot(page, `death-${name}`);
      await tapButton(page, 'GUNS & THEMES');
      await until(() => state(page), (s) => s && s.objects.weaponsPanel > 0, 'the shop never opened');
      await button(page, 'BACK');
      await shot(page, `shop-${name}`);
      await tapButton(page, 'BACK');
      await until(() => state(page), (s) => s && !s.objects.weaponsPanel, 'the shop never closed');
      await button(page, 'PLAY AGAIN');
      // Boss levels come from stored progress: the pilot plays its way there headless in the page's own
      // store, then the level is drawn. Level 5 is the spawner boss; two boss wins later, level 15 the robot.
      // Each from a fresh store: the drawn level runs in real time, so what it leaves stored varies.
      const bosses = [[4, 'boss-spawner', 'Shoot the boss!', null],
                      [14, 'boss-robot', "Don't let the robot grow!", 'roboBoss']];
      for (const [levels, picture, hint, boss] of bosses) {
        const store = `&data-dir=/data/${picture}-${name}`;
        await page.goto(url(`?headless&scene=FPS&autoplay&levels=${levels}&seed=3` + store));
        const played = await finalReport(page);
        assert.ok(played.levels.every((l) => l.result === 'won'), `lost on the way: ${JSON.stringify(played.levels)}`);
        await page.waitForFunction(() => Module.germfallStoreSettled(), { timeout: 10000, polling: 50 });
        await page.goto(url('?scene=FPS&autoplay&seed=3' + store));
        const shown = await until(() => state(page), (s) => s && s.objects.bossLevelUI > 0 && s.game_time > 4 &&
                                  (!boss || s.objects[boss] > 0), `no boss level after ${levels} more levels`, 60000);
        assert.ok(shown.texts.some((t) => t.text === hint), `the hint "${hint}"`);
        await shot(page, `${picture}-${name}`);
      }
      assert.ok(!page.consoleLines.some((l) => l.includes('could not be saved')), 'the store synced: ' + page.consoleLines.filter((l) => l.includes('could not')).join(' / '));
      await page.close();
    });
  }
});
