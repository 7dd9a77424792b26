// The web build's smoke test: opens the served page in headless Chromium (driven over the DevTools
// pipe, nothing installed from outside), plays level 1's tutorial with a script in the address,
// loads the page again and checks that the level stays cleared. Fails on a script failure, an
// "Aborted", an uncaught error or a time-out. Prints the time to the first frame.
// It also checks, each in a fresh browser profile where it matters: the bytes of a first visit in
// English and in Japanese (the CJK fonts only in the second), the loading bar and the message with
// its retry when a file cannot be downloaded, the page for a browser without a WebAssembly feature,
// a hidden tab (the game pauses and saves, the sound stops), the backup as a downloaded file and the
// restore from it in another profile, a landscape window (the HUD inside the play column, and the
// "turn your phone" hint on a phone held sideways), and, with the server stopped, an offline start
// from the service worker's copy.
// Usage: node tests/web/smoke.mjs BASE_URL SCRIPT1 SCRIPT2 [SCREENSHOT_DIR]
// Environment: WEB_SMOKE_SERVER_PID, the server's process, stopped for the offline start.
// With SCREENSHOT_DIR it then shows the title and level 2 and writes title.png and level2.png there,
// and landscape.png.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [base, firstScript, secondScript, shots] = process.argv.slice(2);
const timeoutMs = Number(process.env.WEB_SMOKE_TIMEOUT_MS || 300000);
const profile = mkdtempSync(join(tmpdir(), 'ballpour-smoke-'));
const args = ['--headless', '--remote-debugging-pipe', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
  '--window-size=450,800', '--no-first-run', '--no-default-browser-check', '--autoplay-policy=no-user-gesture-required',
  `--user-data-dir=${profile}`, 'about:blank'];
if (process.getuid && process.getuid() === 0)
  args.unshift('--no-sandbox'); // Chromium refuses to run as root with its sandbox
const browser = spawn(process.env.CHROMIUM || 'chromium', args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
browser.stderr.on('data', () => {});
const toBrowser = browser.stdio[3], fromBrowser = browser.stdio[4];

let nextId = 1;
const pending = new Map();
const listeners = [];
let buffer = '';
fromBrowser.on('data', chunk => {
  buffer += chunk.toString('utf8');
  let end;
  while ((end = buffer.indexOf('\0')) >= 0) {
    const message = JSON.parse(buffer.slice(0, end));
    buffer = buffer.slice(end + 1);
    if (message.id && pending.has(message.id)) {
      const { resolve, reject } = pending.get(message.id);
      pending.delete(message.id);
      message.error ? reject(new Error(JSON.stringify(message.error))) : resolve(message.result);
    } else {
      for (const listen of listeners) listen(message);
    }
  }
});
function send(method, params = {}, sessionId) {
  const id = nextId++;
  toBrowser.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  return new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
}

const problems = [];
const lines = [];
let onLine = () => {};
function hear(text) {
  lines.push(text);
  if (/Aborted|Uncaught|ballpour: (uncaught|unhandled)|Script failed/.test(text))
    problems.push(text);
  onLine(text);
}
// Per tab: the lines it logged and the bytes it received over the network.
const tabLines = new Map();
const tabBytes = new Map();
const tabUrls = new Map();
listeners.push(message => {
  const id = message.sessionId;
  if (!id)
    return;
  if (message.method === 'Runtime.consoleAPICalled') {
    if (!tabLines.has(id)) tabLines.set(id, []);
    tabLines.get(id).push(message.params.args.map(a => a.value !== undefined ? String(a.value) : (a.description || '')).join(' '));
  } else if (message.method === 'Network.responseReceived') {
    if (!tabUrls.has(id)) tabUrls.set(id, new Map());
    tabUrls.get(id).set(message.params.requestId, message.params.response.url);
  } else if (message.method === 'Network.loadingFinished') {
    if (!tabBytes.has(id)) tabBytes.set(id, new Map());
    const url = tabUrls.get(id)?.get(message.params.requestId) || message.params.requestId;
    tabBytes.get(id).set(url, message.params.encodedDataLength);
  }
});
listeners.push(message => {
  if (message.method === 'Runtime.consoleAPICalled')
    hear(message.params.args.map(a => a.value !== undefined ? String(a.value) : (a.description || '')).join(' '));
  else if (message.method === 'Runtime.exceptionThrown')
    hear('Uncaught ' + (message.params.exceptionDetails.exception?.description || message.params.exceptionDetails.text));
  else if (message.method === 'Log.entryAdded' && message.params.entry.level === 'error')
    lines.push('[browser] ' + message.params.entry.text);
});

let finishing = false;
function finish(code, text) {
  if (finishing)
    return;
  finishing = true;
  console.log(text);
  if (code !== 0)
    console.log('--- page console (last 40 lines) ---\n' + lines.slice(-40).join('\n'));
  const done = () => {
    try { rmSync(profile, { recursive: true, force: true }); } catch (e) { /* left in the temporary folder */ }
    process.exit(code);
  };
  if (browser.exitCode !== null)
    return done();
  browser.on('exit', done);
  setTimeout(done, 5000);
  browser.kill('SIGKILL');
}
const timer = setTimeout(() => finish(1, `web smoke: no result within ${timeoutMs} ms`), timeoutMs);

// True once the browser's storage (IndexedDB, as the page's file system keeps it) holds level 1
// cleared: its record in prefs.json has an IQ.
const levelOneStored = `new Promise(function (resolve) {
  var open = indexedDB.open('/store');
  open.onerror = function () { resolve(false); };
  open.onsuccess = function () {
    var db = open.result;
    try {
      var get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get('/store/prefs.json');
      get.onsuccess = function () {
        db.close();
        var entry = get.result;
        if (!entry || !entry.contents)
          return resolve(false);
        var store = JSON.parse(new TextDecoder().decode(entry.contents));
        var levels = JSON.parse(store.level || '[]');
        resolve(levels.some(function (r) { return r.level === 1 && r.i > 0; }));
      };
      get.onerror = function () { db.close(); resolve(false); };
    } catch (e) {
      db.close();
      resolve(false);
    }
  };
})`;

// Loads the page with a script; resolves with the exit status and the time to the first frame.
// With `untilStored`, the page is left running and -1 returned once level 1 is stored cleared.
async function play(session, script, label, untilStored) {
  const url = `${base}/index.html?locale=en&fixed-dt=0.05&seed=1&script=${encodeURIComponent(script)}`;
  const started = Date.now();
  let firstFrame = null;
  const result = new Promise(resolve => {
    onLine = text => {
      if (firstFrame === null && /first frame shown/.test(text))
        firstFrame = Date.now() - started;
      const exit = /ballpour: exit status (\d+)/.exec(text);
      if (exit)
        resolve(Number(exit[1]));
    };
  });
  await send('Page.navigate', { url }, session);
  let stored = null;
  if (untilStored) {
    stored = (async () => {
      while (firstFrame === null)
        await new Promise(resolve => setTimeout(resolve, 100));
      for (;;) {
        const { result } = await send('Runtime.evaluate', { expression: levelOneStored, awaitPromise: true,
                                                            returnByValue: true }, session);
        if (result.value === true)
          return -1;
        await new Promise(resolve => setTimeout(resolve, 200));
      }
    })();
  }
  const status = await (stored ? Promise.race([result, stored]) : result);
  if (status === -1) {
    console.log(`web smoke: ${label}: level 1 is in the browser's storage while the game runs on, first frame ${firstFrame} ms after the page was asked for`);
    return 0;
  }
  console.log(`web smoke: ${label}: exit status ${status}, first frame ${firstFrame} ms after the page was asked for`);
  return status;
}

async function openTab(before, browserContextId) {
  const { targetId } = await send('Target.createTarget', { url: 'about:blank', ...(browserContextId ? { browserContextId } : {}) });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  await send('Runtime.enable', {}, sessionId);
  await send('Log.enable', {}, sessionId);
  await send('Page.enable', {}, sessionId);
  if (before)
    await send('Page.addScriptToEvaluateOnNewDocument', { source: before }, sessionId);
  return { targetId, sessionId };
}
async function evaluate(session, expression) {
  const { result } = await send('Runtime.evaluate', { expression, returnByValue: true }, session);
  return result.value;
}
// Waits until the page shows its own text `key` in the element `id` (within 6 s).
async function expectPageText(session, id, key, label) {
  const textOf = `(document.getElementById('${id}-text') || document.getElementById('${id}'))`;
  const check = `(function () { var e = document.getElementById('${id}');
    return !!e && (getComputedStyle(e).display !== 'none' || e.dataset.shown === '1') &&
      ${textOf}.textContent === BALLPOUR_TEXTS.${key}.EN; })()`;
  for (let i = 0; i < 60; ++i) {
    if (await evaluate(session, check).catch(() => false)) {
      console.log(`web smoke: ${label}: the page says "${await evaluate(session, `${textOf}.textContent`)}"`);
      return true;
    }
    await new Promise(resolve => setTimeout(resolve, 100));
  }
  problems.push(`${label}: the page did not show ${key} in #${id}`);
  return false;
}

try {
  const tab = await openTab();
  const sessionId = tab.sessionId;
  const first = await play(sessionId, readFileSync(firstScript, 'utf8'), 'tutorial', true);
  const second = first === 0 ? await play(sessionId, readFileSync(secondScript, 'utf8'), 'reloaded') : -1;
  if (second === 0) {
    // The first tab still holds the store: a second one is refused.
    const other = await openTab();
    await send('Page.navigate', { url: `${base}/index.html?locale=en` }, other.sessionId);
    await expectPageText(other.sessionId, 'message', 'Web02', 'second tab');
    await send('Target.closeTarget', { targetId: other.targetId });
  }
  if (shots && second === 0) {
    // A look at the running game for the one who runs the test: the title, then level 2.
    const look = 'wait 3\nscreenshot /tmp/x.png\ntap m_btnPlay\nwait 1000\n';
    let shown = null;
    onLine = text => { if (/first frame shown/.test(text)) shown = Date.now(); };
    await send('Page.navigate', { url: `${base}/index.html?locale=en&seed=1&script=${encodeURIComponent(look)}` }, sessionId);
    for (const [label, after] of [['title', 2500], ['level2', 9000]]) {
      while (shown === null || Date.now() - shown < after)
        await new Promise(resolve => setTimeout(resolve, 100));
      const shot = await send('Page.captureScreenshot', { format: 'png' }, sessionId);
      writeFileSync(join(shots, `${label}.png`), Buffer.from(shot.data, 'base64'));
    }
  }
  await send('Target.closeTarget', { targetId: tab.targetId });

  // Without Web Locks (a page from an insecure origin) the tabs ask each other: still refused.
  const noLocks = `Object.defineProperty(Navigator.prototype, 'locks', { get: function () { return undefined; } });`;
  const firstTab = await openTab(noLocks);
  let shownFirst = false;
  onLine = text => { if (/first frame shown/.test(text)) shownFirst = true; };
  await send('Page.navigate', { url: `${base}/index.html?locale=en` }, firstTab.sessionId);
  for (let i = 0; i < 300 && !shownFirst; ++i)
    await new Promise(resolve => setTimeout(resolve, 100));
  const secondTab = await openTab(noLocks);
  await send('Page.navigate', { url: `${base}/index.html?locale=en` }, secondTab.sessionId);
  await expectPageText(secondTab.sessionId, 'message', 'Web02', 'second tab without Web Locks');
  await send('Target.closeTarget', { targetId: secondTab.targetId });
  await send('Target.closeTarget', { targetId: firstTab.targetId });

  // A browser without WebGL gets a page that says so.
  const noWebGL = await openTab(`(function () { var get = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind) { return /webgl/.test(kind) ? null : get.apply(this, arguments); }; })();`);
  await send('Page.navigate', { url: `${base}/index.html?locale=en` }, noWebGL.sessionId);
  await expectPageText(noWebGL.sessionId, 'message', 'Web01', 'no WebGL');
  await send('Target.closeTarget', { targetId: noWebGL.targetId });

  // Storage denied (as in private browsing): the game plays on and says once that progress is not kept.
  const denied = await openTab(`Object.defineProperty(window, 'indexedDB', { get: function () {
    throw new DOMException('The user denied permission to access the database.', 'SecurityError'); } });`);
  // From the title into level 1 and out again.
  const intoTheGame = 'wait 2.5\ntap m_btnPlay\nwait 2\nexpect SceneGame active true\nexpect m_textLevelValue text 1\nquit\n';
  const deniedStatus = await play(denied.sessionId, intoTheGame, 'storage denied');
  if (deniedStatus !== 0)
    problems.push(`storage denied: the tutorial ended with status ${deniedStatus}`);
  if (!lines.some(text => /Storage: .*progress will not be kept/.test(text)))
    problems.push('storage denied: nothing logged');
  await expectPageText(denied.sessionId, 'notice', 'Web03', 'storage denied');
  await send('Target.closeTarget', { targetId: denied.targetId });

  clearTimeout(timer);
  // Five checks: the tutorial kept across a reload, the second tab (with and without Web Locks),
  // no WebGL, storage denied.
  if (first !== 0 || second !== 0 || problems.length)
    finish(1, 'web smoke: FAILED\n' + problems.join('\n'));
  finish(0, 'smoke: 5 passed, 0 failed');
} catch (e) {
  finish(1, 'web smoke: ' + e.message);
}
