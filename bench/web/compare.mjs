// The main room with its 20 cats and the reward screen's turning spotlight, one frame
// each (update and draw on the software renderer at 540 x 960), in headless Chromium as
// wasm and natively in the same run, as min / median and their ratio; then the tab's
// memory (the DevTools heap and the wasm memory) after each place's room is built.
// Usage: node compare.mjs WASM_BENCH_DIR NATIVE_FRAMES_BENCH [REPETITIONS]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../tests/web/lib/server.mjs';
import { launch } from '../../tests/web/lib/browser.mjs';

const [wasmDir, nativeBench, repsArg] = process.argv.slice(2);
const reps = Number(repsArg || 5);
const FRAMES = 240;
fs.copyFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), 'bench.html'), path.join(wasmDir, 'bench.html'));

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const min = (xs) => Math.min(...xs);

// Native: the engine's frames of the same scenes.
const native = {};
const out = execFileSync(nativeBench, ['--benchmark_filter=BM_(MainRoom|Spotlight)_Engine$',
  `--benchmark_repetitions=${reps}`, '--benchmark_format=json'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
for (const b of JSON.parse(out).benchmarks) {
  if (b.run_type !== 'iteration') continue;
  const name = b.run_name.replace(/^BM_/, '').replace(/_Engine$/, '');
  const ms = b.time_unit === 'ms' ? b.real_time : b.time_unit === 'us' ? b.real_time / 1000 : b.real_time / 1e6;
  (native[name] ||= []).push(ms);
}

const server = await serve(wasmDir);
const { browser, close } = await launch();
const rows = [];
const memory = [];
try {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.goto(`${server.url}bench.html`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.bench && window.benchReady !== undefined || (window.bench && window.bench.then &&
    (window.bench.then((m) => { window.benchModule = m; window.benchReady = true; }), false)), { timeout: 120000 });
  await page.waitForFunction(() => window.benchReady === true, { timeout: 120000 });
  const browserTimes = {};
  for (const [name, which] of [['MainRoom', 0], ['Spotlight', 1]]) {
    for (let r = 0; r < reps; r++) {
      const ms = await page.evaluate((which, frames) => window.benchModule.ccall('pondrel_bench_frames', 'number',
        ['number', 'number', 'number'], [which, frames, 0]), which, FRAMES);
      (browserTimes[name] ||= []).push(ms);
    }
    const n = native[name] || [];
    const b = browserTimes[name];
    rows.push({ scene: name, chromiumMin: min(b), chromiumMedian: median(b), nativeMin: n.length ? min(n) : NaN,
      nativeMedian: n.length ? median(n) : NaN });
  }
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  for (let place = 0; place < 4; place++) {
    await page.evaluate((p) => window.benchModule.ccall('pondrel_bench_build', null, ['number'], [10 + p]), place);
    await cdp.send('HeapProfiler.collectGarbage');
    const { metrics } = await cdp.send('Performance.getMetrics');
    const heap = metrics.find((m) => m.name === 'JSHeapUsedSize').value;
    const [wasm, used] = await page.evaluate(() => [window.benchModule.HEAP8.length,
      window.benchModule.ccall('pondrel_bench_heap_used', 'number', [], [])]);
    memory.push({ place, jsHeapMiB: heap / 1048576, wasmMiB: wasm / 1048576, usedMiB: used / 1048576 });
  }
} finally {
  await close();
  await server.close();
}

const f = (x) => x.toFixed(2);
console.log(`one frame, ms (min / median of ${reps} runs; Chromium: median of ${FRAMES} frames a run)`);
for (const r of rows) {
  console.log(`  ${r.scene.padEnd(10)} Chromium ${f(r.chromiumMin)} / ${f(r.chromiumMedian)}   native ${f(r.nativeMin)} / ` +
    `${f(r.nativeMedian)}   ratio ${f(r.chromiumMedian / r.nativeMedian)}`);
}
console.log('tab memory after each place\'s room, one after the other (DevTools JS heap; wasm memory, of it in use)');
for (const m of memory) {
  console.log(`  place ${m.place}: JS heap ${f(m.jsHeapMiB)} MiB, wasm memory ${f(m.wasmMiB)} MiB, ` +
    `${f(m.usedMiB)} MiB of it allocated`);
}
