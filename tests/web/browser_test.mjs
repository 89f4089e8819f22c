// The browser build played in headless Chromium on a phone-sized touch screen: the intro
// skipped, the title, the welcome popup closed, the search, a quiz answered by touching
// the game's own keyboard (one answer on a physical keyboard's two-set keys), the invite,
// the advertisement, the main room and the book; the back button's quit question; the
// cloud as a downloaded file, a cancelled file picker and a file loaded back, which ends
// the game on the goodbye page; a reload then finds the loaded record, a second tab is
// refused, the service worker holds the whole game, and with the server gone a reload
// plays on from it (title, room, book); nothing was logged as an error.
// The music waits for the first touch, then sounds as the screen wants it. One answer is
// typed on physical keys, some as a desktop input method sends them (key code 229).
// Then two short runs in browsers of their own: the accelerated (WebGL) renderer asked
// for by the page, whose screens must match the software renderer's, and a browser
// without WebGL, which falls back to software. Screenshots of every step go to SHOTS_DIR.
// Usage: node browser_test.mjs WEB_DIR PONDREL_BINARY SHOTS_DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve, sentBy } from './lib/server.mjs';
import { launch, phonePage, watchErrors, Game, sleep, PHONE } from './lib/browser.mjs';
import { decodePng } from './lib/png.mjs';
import { twoSetKeys } from './lib/hangul.mjs';

const [webDir, pondrel, shotsDir] = process.argv.slice(2);
if (!fs.existsSync(`${webDir}/pondrel.wasm`) || !fs.existsSync(`${webDir}/index.html`)) {
  console.log(`no browser build in ${webDir} (./web.sh --no-serve makes it)`);
  process.exit(77);
}
fs.rmSync(shotsDir, { recursive: true, force: true });
fs.mkdirSync(shotsDir, { recursive: true });

// The quiz table from the native build: the same game, so the same answers.
const quiz = execFileSync(pondrel, ['--export-quiz'], { encoding: 'utf8' })
  .split('\n').filter((l) => l).map((l) => l.split('\t'));

const bad = [];
const errors = [];
function want(what, got, expected) {
  if (JSON.stringify(got) !== JSON.stringify(expected)) bad.push(`${what}: ${JSON.stringify(got)} != ${JSON.stringify(expected)}`);
}
const settled = (d) => !d.transition;
const ready = (scene) => (d) => d.scene === scene && settled(d) && d.state === 1 && d.popups.length === 0;

// --- The game's on-screen keyboard, as engine/ime/OnScreenKeyboard.cpp lays it out -----
const KEY_W = 54, ROW_H = 60, BOTTOM = 8;
const ROWS = ['qwertyuiop', 'asdfghjkl', 'zxcvbnm'];
function keyCenter(key) {
  for (let row = 0; row < 3; row++) {
    const i = ROWS[row].indexOf(key);
    if (i < 0) continue;
    const n = ROWS[row].length;
    const x0 = row === 2 ? KEY_W * 1.5 : (540 - KEY_W * n) / 2;
    return [x0 + KEY_W * i + KEY_W / 2, BOTTOM + ROW_H * (3 - row) + ROW_H / 2];
  }
  if (key === 'shift') return [KEY_W * 0.75, BOTTOM + ROW_H * 1.5];
  if (key === ' ') return [KEY_W * 3.5, BOTTOM + ROW_H / 2];
  if (key === 'done') return [KEY_W * 7 + (540 - KEY_W * 7) / 2, BOTTOM + ROW_H / 2];
  throw new Error(`no key ${key}`);
}

// --- Pixel probes (tolerance-based, away from edges) ------------------------------------
const near = (a, b, tol) => a.every((v, i) => Math.abs(v - b[i]) <= tol);
async function probe(game, png, what, designX, designY, rgb, tol = 28) {
  const p = await game.toPage(designX, designY);
  const dpr = PHONE.viewport.deviceScaleFactor;
  const got = png.at(p.x * dpr, p.y * dpr);
  if (!near(got, rgb, tol)) bad.push(`${what}: pixel at design (${designX}, ${designY}) is ${got}, not ${rgb}`);
}
// A screen drawn at all: the canvas is not one flat colour.
async function probeDrawn(game, png, what) {
  const colours = new Set();
  for (let y = 100; y < 900; y += 80) {
    for (let x = 40; x < 540; x += 80) {
      const p = await game.toPage(x, y);
      colours.add(png.at(p.x * PHONE.viewport.deviceScaleFactor, p.y * PHONE.viewport.deviceScaleFactor).map((v) => v >> 4).join());
    }
  }
  if (colours.size < 4) bad.push(`${what}: the canvas looks empty (${colours.size} colours)`);
}

// The text in the quiz's answer box (the dump's node tree).
function editText(d) {
  const found = [];
  const walk = (node) => {
    if (node.class === 'EditBox' && node.text !== undefined) found.push(node.text);
    for (const c of node.children || []) walk(c);
  };
  if (d.nodes) walk(d.nodes);
  return found;
}

// A physical key as a desktop input method reports it: the key's position in `code`,
// but key code 229 ("Process") on the way down; the release has the plain code.
async function imeKey(cdp, code, key, plainKeyCode, modifiers = 0) {
  await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', code, key: 'Process', windowsVirtualKeyCode: 229, modifiers });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', code, key, windowsVirtualKeyCode: plainKeyCode, modifiers });
}
// A two-set letter ('r', or 'R' with Shift), a space or Enter that way.
async function imeType(cdp, k) {
  if (k === '\n') return imeKey(cdp, 'Enter', 'Enter', 13);
  if (k === ' ') return imeKey(cdp, 'Space', ' ', 32);
  const shift = k !== k.toLowerCase();
  const upper = k.toUpperCase();
  if (shift) await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', code: 'ShiftLeft', key: 'Process', windowsVirtualKeyCode: 229, modifiers: 8 });
  await imeKey(cdp, `Key${upper}`, k, upper.charCodeAt(0), shift ? 8 : 0);
  if (shift) await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', code: 'ShiftLeft', key: 'Shift', windowsVirtualKeyCode: 16 });
}

// Crisp: the canvas has a pixel per device pixel, whichever renderer draws.
async function wantCrisp(page, box, what) {
  const [width, ratio] = await page.evaluate(() => [document.getElementById('canvas').width, devicePixelRatio]);
  if (Math.abs(width - box.width * ratio) > 2) bad.push(`${what}: canvas backing store ${width} px for ${box.width} CSS px at DPR ${ratio}`);
}

// The host's console line that says which renderer draws, and how often it came.
function watchRenderer(page) {
  const seen = { lines: [] };
  page.on('console', (msg) => {
    if (/renderer: /.test(msg.text())) seen.lines.push(msg.text());
  });
  return seen;
}
function wantRendererOnce(what, seen, pattern) {
  if (seen.lines.length !== 1) bad.push(`${what}: ${seen.lines.length} renderer lines (${seen.lines.join(' | ')}), not one`);
  else if (!pattern.test(seen.lines[0])) bad.push(`${what}: ${seen.lines[0]} does not match ${pattern}`);
}

// The share of grid points that differ clearly (by more than `tol` in a channel) between
// two screenshots of one size, over the whole picture or the pixel rectangle [x0, y0, x1, y1].
function differingShare(a, b, tol = 24, [x0, y0, x1, y1] = [0, 0, a.width, a.height]) {
  if (a.width !== b.width || a.height !== b.height) return 1;
  let differ = 0, seen = 0;
  for (let y = Math.round(y0); y < y1; y += 3) {
    for (let x = Math.round(x0); x < x1; x += 3) {
      seen++;
      if (!near(a.at(x, y), b.at(x, y), tol)) differ++;
    }
  }
  return differ / seen;
}

// When the host drew its first frame (it notes the time), and what the server had sent by then.
async function firstFrame(page, stats) {
  // On the wall clock the server uses (performance.timeOrigin drifts from it).
  const at = await page.evaluate(() => {
    const m = window.pondrel.module;
    if (m.pondrelFirstFrameMs === undefined) return null;
    const nav = performance.getEntriesByType('navigation')[0];
    return [m.pondrelFirstFrameMs - (nav ? nav.startTime : 0), Date.now() - (performance.now() - m.pondrelFirstFrameMs),
      Date.now() - performance.now()];
  });
  if (!at) throw new Error('the host noted no first frame');
  const epoch = at[1];
  // What had gone out by then for this page: headers and body pieces sent before the
  // frame, so a file still arriving counts only its part already sent. Requests from
  // before this page's navigation (the page it replaced) are not its own.
  const before = stats.requests.filter((r) => r.at <= epoch && r.at >= at[2] - 5);
  return {
    ms: at[0],
    bytes: before.reduce((n, r) => n + sentBy(r, epoch), 0),
    files: before.filter((r) => r.status === 200).length,
    revalidated: before.filter((r) => r.status === 304).length,
    each: before.filter((r) => sentBy(r, epoch) > 0).map((r) => `${r.path} ${sentBy(r, epoch)}`),
  };
}

// The tab's memory: the DevTools JS heap and the wasm memory.
const memory = [];
async function tabMemory(page) {
  const m = await page.metrics();
  const wasm = await page.evaluate(() => window.pondrel.module.HEAP8 ? window.pondrel.module.HEAP8.length : 0);
  return `JS heap ${(m.JSHeapUsedSize / 1048576).toFixed(1)} MiB, wasm memory ${(wasm / 1048576).toFixed(1)} MiB`;
}

// The main run's screens, which the accelerated renderer must draw the same.
const drawn = {};
// Every run's screenshots, numbered in one sequence.
const shots = [];
// Design rectangles compared, and the share of points allowed to differ (what moves there).
const SAME_SCREENS = [
  ['title', [0, 0, 540, 960], 0.06],
  ['welcome', [0, 0, 540, 960], 0.08],
  ['keyboard', [0, 0, 540, 250], 0.03],
];
const TAPS = { title: [270, 600], welcomeClose: [270, 412], search: [270, 170], quiz: [270, 220], answerBox: [270, 348] };

// A short run in a browser of its own: the renderer the host chose (its console line,
// once), the intro's probes and a crisp canvas; with `compare`, on to the title, the
// welcome popup and the quiz's keyboard, each matched against the main run's screens.
async function rendererRun(name, url, graphics, query, line, compare) {
  const started = Date.now();
  const { browser: other, close: closeOther } = await launch(graphics);
  try {
    const page = await phonePage(other);
    watchErrors(page, name, errors);
    const seen = watchRenderer(page);
    const g = new Game(page, shotsDir);
    g.shots = shots;
    await page.goto(url + query, { waitUntil: 'load' });
    await g.until((d) => d.scene === 'CSceneNew' && d.state === 1, `${name}: the intro`, 60);
    await sleep(800);
    let png = decodePng(await g.shot(`${name}-intro`));
    const box = (await g.toPage(0, 960)).rect;
    await probe(g, png, `${name}: the skip button`, 445, 42, [189, 169, 217], 30);
    const bar = png.at(206 * 2.6, (box.top / 2) * 2.6);
    if (!near(bar, [0x1d, 0x1b, 0x22], 10)) bad.push(`${name}: the letterbox bar is ${bar}`);
    await wantCrisp(page, box, name);
    wantRendererOnce(name, seen, line);
    // The phone turned sideways: the canvas follows, still crisp, the drawing still fills it.
    const turned = async (screen, probes) => {
      await page.setViewport({ ...PHONE.viewport, width: PHONE.viewport.height, height: PHONE.viewport.width });
      await sleep(600);
      const png = decodePng(await g.shot(`${name}-${screen}-turned`));
      await wantCrisp(page, (await g.toPage(0, 960)).rect, `${name}, turned`);
      for (const [what, x, y, rgb] of probes) await probe(g, png, `${name}, turned: ${what}`, x, y, rgb, 30);
    };
    if (!compare) {
      await turned('intro', [['the skip button', 445, 42, [189, 169, 217]]]);
      return;
    }
    const same = async (screen, png) => {
      const [, rect, allowed] = SAME_SCREENS.find(([s]) => s === screen);
      const from = await g.toPage(rect[0], rect[3]), to = await g.toPage(rect[2], rect[1]);
      const px = PHONE.viewport.deviceScaleFactor;
      const share = differingShare(drawn[screen], png, 48, [from.x * px, from.y * px, to.x * px, to.y * px]);
      console.log(`${name}: ${screen} differs from the software renderer's at ${(share * 100).toFixed(1)} % of the points`);
      if (share > allowed) bad.push(`${name}: the ${screen} differs from the software renderer's at ${(share * 100).toFixed(1)} % of the points`);
    };
    for (let i = 0; i < 5 && (await g.dump()).scene === 'CSceneNew'; i++) {
      await g.tap(470, 42);
      await sleep(700);
    }
    await g.until(ready('CSceneStart'), `${name}: the title`);
    await sleep(400);
    await same('title', decodePng(await g.shot(`${name}-title`)));
    await g.tap(...TAPS.title);
    await g.until((d) => d.scene === 'CSceneMain' && settled(d) && d.popups.length > 0, `${name}: the welcome popup`);
    await sleep(900);
    await same('welcome', decodePng(await g.shot(`${name}-welcome`)));
    await g.tap(...TAPS.welcomeClose);
    await g.until(ready('CSceneMain'), `${name}: the main room`);
    await g.tap(...TAPS.search);
    await g.until(ready('CSceneSearch'), `${name}: the search`);
    await sleep(300);
    await g.tap(...TAPS.quiz);
    await g.until(ready('CSceneGame'), `${name}: the quiz`);
    await g.tap(...TAPS.answerBox);
    await sleep(400);
    await same('keyboard', decodePng(await g.shot(`${name}-keyboard`)));
    await turned('keyboard', [['the keyboard panel', 270, 252, [209, 214, 224]], ['the ㅂ key', 10, 240, [255, 255, 255]]]);
  } finally {
    await closeOther();
    console.log(`${name}: ${((Date.now() - started) / 1000).toFixed(1)} s`);
  }
}

const server = await serve(webDir);
const mainStarted = Date.now();
const { browser, close } = await launch();
let exitCode = 0;
try {
  const page = await phonePage(browser);
  watchErrors(page, 'tab 1', errors);
  const renderer = watchRenderer(page);
  const game = new Game(page, shotsDir);
  game.shots = shots;
  await page.goto(server.url, { waitUntil: 'load' });

  // The intro of a new player.
  let d = await game.until((d) => d.scene === 'CSceneNew', 'the intro', 60);
  const firstIntro = await firstFrame(page, server.stats);
  d = await game.until((d) => d.scene === 'CSceneNew' && d.state === 1, 'the intro ready');
  await sleep(800);
  const sound = d.sound;
  let png = decodePng(await game.shot('intro'));
  await probeDrawn(game, png, 'the intro');
  // The letterbox: the phone is taller than 540:960, so bars above and below the canvas.
  const box = (await game.toPage(0, 960)).rect;
  if (box.top < 20) bad.push(`no letterbox: the canvas starts at ${box.top}`);
  const bar = png.at(206 * 2.6, (box.top / 2) * 2.6);
  if (!near(bar, [0x1d, 0x1b, 0x22], 10)) bad.push(`the letterbox bar is ${bar}`);
  want('the canvas keeps 540:960', Math.round((box.height / box.width) * 540), 960);
  // The drawing fills the canvas: the skip button sits in its bottom-right corner.
  await probe(game, png, 'the skip button', 445, 42, [189, 169, 217], 30);
  // Crisp: the canvas has a pixel per device pixel, whichever renderer draws.
  await wantCrisp(page, box, 'the software renderer');
  // Without a GPU, WebGL is Chromium's own software: the host draws with SDL's software renderer.
  wantRendererOnce('tab 1', renderer, /renderer: software \(WebGL is .*SwiftShader/);

  // Sound waits for the first gesture: no running audio before it.
  const audioState = () => page.evaluate(() => {
    const sdl = window.pondrel.module.SDL2;
    return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
  });
  if ((await audioState()) === 'running') bad.push('audio runs before any gesture');
  want('no sound device before any gesture', sound, { device: false, playing: null });

  // Skip the intro.
  for (let i = 0; i < 5 && (await game.dump()).scene === 'CSceneNew'; i++) {
    await game.tap(470, 42);
    await sleep(700);
  }
  d = await game.until(ready('CSceneStart'), 'the title');
  await sleep(400);
  want('audio after the first touch', await audioState(), 'running');
  // The title wants its music; it sounds once its file is in.
  want("the title's music", d.music, 'sounds/bgm.mp3');
  d = await game.until((d) => d.sound.device && d.sound.playing === d.music, 'the music sounding', 20);
  png = decodePng(await game.shot('title'));
  drawn.title = png;
  await probeDrawn(game, png, 'the title');

  // The main room of a new game greets with its welcome popup.
  await game.tap(...TAPS.title);
  d = await game.until((d) => d.scene === 'CSceneMain' && settled(d) && d.popups.length > 0, 'the welcome popup');
  want('the welcome popup', d.popups.map((p) => p.class), ['CLayerPopMenu']);
  await sleep(900);
  drawn.welcome = decodePng(await game.shot('welcome'));
  await game.tap(...TAPS.welcomeClose);
  d = await game.until(ready('CSceneMain'), 'the main room');

  // The search.
  await game.tap(...TAPS.search);
  d = await game.until(ready('CSceneSearch'), 'the search');
  const cat = d.members.found_cat;
  await sleep(300);
  await game.shot('search');
  await game.tap(...TAPS.quiz);

  // Three questions, each typed on the game's keyboard by touch.
  for (let q = 0; q < 3; q++) {
    d = await game.until((d) => ready('CSceneGame')(d) && d.members.quiz_step === q, `question ${q + 1}`);
    const m = d.members;
    const answer = quiz[m.quiz_index][3 + 2 * m.pair_order[m.quiz_step]];
    await game.tap(...TAPS.answerBox);
    await sleep(400);
    if (q === 0) {
      png = decodePng(await game.shot('quiz-keyboard-open'));
      drawn.keyboard = png;
      // The keyboard's panel between the rows and a white letter key.
      await probe(game, png, 'the keyboard panel', 270, 252, [209, 214, 224]);
      await probe(game, png, 'the ㅂ key', 10, 240, [255, 255, 255]);
      // No system keyboard: nothing on the page has the focus.
      const focused = await page.evaluate(() => document.activeElement && document.activeElement.tagName);
      if (focused !== 'BODY' && focused !== 'CANVAS') bad.push(`the focus is on ${focused}`);
    }
    if (q === 1) {
      // The second answer on a physical keyboard, the two-set keys by their position: the
      // first half as plain key events, the rest and Enter as a desktop input method sends
      // them (key code 229), and the syllables compose across the two.
      const keys = twoSetKeys(answer);
      const half = Math.ceil(keys.length / 2);
      for (const k of keys.slice(0, half)) {
        const code = k === ' ' ? 'Space' : `Key${k.toUpperCase()}`;
        if (k !== k.toLowerCase()) await page.keyboard.down('Shift');
        await page.keyboard.press(code);
        if (k !== k.toLowerCase()) await page.keyboard.up('Shift');
        await sleep(30);
      }
      const ime = await page.createCDPSession();
      for (const k of keys.slice(half)) {
        await imeType(ime, k);
        await sleep(30);
      }
      await sleep(300);
      want('the answer typed on keys, composed', editText(await game.dump()), [answer]);
      // Shift that way too: Shift+Q is ㅃ, which no syllable takes as its last consonant, so it
      // stands alone after the answer (a lost Shift would type ㅂ); Backspace takes it back.
      await imeType(ime, 'Q');
      await sleep(200);
      want('ㅃ typed with Shift, both as key code 229', editText(await game.dump()), [`${answer}ㅃ`]);
      await imeKey(ime, 'Backspace', 'Backspace', 8);
      await sleep(200);
      want('Backspace as key code 229', editText(await game.dump()), [answer]);
      await imeType(ime, '\n');
      await ime.detach();
      await sleep(500);
      continue;
    }
    let first = true;
    for (const k of twoSetKeys(answer)) {
      if (k !== k.toLowerCase()) {
        await game.tap(...keyCenter('shift'));
        await sleep(60);
      }
      if (q === 2 && first) {
        // A second finger on another key while the first one types: it is not the game's
        // touch, so the answer stays right (and the quiz goes on).
        const a = await game.toPage(...keyCenter(k.toLowerCase()));
        const b = await game.toPage(...keyCenter(k.toLowerCase() === 'p' ? 'q' : 'p'));
        const touch = await page.createCDPSession();
        await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: a.x, y: a.y, id: 0 }] });
        await touch.send('Input.dispatchTouchEvent', { type: 'touchStart',
          touchPoints: [{ x: a.x, y: a.y, id: 0 }, { x: b.x, y: b.y, id: 1 }] });
        await sleep(50);
        await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        await touch.detach();
      } else {
        await game.tap(...keyCenter(k.toLowerCase()));
      }
      first = false;
      await sleep(60);
    }
    if (q === 0) {
      await sleep(200);
      await game.shot('quiz-typed');
    }
    await game.tap(...keyCenter('done'));
    await sleep(500);
  }

  // The invite shows the cat won.
  d = await game.until(ready('CSceneInvite'), 'the invite');
  want("the quiz's cat won", d.record.cat_level[cat], 1);
  want('the invite shows it', d.members.invite_cat, cat);
  await sleep(500);
  await game.shot('invite');
  // Where the advertisement's stand-in lands, noted the frame after it appears (it is up for a second).
  await page.evaluate(() => {
    window.adBox = null;
    new MutationObserver((changes, observer) => {
      const ad = document.querySelector('.advertisement');
      if (!ad) return;
      observer.disconnect();
      requestAnimationFrame(() => {
        const r = ad.getBoundingClientRect(), c = document.getElementById('canvas').getBoundingClientRect();
        window.adBox = [r.left - c.left, r.top - c.top, r.width - c.width, r.height - c.height].map(Math.round);
      });
    }).observe(document.body, { childList: true });
  });
  await game.tap(270, 166);

  // The advertisement covers the game, not the page: the canvas's box, the bars left as they are.
  d = await game.until((d) => d.scene === 'CSceneAD', 'the advertisement');
  want('the advertisement over the canvas only',
    await (await page.waitForFunction(() => window.adBox, { timeout: 10000 })).jsonValue(), [0, 0, 0, 0]);
  png = decodePng(await game.shot('advertisement'));
  if (await page.evaluate(() => !!document.querySelector('.advertisement'))) {
    await probe(game, png, 'the advertisement over the game', 20, 900, [20, 18, 24], 22);
    const bar = png.at(206 * 2.6, (box.top / 2) * 2.6);
    if (!near(bar, [0x1d, 0x1b, 0x22], 3)) bad.push(`the letterbox bar under the advertisement is ${bar}`);
  }
  d = await game.until(ready('CSceneMain'), 'back in the main room', 30);
  want('two cats now', d.record.cat_level.filter((l) => l > 0).length, 2);
  await sleep(1500);
  png = decodePng(await game.shot('main-room'));
  memory.push(['the main room', await tabMemory(page)]);
  await probeDrawn(game, png, 'the main room');

  // The book and back.
  await game.tap(396, 48);
  d = await game.until((d) => d.scene === 'CSceneBook' && d.state === 1 && settled(d), 'the book');
  await sleep(500);
  png = decodePng(await game.shot('book'));
  const bookOnline = png;
  memory.push(['the book', await tabMemory(page)]);
  await probeDrawn(game, png, 'the book');
  await game.tap(40, 920);
  d = await game.until(ready('CSceneMain'), 'the room after the book');

  // The browser's back button is the back key: the room asks to quit; Escape, the
  // keyboard's back key, closes the question again.
  await page.evaluate(() => history.back());
  d = await game.until((d) => d.scene === 'CSceneMain' && d.popups.length === 1 && d.popups[0].state === 1,
    'the quit question after the back button', 5);
  await game.shot('back-button-quit-question');
  await page.keyboard.press('Escape');
  d = await game.until(ready('CSceneMain'), 'the room after Escape', 5);

  // The cloud is a file: "save" downloads the save file, "load" opens a file picker.
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'pondrel-downloads-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await game.tap(476, 48);
  d = await game.until(ready('CSceneOption'), 'the options');
  await game.tap(336, 562);
  d = await game.until((d) => d.popups.length === 1 && d.popups[0].state === 1, 'the save question');
  await game.tap(174, 411);
  d = await game.until((d) => d.popups.length === 1 && d.popups[0].kind === 2 && d.popups[0].state === 1,
    'the saved page', 10);
  await game.shot('cloud-saved-to-a-file');
  await sleep(500);
  const files = fs.readdirSync(downloads);
  want('one save file downloaded', files.length, 1);
  if (files.length) {
    const bytes = fs.readFileSync(path.join(downloads, files[0]));
    const onDisk = await page.evaluate(() => Array.from(window.pondrel.module.FS.readFile('/data/uCPondrel.101')));
    want('the downloaded file is the save file', Array.from(bytes), onDisk);
  }
  const savedToFile = d.record;
  await game.tap(270, 411);
  d = await game.until(ready('CSceneOption'), 'the options after the save');
  // "Load from a file", the picker closed without a file: the popup's "nothing saved".
  await game.tap(456, 562);
  d = await game.until((d) => d.popups.length === 1 && d.popups[0].state === 1, 'the load question');
  let [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), game.tap(174, 411)]);
  await chooser.cancel();
  d = await game.until((d) => d.popups.length === 1 && d.popups[0].kind === 6 && d.popups[0].state === 1,
    'the nothing-saved page after the cancel', 10);
  await game.shot('cloud-load-cancelled');
  await game.tap(270, 411);
  d = await game.until(ready('CSceneOption'), 'the options after the load');
  // The privacy page opens in a tab of its own; the game's tab stays.
  const [privacy] = await Promise.all([
    browser.waitForTarget((t) => t.url().endsWith('/privacy.html'), { timeout: 10000 }),
    game.tap(200, 287),
  ]);
  const privacyPage = await privacy.page();
  if (!privacyPage) bad.push('the privacy tab is no page');
  else {
    await privacyPage.waitForSelector('h1');
    want('the privacy page says the record stays on the device',
      /이 기기/.test(await privacyPage.evaluate(() => document.body.innerText)), true);
    await privacyPage.close();
  }
  await page.bringToFront();
  // The music switched off (a change after the file was saved), then the file loaded back:
  // the popup's end button ends the game, the page says goodbye, and the next start is the file's.
  await game.tap(430, 838);
  d = await game.until((d) => d.record.opt_bgm === 0 && ready('CSceneOption')(d), 'the music off');
  want('no music wanted or sounding once it is off', [d.music, d.sound.playing], [null, null]);
  await game.tap(456, 562);
  d = await game.until((d) => d.popups.length === 1 && d.popups[0].state === 1, 'the second load question');
  [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), game.tap(174, 411)]);
  await chooser.accept([path.join(downloads, files[0])]);
  d = await game.until((d) => d.popups.length === 1 && d.popups[0].kind === 4 && d.popups[0].state === 1,
    'the loaded page', 10);
  await game.shot('cloud-loaded-from-a-file');
  await game.tap(270, 411);
  await page.waitForFunction(() => window.pondrel.ended, { timeout: 10000 });
  want('the goodbye page', await page.evaluate(() => !document.getElementById('goodbye').hidden), true);
  await game.shot('goodbye');
  const saved = savedToFile;
  fs.rmSync(downloads, { recursive: true, force: true });

  // Reload: the record comes back from IndexedDB as the loaded file had it.
  server.stats.requests.length = 0;
  await page.reload({ waitUntil: 'load' });
  d = await game.until(ready('CSceneStart'), 'the title after the reload', 60);
  const firstTitle = await firstFrame(page, server.stats);
  want('the record after the reload', d.record, saved);
  await sleep(400);
  await game.shot('title-after-reload');

  // A second tab of the same site is refused and starts nothing.
  const second = await phonePage(browser);
  watchErrors(second, 'tab 2', errors);
  await second.goto(server.url, { waitUntil: 'load' });
  await second.waitForFunction(() => window.pondrel && (window.pondrel.refused || window.pondrel.module), { timeout: 20000 });
  const other = await second.evaluate(() => ({ refused: window.pondrel.refused, started: window.pondrel.started }));
  want('the second tab', other, { refused: true, started: false });
  const secondGame = new Game(second, shotsDir);
  secondGame.shots = game.shots;
  await secondGame.shot('second-tab');
  await second.close();
  want('the first tab still plays', (await game.dump()).scene, 'CSceneStart');

  // The service worker has the whole game in its cache once the background files are in.
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, { timeout: 90000 });
  want('the offline copy holds the package', await page.evaluate(async () => {
    const list = await (await fetch('package/files.json')).json();
    const packed = new Set(typeof DecompressionStream === 'function' ? list.packed : []);
    const files = ['first', 'firstNew', 'firstReturning', 'rest'].flatMap((k) => list[k]);
    const cache = await caches.open('pondrel-v1');
    const missing = [];
    for (const f of files) if (!(await cache.match(`package/${f}${packed.has(f) ? '.gz' : ''}`))) missing.push(f);
    return missing;
  }), []);

  // Offline: the server is gone. The reload plays on from the service worker's copy: the
  // title, the room and the book, most of whose pictures are in the background group, so
  // they come while the game already runs (and any asked for earlier than that is fetched
  // at once, through the worker too).
  await server.close();
  await page.reload({ waitUntil: 'load' });
  d = await game.until(ready('CSceneStart'), 'the title offline', 60);
  want('the record offline', d.record, saved);
  await sleep(400);
  png = decodePng(await game.shot('offline-title'));
  await probeDrawn(game, png, 'the title offline');
  await game.tap(270, 600);
  d = await game.until(ready('CSceneMain'), 'the main room offline', 30);
  await sleep(1500);
  png = decodePng(await game.shot('offline-main-room'));
  await probeDrawn(game, png, 'the main room offline');
  await game.tap(396, 48);
  d = await game.until((d) => d.scene === 'CSceneBook' && d.state === 1 && settled(d), 'the book offline');
  await sleep(500);
  png = decodePng(await game.shot('offline-book'));
  const offline = await page.evaluate(() => {
    const m = window.pondrel.module;
    const rest = new Set(m.pondrelFileList.rest);
    return { restDone: m.pondrelFetchStats.restDone, wanted: m.pondrelFetchStats.wanted,
      restArrived: Object.keys(m.pondrelArrived).filter((f) => rest.has(f)).length, rest: rest.size };
  });
  want('the whole background group arrived offline', [offline.restDone, offline.restArrived], [true, offline.rest]);
  // The same book as online, picture for picture.
  const differing = differingShare(bookOnline, png);
  if (differing > 0.01) bad.push(`the book offline differs from the book online in ${(differing * 100).toFixed(1)} % of its pixels`);


  await close();
  // The server is gone with the offline step; the short runs get one of their own.
  const again = await serve(webDir);
  console.log(`the main run: ${((Date.now() - mainStarted) / 1000).toFixed(1)} s`);
  // The accelerated renderer, asked for by the page (WebGL here is SwiftShader, which the
  // host would not choose itself), then a browser without WebGL at all.
  await rendererRun('webgl', again.url, ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'], '?renderer=webgl',
    /renderer: opengles2 on .*, as the page asked$/, true);
  await rendererRun('no-webgl', again.url, ['--disable-gpu', '--disable-webgl'], '', /renderer: software \(no WebGL\)$/, false);
  await again.close();

  console.log(renderer.lines[0]);
  for (const [where, m] of memory) console.log(`tab memory at ${where}: ${m}`);
  for (const [what, f] of [['intro (a new player)', firstIntro], ['title (a returning player)', firstTitle]]) {
    console.log(`first frame, the ${what}: ${f.ms.toFixed(0)} ms after navigation, ${(f.bytes / 1048576).toFixed(2)} MiB ` +
      `in ${f.files} files before it (${f.revalidated} more answered 304 from the browser's cache)`);
    console.log(`  sent before it: ${f.each.join(', ')}`);
  }
  console.log(`offline: asked for before the background brought them: ${offline.wanted.join(' ') || 'none'}`);
  console.log(`screenshots: ${game.shots.join(' ')}`);
} catch (e) {
  bad.push(`${e.stack || e}`);
  exitCode = 1;
} finally {
  await close();
  await server.close();
}

for (const e of errors) bad.push(e);
if (bad.length) {
  console.log(bad.join('\n'));
  process.exit(1);
}
console.log('browser test passed');
process.exit(exitCode);
