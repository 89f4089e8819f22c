// The page around the game: one tab at a time, the loading bar, the back button as the
// game's back key, sound after the first gesture, pausing when hidden, the goodbye
// page, and the service worker for offline play.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const bar = document.querySelector('#bar > div');
  const show = (id) => { document.getElementById(id).hidden = false; };
  const hide = (id) => { document.getElementById(id).hidden = true; };

  // What the test and a curious developer can reach from the console.
  const api = {
    module: null,
    started: false,
    ended: false,
    refused: false,
    firstFrame: false,
    dump() {
      return api.module ? JSON.parse(api.module.ccall('pondrel_dump', 'string', [], [])) : null;
    },
  };
  window.pondrel = api;

  // --- The loading bar ----------------------------------------------------------------
  // The wasm is by far the largest file before the first frame; the host reports the
  // package files of the first screens through pondrelLoading(done, total).
  const progress = { wasm: [0, 0], files: [0, 0] };
  function drawProgress() {
    const done = progress.wasm[0] + progress.files[0];
    const total = progress.wasm[1] + progress.files[1];
    const part = total > 0 ? Math.min(1, done / total) : 0;
    bar.style.width = `${Math.round(part * 100)}%`;
    loading.setAttribute('aria-valuenow', String(Math.round(part * 100)));
  }
  function endLoading() {
    if (api.firstFrame) return;
    api.firstFrame = true;
    progress.wasm[0] = progress.wasm[1];
    drawProgress();
    loading.hidden = true;
    offlineCopyAfterFirstFrame();
  }

  async function fetchWithProgress(url) {
    const response = await fetch(url);
    if (!response.ok) {
      const error = new Error(`${url}: HTTP ${response.status}`);
      error.status = response.status;
      throw error;
    }
    const total = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || !total) return new Uint8Array(await response.arrayBuffer());
    progress.wasm[1] = total;
    const reader = response.body.getReader();
    const chunks = [];
    let got = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      got += value.length;
      progress.wasm[0] = got;
      drawProgress();
    }
    const bytes = new Uint8Array(got);
    let at = 0;
    for (const c of chunks) {
      bytes.set(c, at);
      at += c.length;
    }
    return bytes;
  }

  async function fetchBytes(url) {
    const response = await fetch(url);
    if (!response.ok) {
      const error = new Error(`${url}: HTTP ${response.status}`);
      error.status = response.status;
      throw error;
    }
    return new Uint8Array(await response.arrayBuffer());
  }

  // The module's two files, packed: a third of the bytes where the browser unpacks gzip
  // itself (a host that sent the packed file already unpacked, or has no packed copy, is
  // taken as it is).
  async function fetchPacked(name, fetcher) {
    if (typeof DecompressionStream === 'function') {
      try {
        const bytes = await fetcher(`${name}.gz`);
        if (bytes[0] !== 0x1f || bytes[1] !== 0x8b) return bytes;
        const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
        return new Uint8Array(await new Response(stream).arrayBuffer());
      } catch (e) {
        if (e.status !== 404) throw e;
      }
    }
    return fetcher(name);
  }

  // --- Back: the browser's back button and Android's back gesture --------------------
  // The page keeps one history entry of its own above the page's; going back pops it,
  // which the game takes as its back key, and the entry is put back at the next
  // gesture (browsers skip entries pushed without one, so pushing earlier would not hold).
  let backArmed = false;
  function armBack() {
    if (backArmed || api.ended || !api.started) return;
    history.pushState({ pondrel: 'game' }, '');
    backArmed = true;
  }
  window.addEventListener('popstate', () => {
    if (!backArmed || api.ended || !api.module) return;
    backArmed = false;
    api.module.ccall('pondrel_back', null, [], []);
  });

  // --- Sound after the first gesture --------------------------------------------------
  // Browsers keep an audio context suspended until the player touches or types. SDL's
  // context is resumed on every gesture until it runs; while suspended the mixer does
  // not advance, so the music the screen started plays from its start, once.
  function resumeAudio() {
    const ctx = api.module && api.module.SDL2 && api.module.SDL2.audioContext;
    if (ctx && ctx.state !== 'running') ctx.resume().catch(() => {});
  }
  function onGesture() {
    resumeAudio();
    armBack();
  }
  // Events that count as a user activation (touchstart does not).
  for (const type of ['pointerup', 'touchend', 'mousedown', 'keydown']) {
    window.addEventListener(type, onGesture, { capture: true, passive: true });
  }

  // No system keyboard, no context menu, no page gestures: the canvas is the game.
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('gesturestart', (e) => e.preventDefault());
  document.addEventListener('focusin', (e) => {
    const t = e.target;
    if (t && (t.tagName === 'INPUT' || t.tagName === 'TEXTAREA' || t.isContentEditable) && t.type !== 'file') t.blur();
  });

  // --- Hidden: pause and flush what is still pending ---------------------------------
  let hiddenSent = false;
  function setHidden(hidden) {
    if (!api.module || api.ended || hidden === hiddenSent) return;
    hiddenSent = hidden;
    api.module.ccall('pondrel_pause', null, ['number'], [hidden ? 1 : 0]);
  }
  document.addEventListener('visibilitychange', () => setHidden(document.visibilityState === 'hidden'));
  window.addEventListener('pagehide', () => setHidden(true));
  window.addEventListener('pageshow', (e) => { if (e.persisted) setHidden(document.visibilityState === 'hidden'); });

  // --- The end of the game -----------------------------------------------------------
  function onGameEnded() {
    if (api.ended) return;
    api.ended = true;
    canvas.style.visibility = 'hidden';
    loading.hidden = true;
    show('goodbye');
    // Leave the page's own entry so the next back leaves the goodbye page.
    if (backArmed) {
      backArmed = false;
      history.back();
    }
  }

  function fail(why) {
    console.error('pondrel:', why);
    loading.hidden = true;
    document.getElementById('failed-why').textContent = String(why);
    show('failed');
  }

  // --- The start -----------------------------------------------------------------------
  function start() {
    api.started = true;
    const moduleArg = {
      canvas,
      platform: null,
      locateFile: (path) => path,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onGameEnded,
      onFirstFrame: endLoading,
      pondrelLoading(done, total) {
        progress.files = [done, total];
        drawProgress();
      },
      instantiateWasm(imports, receive) {
        fetchPacked('pondrel.wasm', fetchWithProgress)
          .then((bytes) => WebAssembly.instantiate(bytes, imports))
          .then((result) => receive(result.instance, result.module))
          .catch((e) => fail(e));
        return {};
      },
      onAbort: (why) => fail(why),
    };
    moduleArg.platform = window.PondrelPlatform.create(() => api.module || moduleArg);
    if (typeof window.createPondrel !== 'function') {
      fail('pondrel.js did not load');
      return;
    }
    window.createPondrel(moduleArg).then((m) => {
      api.module = m;
      // A host that never reports its first frame: the bar goes once the runtime runs.
      if (typeof m.ccall !== 'function') fail('the module has no ccall');
      requestAnimationFrame(() => requestAnimationFrame(() => {
        if (!m.pondrelReportsFirstFrame) endLoading();
      }));
      setHidden(document.visibilityState === 'hidden');
    }, (e) => fail(e));
  }

  function loadScriptThenStart() {
    fetchPacked('pondrel.js', fetchBytes).then((bytes) => {
      const script = document.createElement('script');
      script.src = URL.createObjectURL(new Blob([bytes], { type: 'text/javascript' }));
      script.onload = start;
      script.onerror = () => fail('pondrel.js could not be run');
      document.body.appendChild(script);
    }, () => fail('pondrel.js could not be fetched'));
  }

  function refuse() {
    api.refused = true;
    loading.hidden = true;
    canvas.style.visibility = 'hidden';
    show('elsewhere');
    console.info('pondrel: the game is open in another tab; this one writes nothing');
  }
  document.getElementById('retry').addEventListener('click', () => location.reload());

  // One tab at a time: the lock is held as long as this page lives. A reload waits a
  // moment for the page it replaces to let go of it.
  if (navigator.locks && navigator.locks.request) {
    const wait = typeof AbortSignal !== 'undefined' && AbortSignal.timeout ? AbortSignal.timeout(2000) : undefined;
    navigator.locks.request('pondrel-game', wait ? { signal: wait } : { ifAvailable: true }, (lock) => {
      if (!lock) {
        refuse();
        return undefined;
      }
      loadScriptThenStart();
      return new Promise(() => {});
    }).catch((e) => {
      if (e && e.name === 'AbortError' || e && e.name === 'TimeoutError') refuse();
      else fail(e);
    });
  } else {
    loadScriptThenStart();
  }

  // Offline play after the first visit. The service worker copies every file of the
  // game. It is registered only after the first frame, so neither its install nor an
  // update check competes with the first frame's files; on a first visit only once the
  // background has brought the rest, so its copies come from the HTTP cache instead of
  // a second download.
  function registerOfflineCopy() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.info('pondrel: no offline copy:', e.message));
  }
  function offlineCopyAfterFirstFrame() {
    if (navigator.serviceWorker && navigator.serviceWorker.controller) {
      registerOfflineCopy();
      return;
    }
    const started = Date.now();
    const waitForRest = () => {
      const stats = api.module && api.module.pondrelFetchStats;
      if ((stats && stats.restDone) || Date.now() - started > 60000) registerOfflineCopy();
      else setTimeout(waitForRest, 500);
    };
    waitForRest();
  }
})();
