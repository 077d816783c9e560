// What a player hears from the page: the page's mixed output recorded at the end of its Web Audio
// graph (a recorder tapped in where the mix goes to the speakers, put there by this test before the
// page's own script runs; the page itself is as it ships) while a gunner plays a mission with the
// music on, written to a file of 32-bit float stereo frames for the mix report to judge.
//
// Usage: node mix.test.mjs <page folder> <output folder> [mission, 8 unless told] [shots, 120 unless told]
// Writes <output folder>/mix.raw and prints "mix rate <Hz> seconds <s>"; tests/web/mix.sh runs it
// and judges the recording. Every screen it meets is recognised by the windows the page reports
// shown; anything else fails at once with what was on the screen (a screenshot stays in the folder).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {failures, gameState, launchChromium, onlyMain, shown, sleep, waiter} from './harness.mjs';
import {startServer} from './serve.mjs';

const [pageDir, outDir, missionArg = '8', shotsArg = '120'] = process.argv.slice(2);
const mission = Number(missionArg), shots = Number(shotsArg);
if (!pageDir || !outDir || !(mission >= 1 && mission <= 21 && mission !== 2) || !(shots > 0)) {
  console.error('usage: node mix.test.mjs <page folder> <output folder> [mission 1, 3..21] [shots]');
  process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});
const began = Date.now();
const log = text => console.log(`web mix: ${((Date.now() - began) / 1000).toFixed(1)} s: ${text}`);

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bastiron-chromium-'));
const {server, url} = await startServer(pageDir);
const browser = await launchChromium(profile);
const page = await browser.newPage();
await page.setViewport({width: 1024, height: 796});
const consoleErrors = [];
page.on('console', m => { if (m.type() === 'error') consoleErrors.push(m.text()); });
page.on('pageerror', e => consoleErrors.push(`uncaught: ${e.message}`));
async function cleanUp() {
  await browser.close().catch(() => {});
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
const {fail, checkConsole} = failures({name: 'web mix', outDir, current: () => page, consoleErrors, cleanUp});

// Waits until `done(state)` holds; a screen that `expected(state)` does not allow fails at once.
const waitFor = waiter({fail, tab: () => page});

// The recorder: whatever the page connects to the speakers goes through a pass-through node,
// which also feeds an audio worklet that hands each block of frames on, as they leave.
await page.evaluateOnNewDocument(() => {
  const connect = AudioNode.prototype.connect;
  const taps = new WeakMap();
  const tap = {chunks: [], recording: false, rate: 0, ready: false};
  window.mixTap = tap;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (!(target instanceof AudioDestinationNode)) return connect.call(this, target, ...rest);
    const context = target.context;
    let through = taps.get(context);
    if (!through) {
      through = context.createGain();
      connect.call(through, target);
      taps.set(context, through);
      tap.rate = context.sampleRate;
      const code = `registerProcessor('mix-tap', class extends AudioWorkletProcessor {
        constructor() { super(); this.left = []; this.right = []; }
        process(inputs) {
          const input = inputs[0];
          const l = input[0] || new Float32Array(128), r = input[1] || l;
          this.left.push(l.slice()); this.right.push(r.slice());
          if (this.left.length >= 32) {
            this.port.postMessage([this.left, this.right]);
            this.left = []; this.right = [];
          }
          return true;
        }
      });`;
      const module = URL.createObjectURL(new Blob([code], {type: 'text/javascript'}));
      context.audioWorklet.addModule(module).then(() => {
        const recorder = new AudioWorkletNode(context, 'mix-tap', {
          numberOfInputs: 1, numberOfOutputs: 1, channelCount: 2, channelCountMode: 'explicit',
        });
        recorder.port.onmessage = e => { if (tap.recording) tap.chunks.push(e.data); };
        connect.call(through, recorder);
        const silent = context.createGain();
        silent.gain.value = 0;
        connect.call(recorder, silent);
        connect.call(silent, target);  // keeps the worklet pulled by the graph
        tap.ready = true;
      });
    }
    return connect.call(this, through, ...rest);
  };
});

await page.goto(`${url}?pointerlock=0`, {waitUntil: 'load'});
await page.waitForSelector('#start:not([hidden])');
await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true, {timeout: 30000})
  .catch(() => fail('the game\'s code did not load'));
await page.click('#start');
await waitFor('the main window', onlyMain, {seconds: 30});
if (!(await page.evaluate(() => window.mixTap.rate > 0))) await fail('the page\'s sound never reached the speakers');

// The mission: the first by playing the training, the fourth by skipping it, the others by the
// callsign that starts a game there; at the full speed. The callsign box offers what the settings
// file names.
const callsign = mission === 1 || mission === 4 ? 'Listener' : `GREEN HILLTOP ${String(mission).padStart(2, '0')}`;
const skip = mission === 1 ? 0 : 1;
await page.evaluate((text) => FS.writeFile('/player/misc/settings.txt', text), `${callsign}\r\n2\r\n${skip}\r\n`);
let asked = 0;
await waitFor('the New Game dialog', s => shown(s, 'FrmNew'), {
  seconds: 20,
  each: async () => {
    if (Date.now() - asked > 1500) {
      await page.keyboard.press('F2');
      asked = Date.now();
    }
    await sleep(300);
  },
});
await page.keyboard.press('Enter');
let s = await waitFor('the briefing', s => (s.play === 0 || s.play === 4) && s.level >= 0 && onlyMain(s), {
  seconds: 15, expected: s => onlyMain(s) || ((s.forms || []).length === 2 && shown(s, 'FrmNew')),
});
if (s.level + 1 !== mission) await fail(`the game began at mission ${s.level + 1}, not ${mission}`);
await page.evaluate(() => { window.mixTap.recording = true; });
// Space ends the briefing once it takes keys, then the countdown runs; a Space that comes as play
// begins pauses it, and the next plays on.
let spaceAt = 0;
await waitFor('the mission to start', s => s.play === 1, {
  seconds: 40,
  expected: onlyMain,
  each: async s => {
    if (s.play !== 3 && Date.now() - spaceAt > 1500) {
      await page.keyboard.press('Space');
      spaceAt = Date.now();
    }
    await sleep(250);
  },
});
log(`mission ${mission} in play, recording at ${await page.evaluate(() => window.mixTap.rate)} Hz`);
for (let i = 0; i < shots; i++) {
  await page.mouse.click(150 + (i * 131) % 700, 160 + (i * 67) % 260);
  await sleep(250);
}
s = await gameState(page);
await page.evaluate(() => { window.mixTap.recording = false; });
await page.screenshot({path: path.join(outDir, 'end.png')});
log(`recorded; the game at play state ${s.play}, mission ${s.level + 1}, score ${s.score}`);
checkConsole('during the recording');

// Out of the page a few megabytes at a time, as interleaved float frames.
const rate = await page.evaluate(() => window.mixTap.rate);
const count = await page.evaluate(() => window.mixTap.chunks.length);
const out = fs.openSync(path.join(outDir, 'mix.raw'), 'w');
let frames = 0;
for (let from = 0; from < count; from += 64) {
  const part = await page.evaluate((from) => {
    const blocks = window.mixTap.chunks.slice(from, from + 64);
    let n = 0;
    for (const [left] of blocks) for (const b of left) n += b.length;
    const frames = new Float32Array(2 * n);
    let at = 0;
    for (const [left, right] of blocks) {
      for (let b = 0; b < left.length; b++) {
        for (let i = 0; i < left[b].length; i++) {
          frames[at++] = left[b][i];
          frames[at++] = right[b][i];
        }
      }
    }
    const bytes = new Uint8Array(frames.buffer);
    let text = '';
    for (let i = 0; i < bytes.length; i += 32768) text += String.fromCharCode(...bytes.subarray(i, i + 32768));
    return btoa(text);
  }, from);
  const bytes = Buffer.from(part, 'base64');
  fs.writeSync(out, bytes);
  frames += bytes.length / 8;
}
fs.closeSync(out);
console.log(`mix rate ${rate} seconds ${(frames / rate).toFixed(1)}`);
await cleanUp();
