// The system Chromium, headless, in a phone-sized viewport with touch, through the
// DevTools protocol; design-space taps on the game's canvas; waits on the game's dump.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const CHROMIUM = process.env.PONDREL_CHROMIUM || '/usr/bin/chromium';

// A mid-sized Android phone.
export const PHONE = {
  viewport: { width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
    'Chrome/124.0.0.0 Mobile Safari/537.36',
};

// A browser of its own profile. `graphics`: how it draws (by default no GPU process;
// WebGL is then Chromium's software fallback).
export async function launch(graphics = ['--disable-gpu']) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pondrel-chromium-'));
  const args = ['--headless', ...graphics, '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    // Audio without a sound card, and no autoplay exception: the page must unlock it.
    '--mute-audio'];
  // The sandbox needs an unprivileged user; only root goes without it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM, headless: false, args, protocolTimeout: 120000, defaultViewport: null,
  });
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Every console error, page error and failed request of a page, with where it came from.
export function watchErrors(page, name, errors) {
  page.on('console', (msg) => {
    if (msg.type() === 'error') errors.push(`${name}: console: ${msg.text()}`);
  });
  page.on('pageerror', (e) => errors.push(`${name}: page error: ${e.message}`));
  page.on('requestfailed', (r) => {
    // A reload cancels what the old page was still fetching; that is no fault.
    if (r.failure()?.errorText === 'net::ERR_ABORTED') return;
    errors.push(`${name}: request failed: ${r.url()} ${r.failure()?.errorText}`);
  });
}

export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.emulate(PHONE);
  return page;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export class Game {
  constructor(page, shotsDir) {
    this.page = page;
    this.shotsDir = shotsDir;
    this.shots = [];
  }

  async dump() {
    return this.page.evaluate(() => (window.pondrel && window.pondrel.module ? window.pondrel.dump() : null));
  }

  // Polls the dump until test(d) holds; the game runs on the wall clock here.
  async until(test, what, limitSeconds = 20) {
    const end = Date.now() + limitSeconds * 1000;
    let last = null;
    for (;;) {
      try {
        last = await this.dump();
      } catch (e) {
        last = null;
      }
      if (last && test(last)) return last;
      if (Date.now() > end) {
        const seen = last ? `${last.scene} state ${last.state} transition ${last.transition} popups ${JSON.stringify(last.popups)}` : 'no dump';
        throw new Error(`waited ${limitSeconds} s for ${what}; last: ${seen}`);
      }
      await sleep(100);
    }
  }

  // Design space (540 x 960, origin bottom left) to the page's CSS pixels.
  async toPage(x, y) {
    const r = await this.page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
    return { x: r.left + (x / 540) * r.width, y: r.top + ((960 - y) / 960) * r.height, rect: r };
  }

  async tap(x, y) {
    const p = await this.toPage(x, y);
    await this.page.touchscreen.tap(p.x, p.y);
  }

  async shot(name) {
    const file = path.join(this.shotsDir, `${String(this.shots.length + 1).padStart(2, '0')}-${name}.png`);
    const buffer = await this.page.screenshot({ path: file, type: 'png' });
    this.shots.push(file);
    return Buffer.from(buffer);
  }
}
