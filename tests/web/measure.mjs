// Measures the game's page (not a test: figures to read): what a player downloads (each part and
// gzipped, as a web server sends it), how long after the start click the first screen and the main
// window are on the canvas, processor time per frame while a mission plays at the 20-frame cap
// with a shot every 2 s (the browser's own processes, from /proc, the page's main thread, and the
// game's own share of it: the time between its waits), the frames drawn, and memory (the game's
// WebAssembly memory and the browser's resident memory).
// Usage: node measure.mjs <page folder> [seconds of play, default 20]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {launchChromium} from './harness.mjs';
import {startServer} from './serve.mjs';

const pageDir = path.resolve(process.argv[2] || 'build-web/page');
const seconds = Number(process.argv[3] || 20);
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
const mb = bytes => (bytes / 1e6).toFixed(2);

// --- download: each part as the page's folder holds it, and as a server sends it (its .gz, its .br) ---
const html = fs.readFileSync(path.join(pageDir, 'index.html'), 'utf8');
const files = JSON.parse(html.match(/var BastironFiles = (\{.*?\});<\/script>/)[1]);
const linked = [...html.matchAll(/(?:src|href)="([^":]+\.[0-9a-f]{16}\.(?:js|css))"/g)].map(m => m[1]);
const parts = {
  'first screen': ['index.html', ...linked, files.code.url, files.wasm.url, files.packages.boot.url],
  'the rest of the data': [files.packages.rest.url],
  music: Object.values(files.music),
};
const onDisk = file => (fs.existsSync(path.join(pageDir, file)) ? fs.statSync(path.join(pageDir, file)).size : 0);
for (const [name, list] of Object.entries(parts)) {
  const sum = suffix => list.reduce((n, f) => n + (onDisk(f + suffix) || onDisk(f)), 0);
  console.log(`download, ${name}: ${mb(sum(''))} MB (${mb(sum('.gz'))} MB gzipped, ${mb(sum('.br'))} MB brotli)`);
}

// --- the browser's processes: the launched browser and every process under it ---
function tree(root) {
  const children = new Map();
  for (const pid of fs.readdirSync('/proc').filter(p => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(pid));
    } catch (e) { /* gone */ }
  }
  const all = [root];
  for (let i = 0; i < all.length; i++) all.push(...(children.get(all[i]) || []));
  return all;
}
function usage(root) {
  let ticks = 0, rss = 0;
  for (const pid of tree(root)) {
    try {
      const f = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').slice(0).split(') ')[1].split(' ');
      ticks += Number(f[11]) + Number(f[12]);
      rss += Number(f[21]) * 4096;
    } catch (e) { /* gone */ }
  }
  return {cpuMs: ticks * 10, rss};
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bastiron-measure-'));
const {server, url} = await startServer(pageDir);
const browser = await launchChromium(profile);
const page = await browser.newPage();
await page.setViewport({width: 1024, height: 796});
const state = () => page.evaluate(() => JSON.parse(UTF8ToString(Module._bastiron_state())));
const navigated = Date.now();
await page.goto(`${url}?pointerlock=0`, {waitUntil: 'load'});
await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true, {timeout: 30000});
console.log(`page loaded with its code and data: ${Date.now() - navigated} ms`);
await page.click('#start');
for (let s = await state(), until = Date.now() + 30000; !(s.forms && s.forms.length === 1 && s.forms[0].name === 'Main');
     s = await state()) {
  if (Date.now() > until) throw new Error(`no main window: ${JSON.stringify(s).slice(0, 300)}`);
  await sleep(50);
}
const times = await page.evaluate(() => ({first: Bw.firstFrameAt - Bw.startedAt, main: performance.now() - Bw.startedAt}));
console.log(`after the click: first screen ${times.first.toFixed(0)} ms, main window by ${times.main.toFixed(0)} ms`);

// A mission at full speed: the settings of a returning player (training skipped), the
// briefing closed, the mission played with a shot every 2 s.
await page.evaluate(() => FS.writeFile('/player/misc/settings.txt', 'Meter\r\n2\r\n1\r\n'));
const until = Date.now() + 60000;
let spaceAt = 0;
for (let s = await state(); s.play !== 1; s = await state()) {
  if (Date.now() > until) throw new Error(`no mission started: ${JSON.stringify(s).slice(0, 300)}`);
  const dialog = (s.forms || []).some(f => f.name === 'FrmNew');
  if (s.play === -1 && !dialog) await page.keyboard.press('F2');
  else if (dialog) await page.keyboard.press('Enter');
  else if ((s.play === 0 || s.play === 4 || s.play === 2) && Date.now() - spaceAt > 3000) {
    await page.keyboard.press('Space');  // the briefing closed, or a pause that Space made undone
    spaceAt = Date.now();
  }
  await sleep(1000);
}
await sleep(2000);
const root = browser.process().pid;
const cdp = await page.createCDPSession();
await cdp.send('Performance.enable');
const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map(m => [m.name, m.value]));
const counters = () => page.evaluate(() => ({frames: Bw.frames, awakeMs: Bw.awakeMs}));
const before = {use: usage(root), ...(await counters()), m: await metric(), at: Date.now()};
const xs = [200, 800, 350, 650, 500];
for (let i = 0; i * 2000 < seconds * 1000; i++) {
  await page.mouse.click(xs[i % xs.length], 380);
  await sleep(2000);
}
const after = {use: usage(root), ...(await counters()), m: await metric(), at: Date.now()};
const s = await state();
const wall = (after.at - before.at) / 1000;
const frames = after.frames - before.frames;
const cpu = after.use.cpuMs - before.use.cpuMs;
const main = (after.m.TaskDuration - before.m.TaskDuration) * 1000;
console.log(`play (mission ${s.level + 1}, play state ${s.play} at the end): ${frames} frames in ${wall.toFixed(1)} s ` +
            `(${(frames / wall).toFixed(1)} a second)`);
console.log(`processor, the browser's processes: ${(cpu / wall / 10).toFixed(1)} % of a core, ` +
            `${(cpu / Math.max(frames, 1)).toFixed(2)} ms a frame`);
console.log(`processor, the page's main thread: ${(main / wall / 10).toFixed(1)} % of a core, ` +
            `${(main / Math.max(frames, 1)).toFixed(2)} ms a frame`);
const awake = after.awakeMs - before.awakeMs;
console.log(`processor, the game's own work on the main thread (the browser's drawing not counted): ` +
            `${(awake / wall / 10).toFixed(1)} % of a core, ${(awake / Math.max(frames, 1)).toFixed(2)} ms a frame`);
const memory = await page.evaluate(() => ({wasm: HEAPU8.length, js: performance.memory ? performance.memory.usedJSHeapSize : 0}));
console.log(`memory: WebAssembly ${mb(memory.wasm)} MB, script heap ${mb(memory.js)} MB, ` +
            `the browser's processes ${mb(after.use.rss)} MB resident`);
await browser.close();
server.close();
fs.rmSync(profile, {recursive: true, force: true});
