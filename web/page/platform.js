// The platform side of the browser build: what a phone's platform class does for the
// game, done with what a browser has. The C++ host calls these by the game's method
// names with plain numbers and strings. The five requesting methods (ShowVideoAD,
// ShowADFront, setCapturePermission, googleSave, googleLoad) answer exactly once,
// later, through pondrel_send_int_value; no other method ever answers.
'use strict';

(function () {
  // The answer codes of game/platform/MessageCodes.h.
  const Code = Object.freeze({
    videoWatched: 0,
    videoCancelled: 1,
    videoNotLoaded: 10,
    captureGranted: 1000,
    interstitialClosed: 0,
    cloudSaved: 100,
    cloudSaveFailed: -101,
    cloudLoaded: 200,
    cloudLoadFailed: -201,
    cloudNothingSaved: -202,
    cloudNotRun: -100,
  });

  // Pages opened in a new tab. Publishers set their own store and notice pages here;
  // a method without a page logs one line, as the desktop does. "{id}" is replaced
  // by the cross-promotion's id.
  const kPages = {
    CallPrivacy: 'privacy.html',
    CallMarketBrowser: '',
    CallMorePage: '',
    CallNotice: '',
    CallCross: '',
  };

  // The cloud popup gives up after 30 s; a file picked later than this is not
  // written, so a save the popup no longer waits for never replaces the game.
  const kPickerDeadlineMs = 25000;
  // A save file is 5444 bytes; anything much larger is not one and is not read.
  const kMaxPickedBytes = 1 << 20;
  const kStagingPath = '/tmp/picked-save';
  const kTag = '[platform]';

  function stamp(now) {
    const p = (n) => String(n).padStart(2, '0');
    return `${now.getFullYear()}${p(now.getMonth() + 1)}${p(now.getDate())}-` +
      `${p(now.getHours())}${p(now.getMinutes())}${p(now.getSeconds())}`;
  }

  function download(blob, name) {
    const url = URL.createObjectURL(blob);
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    a.rel = 'noopener';
    a.style.display = 'none';
    document.body.appendChild(a);
    a.click();
    a.remove();
    // The download has its own reference to the blob once it started.
    setTimeout(() => URL.revokeObjectURL(url), 30000);
  }

  function readFile(FS, path) {
    try {
      return FS.readFile(path); // Uint8Array
    } catch (e) {
      return null;
    }
  }

  // Keeps `node` where layout(canvasBox) puts it, over the letterboxed game rather than
  // the whole page, through resizes and rotations. Returns what stops it following.
  function followCanvas(node, layout) {
    const place = () => {
      const c = document.getElementById('canvas');
      if (!c) return;
      const r = c.getBoundingClientRect();
      const box = layout(r);
      Object.assign(node.style, { position: 'fixed', inset: 'auto', left: `${r.left}px`, top: `${r.top}px`,
        width: `${r.width}px`, height: `${r.height}px`, ...box });
    };
    place();
    window.addEventListener('resize', place);
    // The canvas's box can change without a window resize (the page's own layout).
    const c = document.getElementById('canvas');
    const observer = c && typeof ResizeObserver === 'function' ? new ResizeObserver(place) : null;
    if (observer) observer.observe(c);
    return () => {
      window.removeEventListener('resize', place);
      if (observer) observer.disconnect();
    };
  }

  // A stand-in for an advertisement over the whole game, above every touch.
  function adOverlay(text, seconds, withClose, done) {
    const box = document.createElement('div');
    box.className = 'sheet advertisement';
    box.style.background = 'rgba(20, 18, 24, 0.92)';
    box.style.color = '#fff';
    box.style.zIndex = 10;
    box.innerHTML = '<div></div><div style="width:60%;height:10px;background:#555;border-radius:5px">' +
      '<div style="width:0;height:100%;background:#f0c35a;border-radius:5px"></div></div>';
    box.firstChild.textContent = text;
    const fill = box.lastChild.firstChild;
    let finished = false;
    // Modal, like the desktop's: no key reaches the game while it is up.
    const swallow = (e) => e.stopImmediatePropagation();
    for (const type of ['keydown', 'keyup', 'keypress']) window.addEventListener(type, swallow, true);
    let unfollow = () => {};
    const finish = (outcome) => {
      if (finished) return;
      finished = true;
      for (const type of ['keydown', 'keyup', 'keypress']) window.removeEventListener(type, swallow, true);
      unfollow();
      box.remove();
      done(outcome);
    };
    if (withClose) {
      const close = document.createElement('button');
      close.type = 'button';
      close.textContent = '닫기';
      close.addEventListener('click', () => finish(Code.videoCancelled));
      box.appendChild(close);
    }
    document.body.appendChild(box);
    unfollow = followCanvas(box, () => ({}));
    const start = performance.now();
    const tick = () => {
      if (finished) return;
      const t = (performance.now() - start) / (seconds * 1000);
      fill.style.width = `${Math.min(1, t) * 100}%`;
      if (t >= 1) finish(Code.videoWatched);
      else requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }

  // A thin banner strip over the bottom of the game while the game wants one shown.
  const banner = {
    node: null,
    unfollow: null,
    show() {
      if (this.node) return;
      const n = document.createElement('div');
      n.id = 'banner';
      n.textContent = '광고 배너';
      Object.assign(n.style, { display: 'flex', alignItems: 'center', justifyContent: 'center',
        background: 'rgba(40, 36, 48, 0.85)', color: '#fff', pointerEvents: 'none', zIndex: 5 });
      document.body.appendChild(n);
      this.node = n;
      this.unfollow = followCanvas(n, (r) => {
        const h = Math.round(r.height * (50 / 960));
        return { top: `${r.bottom - h}px`, height: `${h}px`, fontSize: `${Math.max(10, Math.round(h * 0.4))}px` };
      });
    },
    hide() {
      if (!this.node) return;
      this.unfollow();
      this.node.remove();
      this.node = null;
    },
  };

  // module() returns the running Module (its FS and ccall); options.instant makes
  // the advertisement stand-ins answer at once (tests).
  function createPlatform(module, options = {}) {
    const answer = (code) => {
      // Never from inside the call that asked: the answer is a later event, as on a phone.
      setTimeout(() => module().ccall('pondrel_send_int_value', null, ['number'], [code]), 0);
    };
    let videoLoaded = false;
    let videoShowing = false;
    let interstitialShowing = false;
    let pickerOpen = false;

    const openPage = (method, id) => {
      let url = kPages[method] || '';
      if (!url) {
        console.info(kTag, `${method}${id !== undefined ? ' ' + id : ''}: no page is set`);
        return;
      }
      url = url.split('{id}').join(id !== undefined ? String(id) : '');
      const tab = window.open(url, '_blank', 'noopener');
      console.info(kTag, `${method}: opening ${url}${tab === null ? ' (in a new tab)' : ''}`);
    };

    const platform = {
      Code,

      Vibrate(ms) {
        // The game calls this only when the player's record allows vibration.
        if (typeof navigator.vibrate === 'function') navigator.vibrate(Math.max(0, ms | 0));
      },

      CallMarketBrowser() { openPage('CallMarketBrowser'); },
      CallMorePage() { openPage('CallMorePage'); },
      CallPrivacy() { openPage('CallPrivacy'); },
      CallNotice() { openPage('CallNotice'); },
      CallCross(id) { openPage('CallCross', id); },
      GetCrossID() { return -1; },

      GoogleLogin() { console.info(kTag, 'sign-in: the browser has no game service'); },
      StartFireBase() { console.info(kTag, 'analytics: not collected in the browser'); },
      CreateAds(kind) { console.info(kTag, `advertising started (kind ${kind})`); },

      // The share: the Web Share API with the picture where the browser has it,
      // otherwise the picture is downloaded.
      CallAppShareWithImage(path) {
        const bytes = readFile(module().FS, path);
        if (!bytes) {
          console.warn(kTag, `share: cannot read ${path}`);
          return;
        }
        const name = `pondrel-${stamp(new Date())}.jpg`;
        const blob = new Blob([bytes], { type: 'image/jpeg' });
        let file = null;
        try {
          file = new File([blob], name, { type: 'image/jpeg' });
        } catch (e) {
          file = null;
        }
        if (file && navigator.canShare && navigator.canShare({ files: [file] })) {
          navigator.share({ files: [file], title: '폰드 렐루뷔다' }).catch((e) => {
            // The player closing the share sheet is no fault; anything else downloads.
            if (e && e.name === 'AbortError') return;
            download(blob, name);
          });
          return;
        }
        download(blob, name);
        console.info(kTag, `shared screenshot: ${name} (downloaded)`);
      },
      getExternalPath() {
        const dir = '/external/';
        try {
          module().FS.mkdirTree(dir);
        } catch (e) {
          // Already there.
        }
        return dir;
      },
      isCapturePermission() { return true; },
      setCapturePermission() { answer(Code.captureGranted); },

      // Advertisements: the same stand-ins the desktop draws, with the same answers.
      LoadADFront() {},
      ShowADFront() {
        if (options.instant || interstitialShowing) {
          answer(Code.interstitialClosed);
          return;
        }
        interstitialShowing = true;
        adOverlay('광고', 1, false, () => {
          interstitialShowing = false;
          answer(Code.interstitialClosed);
        });
      },
      LoadVideoAD() { setTimeout(() => { videoLoaded = true; }, options.instant ? 0 : 1500); },
      isLoadedVideo() { return videoLoaded; },
      ShowVideoAD() {
        if (videoShowing) {
          answer(Code.videoNotLoaded);
          return;
        }
        if (options.instant) {
          answer(Code.videoWatched);
          return;
        }
        videoShowing = true;
        adOverlay('광고 영상', 5, true, (outcome) => {
          videoShowing = false;
          answer(outcome);
        });
      },
      ShowBannerAd() { banner.show(); },
      HideBannerAd() { banner.hide(); },

      // "Save to a file": the save file is downloaded.
      googleSave(savePath) {
        const path = savePath || module().pondrelSavePath;
        const bytes = path ? readFile(module().FS, path) : null;
        if (!bytes || bytes.length === 0) {
          console.warn(kTag, `cloud save: cannot read ${path}`);
          answer(Code.cloudSaveFailed);
          return;
        }
        download(new Blob([bytes], { type: 'application/octet-stream' }), `pondrel-${stamp(new Date())}.101`);
        answer(Code.cloudSaved);
      },

      // "Load from a file": a file picker; the C++ host checks the picked file as it
      // checks the cloud folder's and replaces the save atomically.
      googleLoad() {
        if (pickerOpen) {
          answer(Code.cloudLoadFailed);
          return;
        }
        pickerOpen = true;
        const asked = Date.now();
        const input = document.createElement('input');
        input.type = 'file';
        input.accept = '.101,.sav,application/octet-stream';
        input.style.display = 'none';
        let answered = false;
        const finish = (code) => {
          if (answered) return;
          answered = true;
          pickerOpen = false;
          input.remove();
          window.removeEventListener('focus', onFocus);
          answer(code);
        };
        // Browsers without the input's cancel event: the window gets its focus back
        // when the picker closes; a chosen file's change event follows quickly.
        const onFocus = () => setTimeout(() => {
          if (!answered && !(input.files && input.files.length)) finish(Code.cloudNothingSaved);
        }, 1500);
        input.addEventListener('cancel', () => finish(Code.cloudNothingSaved));
        input.addEventListener('change', () => {
          const file = input.files && input.files[0];
          if (!file) {
            finish(Code.cloudNothingSaved);
            return;
          }
          if (Date.now() - asked > kPickerDeadlineMs || file.size > kMaxPickedBytes) {
            console.warn(kTag, `cloud load: ${file.name} not used (too late or too large)`);
            finish(Code.cloudLoadFailed);
            return;
          }
          file.arrayBuffer().then((buffer) => {
            if (answered) return;
            if (Date.now() - asked > kPickerDeadlineMs) {
              finish(Code.cloudLoadFailed);
              return;
            }
            const M = module();
            let code = Code.cloudLoadFailed;
            try {
              M.FS.mkdirTree('/tmp');
            } catch (e) {
              // Already there.
            }
            try {
              M.FS.writeFile(kStagingPath, new Uint8Array(buffer));
              code = M.ccall('pondrel_load_save_file', 'number', ['string'], [kStagingPath]);
            } catch (e) {
              console.warn(kTag, `cloud load: ${e}`);
              code = Code.cloudLoadFailed;
            }
            try {
              M.FS.unlink(kStagingPath);
            } catch (e) {
              // Never written.
            }
            finish(code);
          }, () => finish(Code.cloudLoadFailed));
        });
        window.addEventListener('focus', onFocus);
        document.body.appendChild(input);
        input.click();
      },
    };
    return platform;
  }

  window.PondrelPlatform = { create: createPlatform, Code, pages: kPages };
})();
