// The game's page played by touch alone on an emulated phone (844 x 390 at device scale 3) and
// tablet (1366 x 1024 at scale 2), side by side in Debian's Chromium through puppeteer-core:
// fingers only, sent over the DevTools protocol (Input.dispatchTouchEvent; no mouse or keyboard
// event), and typing only into the page's text field, as a device's keyboard types. Each device:
// the start screen tapped; New Game from the menu by taps, the callsign typed (Backspace and
// Enter included); the briefing closed by a tap; mission 1 defended by taps (two fingers at
// times) to its tally, touch to launch measured (the shot in the first frame drawn after the
// finger lands), no Pointer Lock taken; the pause button, and resuming after an app switch; the
// phone turned to portrait and back mid-mission; the game given up from the menu, a second one
// lost and entered on the board under the typed callsign. What the small screen shows is
// measured (the play field's share of its size, each dialog and the briefing enlarged) and the
// screenshots stay in the given folder.
//
// Usage: node touch.test.mjs <page folder> <folder for screenshots>
// Builds nothing. Every screen it meets is recognised by the windows the page reports shown;
// anything else fails the test at once with what was on the screen.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {describeState, gameState, launchChromium, onlyMain, shown, sleep, uncaught, waiter} from './harness.mjs';
import {startServer} from './serve.mjs';

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error('usage: node touch.test.mjs <page folder> <folder for screenshots>');
  process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});
const began = Date.now();
const CALLSIGN = 'Tapper';
const FIELD = [24, 125, 993, 630];
const DEVICES = [
  {name: 'phone', width: 844, height: 390, scale: 3, fieldShare: 0.75},
  {name: 'tablet', width: 1366, height: 1024, scale: 2, fieldShare: 1.0},
];

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bastiron-touch-'));
const {server, url} = await startServer(pageDir);
const browser = await launchChromium(profile);
async function cleanUp() {
  await browser.close().catch(() => {});
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}

// One device's run. Every step that waits knows the screens it may meet.
async function play(device) {
  const label = device.name;
  const log = text => console.log(`web touch: ${((Date.now() - began) / 1000).toFixed(1)} s: ${label}: ${text}`);
  const context = await browser.createBrowserContext();  // its own storage
  const page = await context.newPage();
  const errors = [];
  page.on('console', m => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', e => errors.push(uncaught(e)));
  await page.setViewport({width: device.width, height: device.height, deviceScaleFactor: device.scale,
                          isMobile: true, hasTouch: true});
  const cdp = await page.createCDPSession();
  const state = () => gameState(page);
  const shot = name => page.screenshot({path: path.join(outDir, `${label}-${name}.png`)});
  const describe = describeState;
  const fail = async what => {
    let seen = '(no state)';
    try { seen = describe(await state()); } catch (e) { /* the page is gone */ }
    try { await shot('failure'); } catch (e) { /* no page to shoot */ }
    throw new Error(`${label}: ${what}\n  on the screen: ${seen}\n  screenshots in ${outDir}` +
                    (errors.length ? `\n  console errors:\n    ${errors.join('\n    ')}` : ''));
  };
  const form = (s, name) => (s.forms || []).find(f => f.name === name);
  const waitFor = waiter({fail, tab: () => page, pollMs: 200});

  // --- fingers, at points of the game's screen, as the page shows it now ---
  const client = points => page.evaluate(points => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return points.map(([x, y]) => [r.left + (x + 0.5) * r.width / 1024, r.top + (y + 0.5) * r.height / 768]);
  }, points);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], i) => ({x, y, id: i + 1, radiusX: 6, radiusY: 6, force: 1}))});
  // One finger, or several landing one after the other and lifting together.
  async function tap(...points) {
    const at = await client(points);
    for (let i = 1; i <= at.length; i++) await touch('touchStart', at.slice(0, i));
    await touch('touchEnd', []);
  }
  async function tapElement(selector) {
    const [x, y] = await page.$eval(selector, e => {
      const r = e.getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2];
    });
    await touch('touchStart', [[x, y]]);
    await touch('touchEnd', []);
  }
  const centre = ([x, y, w, h]) => [x + w / 2, y + h / 2];
  // A small screen shows a window larger once the game has drawn it: a finger aims at what it sees.
  const small = () => page.evaluate(() => document.getElementById('stage').classList.contains('small'));
  async function settled(shownForm) {
    if (!(await small())) return;
    const [x, y, w, h] = shownForm.rect;
    await waitFor(`${shownForm.name} shown larger`,
                  async () => (await page.evaluate(() => Bw.view)).join() === [x, y, x + w, y + h].join(),
                  {seconds: 5});
  }
  // A control of a shown window, tapped in its middle.
  async function tapControl(formName, control) {
    if (form(await state(), formName)) await settled(form(await state(), formName));
    const s = await state();
    const place = form(s, formName) && form(s, formName).places[control];
    if (!place) return fail(`no ${control} in ${formName} to tap`);
    await tap(centre(place));
  }
  // How many CSS pixels one pixel of the game's screen takes now.
  const cssPerPixel = () => page.$eval('#screen', e => e.getBoundingClientRect().width / 1024);
  // A message box answered with the button named, else OK or Yes, by a tap.
  const messageBox = s => form(s, 'MsgBox');
  async function answer(box, button) {
    await settled(box);
    const name = (button ? [button] : ['OK', 'Yes']).find(n => box.places[n]);
    if (!name) return fail(`message box "${box.caption}" has no button to tap`);
    await tap(centre(box.places[name]));
  }
  // An item of the Game menu, tapped through the menu: its title (on a small screen the page's menu
  // button, the title being too small for a finger), then the item where the menu shows it (a
  // small screen shows the open menu larger), until `done` holds (the menus take no taps while
  // the status panel still slides at a game's end).
  async function menuItem(row, what, done) {
    for (let attempt = 0; attempt < 8; attempt++) {
      if (await small()) await tapElement('#menu');
      else await tap([20, 27]);
      await sleep(400);
      if ((await small()) && (await page.evaluate(() => Bw.view))[1] !== 19) continue;
      await tap([60, 48 + 19 * row]);
      const until = Date.now() + 2000;
      while (Date.now() < until) {
        const s = await state();
        if (done(s)) return s;
        await sleep(200);
      }
    }
    return fail(`no ${what} from the Game menu`);
  }

  // --- the start screen and the main window ---
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForSelector('#start:not([hidden])');
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true, {timeout: 30000})
    .catch(() => fail('the game\'s code did not load'));
  await tapElement('#start');
  await waitFor('the main window', onlyMain, {seconds: 20, expected: s => !messageBox(s)});
  // A returning player's last choices: full speed, the training not skipped.
  await page.evaluate(() => FS.writeFile('/player/misc/settings.txt', 'Tester\r\n2\r\n0\r\n'));
  await sleep(500);
  await shot('main');

  // --- New Game by taps; the callsign typed on the device's keyboard ---
  let s = await menuItem(0, 'New Game dialog', s => shown(s, 'FrmNew'));
  const dialogScale = await cssPerPixel();
  const go = form(s, 'FrmNew').places.CmdGo;
  log(`New Game dialog shown at ${dialogScale.toFixed(2)} CSS px a pixel, its buttons ${(go[3] * dialogScale).toFixed(0)} ` +
      `CSS px high`);
  // The callsign box: a double tap takes the word in it, and the page's text field has the keys.
  await settled(form(s, 'FrmNew'));
  const box = form(s, 'FrmNew').places.TxtName;
  await tap(centre(box));
  await sleep(120);
  await tap(centre(box));
  await sleep(300);
  const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
  if (focused !== 'typing') await fail(`the callsign box brought up no keyboard (the focus is on "${focused}")`);
  await cdp.send('Input.insertText', {text: `${CALLSIGN}x`});
  const press = kind => page.$eval('#typing', (e, kind) =>
    e.dispatchEvent(new InputEvent('beforeinput', {inputType: kind, cancelable: true, bubbles: true})), kind);
  await press('deleteContentBackward');  // the keyboard's Backspace
  await sleep(300);
  await shot('new-game');
  s = await state();
  if (!form(s, 'FrmNew').texts.includes(CALLSIGN))
    await fail(`the callsign box holds ${JSON.stringify(form(s, 'FrmNew').texts)}, not "${CALLSIGN}"`);
  await press('insertLineBreak');  // the keyboard's Enter: Lock and Load
  s = await waitFor('the briefing', s => (s.play === 0 || s.play === 4) && s.level === 0 && onlyMain(s), {seconds: 10});
  if (s.callsign !== CALLSIGN) await fail(`the callsign is "${s.callsign}", not "${CALLSIGN}"`);

  // --- the briefing, shown larger, closed by a tap ---
  await sleep(2500);
  const briefingScale = await cssPerPixel();
  await shot('briefing');
  log(`briefing at ${briefingScale.toFixed(2)} CSS px a pixel (its text lines ${(15 * briefingScale).toFixed(0)} CSS px ` +
      `apart)`);
  if (device.name === 'phone' && briefingScale < 0.9) await fail(`the briefing is shown at ${briefingScale}`);
  await tap([700, 300]);
  await waitFor('mission 1 to start', s => s.play === 1, {seconds: 15, expected: onlyMain});

  // --- mission 1 defended by taps until its tally ---
  const fieldScale = await cssPerPixel();
  const view = await page.evaluate(() => Bw.view);
  log(`play field at ${fieldScale.toFixed(3)} of its size, showing [${view}]`);
  if (fieldScale < device.fieldShare - 1e-3) await fail(`the play field is at ${fieldScale} of its size`);
  const sky = [[150, 300], [850, 320], [300, 260], [700, 280], [450, 330], [580, 250], [220, 340], [780, 300]];
  let taps = 0, playShot = false, tally = false;
  await waitFor('the tally', async s => {
    // The tally: the panel over the field again, its console's counters (no "press any key").
    tally = s.play === 4 && (await page.evaluate(() => Bw.view))[2] === 1024;
    return tally;
  }, {
    seconds: 200,
    expected: onlyMain,
    each: async s => {
      if (s.play === 1) {
        const a = sky[taps % sky.length], b = sky[(taps + 3) % sky.length];
        taps % 5 === 4 ? await tap([a[0] + 24, a[1] + 125], [b[0] + 24, b[1] + 125]) : await tap([a[0] + 24, a[1] + 125]);
        taps++;
        if (taps === 10 && !playShot) {
          await sleep(150);
          await shot('play');
          playShot = true;
        }
      }
      await sleep(400);
    },
  });
  await sleep(1500);
  await shot('tally');
  const played = await page.evaluate(() => ({
    touches: Bw.touchLog, locked: document.pointerLockElement !== null, cursor: getComputedStyle(
      document.getElementById('cursor')).display,
  }));
  const measured = played.touches.filter(t => t.aimed && t.frameAt > 0);
  const launched = measured.filter(t => t.launched);
  const delays = launched.map(t => t.frameAt - t.at).sort((a, b) => a - b);
  log(`${taps} taps to the tally; ${launched.length} of ${measured.length} touches shot in the first frame drawn ` +
      `after the finger landed, ${delays.length ? `${delays[0].toFixed(0)}-${delays[delays.length - 1].toFixed(0)} ms ` +
      `(median ${delays[Math.floor(delays.length / 2)].toFixed(0)})` : ''}`);
  if (launched.length < 10) await fail('fewer than 10 touches shot in the first frame after they landed');
  if (played.locked) await fail('the page took Pointer Lock for a finger');
  if (played.cursor !== 'none') await fail('the game\'s cursor is drawn for a finger');

  // --- mission 2: paused and resumed with the pause button, after an app switch, turned ---
  s = await waitFor('mission 2 to start', s => s.play === 1 && s.level === 1, {
    seconds: 60,
    expected: onlyMain,
    each: async s => {
      if (s.play === 0 || s.play === 4) await tap([700, 300]);  // the briefing closed by a tap
      await sleep(800);
    },
  });
  await tapElement('#pause');
  await waitFor('the pause', s => s.play === 2, {seconds: 5, expected: onlyMain});
  if (await page.$eval('#pause', e => e.title) !== 'Resume') await fail('the pause button does not offer Resume');
  await shot('paused');
  await tapElement('#pause');
  await waitFor('play again', s => s.play === 1, {seconds: 5, expected: onlyMain});
  // Away to another app and back: paused, and the button resumes.
  await page.evaluate(() => { window.dispatchEvent(new Event('blur')); window.dispatchEvent(new Event('focus')); });
  await waitFor('the pause of the app switch', s => s.play === 2, {seconds: 5, expected: onlyMain});
  await tapElement('#pause');
  await waitFor('play after the app switch', s => s.play === 1, {seconds: 5, expected: onlyMain});
  if (device.name === 'phone') {
    const before = await state();
    await page.setViewport({width: device.height, height: device.width, deviceScaleFactor: device.scale,
                            isMobile: true, hasTouch: true});
    await waitFor('the pause of the turn', s => s.play === 2, {seconds: 5, expected: onlyMain});
    if (await page.$eval('#turn', e => e.hidden)) await fail('portrait does not ask to turn the device');
    await shot('portrait');
    await page.setViewport({width: device.width, height: device.height, deviceScaleFactor: device.scale,
                            isMobile: true, hasTouch: true});
    await sleep(300);
    const after = await state();
    if (after.level !== before.level || after.score !== before.score || after.callsign !== before.callsign)
      await fail(`turning the phone lost the game: ${describe(before)} / ${describe(after)}`);
    await tapElement('#pause');
    await waitFor('play after the turn', s => s.play === 1, {seconds: 5, expected: onlyMain});
  }

  // --- the game given up from the menu; a second one, the training skipped, lost ---
  await tapElement('#pause');
  await waitFor('the pause', s => s.play === 2, {seconds: 5, expected: onlyMain});
  s = await menuItem(1, 'question whether to close the game', s => messageBox(s));
  await answer(messageBox(s), 'Yes');
  await waitFor('the game to close', s => s.play === -1 && onlyMain(s), {seconds: 10, expected: s => !shown(s, 'FrmNew')});
  s = await menuItem(0, 'New Game dialog after the first game', s => shown(s, 'FrmNew'));
  if (!form(s, 'FrmNew').texts.includes(CALLSIGN)) await fail('the New Game dialog forgot the typed callsign');
  await tapControl('FrmNew', 'ChSkip');
  await sleep(200);
  await tapControl('FrmNew', 'CmdGo');
  s = await waitFor('the second game\'s briefing', s => (s.play === 0 || s.play === 4) && s.level >= 0 && onlyMain(s),
                    {seconds: 10});
  log(`second game: briefing of mission ${s.level + 1}; left undefended`);
  let tappedAt = 0, boxes = 0;
  s = await waitFor('the board after the game', s => shown(s, 'FrmScore'), {
    seconds: 400,
    expected: s => (s.forms || []).every(f => ['Main', 'MsgBox', 'FrmScore'].includes(f.name)),
    each: async s => {
      const box = messageBox(s);
      if (box) {
        if (box.caption === 'Score') return fail(`the score did not reach the board: ${box.texts.join(' ')}`);
        log(`message box "${box.caption}" at ${(await cssPerPixel()).toFixed(2)} CSS px a pixel`);
        if (!boxes++) await shot('message');
        await answer(box);
      } else if ((s.play === 0 || s.play === 4 || s.play === 2) && Date.now() - tappedAt > 3000) {
        await tap([512, 400]);  // a briefing closed, or a pause undone; the field itself gets no shot here
        tappedAt = Date.now();
      }
      await sleep(1000);
    },
  });
  await sleep(500);
  await shot('board');
  const board = form(s, 'FrmScore').texts;
  log(`board after mission ${s.level + 1}, score ${s.score}`);
  if (!board.includes(CALLSIGN)) await fail(`the board does not name ${CALLSIGN}: ${board.join(' | ')}`);
  if (errors.length) await fail('errors in the browser\'s console');
  await context.close();
}

try {
  await Promise.all(DEVICES.map(play));
  console.log(`web touch: passed in ${((Date.now() - began) / 1000).toFixed(0)} s`);
  await cleanUp();
} catch (e) {
  console.error(`web touch: FAIL: ${e.message}`);
  await cleanUp();
  process.exit(1);
}
