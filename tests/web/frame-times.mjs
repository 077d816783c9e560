// Measures the game's own time per frame in the page (not a test: figures to read) during a busy
// battle: the last mission (the level select's callsign), "Bring it on!" at 20 frames a second,
// a shot every 450 ms at the enemy missile nearest the cities (fewer than the launchers hold: with all
// three empty the level runs to its end at full speed: those frames are left out). Per frame, the page's measuring switch
// (Bw.measureFrames) sums the time the main thread spent in the game's code (its WebAssembly and
// what it hands the page: pictures to the canvas, sounds) since the frame before, without the
// browser's own drawing. Also: the sizes of the WebAssembly and the script as the page ships them.
// Usage: node frame-times.mjs <page folder> [seconds of battle, default 30] [runs, default 3] [shots folder]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {gameState, describeState, launchChromium} from './harness.mjs';
import {startServer} from './serve.mjs';

const pageDir = path.resolve(process.argv[2] || 'build-web/page');
const seconds = Number(process.argv[3] || 30);
const runs = Number(process.argv[4] || 3);
const shotsDir = process.argv[5] ? path.resolve(process.argv[5]) : null;
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
const mb = bytes => (bytes / 1e6).toFixed(3);

// --- the code's sizes: as built, and as a server sends them (the page's .gz and .br beside each) ---
const html = fs.readFileSync(path.join(pageDir, 'index.html'), 'utf8');
const files = JSON.parse(html.match(/var BastironFiles = (\{.*?\});<\/script>/)[1]);
const size = file => (fs.existsSync(file) ? fs.statSync(file).size : NaN);
for (const [name, url] of [['WebAssembly', files.wasm.url], ['script', files.code.url]]) {
  const file = path.join(pageDir, url);
  console.log(`${name} (${url}): ${mb(size(file))} MB, ${mb(size(file + '.gz'))} MB gzipped, ` +
              `${mb(size(file + '.br'))} MB brotli`);
}

const fail = (what, s) => {
  throw new Error(`${what}${s ? ` (on the screen: ${describeState(s)})` : ''}`);
};

// Waits for the main window, then starts the last mission and waits for its battle.
async function startLastMission(page, url) {
  await page.goto(`${url}?pointerlock=0`, {waitUntil: 'load'});
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true, {timeout: 30000});
  await page.click('#start');
  const until = Date.now() + 60000;
  let s = await gameState(page);
  for (; !(s.forms && s.forms.length === 1 && s.forms[0].name === 'Main'); s = await gameState(page)) {
    if (Date.now() > until) fail('no main window', s);
    await sleep(100);
  }
  // A returning player's settings: the level select's callsign, "Bring it on!", training not skipped.
  await page.evaluate(() => FS.writeFile('/player/misc/settings.txt', 'GREEN HILLTOP 21\r\n2\r\n0\r\n'));
  let keyAt = 0;
  for (; s.play !== 1; s = await gameState(page)) {
    if (Date.now() > until) fail('no battle in the last mission', s);
    const forms = (s.forms || []).map(f => f.name);
    if (forms.includes('MsgBox')) fail('a message box', s);
    if (Date.now() - keyAt > 2000) {
      if (forms.includes('FrmNew')) await page.keyboard.press('Enter');
      else if (s.play === -1) await page.keyboard.press('F2');
      else await page.keyboard.press('Space');  // the briefing closed
      keyAt = Date.now();
    }
    await sleep(200);
  }
  if (s.level !== 20) fail(`mission ${s.level + 1}, not the last`, s);
}

const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
const all = [];
let version = '';
const {server, url} = await startServer(pageDir);
try {
  for (let run = 1; run <= runs; run++) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bastiron-frames-'));
    const browser = await launchChromium(profile);
    version = await browser.version();
    try {
      const page = await browser.newPage();
      await page.setViewport({width: 1024, height: 796});
      await startLastMission(page, url);
      await sleep(1000);
      const cdp = await page.createCDPSession();
      await cdp.send('Performance.enable');
      const taskMs = async () =>
        (await cdp.send('Performance.getMetrics')).metrics.find(m => m.name === 'TaskDuration').value * 1000;
      const mainBefore = await taskMs();
      const startedAt = Date.now();
      await page.evaluate(() => Bw.measureFrames(true));
      let shots = 0, s = await gameState(page), shot = false, shotAt = 0;
      while (Date.now() - startedAt < seconds * 1000) {
        // At the enemy missile nearest the cities (the rest of the time at a point of a fixed
        // round over the sky), a little below its head.
        const heads = (s.heads || []).filter(([, y]) => y < 560).sort((a, b) => b[1] - a[1]);
        const [x, y] = heads.length ? [heads[0][0], heads[0][1] + 12]
                                    : [60 + ((shots * 379) % 900), 150 + ((shots * 211) % 330)];
        await page.mouse.click(x, y);
        shots++;
        await sleep(450);
        s = await gameState(page);
        if (s.play !== 1) break;  // the mission ended (or was lost) before the time was up
        if (shotsDir && !shot && Date.now() - startedAt > Math.min(5000, seconds * 500)) {
          fs.mkdirSync(shotsDir, {recursive: true});
          await page.screenshot({path: path.join(shotsDir, `battle-${run}.png`)});
          shot = true;
          shotAt = await page.evaluate(() => performance.now());
        }
      }
      const measured = await page.evaluate(() => Bw.measureFrames(false));
      // The frames while the cap held: where ten in a row were drawn less than 25 ms apart (or
      // several without a wait), the launchers were empty (or every city and site lost) and the
      // level ran on to its end at full speed. (At the cap a frame late behind a slow one may
      // follow it sooner, even in the same stretch awake, but never ten in a row.)
      const quick = i => i > 0 && i < measured.length && (measured[i][3] > 1 || measured[i][2] - measured[i - 1][2] < 25);
      const fullSpeed = measured.findIndex((f, i) => [...Array(10).keys()].every(k => quick(i + k)));
      const frames = fullSpeed < 0 ? measured : measured.slice(0, fullSpeed);
      if (shotsDir) await page.screenshot({path: path.join(shotsDir, `end-${run}.png`)});
      const wall = frames.length > 1 ? (frames[frames.length - 1][2] - frames[0][2]) / 1000 : 0;
      const main = (await taskMs()) - mainBefore;
      s = await gameState(page);
      const slowest = frames.map((f, i) => `${f[0].toFixed(1)} ms (frame ${i}, ${f[1]} stretches)`)
                            .sort((a, b) => parseFloat(b) - parseFloat(a)).slice(0, 4);
      console.log(`  slowest: ${slowest.join(', ')}${shotAt ? `; screenshot at frame ${frames.findIndex(f => f[2] > shotAt)}` : ''}`);
      const ms = frames.map(f => f[0]).sort((a, b) => a - b);
      const wakes = frames.map(f => f[1]).sort((a, b) => a - b);
      all.push(...ms);
      console.log(`run ${run}: ${frames.length} frames at the cap in ${wall.toFixed(1)} s (${(frames.length / wall).toFixed(1)} ` +
                  `a second; ${measured.length - frames.length} more at full speed), ${shots} shots, mission ${s.level + 1} play state ${s.play}, score ${s.score}; ` +
                  `the game's time a frame: median ${quantile(ms, 0.5).toFixed(2)} ms, ` +
                  `p95 ${quantile(ms, 0.95).toFixed(2)} ms, max ${ms[ms.length - 1].toFixed(2)} ms ` +
                  `(${quantile(wakes, 0.5)} stretches awake, median); the page's main thread ` +
                  `${(main / Math.max(measured.length, 1)).toFixed(2)} ms a frame (all frames measured)`);
    } finally {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    }
  }
} finally {
  server.close();
}
all.sort((a, b) => a - b);
console.log(`all runs: ${all.length} frames; the game's time a frame: median ${quantile(all, 0.5).toFixed(2)} ms, ` +
            `p95 ${quantile(all, 0.95).toFixed(2)} ms, max ${all[all.length - 1].toFixed(2)} ms`);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
console.log(`conditions: ${os.cpus().length} cores (${os.cpus()[0].model}), load ` +
            `${os.loadavg().map(l => l.toFixed(1)).join(' ')} at the end; ${version} (${chromium}) headless, ` +
            `--disable-gpu, viewport 1024x796`);
