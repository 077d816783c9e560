'use strict';
// Loads the game into the page (the files named in BastironFiles, which the build writes into
// index.html): the code, the WebAssembly and the first screen's data package together, with a
// progress bar on the start screen; the first package is unpacked into the game's folder /game
// before the game starts. The rest of the data (the missions' pictures, the effects) follows as
// soon as the first screen is up (or once the player has left the loaded start screen alone for
// a moment); until it is in, the page holds the player's input back and a bar over the screen
// says how far it is. Then the service worker is registered, which keeps every file for the next
// visit and for playing offline, and is asked to fetch the tracks not heard yet.
(() => {
  const files = window.BastironFiles;
  const el = id => document.getElementById(id);
  const megabytes = n => (n / 1e6).toFixed(1);

  // Fetches `url`, counting the bytes as they arrive (after decompression, as `size` counts).
  async function fetchCounted(url, onBytes) {
    const reply = await fetch(url);
    if (!reply.ok) throw Object.assign(new Error(`${url}: ${reply.status} ${reply.statusText}`), {status: reply.status});
    const parts = [];
    let length = 0;
    const reader = reply.body.getReader();
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      parts.push(value);
      length += value.length;
      onBytes(value.length);
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }

  // A fetch that tries again (every 3 s) while the network is away, saying so. A server that
  // answers with an error (a file of this version gone from it) is not asked again.
  async function fetchPatiently(url, onBytes, onRetry) {
    for (let attempt = 1; ; attempt++) {
      let counted = 0;
      try {
        return await fetchCounted(url, n => { counted += n; onBytes(n); });
      } catch (error) {
        onBytes(-counted);
        if (error.status) throw error;
        onRetry(error, attempt);
        await new Promise(resolve => setTimeout(resolve, 3000));
      }
    }
  }

  function progress(bar, label, what) {
    let done = 0;
    const total = what.reduce((sum, f) => sum + f.size, 0);
    const show = () => {
      const share = total ? Math.min(1, done / total) : 1;
      bar.style.width = `${(share * 100).toFixed(1)}%`;
      bar.parentElement.setAttribute('aria-valuenow', String(Math.round(share * 100)));
      label.textContent = `${label.dataset.what} ${Math.floor(share * 100)} % (${megabytes(done)} of ${megabytes(total)} MB)`;
    };
    show();
    return {
      add(n) { done += n; show(); },
      retrying() { label.textContent = `${label.dataset.what}: no network; trying again`; },
    };
  }

  function unpack(pack, bytes) {
    for (const folder of pack.folders || []) FS.mkdirTree(`/game/${folder}`);
    for (const [file, at, length] of pack.files) {
      const target = `/game/${file}`;
      FS.mkdirTree(target.slice(0, target.lastIndexOf('/')));
      FS.writeFile(target, bytes.subarray(at, at + length));
    }
  }

  function failed(error) {
    el('loading').textContent = `The game could not be loaded (${error.message}). Reload the page to try again.`;
    el('start').classList.add('failed');
  }

  // A new version of the page, installed by the worker while this tab runs the old one, starts
  // once every tab of the game is closed.
  function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').then(registration => {
      const note = () => {
        if (!registration.waiting || !navigator.serviceWorker.controller) return;
        const update = el('update');
        if (update) update.hidden = false;
      };
      note();
      // The tracks not heard yet are fetched for playing offline, unless the player saves data.
      if (!(navigator.connection && navigator.connection.saveData))
        navigator.serviceWorker.ready.then(ready => ready.active && ready.active.postMessage('keep-music'));
      registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        if (worker) worker.addEventListener('statechange', note);
      });
    }, () => { /* no worker (a private window, storage refused): the page plays, online only */ });
  }

  async function loadRest() {
    const pack = files.packages.rest;
    const strip = el('more');
    strip.hidden = false;
    const counter = progress(el('more-done'), el('more-text'), [pack]);
    let bytes;
    try {
      bytes = await fetchPatiently(pack.url, n => counter.add(n), counter.retrying);
    } catch (error) {
      el('more-text').textContent = `The missions could not be loaded (${error.message}). Reload the page to try again.`;
      return;
    }
    unpack(pack, bytes);
    await Bw.dataArrived();
    strip.hidden = true;
    registerWorker();
  }

  async function load() {
    Bw.holdInput(true);
    const first = [files.code, files.wasm, files.packages.boot];
    const counter = progress(el('progress-done'), el('loading'), first);
    const [code, wasm, boot] = await Promise.all(first.map(f => fetchPatiently(f.url, n => counter.add(n), counter.retrying)));
    el('loading').textContent = 'Ready';
    window.Module.wasmBinary = wasm;
    (window.Module.preRun = window.Module.preRun || []).push(() => unpack(files.packages.boot, boot));
    const script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([code], {type: 'text/javascript'}));
    document.body.appendChild(script);
    // The rest once the first screen shows, or after a moment on a start screen left alone.
    const loaded = performance.now();
    await new Promise(resolve => {
      const look = setInterval(() => {
        if (Bw.frames > 0 || (!Bw.started && performance.now() - loaded > 2000)) {
          clearInterval(look);
          resolve();
        }
      }, 50);
    });
    await loadRest();
  }

  load().catch(failed);
})();
