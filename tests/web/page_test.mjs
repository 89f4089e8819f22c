// The page around the game, with a recording stand-in module (fixture/): the one-tab
// lock, the back button as the game's back key, pausing when hidden, the goodbye page,
// and the platform side's answers (save to a file, load from a file with its checks,
// cancel, share) — each requesting method answering exactly once with the game's codes.
// Usage: node page_test.mjs PAGE_DIR FIXTURE_DIR ICONS_DIR
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve } from './lib/server.mjs';
import { launch, phonePage, watchErrors, sleep, PHONE } from './lib/browser.mjs';
import { decodePng } from './lib/png.mjs';

const [pageDir, fixtureDir, iconsDir] = process.argv.slice(2);
const site = fs.mkdtempSync(path.join(os.tmpdir(), 'pondrel-page-'));
fs.cpSync(pageDir, site, { recursive: true });
fs.cpSync(fixtureDir, site, { recursive: true });
fs.cpSync(iconsDir, path.join(site, 'icons'), { recursive: true });
// The module packed beside the plain one, as build/web has it: the page fetches and unpacks it.
for (const name of ['pondrel.js', 'pondrel.wasm']) {
  fs.writeFileSync(path.join(site, `${name}.gz`), zlib.gzipSync(fs.readFileSync(path.join(fixtureDir, name))));
}
const moduleFiles = (server) => server.stats.requests.map((r) => r.path).filter((p) => /^\/pondrel\./.test(p)).sort();
const downloads = path.join(site, '..', `${path.basename(site)}-downloads`);
fs.mkdirSync(downloads, { recursive: true });

const bad = [];
const errors = [];
function want(what, got, expected) {
  if (JSON.stringify(got) !== JSON.stringify(expected)) bad.push(`${what}: ${JSON.stringify(got)} != ${JSON.stringify(expected)}`);
}
const calls = (page) => page.evaluate(() => window.pondrel.module.calls.slice());
const sends = async (page) => (await calls(page)).filter((c) => c[0] === 'send').map((c) => c[1]);
const clearCalls = (page) => page.evaluate(() => { window.pondrel.module.calls.length = 0; });
// The platform's answers come a moment after the call.
const settle = () => sleep(300);

const server = await serve(site);
const { browser, close } = await launch();
try {
  const page = await phonePage(browser);
  watchErrors(page, 'tab 1', errors);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.goto(server.url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.pondrel.module && window.pondrel.firstFrame, { timeout: 20000 });
  want('the loading bar is gone', await page.evaluate(() => document.getElementById('loading').hidden), true);
  want('the module fetched packed', moduleFiles(server), ['/pondrel.js.gz', '/pondrel.wasm.gz']);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [Math.round(r.width), Math.round(r.height), Math.round(r.top)];
  });
  want('the canvas letterboxed in 412 x 915', box, [412, 732, 91]);

  // Back: armed by the first touch, then the browser's back is the game's back key once.
  const before = await page.evaluate(() => history.length);
  await page.touchscreen.tap(200, 400);
  await sleep(100);
  want('a history entry of the page after the first touch', await page.evaluate(() => history.length), before + 1);
  await clearCalls(page);
  await page.evaluate(() => history.back());
  await sleep(300);
  want('the back button is the back key', await calls(page), [['back']]);
  want('still on the page', await page.evaluate(() => location.pathname), '/');
  await page.touchscreen.tap(200, 400);
  await sleep(100);
  await page.evaluate(() => history.back());
  await sleep(300);
  want('back again after the next touch', await calls(page), [['back'], ['back']]);

  // Hidden and shown: another tab in front, then this one again.
  await clearCalls(page);
  const other = await browser.newPage();
  await other.bringToFront();
  await sleep(400);
  await page.bringToFront();
  await sleep(400);
  await other.close();
  want('hidden pauses, shown resumes', await calls(page), [['pause', 1], ['pause', 0]]);

  // Save to a file: the save file downloaded, answered 100 once.
  await clearCalls(page);
  await page.evaluate(() => window.pondrel.module.platform.googleSave('/data/uCPondrel.101'));
  await sleep(1500);
  want('save to a file answers', await sends(page), [100]);
  const saved = fs.readdirSync(downloads).filter((f) => f.endsWith('.101'));
  want('one save file downloaded', saved.length, 1);
  if (saved.length) want('the downloaded file is the save', fs.statSync(path.join(downloads, saved[0])).size, 5444);
  await clearCalls(page);
  await page.evaluate(() => window.pondrel.module.platform.googleSave('/data/none'));
  await settle();
  want('a save file that cannot be read', await sends(page), [-101]);

  // Load from a file: a file picker; the host's checks decide; cancel is "nothing saved".
  const pick = async (file) => {
    await clearCalls(page);
    const [chooser] = await Promise.all([
      page.waitForFileChooser({ timeout: 5000 }),
      page.evaluate(() => window.pondrel.module.platform.googleLoad()),
    ]);
    if (file) await chooser.accept([file]);
    else await chooser.cancel();
    await sleep(file ? 800 : 2500);
    return sends(page);
  };
  const good = path.join(site, '..', 'good.101');
  fs.writeFileSync(good, Buffer.alloc(5444, 1));
  const short = path.join(site, '..', 'short.101');
  fs.writeFileSync(short, Buffer.alloc(100, 1));
  want('a picked save file', await pick(good), [200]);
  want('a picked file of the wrong size', await pick(short), [-201]);
  want('the picker cancelled', await pick(null), [-202]);
  want('the staging file is gone', await page.evaluate(() => {
    try {
      window.pondrel.module.FS.readFile('/tmp/picked-save');
      return 'still there';
    } catch (e) {
      return 'gone';
    }
  }), 'gone');

  // The requesting methods of the capture permission answer once.
  await clearCalls(page);
  await page.evaluate(() => window.pondrel.module.platform.setCapturePermission());
  await settle();
  want('capture permission', await sends(page), [1000]);

  // The advertisement stand-ins: a video watched to its end, a second one asked for
  // meanwhile, a video closed early, an interstitial; each answered once.
  await clearCalls(page);
  await page.evaluate(() => { window.pondrel.module.platform.ShowVideoAD(1); window.pondrel.module.platform.ShowVideoAD(1); });
  const adStarted = Date.now();
  // The stand-in covers the letterboxed game, not the page, and follows the canvas when
  // the phone turns: its box is the canvas's, the bars beside the game stay the page's.
  const adOverCanvas = () => page.evaluate(() => {
    const a = document.querySelector('.advertisement').getBoundingClientRect();
    const c = document.getElementById('canvas').getBoundingClientRect();
    return [a.left - c.left, a.top - c.top, a.width - c.width, a.height - c.height].map(Math.round);
  });
  want('the advertisement over the canvas', await adOverCanvas(), [0, 0, 0, 0]);
  const adShot = decodePng(Buffer.from(await page.screenshot({ type: 'png' })));
  const ratio = PHONE.viewport.deviceScaleFactor;
  const near = (got, rgb, tol) => got.every((v, i) => Math.abs(v - rgb[i]) <= tol);
  // The page's own colour in the bar above the canvas (91 CSS px), the stand-in's over the canvas.
  const barPixel = adShot.at(206 * ratio, 45 * ratio);
  if (!near(barPixel, [0x1d, 0x1b, 0x22], 3)) bad.push(`the bar above the game under the advertisement is ${barPixel}`);
  const adPixel = adShot.at(40 * ratio, 150 * ratio);
  if (!near(adPixel, [20, 18, 24], 22)) bad.push(`the advertisement over the canvas is ${adPixel}`);
  await page.setViewport({ ...PHONE.viewport, width: PHONE.viewport.height, height: PHONE.viewport.width });
  await sleep(300);
  want('the advertisement over the turned canvas', await adOverCanvas(), [0, 0, 0, 0]);
  await page.setViewport(PHONE.viewport);
  await sleep(300);
  want('the advertisement over the canvas turned back', await adOverCanvas(), [0, 0, 0, 0]);
  await sleep(Math.max(0, 6000 - (Date.now() - adStarted)));
  want('a video watched, a second one refused while it plays', await sends(page), [10, 0]);
  await clearCalls(page);
  await page.evaluate(() => window.pondrel.module.platform.ShowVideoAD(1));
  await sleep(500);
  await page.evaluate(() => [...document.querySelectorAll('button')].find((b) => b.textContent === '닫기').click());
  await settle();
  want('a video closed early', await sends(page), [1]);
  await clearCalls(page);
  await page.evaluate(() => window.pondrel.module.platform.ShowADFront());
  await sleep(1800);
  want('an interstitial', await sends(page), [0]);
  // The banner strip covers the bottom of the canvas while shown and takes no touch.
  await page.evaluate(() => window.pondrel.module.platform.ShowBannerAd());
  want('the banner', await page.evaluate(() => {
    const b = document.getElementById('banner').getBoundingClientRect();
    const c = document.getElementById('canvas').getBoundingClientRect();
    return [Math.round(b.bottom - c.bottom), Math.round(b.width - c.width), getComputedStyle(document.getElementById('banner')).pointerEvents];
  }), [0, 0, 'none']);
  await page.evaluate(() => window.pondrel.module.platform.HideBannerAd());
  want('the banner hidden', await page.evaluate(() => document.getElementById('banner')), null);

  // Vibration where the browser has it.
  want('vibrate', await page.evaluate(() => {
    const got = [];
    navigator.vibrate = (ms) => { got.push(ms); return true; };
    window.pondrel.module.platform.Vibrate(300);
    return got;
  }), [300]);

  // A second tab is refused and starts nothing.
  const second = await phonePage(browser);
  watchErrors(second, 'tab 2', errors);
  await second.goto(server.url, { waitUntil: 'load' });
  await second.waitForFunction(() => window.pondrel.refused || window.pondrel.started, { timeout: 10000 });
  want('the second tab', await second.evaluate(() => [window.pondrel.refused, window.pondrel.started,
    !document.getElementById('elsewhere').hidden]), [true, false, true]);
  await second.close();

  // The end of the game: the goodbye page, the tab stays.
  await page.evaluate(() => window.pondrel.module.onGameEnded());
  want('the goodbye page', await page.evaluate(() => [!document.getElementById('goodbye').hidden,
    getComputedStyle(document.getElementById('canvas')).visibility]), [true, 'hidden']);

  // Closed: a new tab gets the lock and starts; in a browser that cannot unpack gzip
  // itself, from the plain files.
  await page.close();
  const third = await phonePage(browser);
  watchErrors(third, 'tab 3', errors);
  await third.evaluateOnNewDocument(() => { delete window.DecompressionStream; });
  server.stats.requests.length = 0;
  await third.goto(server.url, { waitUntil: 'load' });
  await third.waitForFunction(() => window.pondrel.refused || window.pondrel.firstFrame, { timeout: 10000 });
  want('a tab after the first closed', await third.evaluate(() => window.pondrel.refused), false);
  want('the module fetched plain without gzip unpacking', moduleFiles(server), ['/pondrel.js', '/pondrel.wasm']);
} catch (e) {
  bad.push(`${e.stack || e}`);
} finally {
  await close();
  await server.close();
  fs.rmSync(site, { recursive: true, force: true });
  fs.rmSync(downloads, { recursive: true, force: true });
}

for (const e of errors) bad.push(e);
if (bad.length) {
  console.log(bad.join('\n'));
  process.exit(1);
}
console.log('page test passed');
