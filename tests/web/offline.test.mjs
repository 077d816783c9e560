// The page as an app that works offline, in the installed Chromium (puppeteer-core), with figures
// taken through the DevTools protocol's Network domain and by the page's own server:
// - the server with --lan answers on the machine's network addresses it prints, without it only
//   on 127.0.0.1;
// - the first visit on a slow network (emulated): the progress bar fills step by step; what was
//   transferred before the first screen showed (at most 3 MB, compressed); the missions' data following under a
//   bar of its own, the player's input held back until it is in; the service worker in charge,
//   keeping every track; the browser would install the page as an app;
// - a second visit: at most 100 kB transferred, everything the page loads from its worker;
// - the network gone (the server stopped, the browser offline): a reload starts, a new game's
//   briefing and mission play, shots fire and are heard, the mission's track plays from the cache;
// - a new version put on the server while a tab is open: a second tab still gets the version the
//   first runs, the new one waits (the page says so) and takes over once both are closed, the
//   player's board kept and the old cache gone;
// - no network on a first visit when the missions' data is asked for: the page says so, tries
//   again and goes on once it is back.
// No error in the browser's console at any time.
//
// Usage: node offline.test.mjs <page folder> <folder for screenshots>
import {spawn} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {failures, gameState, launchChromium, onlyMain, shown, sleep, uncaught, waiter} from './harness.mjs';
import {startServer} from './serve.mjs';

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error('usage: node offline.test.mjs <page folder> <folder for screenshots>');
  process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});
const here = path.dirname(fileURLToPath(import.meta.url));
const began = Date.now();
const log = text => console.log(`web offline: ${((Date.now() - began) / 1000).toFixed(1)} s: ${text}`);
const kB = n => `${(n / 1000).toFixed(1)} kB`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bastiron-offline-'));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'bastiron-offline-page-'));
let served = await startServer(pageDir);
const {url, port} = served;
const browser = await launchChromium(profile);
const consoleErrors = [];
let page = null;

async function cleanUp() {
  await browser.close().catch(() => {});
  await served.stop().catch(() => {});
  fs.rmSync(profile, {recursive: true, force: true});
  fs.rmSync(scratch, {recursive: true, force: true});
}
const state = (tab = page) => gameState(tab);
const shot = (name, tab = page) => tab.screenshot({path: path.join(outDir, `${name}.png`)});
const {fail, checkConsole} = failures({name: 'web offline', outDir, current: () => page, consoleErrors, cleanUp});

// A tab, its console watched, and its network traffic as the DevTools protocol reports it.
async function openTab(label) {
  const tab = await browser.newPage();
  tab.on('console', m => { if (m.type() === 'error') consoleErrors.push(`(${label}) ${m.text()}`); });
  tab.on('pageerror', e => consoleErrors.push(`(${label}) ${uncaught(e)}`));
  tab.on('requestfailed', r => consoleErrors.push(`(${label}) request failed: ${r.url()} ${r.failure()?.errorText}`));
  await tab.setViewport({width: 1024, height: 796});
  const cdp = await tab.createCDPSession();
  const requests = new Map();
  cdp.on('Network.requestWillBeSent', e => requests.set(e.requestId, {url: e.request.url, bytes: 0, fromWorker: false}));
  cdp.on('Network.responseReceived', e => {
    const r = requests.get(e.requestId);
    if (!r) return;
    r.fromWorker = e.response.fromServiceWorker;
    const headers = Object.fromEntries(Object.entries(e.response.headers).map(([k, v]) => [k.toLowerCase(), v]));
    r.encoding = headers['content-encoding'] || '';
  });
  cdp.on('Network.loadingFinished', e => {
    const r = requests.get(e.requestId);
    if (r) r.bytes = e.encodedDataLength;
  });
  await cdp.send('Network.enable');
  return {tab, cdp, requests};
}

// Waits until `done(state)` holds, meanwhile doing `each(state)`; fails after `seconds`.
const waitFor = waiter({fail, tab: () => page, pollMs: 200});
const loaded = tab => tab.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true,
                                          {timeout: 60000}).catch(() => fail('the game\'s code did not load'));
const version = tab => tab.evaluate(() => BastironFiles.version);
// The missions' data in and the player's input let through again.
const allLoaded = tab => tab.waitForFunction(() => document.getElementById('more').hidden && Bw.frames > 0,
                                             {timeout: 90000}).catch(() => fail('the missions\' data did not arrive'));

async function startGame(tab, label) {
  await loaded(tab);
  await tab.click('#start');
  await waitFor(`${label}: the main window`, s => onlyMain(s), {tab});
  await allLoaded(tab);
}

// From the main window to a mission under way (the training not skipped, full speed), then shots
// across the field until effects of battle are heard and the mission's track plays.
async function playMission(label) {
  await page.evaluate(() => FS.writeFile('/player/misc/settings.txt', 'Offline\r\n2\r\n0\r\n'));
  let spaceAt = 0;
  await waitFor(`${label}: a mission`, s => s.play === 1, {
    seconds: 40,
    each: async s => {
      const box = (s.forms || []).find(f => f.name === 'MsgBox');
      if (box) await page.keyboard.press(box.caption === 'SLOWA$$' ? 'n' : 'Enter');
      else if (shown(s, 'FrmNew')) await page.keyboard.press('Enter');
      else if (s.play === -1 && onlyMain(s)) await page.keyboard.press('F2');
      else if ((s.play === 0 || s.play === 4 || s.play === 2) && Date.now() - spaceAt > 3000) {
        await page.keyboard.press('Space');
        spaceAt = Date.now();
      }
      await sleep(400);
    },
  });
  const heardBefore = await page.evaluate(() => Bw.soundLog.length);
  const xs = [200, 800, 350, 650, 500, 280];
  let track = '';
  for (let i = 0; i < 16 && !track; i++) {
    await page.mouse.click(xs[i % xs.length], 380);
    await sleep(500);
    track = await page.evaluate(() => Bw.musicTrack);
  }
  await sleep(1500);
  const heard = await page.evaluate(n => Bw.soundLog.slice(n), heardBefore);
  const shotsHeard = heard.filter(e => e.what === 'effect' && /firing/.test(e.path)).length;
  const missing = heard.filter(e => e.what === 'missing').map(e => e.path);
  log(`${label}: mission ${(await state()).level + 1} under way; ${shotsHeard} shots heard, track "${track}"`);
  if (!shotsHeard) await fail(`${label}: no shot was heard`);
  if (missing.length) await fail(`${label}: effects missing: ${missing.join(', ')}`);
  if (!/^m\d+$/.test(track)) await fail(`${label}: the mission's track did not play`);
}

// ---------------------------------------------------------------- the server on the machine's network
// `serve.mjs --lan` answers on each network address it prints; without --lan, on 127.0.0.1 alone.
async function serveFromCommandLine(...options) {
  const child = spawn(process.execPath, [path.join(here, 'serve.mjs'), ...options, pageDir], {stdio: ['ignore', 'pipe', 'inherit']});
  let printed = '';
  child.stdout.on('data', chunk => { printed += chunk; });
  for (const until = Date.now() + 10000; !/served at/.test(printed) && Date.now() < until;) await sleep(50);
  await sleep(200);
  return {child, printed, port: Number((printed.match(/127\.0\.0\.1:(\d+)/) || [])[1])};
}
const answers = address => fetch(address, {headers: {'Accept-Encoding': 'br'}})
  .then(r => `${r.status} ${r.headers.get('content-encoding')}`, () => 'no answer');
{
  const networkAddresses = Object.values(os.networkInterfaces()).flat()
    .filter(a => a && a.family === 'IPv4' && !a.internal).map(a => a.address);
  const lan = await serveFromCommandLine('--lan');
  const printed = [...lan.printed.matchAll(/http:\/\/([\d.]+):(\d+)\//g)].map(m => m[1]).filter(a => a !== '127.0.0.1');
  const heard = await Promise.all(printed.map(a => answers(`http://${a}:${lan.port}/`)));
  lan.child.kill();
  const local = await serveFromCommandLine();
  const refused = await Promise.all(networkAddresses.map(a => answers(`http://${a}:${local.port}/`)));
  const itself = await answers(`http://127.0.0.1:${local.port}/`);
  local.child.kill();
  log(`--lan: served at ${printed.join(', ') || '(no network address)'}: ${heard.join(', ')}; ` +
      `without it: 127.0.0.1 ${itself}, the network addresses ${refused.join(', ') || '(none)'}`);
  if (printed.sort().join() !== networkAddresses.sort().join()) await fail(`--lan printed ${printed}, not ${networkAddresses}`);
  if (heard.some(h => h !== '200 br') || itself !== '200 br') await fail('the server did not answer where it said');
  if (refused.some(h => h !== 'no answer')) await fail('without --lan the server answers on the network');
}

// ---------------------------------------------------------------- the first visit, on a slow network
const throttle = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8};
let visit = await openTab('first visit');
page = visit.tab;
await visit.cdp.send('Network.emulateNetworkConditions', throttle);
// Measured as gzip, which every browser takes (brotli, where taken, is smaller still).
await visit.cdp.send('Network.setExtraHTTPHeaders', {headers: {'Accept-Encoding': 'gzip'}});
await page.goto(`${url}?pointerlock=0`, {waitUntil: 'domcontentloaded'});
const bar = [];
let barShot = false;
for (const until = Date.now() + 90000; ;) {
  const seen = await page.evaluate(() => ({
    width: parseFloat(document.getElementById('progress-done').style.width) || 0,
    now: Number(document.getElementById('progress').getAttribute('aria-valuenow')),
    text: document.getElementById('loading').textContent,
    ready: typeof Module !== 'undefined' && Module.calledRun === true,
  }));
  if (bar.length === 0 || bar[bar.length - 1].width !== seen.width) bar.push(seen);
  if (!barShot && seen.width > 30 && seen.width < 80) {
    await shot('loading');
    barShot = true;
  }
  if (seen.ready) break;
  if (Date.now() > until) await fail(`the game did not load on a slow network: ${seen.text}`);
  await sleep(100);
}
const steps = bar.filter(b => b.width > 0 && b.width < 100);
log(`progress bar: ${steps.length} steps between empty and full (${steps.slice(0, 8).map(b => b.width.toFixed(0)).join(', ')} ...); "${bar[Math.floor(bar.length / 2)].text}"`);
if (steps.length < 5) await fail(`the progress bar did not fill step by step: ${bar.map(b => b.width).join(', ')}`);
if (bar.some((b, i) => i && b.width < bar[i - 1].width)) await fail('the progress bar went back');
if (bar.some(b => Math.abs(b.now - b.width) > 1)) await fail('the progress bar tells assistive technology another figure');
await page.click('#start');
await waitFor('the first screen on a slow network', s => onlyMain(s), {seconds: 60});
{
  // Every request the page made before its first frame, by the page's own timing.
  const firstFrameAt = await page.evaluate(() => Bw.firstFrameAt);
  const before = await page.evaluate(t => [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
    .filter(e => e.startTime < t).map(e => e.name), firstFrameAt);
  const counted = [...visit.requests.values()].filter(r => before.includes(r.url));
  const bytes = counted.reduce((sum, r) => sum + r.bytes, 0);
  log(`first screen: ${kB(bytes)} transferred (gzip) in ${counted.length} requests before it showed, ` +
      `${(firstFrameAt / 1000).toFixed(1)} s after the page was asked for`);
  if (counted.length < 5) await fail(`the page's requests were not seen: ${counted.map(r => r.url).join(' ')}`);
  if (bytes > 3e6) await fail(`${kB(bytes)} were transferred before the first screen`);
  const plain = counted.filter(r => /\.(wasm|data|js|html)$|\/$/.test(new URL(r.url).pathname) && r.encoding !== 'gzip');
  if (plain.length) await fail(`sent without gzip: ${plain.map(r => r.url).join(' ')}`);
  await visit.cdp.send('Network.setExtraHTTPHeaders', {headers: {}});
}
// The missions' data comes under its own bar; meanwhile a key does not reach the game.
await page.waitForSelector('#more:not([hidden])', {timeout: 5000}).catch(() => fail('no bar for the missions\' data'));
await sleep(1500);
await shot('loading-missions');
await page.keyboard.press('F2');
await sleep(600);
if (!onlyMain(await state()) && !(await page.evaluate(() => document.getElementById('more').hidden)))
  await fail('a key reached the game while its data was still loading');
await allLoaded(page);
await visit.cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, {timeout: 60000})
  .catch(() => fail('no service worker took charge of the page'));
{
  // Installable: the browser finds nothing missing in the manifest, its icons or the worker.
  const {installabilityErrors} = await visit.cdp.send('Page.getInstallabilityErrors');
  const {errors} = await visit.cdp.send('Page.getAppManifest');
  log(`installable: ${installabilityErrors.length ? installabilityErrors.map(e => e.errorId).join(', ') : 'yes'}; ` +
      `manifest ${errors.length ? errors.map(e => e.message).join('; ') : 'without errors'}`);
  if (installabilityErrors.length || errors.length) await fail('the page cannot be installed as an app');
}
const v1 = await version(page);
const firstBytes = [...visit.requests.values()].reduce((sum, r) => sum + r.bytes, 0);
log(`first visit: the service worker in charge (version ${v1}); ${kB(firstBytes)} transferred by the page in all`);
await playMission('first visit');
await shot('first-visit');
// The worker fetches the tracks not heard yet, so the game has its music offline too.
await page.waitForFunction(async () => {
  const keys = (await (await caches.open(`bastiron-${BastironFiles.version}`)).keys()).map(r => r.url);
  return Object.values(BastironFiles.music).every(u => keys.includes(new URL(u, location.href).href));
}, {timeout: 120000, polling: 500}).catch(() => fail('the worker did not keep every track'));
log(`first visit: every track kept, ${kB(served.sent())} sent by the server in all`);
await checkConsole('on the first visit');
await page.close();

// ---------------------------------------------------------------- the second visit
{
  visit = await openTab('second visit');
  page = visit.tab;
  const sentBefore = served.sent();
  await page.goto(`${url}?pointerlock=0`, {waitUntil: 'load'});
  await startGame(page, 'second visit');
  await sleep(2000);
  const all = [...visit.requests.values()].filter(r => !r.url.startsWith('blob:') && !r.url.startsWith('data:'));
  const network = all.filter(r => !r.fromWorker);
  const bytes = served.sent() - sentBefore;
  log(`second visit: the server sent ${kB(bytes)}; the page's ${all.length} requests, ` +
      `${all.length - network.length} answered by the worker, ${kB(network.reduce((n, r) => n + r.bytes, 0))} from the network`);
  if (bytes > 100e3) await fail(`the second visit transferred ${kB(bytes)}`);
  if (network.length) await fail(`the second visit fetched from the network: ${network.map(r => r.url).join(' ')}`);
  await page.close();
}

// ---------------------------------------------------------------- no network
{
  await served.stop();
  visit = await openTab('offline');
  page = visit.tab;
  await visit.cdp.send('Network.emulateNetworkConditions', {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  await page.goto(`${url}?pointerlock=0`, {waitUntil: 'load'}).catch(error => fail(`no page without the network: ${error.message}`));
  await startGame(page, 'offline');
  await shot('offline-main');
  await playMission('offline');
  await shot('offline-mission');
  await checkConsole('without the network');
  await page.close();
}

// ---------------------------------------------------------------- a new version while a tab is open
// The new version as a build would make it: the style sheet changed, so its name, the page's
// table, the worker's list and the version change with it.
function newVersion(from, to) {
  fs.cpSync(from, to, {recursive: true});
  let html = fs.readFileSync(path.join(to, 'index.html'), 'utf8');
  let worker = fs.readFileSync(path.join(to, 'sw.js'), 'utf8');
  const oldStyle = html.match(/href="(page\.[0-9a-f]{16}\.css)"/)[1];
  const style = fs.readFileSync(path.join(to, oldStyle), 'utf8') + '\n#update { font-weight: bold; }\n';
  const newStyle = `page.${crypto.createHash('sha256').update(style).digest('hex').slice(0, 16)}.css`;
  for (const suffix of ['', '.gz', '.br']) fs.rmSync(path.join(to, oldStyle + suffix), {force: true});
  fs.writeFileSync(path.join(to, newStyle), style);
  const oldVersion = worker.match(/const VERSION = '([0-9a-f]+)'/)[1];
  const next = crypto.createHash('sha256').update(oldVersion + newStyle).digest('hex').slice(0, 16);
  html = html.replaceAll(oldStyle, newStyle).replaceAll(oldVersion, next);
  worker = worker.replaceAll(oldStyle, newStyle).replaceAll(oldVersion, next);
  for (const [name, text] of [['index.html', html], ['sw.js', worker]]) {
    fs.writeFileSync(path.join(to, name), text);
    for (const suffix of ['.gz', '.br']) fs.rmSync(path.join(to, name + suffix), {force: true});
  }
  return next;
}
{
  const v2 = newVersion(pageDir, path.join(scratch, 'v2'));
  served = await startServer(pageDir, {port});
  const first = await openTab('tab A');
  page = first.tab;
  await page.goto(`${url}?pointerlock=0`, {waitUntil: 'load'});
  await startGame(page, 'tab A');
  served.setRoot(path.join(scratch, 'v2'));
  const second = await openTab('tab B');
  await second.tab.goto(`${url}?pointerlock=0`, {waitUntil: 'load'});
  await startGame(second.tab, 'tab B');
  const versions = [await version(first.tab), await version(second.tab)];
  const styles = await second.tab.evaluate(() => [...document.styleSheets].map(s => s.href));
  await second.tab.waitForFunction(() => navigator.serviceWorker.getRegistration()
    .then(r => r && r.waiting !== null), {timeout: 30000, polling: 250}).catch(() => fail('the new version did not install'));
  await second.tab.waitForSelector('#update:not([hidden])', {timeout: 10000})
    .catch(() => fail('the page does not say that a new version is ready'));
  await shot('update-ready', second.tab);
  log(`new version on the server: tabs A and B run ${versions.join(' and ')}; ${v2} waits, and the page says so`);
  if (versions.some(v => v !== v1)) await fail(`a tab opened during the update runs ${versions}, not ${v1}`);
  if (styles.some(href => href && !fs.existsSync(path.join(pageDir, new URL(href).pathname))))
    await fail(`tab B took a file of the new version: ${styles.join(' ')}`);
  if (!onlyMain(await state(first.tab))) await fail('tab A was disturbed by the update');
  await first.tab.evaluate(() => Module._bastiron_enter_scores(7, 0.2));
  const entered = await waitFor('tab A\'s scores', s => s.entered[2] > 0, {tab: first.tab});
  const best = `Tab 7 #${entered.entered[0] - 1}`;
  await first.tab.close();
  await second.tab.close();
  // The old version goes once no tab of it is open: the next visit is the new one's.
  let seen = '';
  const until = Date.now() + 20000;
  do {
    if (page && !page.isClosed()) await page.close();
    visit = await openTab('after the update');
    page = visit.tab;
    await page.goto(`${url}?pointerlock=0`, {waitUntil: 'load'});
    seen = await version(page);
  } while (seen !== v2 && Date.now() < until && (await sleep(500), true));
  if (seen !== v2) await fail(`after both tabs closed the page is still version ${seen}`);
  await startGame(page, 'the new version');
  await page.keyboard.press('F3');
  const s = await waitFor('the board after the update', s => shown(s, 'FrmScore'), {seconds: 10});
  const board = s.forms.find(f => f.name === 'FrmScore').texts;
  const caches = await page.evaluate(() => caches.keys());
  log(`the new version ${seen} runs; its board holds tab A's "${best}": ${board.includes(best)}; caches ${caches.join(' ')}`);
  if (!board.includes(best)) await fail(`the board lost tab A's score over the update: ${board.join(' | ')}`);
  if (caches.length !== 1 || !caches[0].endsWith(v2)) await fail(`the old version's cache stayed: ${caches.join(' ')}`);
  await checkConsole('over the update');
}
// ---------------------------------------------------------------- no network while the rest loads
// A first visit (a context of its own: no worker, no cache) whose network is away when the
// missions' data is asked for, twice: the page says so and tries again, and goes on once it is back.
{
  const context = await browser.createBrowserContext();
  const tab = await context.newPage();
  page = tab;
  await tab.setViewport({width: 1024, height: 796});
  await tab.setRequestInterception(true);
  let refused = 0;
  tab.on('request', request => {
    if (/\/rest\.[0-9a-f]{16}\.data$/.test(request.url()) && refused < 2) {
      refused++;
      request.abort('internetdisconnected');
    } else {
      request.continue();
    }
  });
  await tab.goto(`${url}?pointerlock=0`, {waitUntil: 'load'});
  await loaded(tab);
  await tab.click('#start');
  const told = await tab.waitForFunction(() => /no network/.test(document.getElementById('more-text').textContent),
                                         {timeout: 20000}).then(() => true, () => false);
  const saying = await tab.evaluate(() => document.getElementById('more-text').textContent);
  await tab.screenshot({path: path.join(outDir, 'network-lost.png')});
  if (!told) await fail(`the page did not say that the network is away: "${saying}"`);
  await allLoaded(tab);
  await waitFor('the main window once the network is back', s => onlyMain(s), {tab});
  const effect = await tab.evaluate(() => Bw.effectLengthMs('/game/sound/firing/shoot1.wav'));
  log(`no network while the missions' data came (${refused} times): "${saying}"; all in after (a shot's effect ${effect} ms)`);
  if (!(effect > 0)) await fail('the missions\' effects are not there once the network is back');
  await context.close();
}
log('passed');
await cleanUp();
