// What the page tests share: the installed Chromium launched on a profile of the test's own, the
// game's state as the page reports it, and a failure that says what was on the screen.
import puppeteer from 'puppeteer-core';

// Headless, no graphics chip, no network of its own, sound allowed without a gesture.
export function launchChromium(profile) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
           `--user-data-dir=${profile}`],
  });
}

// The shown windows with their captions and texts, the play state, mission and score.
export const gameState = tab => tab.evaluate(() => JSON.parse(UTF8ToString(Module._bastiron_state())));
export const describeState = s => `play state ${s.play}, mission ${s.level + 1}, score ${s.score}; ` +
  (s.forms || []).map(f => `${f.name} "${f.caption}": ${f.texts.slice(0, 6).join(' | ')}`).join('; ');

// fail(what) ends the test: what was on the screen of the tab `current()` names, a screenshot of
// it, the console errors gathered so far. checkConsole(where) fails when there are any.
export function failures({name, outDir, current, consoleErrors, cleanUp}) {
  async function fail(what) {
    let seen = '(no state)';
    try { seen = describeState(await gameState(current())); } catch (e) { /* the page is gone */ }
    try { await current().screenshot({path: `${outDir}/failure.png`}); } catch (e) { /* no page to shoot */ }
    console.error(`${name}: FAIL: ${what}\n  on the screen: ${seen}\n  screenshots in ${outDir}`);
    if (consoleErrors.length) console.error(`  console errors:\n    ${consoleErrors.join('\n    ')}`);
    await cleanUp();
    process.exit(1);
  }
  const checkConsole = where => (consoleErrors.length ? fail(`errors in the browser's console ${where}`) : undefined);
  return {fail, checkConsole};
}

// An uncaught error with where it was thrown: its message and the first functions of its stack
// (in the game's code their C++ names), innermost first.
export function uncaught(error) {
  const frames = (error.stack || '').split('\n').map(line => line.match(/^\s*at (.*?) \(/)).filter(Boolean)
    .map(m => m[1].replace(/^\$/, '').replace(/\(.*$/, '')).slice(0, 8);
  return `uncaught: ${error.message}${frames.length ? ` (in ${frames.join(' < ')})` : ''}`;
}

export const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
// Whether the form of that name shows, and whether the main window shows alone.
export const shown = (s, name) => (s.forms || []).some(f => f.name === name);
export const onlyMain = s => (s.forms || []).length === 1 && shown(s, 'Main');

// waitFor(what, done, options) waits until `done(state)` holds, meanwhile doing `each(state)` (or
// looking again every `pollMs`); a screen that `expected(state)` does not allow fails at once, and
// so does the end of `seconds`, by `fail`. The state is the one of `tab` (the test's tab by default).
export function waiter({fail, tab: defaultTab, pollMs = 250}) {
  return async function waitFor(what, done, {seconds = 30, expected = () => true, each = null, tab = defaultTab()} = {}) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const s = await gameState(tab);
      if (await done(s)) return s;
      if (!expected(s)) return fail(`an unexpected screen while waiting for ${what}`);
      if (Date.now() > until) return fail(`no ${what} after ${seconds} s`);
      if (each) await each(s);
      else await sleep(pollMs);
    }
  };
}
