'use strict';
// The page's half of the web back end (WebBackend.cpp calls into `Bw`): the canvas the game's
// 1024 x 768 screen is drawn on, scaled to the window (crisp pixels from its own size up,
// smoothed below it); on a small screen the part the player works with (a dialog, the briefing,
// the play field with the status it needs over it) shown as large as it fits, and in portrait a
// request to turn the device; input translated to the game's key codes and screen pixels, fingers
// as fingers; a pause button for touch, and a text field that brings up a device's keyboard
// while a text box has the keys; the game's own cursor drawn over the canvas (the pointer held
// with Pointer Lock during play where the browser grants it, never for touch); the effects and
// the music on Web Audio; the "click to start" screen, full screen and the farewell page. A log
// of every audible effect (`Bw.soundLog`) lets a test say what the player heard, as the headless
// back end's log does.
const Bw = (() => {
  const W = 1024, H = 768;
  // InputEvent::Type in platform/Input.h.
  const T = {KeyDown: 0, KeyUp: 1, Char: 2, MouseDown: 3, MouseUp: 4, MouseMove: 5, FocusLost: 6, FocusGained: 7,
             TouchDown: 9, TouchUp: 10};
  // platform/Input.h: a controller's Start, which the pause button presses; Alt and G, which open
  // the Game menu for the menu button.
  const PAD_START = 207, KEY_G = 71, ALT = 4;
  // The play field on the screen, and the parts of the status bar a small screen shows over it.
  const FIELD = [24, 125, 993, 630];
  const params = new URLSearchParams(location.search);
  const usePointerLock = params.get('pointerlock') !== '0';

  const queue = [];
  let waiter = null;
  let stage, canvas, ctx, cursorCanvas, cursorCtx;
  let scale = 1;
  let started = false, startedAt = 0;
  let startResolve;
  const startPromise = new Promise(resolve => { startResolve = resolve; });

  // --- sound ---
  let audio = null, mix = null, musicLevel = null;
  const effects = new Map();  // FS path -> AudioBuffer
  const voices = [];          // the source sounding on each voice
  const voiceLevels = [];     // each voice's level in the mix (a GainNode), as the back end sets it
  const soundLog = [];
  let loops = new Set();
  const music = {name: '', loading: false, source: null, playing: false, failed: new Set(), token: 0};

  // --- cursor ---
  let cursorX = W / 2, cursorY = H / 2;
  let clip = null;  // [left, top, right, bottom) in screen pixels, or null
  let cursor = null;  // {frames: [{canvas, hotX, hotY}], sequence, delays}
  let cursorStep = 0, cursorTimer = 0;
  let locked = false;
  // The last pointer was a finger: no game cursor, no Pointer Lock, the pause button shows.
  let touching = false, lastTouchAt = -1e9;
  // What the game says the player works with (null: the whole screen), and whether a text box
  // has the keys.
  let area = null, wantsText = false;
  let portrait = false, view = [0, 0, W, H];
  // Touches and the first frame the game drew after each (for measuring touch to launch).
  const touchLog = [];
  let samsLastFrame = 0;
  let presents = 0, frames = 0, firstFrameAt = 0;
  // The game's own time on the main thread: from the end of one wait or sleep to the start of
  // the next (its WebAssembly, the pictures handed to the canvas), without the browser's drawing.
  let awakeSince = 0, awakeMs = 0;
  // Per frame, while a measuring script asks for it (Bw.measureFrames; the player never does):
  // the game's time from the frame before to the end of the stretch awake in which it drew this
  // one, and in how many stretches (at full speed a stretch may draw several frames: they count
  // as one entry). A stretch ends when the script's stack is empty again (a microtask), so the
  // unwinding of a wait that suspends the game counts too.
  let frameTimes = null, frameMs = 0, frameWakes = 0, drewFrame = 0, frameAt = 0;
  const stretchEnded = from => {
    frameMs += performance.now() - from;
    frameWakes++;
    if (!drewFrame || !frameTimes) return;
    frameTimes.push([frameMs, frameWakes, frameAt, drewFrame]);
    frameMs = frameWakes = 0;
    drewFrame = 0;
  };
  const asleep = () => {
    if (awakeSince) {
      awakeMs += performance.now() - awakeSince;
      if (frameTimes) queueMicrotask(stretchEnded.bind(null, awakeSince));
    }
    awakeSince = 0;
  };
  const awake = () => { awakeSince = performance.now(); };
  // The game's next turn, when the time Bw.turnAfter was told has passed or input came.
  let turnTimer = 0;
  const nextTurn = () => {
    waiter = null;
    turnTimer = 0;
    awake();
    Module._bastiron_resume();
  };

  function wake() {
    if (waiter) { const w = waiter; waiter = null; w(); }
  }
  // While the game's data still loads (loader.js), the player's input (all but the window's
  // focus) is held back: the game could ask for a file not yet there.
  let inputHeld = false;
  function push(event) {
    if (inputHeld && event[0] !== T.FocusLost && event[0] !== T.FocusGained) return;
    queue.push(event);
    wake();
  }

  function shiftOf(e) { return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0); }

  // Keys the browser keeps for itself whatever the page asks; the rest are the game's.
  function browserKeeps(e) {
    if (e.key === 'F5' || e.key === 'F11' || e.key === 'F12') return true;
    return e.ctrlKey && !e.altKey && ['r', 'w', 't', 'n', 'q', 'tab'].includes(e.key.toLowerCase());
  }

  function keyCodeOf(e) {
    // keyCode is the classic virtual-key number the game counts in; Firefox gives a few
    // punctuation keys codes of its own.
    const k = e.keyCode;
    const firefox = {59: 186, 61: 187, 173: 189};
    return firefox[k] || k;
  }

  function onKeyDown(e) {
    if (!started) return;
    if (e.key === 'Enter' && e.altKey) {
      e.preventDefault();
      if (!e.repeat) toggleFullScreen();
      return;
    }
    if (e.keyCode === 229 || e.isComposing) return;  // a device keyboard's composing: the text field takes it
    if (!browserKeeps(e)) e.preventDefault();
    const key = keyCodeOf(e);
    if (!key) return;
    const shift = shiftOf(e);
    push([T.KeyDown, key, shift, 0, 0, 0, 0]);
    if (key === 8 || key === 13 || key === 27) push([T.Char, 0, 0, key, 0, 0, 0]);
    else if (e.key.length >= 1 && [...e.key].length === 1 && (e.ctrlKey === e.altKey))
      push([T.Char, 0, 0, e.key.codePointAt(0), 0, 0, 0]);
  }
  function onKeyUp(e) {
    if (!started) return;
    if (!browserKeeps(e)) e.preventDefault();
    const key = keyCodeOf(e);
    if (key) push([T.KeyUp, key, shiftOf(e), 0, 0, 0, 0]);
  }

  function clamp(v, lo, hi) { return Math.max(lo, Math.min(hi, v)); }
  function clampCursor() {
    cursorX = clamp(cursorX, 0, W - 1);
    cursorY = clamp(cursorY, 0, H - 1);
    if (clip) {
      cursorX = clamp(cursorX, clip[0], Math.max(clip[0], clip[2] - 1));
      cursorY = clamp(cursorY, clip[1], Math.max(clip[1], clip[3] - 1));
    }
  }
  function fromClient(e) {
    const r = canvas.getBoundingClientRect();
    if (locked) {
      cursorX += e.movementX * W / r.width;
      cursorY += e.movementY * H / r.height;
    } else {
      cursorX = (e.clientX - r.left) * W / r.width;
      cursorY = (e.clientY - r.top) * H / r.height;
    }
    clampCursor();
    drawCursor();
    return [Math.floor(cursorX), Math.floor(cursorY)];
  }
  const buttonOf = b => (b === 0 ? 1 : b === 2 ? 2 : b === 1 ? 4 : 0);
  // Browsers make mouse events up from fingers after the fact; the fingers were sent already.
  const madeUpFromTouch = e =>
    (e.sourceCapabilities && e.sourceCapabilities.firesTouchEvents) || performance.now() - lastTouchAt < 1000;
  function onMouse(type) {
    return e => {
      if (!started) return;
      if (madeUpFromTouch(e)) return;
      if (touching && type === T.MouseMove) setTouching(false);
      if (type !== T.MouseMove) e.preventDefault();
      // A click takes the pointer again where the player gave it back (Escape) during play.
      if (type === T.MouseDown && clipHolds() && !locked) holdPointer();
      const [x, y] = fromClient(e);
      const button = type === T.MouseMove ? 0 : buttonOf(e.button);
      if (type !== T.MouseMove && !button) return;
      push([type, 0, shiftOf(e), 0, button, x, y]);
    };
  }

  // --- fingers: each lands and lifts with the browser's id for it, at its point of the screen ---
  function screenPoint(clientX, clientY, r = canvas.getBoundingClientRect()) {
    return [clamp(Math.floor((clientX - r.left) * W / r.width), 0, W - 1),
            clamp(Math.floor((clientY - r.top) * H / r.height), 0, H - 1)];
  }
  // Where the screen stood when each finger landed: the page may show another part of it by the
  // time the finger lifts (a menu or a dialog the landing opened), and a tap stays a tap.
  const fingerViews = new Map();
  function onFinger(type) {
    return e => {
      if (!started || e.pointerType !== 'touch') return;
      e.preventDefault();
      lastTouchAt = performance.now();
      if (type === T.TouchDown) {
        setTouching(true);
        // The device's keyboard comes up only for a field focused while the finger is down.
        if (wantsText) typing.focus({preventScroll: true});
        // Aimed in play (the pointer held in the firing range, not pinned between missions).
        const aimed = clipHolds() && clip[3] - clip[1] > 1;
        touchLog.push({at: lastTouchAt, aimed, frameAt: 0, launched: false});
      }
      let r = canvas.getBoundingClientRect();
      if (type === T.TouchDown) fingerViews.set(e.pointerId, r);
      else if (fingerViews.has(e.pointerId)) {
        r = fingerViews.get(e.pointerId);
        fingerViews.delete(e.pointerId);
      }
      const [x, y] = screenPoint(e.clientX, e.clientY, r);
      push([type, 0, 0, 0, e.pointerId, x, y]);
    };
  }
  function setTouching(on) {
    if (touching === on) return;
    touching = on;
    if (on && locked) document.exitPointerLock();
    drawCursor();
    showControls();
  }

  // The pause button: a controller's Start, which pauses and resumes as Space does.
  function paused() { return document.title.includes(' --GAME PAUSED'); }
  function showControls() {
    // On a small screen the menu bar's titles are too small for a finger: while the whole screen
    // shows (no game, or a paused one) a button opens the Game menu, which then shows large.
    document.getElementById('menu').hidden =
      !(started && touching && stage.classList.contains('small') && !area && !portrait);
    const button = document.getElementById('pause');
    button.hidden = !(started && touching && (clipHolds() || paused()));
    const label = paused() ? 'Resume' : 'Pause';
    if (button.title !== label) {
      button.title = label;
      button.setAttribute('aria-label', label);
      button.textContent = paused() ? '\u25B6' : '\u275A\u275A';
    }
  }
  function pressMenu(e) {
    e.preventDefault();
    e.stopPropagation();
    lastTouchAt = performance.now();
    push([T.KeyDown, KEY_G, ALT, 0, 0, 0, 0]);
    push([T.KeyUp, KEY_G, ALT, 0, 0, 0, 0]);
  }
  function pressPause(e) {
    e.preventDefault();
    e.stopPropagation();
    lastTouchAt = e.pointerType === 'touch' ? performance.now() : lastTouchAt;
    push([T.KeyDown, PAD_START, 0, 0, 0, 0, 0]);
    push([T.KeyUp, PAD_START, 0, 0, 0, 0, 0]);
  }

  // --- typing through the device's keyboard: a text field of the page takes what is typed ---
  let typing;
  function typeKey(key) {
    push([T.KeyDown, key, 0, 0, 0, 0, 0]);
    push([T.Char, 0, 0, key, 0, 0, 0]);
    push([T.KeyUp, key, 0, 0, 0, 0, 0]);
  }
  function typeText(text) {
    for (const ch of text) {
      if (ch === '\n' || ch === '\r') typeKey(13);
      else push([T.Char, 0, 0, ch.codePointAt(0), 0, 0, 0]);
    }
  }
  function onTyped(e) {
    const kind = e.inputType;
    if (kind === 'insertText' || kind === 'insertReplacementText') typeText(e.data ?? '');
    else if (kind === 'deleteContentBackward') typeKey(8);
    else if (kind === 'insertLineBreak' || kind === 'insertParagraph') typeKey(13);
    else return;  // a composition: taken whole when it ends
    e.preventDefault();
  }
  function keepTyping() { typing.value = ' '; typing.setSelectionRange(1, 1); }  // Backspace always has a blank to take

  // --- the player's files ---
  // A write the browser refuses for its quota aborts IndexedDB's transaction at its commit,
  // which the toolchain's IDBFS never reports (it waits for a request's error that does not
  // come), and the save would wait for ever. Each of its syncs is given the abort as its error.
  let abortsReported = false;
  function reportAborts() {
    if (abortsReported || typeof IDBFS === 'undefined') return;
    abortsReported = true;
    const reconcile = IDBFS.reconcile;
    IDBFS.reconcile = (src, dst, callback) => {
      let answered = false;
      const answer = error => { if (!answered) { answered = true; callback(error); } };
      const db = src.type === 'remote' ? src.db : dst.db;
      const open = db.transaction;
      db.transaction = (...args) => {
        db.transaction = open;
        const transaction = open.apply(db, args);
        transaction.addEventListener('abort', () => answer(transaction.error || new Error('the save was refused')));
        return transaction;
      };
      try {
        reconcile(src, dst, answer);
      } finally {
        db.transaction = open;
      }
    };
  }

  // --- game controllers (the Gamepad API: standard mapping only, as the desktop takes only
  // controllers it knows) ---
  // Browsers send no events for a controller's buttons or sticks, so while one is connected the
  // page looks at them every 16 ms and wakes a waiting game when anything changed; the game then
  // reads them (Bw.pads) and turns them into its keys and aim as the desktop does.
  let padWatch = 0, padsSeen = '';
  function connectedPads() {
    const list = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
    return list.filter(p => p && p.connected && p.mapping === 'standard');
  }
  function padSignature() {
    return connectedPads().map(p => p.buttons.map(b => (b.pressed ? 1 : 0)).join('') + ':' +
                                    p.axes.slice(0, 2).map(a => Math.round(a * 10)).join(',')).join(';');
  }
  function watchPads() {
    const any = connectedPads().length > 0;
    if (any && !padWatch) {
      padWatch = setInterval(() => {
        const seen = padSignature();
        if (seen !== padsSeen) { padsSeen = seen; wake(); }
      }, 16);
    } else if (!any && padWatch) {
      clearInterval(padWatch);
      padWatch = 0;
      wake();
    }
  }

  // Below this share of its size the whole screen is too small to read or to hit with a finger:
  // the page shows the part the player works with instead, and asks for landscape.
  const SMALL = 0.9;
  function layout() {
    const bar = document.getElementById('bar');
    const full = document.fullscreenElement === stage;
    const whole = Math.min(window.innerWidth / W, window.innerHeight / H);
    const small = whole < SMALL;
    bar.hidden = small || bar.dataset.farewell === '1';
    stage.classList.toggle('small', small);
    const room = [window.innerWidth, window.innerHeight - (full || bar.hidden ? 0 : bar.offsetHeight)];
    stage.style.height = `${room[1]}px`;
    const turn = small && window.innerHeight > window.innerWidth;
    if (turn !== portrait) {
      portrait = turn;
      document.getElementById('turn').hidden = !turn;
      // Turned away mid-mission the game pauses, as when the page is left; nothing is lost.
      if (started) push([turn ? T.FocusLost : T.FocusGained, 0, 0, 0, 0, 0, 0]);
    }
    view = small && area ? area : [0, 0, W, H];
    const vw = view[2] - view[0], vh = view[3] - view[1];
    scale = Math.min(room[0] / vw, room[1] / vh);
    // Whole multiples where they fit keep every pixel the same size.
    if (scale >= 2 && !small) scale = Math.floor(scale);
    if (small) scale = Math.min(scale, 3);
    canvas.style.width = `${W * scale}px`;
    canvas.style.height = `${H * scale}px`;
    canvas.style.left = `${(room[0] - vw * scale) / 2 - view[0] * scale}px`;
    canvas.style.top = `${(room[1] - vh * scale) / 2 - view[1] * scale}px`;
    // Text below its own size keeps its strokes only when filtered smoothly.
    canvas.style.imageRendering = scale < 1 ? 'auto' : 'pixelated';
    drawCursor();
    drawHud();
    showControls();
  }

  // --- the status a small screen shows over the play field: the level clock along its top, the
  // three launchers' missiles, the score and the message line (while it shows) below it ---
  let hud, hudCtx, hudDue = false;
  const HUD_PARTS = [
    // [left, top, right, bottom] on the screen (the window's client area starts 37 pixels down)
    {from: [24, 117, 993, 135], at: 'clock'},
    {from: [28, 633, 180, 689], at: 'left'},
    {from: [636, 635, 780, 665], at: 'score'},
    {from: [436, 633, 588, 689], at: 'middle'},
    {from: [828, 633, 980, 689], at: 'right'},
    {from: [320, 683, 721, 711], at: 'message'},
  ];
  function fieldShown() { return stage.classList.contains('small') && view.join() === FIELD.join(); }
  function scheduleHud() {
    if (hudDue || !fieldShown()) return;
    hudDue = true;
    requestAnimationFrame(() => { hudDue = false; drawHud(); });
  }
  function messageShows() {
    // The message line's letters are red; the status bar behind it has none.
    const data = ctx.getImageData(320, 685, 401, 24).data;
    for (let i = 0; i < data.length; i += 8) if (data[i] > 200 && data[i + 1] < 70 && data[i + 2] < 70) return true;
    return false;
  }
  function drawHud() {
    if (!hud) return;
    const dpr = window.devicePixelRatio || 1;
    const w = Math.round(stage.clientWidth * dpr), h = Math.round(stage.clientHeight * dpr);
    if (hud.width !== w || hud.height !== h) { hud.width = w; hud.height = h; }
    hudCtx.clearRect(0, 0, w, h);
    if (!fieldShown()) return;
    const r = canvas.getBoundingClientRect(), s = stage.getBoundingClientRect();
    const k = (r.width / W) * dpr;
    const fx = (r.left - s.left) * dpr + FIELD[0] * k, fy = (r.top - s.top) * dpr + FIELD[1] * k;
    const fw = (FIELD[2] - FIELD[0]) * k;
    const part = k * 0.9;  // the status pieces a little smaller than the field's own scale
    hudCtx.imageSmoothingEnabled = true;
    hudCtx.globalAlpha = 0.85;
    const rowY = fy + 18 * k;
    for (const p of HUD_PARTS) {
      const [l, t, rr, b] = p.from, sw = rr - l, sh = b - t;
      let x, y, dw = sw * part, dh = sh * part;
      if (p.at === 'clock') { x = fx; y = fy; dw = fw; dh = sh * k; }
      else if (p.at === 'left') { x = fx + 4 * dpr; y = rowY; }
      else if (p.at === 'right') { x = fx + fw - dw - 4 * dpr; y = rowY; }
      else if (p.at === 'middle') { x = fx + (fw - dw) / 2; y = rowY; }
      else if (p.at === 'score') { x = fx + fw * 0.25; y = rowY; }
      else { if (!messageShows()) continue; x = fx + (fw - dw) / 2; y = rowY + 56 * part; }
      hudCtx.drawImage(canvas, l, t, sw, sh, x, y, dw, dh);
    }
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
  }

  // The game holds the pointer in a part of the screen during play; a clip to the whole screen
  // (paused, between missions) frees it.
  function clipHolds() { return clip && !(clip[0] <= 0 && clip[1] <= 0 && clip[2] >= W && clip[3] >= H); }

  function holdPointer() {
    showControls();
    if (touching) return;  // a finger points where it lands: nothing to hold
    if (!usePointerLock || !started || !canvas.requestPointerLock) return;
    if (clipHolds() && !locked) {
      try {
        const p = canvas.requestPointerLock();
        if (p && p.catch) p.catch(() => {});
      } catch (e) { /* not granted: the pointer moves freely */ }
    } else if (!clipHolds() && locked) {
      document.exitPointerLock();
    }
  }

  function drawCursor() {
    if (!cursorCanvas) return;
    if (touching) {
      cursorCanvas.style.display = 'none';
      return;
    }
    if (!cursor || !cursor.frames.length) {
      cursorCanvas.style.display = 'none';
      canvas.style.cursor = 'default';
      return;
    }
    canvas.style.cursor = 'none';
    const frame = cursor.frames[cursor.sequence[cursorStep] ?? 0] || cursor.frames[0];
    if (cursorCanvas.width !== frame.canvas.width || cursorCanvas.height !== frame.canvas.height) {
      cursorCanvas.width = frame.canvas.width;
      cursorCanvas.height = frame.canvas.height;
    }
    cursorCtx.clearRect(0, 0, cursorCanvas.width, cursorCanvas.height);
    cursorCtx.drawImage(frame.canvas, 0, 0);
    const r = canvas.getBoundingClientRect();
    const s = stage.getBoundingClientRect();
    const k = r.width / W;
    cursorCanvas.style.display = 'block';
    cursorCanvas.style.width = `${frame.canvas.width * k}px`;
    cursorCanvas.style.height = `${frame.canvas.height * k}px`;
    cursorCanvas.style.left = `${r.left - s.left + (Math.floor(cursorX) - frame.hotX) * k}px`;
    cursorCanvas.style.top = `${r.top - s.top + (Math.floor(cursorY) - frame.hotY) * k}px`;
  }

  function animateCursor() {
    clearTimeout(cursorTimer);
    if (!cursor || cursor.sequence.length < 2) return;
    const delay = cursor.delays[cursorStep] ?? cursor.delays[cursor.delays.length - 1] ?? 100;
    cursorTimer = setTimeout(() => {
      cursorStep = (cursorStep + 1) % cursor.sequence.length;
      drawCursor();
      animateCursor();
    }, Math.max(10, delay));
  }

  async function decodeEffects(folder) {
    const jobs = [];
    const walk = dir => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = `${dir}/${name}`;
        if (FS.isDir(FS.stat(path).mode)) walk(path);
        else if (/\.wav$/i.test(name) && !effects.has(path)) {
          const bytes = FS.readFile(path);
          jobs.push(audio.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
            .then(buffer => effects.set(path, buffer), () => {}));
        }
      }
    };
    try { walk(folder); } catch (e) { /* no sound folder: the game plays silent */ }
    await Promise.all(jobs);
  }

  // One decoding at a time: the files of the game's folder not decoded yet.
  let decoded = Promise.resolve();
  function decodeAll() {
    decoded = decoded.then(() => decodeEffects('/game/sound'));
    return decoded;
  }

  // The curve after the limiter, for an input halved into it (-1..1 stands for twice full scale):
  // as it comes up to -1.5 dBFS, then bending smoothly towards -0.3 dBFS, never flat and never at
  // full scale.
  function guardCurve() {
    const points = 4097, curve = new Float32Array(points);
    const straight = 10 ** (-1.5 / 20), top = 10 ** (-0.3 / 20);
    for (let i = 0; i < points; i++) {
      const x = 2 * (2 * i / (points - 1) - 1), size = Math.abs(x);
      const y = size <= straight ? size : straight + (top - straight) * Math.tanh((size - straight) / (top - straight));
      curve[i] = Math.sign(x) * y;
    }
    return curve;
  }

  function trackName(path) {
    const base = path.split('/').pop();
    return base.replace(/\.wav$/i, '');
  }

  function stopMusic() {
    music.token++;
    music.loading = false;
    music.playing = false;
    if (music.source) {
      try { music.source.stop(); } catch (e) { /* already ended */ }
      music.source.disconnect();
      music.source = null;
    }
  }

  const api = {
    get soundLog() { return soundLog; },
    get presents() { return presents; },
    // Screens presented (each one or more rectangles), and when the first one was.
    get frames() { return frames; },
    get firstFrameAt() { return firstFrameAt; },
    get awakeMs() { return awakeMs + (awakeSince ? performance.now() - awakeSince : 0); },
    presented() {
      if (!frames++) firstFrameAt = performance.now();
      scheduleHud();
    },
    // The game drew a frame with `sams` missiles of the player's in flight: the first frame
    // after each touch says whether the touch's shot is in it.
    frameDrawn(sams) {
      const now = performance.now();
      drewFrame++;
      frameAt = now;
      for (const t of touchLog) {
        if (t.frameAt) continue;
        t.frameAt = now;
        t.launched = sams > samsLastFrame;
      }
      samsLastFrame = sams;
    },
    get touchLog() { return touchLog; },
    // Starts (true) or ends (false) measuring the game's time per frame; returns the frames
    // measured since it started, each [ms, stretches awake, when it was drawn, frames drawn].
    measureFrames(on) {
      const measured = frameTimes || [];
      frameTimes = on ? [] : null;
      frameMs = frameWakes = drewFrame = 0;
      return measured;
    },
    get view() { return view; },
    get touching() { return touching; },
    // The part of the screen the player works with now ([left, top, right, bottom]) or null.
    showArea(rect) {
      area = rect;
      layout();
    },
    wantText(on) {
      wantsText = on;
      if (on && touching) {
        keepTyping();
        typing.focus({preventScroll: true});
      } else if (!on && document.activeElement === typing) {
        typing.blur();
        canvas.focus({preventScroll: true});
      }
    },
    get started() { return started; },
    get startedAt() { return startedAt; },
    get locked() { return locked; },
    get audioState() { return audio ? audio.state : 'none'; },
    storage: 'unknown',

    init() {
      stage = document.getElementById('stage');
      canvas = document.getElementById('screen');
      ctx = canvas.getContext('2d', {alpha: false});
      cursorCanvas = document.getElementById('cursor');
      cursorCtx = cursorCanvas.getContext('2d');
      window.addEventListener('resize', layout);
      document.addEventListener('fullscreenchange', layout);
      document.addEventListener('pointerlockchange', () => { locked = document.pointerLockElement === canvas; });
      document.addEventListener('keydown', onKeyDown);
      document.addEventListener('keyup', onKeyUp);
      canvas.addEventListener('mousedown', onMouse(T.MouseDown));
      document.addEventListener('mouseup', onMouse(T.MouseUp));
      document.addEventListener('mousemove', onMouse(T.MouseMove));
      canvas.addEventListener('contextmenu', e => e.preventDefault());
      stage.addEventListener('pointerdown', onFinger(T.TouchDown));
      document.addEventListener('pointerup', onFinger(T.TouchUp));
      document.addEventListener('pointercancel', onFinger(T.TouchUp));
      // Fingers on the game scroll, zoom and make up mouse events nowhere.
      stage.addEventListener('touchstart', e => { if (started) e.preventDefault(); }, {passive: false});
      const pause = document.getElementById('pause');
      pause.addEventListener('pointerdown', pressPause);
      pause.addEventListener('click', e => e.preventDefault());
      const menu = document.getElementById('menu');
      menu.addEventListener('pointerdown', pressMenu);
      menu.addEventListener('click', e => e.preventDefault());
      typing = document.getElementById('typing');
      typing.addEventListener('beforeinput', onTyped);
      typing.addEventListener('compositionend', e => { typeText(e.data || ''); keepTyping(); });
      typing.addEventListener('input', () => { if (typing.value !== ' ') keepTyping(); });
      hud = document.getElementById('hud');
      hudCtx = hud.getContext('2d');
      window.addEventListener('blur', () => started && push([T.FocusLost, 0, 0, 0, 0, 0, 0]));
      window.addEventListener('focus', () => started && push([T.FocusGained, 0, 0, 0, 0, 0, 0]));
      window.addEventListener('gamepadconnected', watchPads);
      window.addEventListener('gamepaddisconnected', watchPads);
      document.getElementById('fullscreen').addEventListener('click', toggleFullScreen);
      const startScreen = document.getElementById('start');
      const begin = e => {
        if (started) return;
        e.preventDefault();
        e.stopImmediatePropagation();  // the key that starts is not the game's
        started = true;
        startedAt = performance.now();
        if (e.pointerType === 'touch') setTouching(true);
        startScreen.hidden = true;
        // The first gesture starts the sound: browsers hold audio back until then.
        const Context = window.AudioContext || window.webkitAudioContext;
        audio = new Context();
        // The limiter at the end of the mix: the browser's compressor, which looks a few
        // milliseconds ahead, bends gently into the limit (a soft knee) and eases the gain down
        // before a peak instead of flattening it. It raises everything by a make-up gain of its own
        // (for these settings 3.9 dB, by the formula of the Web Audio standard), which the gain
        // before it takes back: what it leaves alone sounds as recorded, as on the desktop, and
        // its knee runs from about -5 to +1 dBFS of the mix. Set any higher, it let peaks through
        // over full scale. A smooth curve after it keeps any peak it is too slow for off full
        // scale (it bends only the last dB and a half; the input is halved into it, so the curve
        // covers twice full scale and holds nothing flat).
        mix = audio.createGain();
        mix.gain.value = 10 ** (-3.87 / 20);
        const limiter = audio.createDynamicsCompressor();
        limiter.threshold.value = -9;
        limiter.knee.value = 6;
        limiter.ratio.value = 20;
        limiter.attack.value = 0;
        limiter.release.value = 0.1;
        const halved = audio.createGain();
        halved.gain.value = 0.5;
        const guard = audio.createWaveShaper();
        guard.curve = guardCurve();
        guard.oversample = '4x';
        mix.connect(limiter);
        limiter.connect(halved);
        halved.connect(guard);
        guard.connect(audio.destination);
        musicLevel = audio.createGain();
        musicLevel.connect(mix);
        audio.resume().catch(() => {});
        canvas.focus();
        startResolve();
      };
      startScreen.addEventListener('click', begin);
      document.addEventListener('keydown', begin, true);
      layout();
    },

    // Resolves when the player has clicked or pressed a key, with the effects decoded.
    async start() {
      await startPromise;
      loops = new Set((window.BastironFiles || {}).loops || []);
      await decodeAll();
    },
    // The game begins (WebMain.cpp's bastiron_begin) once the player has clicked the start
    // screen, the effects are decoded and the player's folder is read from IndexedDB at
    // /player (or the browser refused to keep it).
    async begin() {
      await api.start();
      let kept = 0;
      FS.mkdir('/player');
      try {
        if (typeof indexedDB === 'undefined') throw new Error('no IndexedDB');
        FS.mount(IDBFS, {}, '/player');
        const error = await api.syncFiles(true);
        if (error) throw error;
        api.storageKept();
        kept = 1;
      } catch (e) {
        api.storageRefused(true);
      }
      awake();
      Module._bastiron_begin(kept);
    },
    // The game's loop (WebMain.cpp): its next turn after `ms`, or at once when input comes
    // first and `onInput` says the turn waits for it.
    turnAfter(ms, onInput) {
      asleep();
      clearTimeout(turnTimer);
      turnTimer = setTimeout(nextTurn, ms);
      waiter = onInput ? () => { clearTimeout(turnTimer); queueMicrotask(nextTurn); } : null;
    },
    holdInput(on) { inputHeld = on; },
    // The rest of the game's data is in its folder: its effects decoded, the input let through.
    async dataArrived() {
      await startPromise;
      await decodeAll();
      inputHeld = false;
    },

    poll() { return queue.shift() || null; },
    // Per connected controller: the pressed buttons as a bit set (the standard mapping's numbers)
    // and the left stick's two axes (-1..1).
    pads() {
      if (!started) return [];
      return connectedPads().slice(0, 4).flatMap(p => [
        p.buttons.reduce((bits, b, i) => (b.pressed && i < 31 ? bits | (1 << i) : bits), 0),
        Number(p.axes[0]) || 0, Number(p.axes[1]) || 0]);
    },
    pending() { return queue.length > 0; },
    // Resolves after `ms`, or at once when input arrives.
    wait(ms) {
      if (queue.length) return Promise.resolve();
      asleep();
      return new Promise(resolve => {
        const timer = setTimeout(() => { waiter = null; awake(); resolve(); }, ms);
        waiter = () => { clearTimeout(timer); awake(); resolve(); };
      });
    },
    sleep(ms) {
      asleep();
      return new Promise(resolve => setTimeout(() => { awake(); resolve(); }, ms));
    },

    present(rgba, x, y, w, h) {
      ctx.putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, w * h * 4), w, h), x, y);
      presents++;
    },
    setTitle(title) {
      document.title = title;
      showControls();
    },
    hasFocus() { return document.hasFocus(); },

    cursorPos() { return [Math.floor(cursorX), Math.floor(cursorY)]; },
    setCursorPos(x, y) { cursorX = x; cursorY = y; clampCursor(); drawCursor(); },
    clipCursor(rect) { clip = rect; clampCursor(); drawCursor(); holdPointer(); },
    // frames: [{rgba, width, height, hotX, hotY}]; null for the plain arrow.
    setCursor(frames, sequence, delays) {
      if (!frames) {
        cursor = null;
      } else {
        cursor = {sequence, delays, frames: frames.map(f => {
          const c = document.createElement('canvas');
          c.width = f.width;
          c.height = f.height;
          c.getContext('2d').putImageData(new ImageData(f.rgba, f.width, f.height), 0, 0);
          return {canvas: c, hotX: f.hotX, hotY: f.hotY};
        })};
      }
      cursorStep = 0;
      drawCursor();
      animateCursor();
    },

    // --- effects: the back end chooses the voice (platform/Voices.h); this plays it ---
    effectLengthMs(path) {
      const buffer = effects.get(path);
      return buffer ? Math.max(1, Math.round(buffer.duration * 1000)) : -1;
    },
    // `left` and `right` are the speakers' gains of where it happens on the field (the same law
    // as the desktop's: centred, both at full gain).
    playEffect(voice, path, left, right) {
      const buffer = effects.get(path);
      if (!buffer || !audio) return;
      if (voices[voice]) {
        try { voices[voice].stop(); } catch (e) { /* ended */ }
        voices[voice].disconnect();
      }
      if (!voiceLevels[voice]) {
        voiceLevels[voice] = audio.createGain();
        voiceLevels[voice].connect(mix);
      }
      const source = audio.createBufferSource();
      source.buffer = buffer;
      const sides = audio.createChannelMerger(2);
      [left, right].forEach((gain, side) => {
        const g = audio.createGain();
        g.gain.value = gain;
        source.connect(g);
        g.connect(sides, 0, side);
      });
      sides.connect(voiceLevels[voice]);
      source.start();
      voices[voice] = source;
    },
    // How loud each voice and the music sound now (the back end's rules, platform/Voices.h):
    // a voice's level glides over some 20 ms, the music goes down in a few tenths of a second
    // and comes back slower.
    mixLevels(levels, musicGain) {
      if (!audio) return;
      const now = audio.currentTime;
      levels.forEach((level, voice) => {
        if (voiceLevels[voice]) voiceLevels[voice].gain.setTargetAtTime(level, now, 0.02);
      });
      if (musicLevel) musicLevel.gain.setTargetAtTime(musicGain, now, musicGain < musicLevel.gain.value ? 0.15 : 0.5);
    },
    stopEffects() {
      voices.forEach(v => { try { v && v.stop(); } catch (e) { /* ended */ } });
    },
    log(tick, what, path, voice, end, pan) {
      soundLog.push({tick, what, path, voice, end, cut: false, pan, at: performance.now()});
      return soundLog.length - 1;
    },
    logCut(index, end) {
      if (soundLog[index]) { soundLog[index].end = end; soundLog[index].cut = true; }
    },

    // --- music: fetched as Ogg Vorbis when first played; loops repeat without a seam ---
    openMusic(path) {
      stopMusic();
      music.name = trackName(path);
      return !music.failed.has(music.name);
    },
    playMusic() {
      stopMusic();
      if (!audio || !music.name || music.failed.has(music.name)) return false;
      const name = music.name, token = music.token;
      music.loading = true;
      music.playing = true;
      const url = ((window.BastironFiles || {}).music || {})[name];
      (url ? fetch(url) : Promise.reject(new Error(`no track ${name}`)))
        .then(reply => { if (!reply.ok) throw new Error(reply.status); return reply.arrayBuffer(); })
        .then(bytes => audio.decodeAudioData(bytes))
        .then(buffer => {
          if (token !== music.token) return;
          const source = audio.createBufferSource();
          source.buffer = buffer;
          source.loop = loops.has(name);
          source.connect(musicLevel);
          source.onended = () => { if (music.source === source) music.playing = false; };
          source.start();
          music.source = source;
          music.loading = false;
        })
        .catch(() => {
          music.failed.add(name);
          if (token === music.token) { music.loading = false; music.playing = false; }
        });
      return true;
    },
    stopMusic,
    musicPlaying() { return music.playing; },
    get musicLoops() { return music.source ? music.source.loop : false; },
    get musicTrack() { return music.source ? music.name : ''; },

    // Where the browser refuses storage (a private window, a full quota) the game plays on and
    // the page says plainly that scores cannot be kept.
    storageKept() { api.storage = 'kept'; },
    // The player's folder (IDBFS at /player) read from IndexedDB (`fromStore`) or written back:
    // resolves with the error or null.
    syncFiles(fromStore) {
      reportAborts();
      return new Promise(settle => FS.syncfs(fromStore, error => settle(error || null)));
    },
    storageRefused(atStart) {
      api.storage = 'refused';
      const note = document.getElementById('storage');
      note.textContent = atStart
        ? 'This browser does not let the game store files: scores and keys cannot be kept after the page closes.'
        : 'This browser refused to store the game\'s files (storage full?): scores cannot be kept.';
      note.hidden = false;
    },

    // The game has ended (Exit): the farewell page, with a way to play again.
    farewell() {
      stopMusic();
      clearTimeout(cursorTimer);
      if (document.pointerLockElement) document.exitPointerLock();
      if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
      stage.hidden = true;
      document.getElementById('bar').dataset.farewell = '1';
      document.getElementById('bar').hidden = true;
      if (api.storage === 'refused') document.getElementById('kept').textContent = 'This browser kept no scores.';
      document.getElementById('farewell').hidden = false;
    },
  };
  return api;
})();
window.Bw = Bw;
document.addEventListener('DOMContentLoaded', () => Bw.init());
