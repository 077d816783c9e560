// The game's page played in the installed Chromium (puppeteer-core drives it; it downloads no
// browser): the page loads and shows its start screen; the main window's pixels; New Game, the
// briefing's text on the screen; a mission defended with clicks until its tally; the effects
// heard (the page's log of audible effects) and the mission's music looping; the next mission
// left undefended until the game is lost and the score is entered on the board; the page
// reloaded and the board still holding the score; two tabs saving scores at once, none lost; a
// browser without storage; the pointer held in play; a game controller; no error in the
// browser's console at any time.
//
// Usage: node page.test.mjs <page folder> <folder for screenshots>
// Builds nothing: the page is the one built by the web build (build-web/page). Every screen it
// meets is recognised by the windows the page reports shown; anything else fails the test at
// once with what was on the screen, and the screenshots stay in the given folder.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {describeState, failures, gameState, launchChromium, onlyMain, shown, sleep, uncaught, waiter} from './harness.mjs';
import {startServer} from './serve.mjs';

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error('usage: node page.test.mjs <page folder> <folder for screenshots>');
  process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});
const CALLSIGN = 'Web Pilot';
const began = Date.now();
const log = text => console.log(`web page: ${((Date.now() - began) / 1000).toFixed(1)} s: ${text}`);

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bastiron-chromium-'));
const {server, url} = await startServer(pageDir);
const browser = await launchChromium(profile);
const page = await browser.newPage();
await page.setViewport({width: 1024, height: 796});
const consoleErrors = [];
page.on('console', m => { if (m.type() === 'error') consoleErrors.push(m.text()); });
page.on('pageerror', e => consoleErrors.push(uncaught(e)));
page.on('requestfailed', r => consoleErrors.push(`request failed: ${r.url()}`));

async function cleanUp() {
  await browser.close().catch(() => {});
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}

const state = (tab = page) => gameState(tab);
const shot = name => page.screenshot({path: path.join(outDir, `${name}.png`)});
const describe = describeState;
const {fail, checkConsole} = failures({name: 'web page', outDir, current: () => page, consoleErrors, cleanUp});

// Rows of a part of the canvas that hold green text pixels (the strokes' cores: the page's text
// is smoothed at fractions of a pixel, so fewer pixels are pure green than on the desktop): how
// many pixels and how many separate bands of rows (lines of text) there are.
const greenText = (x, y, w, h) => page.evaluate((x, y, w, h) => {
  const data = document.getElementById('screen').getContext('2d').getImageData(x, y, w, h).data;
  let pixels = 0, bands = 0, last = -2;
  for (let row = 0; row < h; row++) {
    let n = 0;
    for (let col = 0; col < w; col++) {
      const i = (row * w + col) * 4;
      if (data[i + 1] >= 160 && data[i] <= 110 && data[i + 2] <= 110) n++;
    }
    if (n) {
      if (row !== last + 1) bands++;
      last = row;
      pixels += n;
    }
  }
  return {pixels, bands};
}, x, y, w, h);

// Waits until `done(state)` holds; a window that `expected(state)` does not allow fails at once.
const waitFor = waiter({fail, tab: () => page});
const messageBox = s => (s.forms || []).find(f => f.name === 'MsgBox');

// Opens the New Game dialog (F2, again while the main window's menus are still disabled by a
// closing sequence). The dialog asks whether the slow mode is meant when that is the last
// choice: No takes the full speed, which it confirms.
async function openNewGame() {
  let asked = 0;
  await waitFor('the New Game dialog', s => shown(s, 'FrmNew') && !messageBox(s), {
    seconds: 20,
    each: async s => {
      const box = messageBox(s);
      if (box && box.caption === 'SLOWA$$') await page.keyboard.press('n');
      else if (box && box.texts.join(' ').includes('TRIGGER FINGER')) await page.keyboard.press('Enter');
      else if (box) return fail(`a message box "${box.caption}" in the New Game dialog`);
      else if (!shown(s, 'FrmNew') && Date.now() - asked > 1500) {
        await page.keyboard.press('F2');
        asked = Date.now();
      }
      await sleep(300);
    },
  });
}

async function startPage(label, tab = page) {
  await tab.goto(`${url}?pointerlock=0`, {waitUntil: 'load'});
  await tab.waitForSelector('#start:not([hidden])');
  await tab.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true, {timeout: 30000})
    .catch(() => fail(`${label}: the game's code did not load`));
  const loaded = Date.now();
  await tab.click('#start');
  await waitFor(`${label}: the main window`, s => onlyMain(s), {seconds: 20, expected: s => !messageBox(s), tab});
  log(`${label}: the main window ${Date.now() - loaded} ms after the click`);
}

// ---------------------------------------------------------------- the first visit
await startPage('first visit');
await sleep(500);
await shot('main');
{
  // The title bar's green, the logo and the panels: a main window, not a black or empty canvas.
  const colours = await page.evaluate(() => {
    const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 1024, 768).data;
    const seen = new Set();
    for (let i = 0; i < data.length; i += 4 * 97) seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    const title = document.getElementById('screen').getContext('2d').getImageData(300, 8, 1, 1).data;
    return {distinct: seen.size, title: Array.from(title)};
  });
  log(`main window: ${colours.distinct} colours sampled, title bar ${colours.title.slice(0, 3)}`);
  if (colours.distinct < 200) await fail(`the main window is not on the canvas (${colours.distinct} colours)`);
  const [r, g, b] = colours.title;
  if (!(g > 60 && g > r + 40 && g > b + 40)) await fail('the main window has no green title bar');
  const storage = await page.evaluate(() => Bw.storage);
  if (storage !== 'kept') await fail(`the player's files are not kept in this browser (${storage})`);
}
checkConsole('at start');

// New Game: the last choices as a returning player left them (full speed, the training
// missions not skipped), the callsign typed anew.
await page.evaluate(() => FS.writeFile('/player/misc/settings.txt', 'Tester\r\n2\r\n0\r\n'));
await openNewGame();
await page.keyboard.down('Control');
await page.keyboard.press('a');
await page.keyboard.up('Control');
await page.keyboard.type(CALLSIGN, {delay: 30});
await page.keyboard.press('Enter');
let s = await waitFor('the briefing', s => (s.play === 0 || s.play === 4) && s.level >= 0 && onlyMain(s), {seconds: 10});
const firstLevel = s.level;
log(`briefing of mission ${firstLevel + 1}, callsign ${s.callsign}`);
if (s.callsign !== CALLSIGN) await fail(`the callsign is "${s.callsign}", not "${CALLSIGN}"`);

// The briefing's text types into the lower part of the panel (626 x 81 at 8, 535), in green;
// the panel's green corners (at its sides) are left out.
let text = {pixels: 0, bands: 0};
for (let i = 0; i < 40 && !(text.pixels >= 200 && text.bands >= 2); i++) {
  await sleep(500);
  text = await greenText(30, 535, 580, 81);
}
await shot('briefing');
log(`briefing text: ${text.pixels} pixels on ${text.bands} lines`);
if (!(text.pixels >= 200 && text.bands >= 2)) await fail('the briefing\'s text is not on the screen');

// The mission, defended with a shot every half second across the field until the tally shows
// its two numbers (right-aligned at 40, 200 and 40, 216 of the tally panel at 661, 248 of the
// main window's client area, 39 pixels below the screen's top).
await page.keyboard.press('Space');
await waitFor('the mission to start', s => s.play === 1, {seconds: 10, expected: s => onlyMain(s)});
const xs = [150, 850, 300, 700, 450, 580, 220, 780];
let shots = 0, tally = {pixels: 0, bands: 0}, playShot = false, missionMusic = null;
await waitFor('the tally', async () => {
  tally = await greenText(661 + 40, 39 + 248 + 200, 150, 34);
  return tally.bands >= 2 && tally.pixels >= 100;
}, {
  seconds: 200,
  expected: s => onlyMain(s),
  each: async () => {
    await page.mouse.click(xs[shots++ % xs.length], 380);
    if (!missionMusic) {
      const music = await page.evaluate(() => ({track: Bw.musicTrack, loops: Bw.musicLoops}));
      if (/^m\d+$/.test(music.track)) missionMusic = music;
    }
    if (shots === 12 && !playShot) {
      await shot('play');
      playShot = true;
    }
    await sleep(500);
  },
});
await shot('tally');
log(`tally: ${tally.pixels} digit pixels on ${tally.bands} lines after ${shots} shots`);

// What was heard: the news (a key voice, 6 and up) and the noise of battle (the routine
// voices) each sounded for its length; no effect file was missing; the mission's track loops.
const sound = await page.evaluate(() => ({
  log: Bw.soundLog, audio: Bw.audioState, track: Bw.musicTrack, loops: Bw.musicLoops,
}));
const heard = sound.log.filter(e => e.what === 'effect');
const key = heard.filter(e => e.voice >= 6), routine = heard.filter(e => e.voice >= 0 && e.voice < 6);
const missing = sound.log.filter(e => e.what === 'missing');
log(`sound: audio ${sound.audio}, ${heard.length} effects heard (${key.length} news, ${routine.length} battle), ` +
    `music ${sound.track || '(loading)'}${sound.loops ? ' looping' : ''}`);
if (sound.audio !== 'running') await fail(`the page's audio is ${sound.audio}`);
if (!missionMusic) await fail('the mission\'s track did not play');
log(`the mission's track ${missionMusic.track}${missionMusic.loops ? ' looped' : ' did not loop'}`);
if (!missionMusic.loops) await fail(`the mission's track ${missionMusic.track} does not loop`);
if (!key.length || !routine.length) await fail('the effects of news and of battle were not both heard');
if (missing.length) await fail(`effects missing: ${missing.map(e => e.path).join(', ')}`);
if (heard.some(e => !(e.end > e.tick))) await fail('an effect was logged without a length');
const explosions = heard.filter(e => /explo|boom|blast/i.test(e.path));
log(`effects heard: ${[...new Set(heard.map(e => path.basename(e.path)))].join(' ')}`);
if (!explosions.length && routine.length < 3) await fail('no explosion was heard during the mission');
// The battle is heard where it happens: its effects stand at different places between the speakers.
const pans = routine.map(e => e.pan).filter(p => typeof p === 'number');
log(`battle placed from ${Math.min(...pans).toFixed(2)} to ${Math.max(...pans).toFixed(2)} (left -1, right +1)`);
if (!pans.length || Math.max(...pans) - Math.min(...pans) < 0.3) await fail('the battle was not heard across the speakers');
checkConsole('during the mission');

// The training campaign is given up (paused, then Close Game); a second game starts at mission 4 (the
// training skipped) and is left undefended until it is lost; the award for the full speed and
// the rank are answered, and the board opens with the score on it.
// (A Space while the mission opens may pause it already: that is as good.)
s = await waitFor('the next mission to start', s => s.play === 1 || s.play === 2, {
  seconds: 90,
  expected: s => onlyMain(s),
  each: async s => {
    // The next briefing (the mission's number up): on to its mission.
    if ((s.play === 0 || s.play === 4) && s.level > firstLevel) await page.keyboard.press('Space');
    await sleep(1000);
  },
});
if (s.play === 1) await page.keyboard.press('Space');
await waitFor('the pause', s => s.play === 2, {seconds: 10, expected: s => onlyMain(s)});
await page.keyboard.press('F10');  // Close Game: in a page F12 is the browser's
await waitFor('the question whether to close the game', s => messageBox(s) && messageBox(s).caption === 'Close',
              {seconds: 10, expected: s => onlyMain(s) || messageBox(s)});
await page.keyboard.press('y');
await waitFor('the game to close', s => s.play === -1 && onlyMain(s), {seconds: 10, expected: s => !shown(s, 'FrmNew')});
await page.evaluate(() => FS.writeFile('/player/misc/settings.txt', 'Web Pilot\r\n2\r\n1\r\n'));
await openNewGame();
await page.keyboard.press('Enter');
s = await waitFor('the second game\'s briefing', s => (s.play === 0 || s.play === 4) && s.level >= 0 && onlyMain(s),
                  {seconds: 10});
const secondLevel = s.level;
log(`second game: briefing of mission ${secondLevel + 1}`);
let rank = null, spaceAt = 0;
s = await waitFor('the board after the game', s => shown(s, 'FrmScore'), {
  seconds: 300,
  expected: s => (s.forms || []).every(f => ['Main', 'MsgBox', 'FrmScore'].includes(f.name)),
  each: async s => {
    const box = messageBox(s);
    if (box) {
      const words = box.texts.join(' ');
      if (!['Elite', 'Impossible', 'Rank', 'Score'].includes(box.caption))
        return fail(`a message box "${box.caption}": ${words}`);
      if (box.caption === 'Score') return fail(`the score did not reach the board: ${words}`);
      if (box.caption === 'Rank') rank = words;
      log(`message box "${box.caption}": ${words.slice(0, 90)}`);
      await shot(`message-${box.caption.toLowerCase()}`);
      await page.keyboard.press('Enter');
    } else if ((s.play === 0 || s.play === 4 || s.play === 2) && Date.now() - spaceAt > 3000) {
      // A briefing: on to the mission, left to the enemy (a pause that Space made while the
      // mission opened is undone by the next).
      await page.keyboard.press('Space');
      spaceAt = Date.now();
    }
    await sleep(1000);
  },
});
await sleep(500);
await shot('board');
const board = s.forms.find(f => f.name === 'FrmScore').texts;
log(`board after mission ${s.level + 1}: ${rank || '(no rank message)'}; score ${s.score}`);
if (!board.includes(CALLSIGN)) await fail(`the board does not name ${CALLSIGN}: ${board.join(' | ')}`);
await page.keyboard.press('Escape');
await waitFor('the board to close', s => onlyMain(s), {seconds: 5});
checkConsole('after the game');

// ---------------------------------------------------------------- the page reloaded
await startPage('reload');
await page.keyboard.press('F3');
s = await waitFor('the board after the reload', s => shown(s, 'FrmScore'), {seconds: 5});
await sleep(500);
await shot('board-reloaded');
const kept = s.forms.find(f => f.name === 'FrmScore').texts;
if (!kept.includes(CALLSIGN)) await fail(`the board lost ${CALLSIGN} over the reload: ${kept.join(' | ')}`);
// The board's ten scores, right-aligned in the column 190..270 of its inside (276 x 385 in the
// middle of the screen), in bright green.
const scores = await greenText(512 - 138 + 190, 384 - 205, 80, 420);
log(`board after the reload: ${scores.pixels} score pixels on ${scores.bands} lines, ${CALLSIGN} kept`);
if (scores.bands < 10) await fail(`the board does not show its ten scores (${scores.bands} lines)`);
await page.keyboard.press('Escape');
checkConsole('after the reload');

// Two tabs saving at once: both enter scores on the board for three seconds, each entry the way
// a finished game enters its own; the board afterwards holds the ten best of both tabs' entries.
// A tab that wrote back the files as it read them before the other's save would lose the other's.
{
  const second = await browser.newPage();
  second.on('console', m => { if (m.type() === 'error') consoleErrors.push(`(second tab) ${m.text()}`); });
  second.on('pageerror', e => consoleErrors.push(`(second tab) ${uncaught(e)}`));
  await second.setViewport({width: 1024, height: 796});
  await startPage('second tab', second);
  await Promise.all([page, second].map((tab, t) => tab.evaluate(t => Module._bastiron_enter_scores(t + 1, 3), t)));
  const runs = [];
  for (const [t, tab] of [page, second].entries()) {
    const s = await waitFor(`tab ${t + 1}'s scores`, s => s.entered[2] > 0, {seconds: 60, expected: s => onlyMain(s), tab});
    runs.push({tab: t + 1, entered: s.entered[0], from: s.entered[1], to: s.entered[2]});
  }
  await second.close();
  const overlap = Math.min(runs[0].to, runs[1].to) - Math.max(runs[0].from, runs[1].from);
  log(`two tabs: ${runs.map(r => `tab ${r.tab} entered ${r.entered}`).join(', ')}, saving side by side for ${overlap} ms`);
  if (overlap < 1000) await fail(`the two tabs did not save at the same time (${overlap} ms side by side)`);
  const entries = runs.flatMap(r => Array.from({length: r.entered}, (_, k) => ({name: `Tab ${r.tab} #${k}`, score: 50000 + 2 * k + r.tab})));
  const best = entries.sort((a, b) => b.score - a.score).slice(0, 10).map(e => e.name);
  await startPage('after two tabs');
  await page.keyboard.press('F3');
  s = await waitFor('the board after two tabs', s => shown(s, 'FrmScore'), {seconds: 5});
  const held = s.forms.find(f => f.name === 'FrmScore').texts;
  await shot('board-two-tabs');
  const lost = best.filter(name => !held.includes(name));
  if (lost.length) await fail(`the board lost ${lost.join(', ')} of the two tabs' best: ${held.join(' | ')}`);
  log(`two tabs: the board holds the ten best of both (${best.slice(0, 3).join(', ')} ...)`);
  await page.keyboard.press('Escape');
  checkConsole('after two tabs');
}

// A browser that refuses storage (here: no IndexedDB at all): the game starts from the default
// board without a damaged-file message and the page says plainly that scores cannot be kept.
{
  const refused = await browser.newPage();
  refused.on('console', m => { if (m.type() === 'error') consoleErrors.push(`(no storage) ${m.text()}`); });
  refused.on('pageerror', e => consoleErrors.push(`(no storage) ${uncaught(e)}`));
  await refused.evaluateOnNewDocument(() => { Object.defineProperty(window, 'indexedDB', {value: undefined}); });
  await refused.setViewport({width: 1024, height: 796});
  await refused.goto(`${url}?pointerlock=0`, {waitUntil: 'load'});
  await refused.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true, {timeout: 30000});
  await refused.click('#start');
  const until = Date.now() + 20000;
  let seen;
  do {
    await sleep(250);
    seen = await refused.evaluate(() => JSON.parse(UTF8ToString(Module._bastiron_state())));
  } while (!onlyMain(seen) && !messageBox(seen) && Date.now() < until);
  const note = await refused.evaluate(() => ({storage: Bw.storage, text: document.getElementById('storage').textContent,
                                              shown: !document.getElementById('storage').hidden}));
  await refused.screenshot({path: path.join(outDir, 'no-storage.png')});
  await refused.close();
  if (!onlyMain(seen)) await fail(`without storage the game did not start plainly: ${describe(seen)}`);
  if (note.storage !== 'refused' || !note.shown || !/cannot be kept/.test(note.text))
    await fail(`without storage the page does not say so (${note.storage}: "${note.text}")`);
  log(`no storage: the game plays on; the page says "${note.text}"`);
}

// A browser whose storage is full (its quota for the page's address set to one byte, in a
// context of its own): the game plays on, the page says plainly that scores cannot be kept, and
// a score entered stays on the board for the rest of the session.
{
  const context = await browser.createBrowserContext();
  const full = await context.newPage();
  full.on('console', m => { if (m.type() === 'error') consoleErrors.push(`(full storage) ${m.text()}`); });
  full.on('pageerror', e => consoleErrors.push(`(full storage) ${uncaught(e)}`));
  await full.setViewport({width: 1024, height: 796});
  const cdp = await full.createCDPSession();
  await cdp.send('Storage.overrideQuotaForOrigin', {origin: new URL(url).origin, quotaSize: 1});
  await startPage('full storage', full);
  // Two runs of entries, as two games would enter their scores: the second run's saves come
  // after the browser refused the first's.
  const entries = [];
  for (const t of [3, 4]) {
    await full.evaluate(t => Module._bastiron_enter_scores(t, 0.3), t);
    const s = await waitFor(`run ${t}'s scores with the storage full`, s => s.entered[2] > 0,
                            {seconds: 30, expected: s => onlyMain(s), tab: full});
    for (let k = 0; k < s.entered[0]; k++) entries.push({name: `Tab ${t} #${k}`, score: 50000 + 2 * k + t});
  }
  const best = entries.sort((a, b) => b.score - a.score).slice(0, 10).map(e => e.name);
  const note = await full.evaluate(() => ({storage: Bw.storage, text: document.getElementById('storage').textContent,
                                           shown: !document.getElementById('storage').hidden}));
  await full.keyboard.press('F3');
  const s = await waitFor('the board with the storage full', s => shown(s, 'FrmScore'), {seconds: 5, tab: full});
  await full.screenshot({path: path.join(outDir, 'full-storage.png')});
  const board = s.forms.find(f => f.name === 'FrmScore').texts;
  await context.close();
  if (note.storage !== 'refused' || !note.shown || !/cannot be kept/.test(note.text))
    await fail(`with the storage full the page does not say so (${note.storage}: "${note.text}")`);
  const lost = best.filter(name => !board.includes(name));
  if (lost.length) await fail(`with the storage full the board lost ${lost.join(', ')} of this session: ${board.join(' | ')}`);
  log(`full storage: the game plays on, the board keeps the session's scores; the page says "${note.text}"`);
  checkConsole('with the storage full');
}

// The pointer held during play with Pointer Lock (granted in headless Chromium): the game's
// cursor moves by the mouse's movements inside the firing range. Then a game controller (a
// stand-in for the browser's Gamepad API, with the standard mapping): its stick moves the game's
// cursor, A fires the middle launcher, Start pauses, and the pause frees the pointer.
{
  await page.evaluateOnNewDocument(() => {
    const button = () => ({pressed: false, touched: false, value: 0});
    const pad = {id: 'Test controller (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
                 timestamp: 0, axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, button)};
    window.testPad = pad;
    Object.defineProperty(navigator, 'getGamepads', {value: () => [pad, null, null, null]});
    window.addEventListener('load', () => window.dispatchEvent(new Event('gamepadconnected')));
  });
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true, {timeout: 30000});
  await page.click('#start');
  await waitFor('the main window (pointer lock)', s => onlyMain(s), {seconds: 20, expected: s => !messageBox(s)});
  await page.evaluate(() => FS.writeFile('/player/misc/settings.txt', 'Web Pilot\r\n2\r\n1\r\n'));
  await openNewGame();
  await page.keyboard.press('Enter');
  await waitFor('the briefing (pointer lock)', s => (s.play === 0 || s.play === 4) && onlyMain(s), {seconds: 10});
  let spaceAt = 0;
  await waitFor('a mission (pointer lock)', s => s.play === 1, {
    seconds: 60,
    expected: s => onlyMain(s),
    each: async s => {
      if ((s.play === 0 || s.play === 4 || s.play === 2) && Date.now() - spaceAt > 3000) {
        await page.keyboard.press('Space');
        spaceAt = Date.now();
      }
      await sleep(500);
    },
  });
  await page.mouse.click(500, 380);
  await sleep(500);
  const held = await page.evaluate(() => ({locked: Bw.locked, at: Bw.cursorPos()}));
  await page.mouse.move(560, 340, {steps: 4});
  await sleep(300);
  const moved = await page.evaluate(() => Bw.cursorPos());
  await shot('pointer-lock');
  log(`pointer lock: held ${held.locked}, the cursor from ${held.at} to ${moved}`);
  if (!held.locked) await fail('the pointer is not held during play');
  if (moved[0] <= held.at[0] || moved[1] >= held.at[1]) await fail('the held pointer does not move the game\'s cursor');
  checkConsole('with the pointer held');

  await page.evaluate(() => { testPad.axes[0] = -1; });
  await sleep(400);
  await page.evaluate(() => { testPad.axes[0] = 0; });
  await sleep(100);
  const steered = await page.evaluate(() => Bw.cursorPos());
  log(`controller: the stick held left moved the cursor from ${moved} to ${steered}`);
  if (!(steered[0] < moved[0] - 40) || steered[1] !== moved[1]) await fail('the controller\'s stick does not move the cursor');
  // Held for 0.4 s: the game sees a press only when it looks at the controller while it is held,
  // once a frame (every 50 ms) and later on a busy machine.
  const pressButton = async button => {
    await page.evaluate(b => { testPad.buttons[b].pressed = true; testPad.buttons[b].value = 1; }, button);
    await sleep(400);
    await page.evaluate(b => { testPad.buttons[b].pressed = false; testPad.buttons[b].value = 0; }, button);
    await sleep(300);
  };
  const heardBefore = await page.evaluate(() => Bw.soundLog.length);
  await pressButton(0);
  const fired = await page.evaluate(n => Bw.soundLog.slice(n).filter(e => /firing/i.test(e.path)).map(e => e.path), heardBefore);
  log(`controller: A heard as ${fired.join(', ') || 'nothing'}`);
  if (!fired.length) await fail('the controller\'s A button did not fire a launcher');
  await pressButton(9);
  await waitFor('the pause to free the pointer', async s => s.play === 2 && !(await page.evaluate(() => Bw.locked)),
                {seconds: 10, expected: s => onlyMain(s)});
  checkConsole('with a controller');
}

// Exit (Ctrl+X): the farewell page offers to play again.
await page.keyboard.down('Control');
await page.keyboard.press('x');
await page.keyboard.up('Control');
await page.waitForSelector('#farewell:not([hidden])', {timeout: 10000}).catch(() => fail('no farewell page after Exit'));
await shot('farewell');
checkConsole('at the end');
log('passed');
await cleanUp();
