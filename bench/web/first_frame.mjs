// What a player waits for before the first frame, on a local static server: the bytes
// that went over the wire by then (headers and body pieces, file by file) and the time
// from navigation to that frame. A new player (the intro, nothing cached) and a
// returning one (the title, with the save kept and the HTTP cache off, so every file
// comes over the wire again), each in a fresh browser, the median of RUNS.
// Usage (through tests/web/run.sh): first_frame.mjs WEB_DIR [RUNS]
import { serve, sentBy } from '../../tests/web/lib/server.mjs';
import { launch, phonePage, Game, sleep } from '../../tests/web/lib/browser.mjs';

const [webDir, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || 3);

async function measure(page, server) {
  const game = new Game(page, null);
  await game.until((d) => d.scene === 'CSceneNew' || d.scene === 'CSceneStart', 'the first screen', 60);
  const at = await page.evaluate(() => {
    const m = window.pondrel.module;
    const nav = performance.getEntriesByType('navigation')[0];
    return [m.pondrelFirstFrameMs - (nav ? nav.startTime : 0), Date.now() - (performance.now() - m.pondrelFirstFrameMs),
      window.pondrel.dump().scene, Date.now() - performance.now()];
  });
  const files = {};
  // This page's own requests: the page it replaced may still have been fetching.
  for (const r of server.stats.requests.filter((q) => q.at >= at[3] - 5)) {
    const n = sentBy(r, at[1]);
    if (n > 0) files[r.path] = (files[r.path] || 0) + n;
  }
  return { ms: at[0], scene: at[2], bytes: Object.values(files).reduce((a, b) => a + b, 0), files };
}

const results = { new: [], returning: [] };
for (let i = 0; i < runs; i++) {
  const server = await serve(webDir);
  const { browser, close } = await launch();
  try {
    const page = await phonePage(browser);
    await page.goto(server.url, { waitUntil: 'load' });
    results.new.push(await measure(page, server));
    // Skip the intro: the save now says the title comes first.
    const game = new Game(page, null);
    for (let k = 0; k < 5 && (await game.dump()).scene === 'CSceneNew'; k++) {
      await game.tap(470, 42);
      await sleep(700);
    }
    await game.until((d) => d.scene === 'CSceneStart', 'the title');
    await sleep(1500);
    // Left first, so nothing the first visit still fetches is counted as the second's.
    await page.goto('about:blank');
    await sleep(300);
    await page.setCacheEnabled(false);
    server.stats.requests.length = 0;
    await page.goto(server.url, { waitUntil: 'load' });
    results.returning.push(await measure(page, server));
  } finally {
    await close();
    await server.close();
  }
}

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
for (const [who, list] of Object.entries(results)) {
  console.log(`${who} player (${list[0].scene}): ${(median(list.map((r) => r.bytes)) / 1e6).toFixed(3)} MB before the first ` +
    `frame, ${median(list.map((r) => r.ms)).toFixed(0)} ms after navigation (runs: ${list.map((r) => r.ms.toFixed(0)).join(' ')} ms)`);
  const typical = list.find((r) => r.bytes === median(list.map((x) => x.bytes)));
  for (const [file, n] of Object.entries(typical.files).sort((a, b) => b[1] - a[1])) console.log(`  ${String(n).padStart(9)} ${file}`);
}
process.exit(0);
