// The web build's smoke test: opens the served page in headless Chromium (driven over the DevTools
// pipe, nothing installed from outside), plays level 1's tutorial with a script in the address,
// loads the page again and checks that the level stays cleared. Fails on a script failure, an
// "Aborted", an uncaught error or a time-out. Prints the time to the first frame.
// It also checks, each in a fresh browser profile where it matters: the bytes of a first visit in
// English and in Japanese (the CJK fonts only in the second), the loading bar and the message with
// its retry when a file cannot be downloaded, the page for a browser without a WebAssembly feature,
// a hidden tab (the game pauses and saves, the sound stops), the backup as a downloaded file and the
// restore from it in another profile, the CJK fonts fetched once the language is switched to a CJK
// one (and the pause popup's full-screen switch), a landscape window (the HUD inside the play column, and the
// "turn your phone" hint on a phone held sideways), a newer build taking over at the start after
// the one that found it, and, with the server stopped, an offline start from the service worker's copy.
// Usage: node tests/web/smoke.mjs BASE_URL SCRIPT1 SCRIPT2 [SCREENSHOT_DIR]
// Environment: WEB_SMOKE_SERVER_PID, the server's process, and WEB_SMOKE_PAGE, the page it serves:
// the test serves a newer copy of the page in its place (the update) and then stops serving.
// With SCREENSHOT_DIR it then shows the title and level 2 and writes title.png and level2.png there,
// and landscape.png.
import { spawn, spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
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
  // A sound, a font or the line-breaking data that the page's files cannot give is a fault too (the
  // music is Ogg Vorbis here).
  if (/Aborted|Uncaught|ballpour: (uncaught|unhandled)|Script failed|Audio clip |Missing (audio clip|font) resource|Fonts: |Text: no line breaking data/.test(text))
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
    // A file asked for again (a revalidation: 304) adds what that took.
    tabBytes.get(id).set(url, (tabBytes.get(id).get(url) || 0) + message.params.encodedDataLength);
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

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
async function waitUntil(check, ms, step = 100) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(step))
    if (await check().catch(() => false))
      return true;
  return false;
}
const said = (session, pattern) => (tabLines.get(session) || []).some(text => pattern.test(text));
// A tab in a browser profile of its own (its own storage, cache and service worker).
async function freshTab(before) {
  const { browserContextId } = await send('Target.createBrowserContext', {});
  const tab = await openTab(before, browserContextId);
  await send('Network.enable', {}, tab.sessionId);
  return { ...tab, browserContextId };
}
async function closeFresh(tab) {
  await send('Target.closeTarget', { targetId: tab.targetId }).catch(() => {});
  await send('Target.disposeBrowserContext', { browserContextId: tab.browserContextId }).catch(() => {});
}
const gameUrl = (locale, script) =>
  `${base}/index.html?locale=${locale}&seed=1&fixed-dt=0.05${script ? '&script=' + encodeURIComponent(script) : ''}`;
const intoLevel = 'wait 2.5\ntap m_btnPlay\nwait 2\nexpect SceneGame active true\n';
// The time (IDBFS keeps one) of the stored prefs.json; 0 while there is none.
const storedAt = `new Promise(function (resolve) {
  var open = indexedDB.open('/store');
  open.onerror = function () { resolve(0); };
  open.onsuccess = function () {
    var db = open.result;
    try {
      var get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get('/store/prefs.json');
      get.onsuccess = function () { db.close(); resolve(get.result ? Number(get.result.timestamp) : 0); };
      get.onerror = function () { db.close(); resolve(0); };
    } catch (e) { db.close(); resolve(0); }
  };
})`;
async function evaluateAsync(session, expression) {
  const { result } = await send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true }, session);
  return result.value;
}

// A first visit in a fresh profile: the bytes over the wire until the game is up (and the CJK
// fonts' share), the time to the first frame; the tab is kept for the offline start.
async function firstVisit(locale) {
  const tab = await freshTab();
  const started = Date.now();
  await send('Page.navigate', { url: gameUrl(locale) }, tab.sessionId);
  if (!await waitUntil(async () => said(tab.sessionId, /first frame shown/), 60000)) {
    problems.push(`first visit (${locale}): no first frame`);
    return { tab, bytes: 0 };
  }
  const firstFrame = Date.now() - started;
  // Whatever the game asks for once it runs (the CJK package for a CJK text) is part of the visit.
  await sleep(1500);
  const bytes = [...(tabBytes.get(tab.sessionId) || new Map()).entries()];
  const total = bytes.reduce((sum, [, n]) => sum + n, 0);
  const cjk = bytes.filter(([url]) => /cjk\.(data|js)/.test(url)).reduce((sum, [, n]) => sum + n, 0);
  const mb = n => (n / 1048576).toFixed(2);
  console.log(`web smoke: first visit (${locale}): ${mb(total)} MB over the wire (${mb(cjk)} MB CJK fonts), first frame ${firstFrame} ms`);
  return { tab, total, cjk, firstFrame };
}

// Installed for offline use: the service worker is active and holds this build's files.
async function expectOfflineCopy(tab, label) {
  const ready = `navigator.serviceWorker.ready.then(function (r) { return caches.keys(); })
    .then(function (names) { return names.filter(function (n) { return n.indexOf('ballpour-') === 0; }).length === 1 &&
      caches.open(names[0]).then(function (c) { return c.match('index.wasm'); }).then(function (m) { return !!m; }); })`;
  if (!await waitUntil(() => evaluateAsync(tab.sessionId, ready), 20000, 250))
    problems.push(`${label}: no service worker with a copy of the page`);
  const manifest = await evaluateAsync(tab.sessionId, `fetch(document.querySelector('link[rel=manifest]').href)
    .then(function (r) { return r.json(); }).then(function (m) { return m.icons.map(function (i) { return i.sizes; }).join(' ') + ' ' + m.orientation; })`);
  if (!/192x192/.test(manifest || '') || !/512x512/.test(manifest || '') || !/portrait/.test(manifest || ''))
    problems.push(`${label}: the manifest does not name the icons and portrait (${manifest})`);
}

// A file that cannot be downloaded: the bar has moved for the others, the message in the
// browser's language says so with a retry, and the retry starts the game once the file is there.
async function downloadFailure() {
  const tab = await freshTab();
  const s = tab.sessionId;
  await send('Network.setBlockedURLs', { urls: ['*/index.data'] }, s);
  // Slowed down, so that the bar is seen between empty and full.
  await send('Network.emulateNetworkConditions', { offline: false, latency: 20, downloadThroughput: 2000000,
                                                   uploadThroughput: 2000000 }, s);
  await send('Page.navigate', { url: gameUrl('de') }, s);
  const seen = new Set();
  const failed = `(function () { var m = document.getElementById('message');
    return getComputedStyle(m).display !== 'none' && m.dataset.key === 'Web04' &&
      getComputedStyle(document.getElementById('retry')).display !== 'none'; })()`;
  const shown = await waitUntil(async () => {
    const progress = await evaluate(s, `document.getElementById('loading').dataset.progress || ''`);
    if (progress)
      seen.add(progress);
    return evaluate(s, failed);
  }, 30000, 30);
  const between = [...seen].filter(p => Number(p) > 0 && Number(p) < 1);
  if (!shown)
    problems.push('blocked file: no download message with a retry');
  else
    console.log(`web smoke: blocked file: the page says "${await evaluate(s, `document.getElementById('message-text').textContent`)}" with "${await evaluate(s, `document.getElementById('retry').textContent`)}"`);
  if (shown && await evaluate(s, `document.getElementById('message-text').textContent !== BALLPOUR_TEXTS.Web04.DE`))
    problems.push('blocked file: the message is not in the browser\'s language');
  if (!between.length)
    problems.push(`blocked file: the loading bar never stood between empty and full (${[...seen].join(', ')})`);
  else
    console.log(`web smoke: loading bar seen at ${between.slice(0, 5).join(', ')}${between.length > 5 ? ', …' : ''}`);
  await send('Network.setBlockedURLs', { urls: [] }, s);
  await send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 }, s);
  await evaluate(s, `document.getElementById('retry').click()`);
  if (!await waitUntil(async () => said(s, /first frame shown/), 60000))
    problems.push('blocked file: the retry did not start the game');
  else
    console.log('web smoke: blocked file: the retry started the game');
  await closeFresh(tab);
}

// A browser whose WebAssembly has no tail calls gets the "cannot run" page.
async function noTailCalls() {
  const tab = await freshTab(`(function () { var validate = WebAssembly.validate;
    WebAssembly.validate = function (bytes) { var b = new Uint8Array(bytes);
      for (var i = 8; i < b.length; ++i) if (b[i] === 18 && b[i - 2] === 4 && b[i - 1] === 0) return false;
      return validate.call(WebAssembly, bytes); }; })();`);
  await send('Page.navigate', { url: gameUrl('en') }, tab.sessionId);
  await expectPageText(tab.sessionId, 'message', 'Web01', 'no tail calls');
  if (!said(tab.sessionId, /no WebAssembly tail calls/))
    problems.push('no tail calls: the console does not name the missing feature');
  await closeFresh(tab);
}

// Hidden as a phone's app in the background: the game saves (prefs.json is written again), the
// sound stops; shown again, the sound goes on.
async function hiddenTab() {
  const tab = await freshTab();
  const s = tab.sessionId;
  await send('Page.navigate', { url: gameUrl('en', intoLevel + 'wait 100000\n') }, s);
  if (!await waitUntil(async () => said(s, /first frame shown/), 60000)) {
    problems.push('hidden tab: no first frame');
    return closeFresh(tab);
  }
  await sleep(6000);
  const before = await evaluateAsync(s, storedAt);
  await sleep(2000);
  if (await evaluateAsync(s, storedAt) !== before)
    console.log('web smoke: hidden tab: (the store changed while idle; the check below still needs a new save)');
  const quiet = await evaluateAsync(s, storedAt);
  const setHidden = hidden => `(function () {
    Object.defineProperty(document, 'hidden', { configurable: true, get: function () { return ${hidden}; } });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: function () { return '${hidden ? 'hidden' : 'visible'}'; } });
    document.dispatchEvent(new Event('visibilitychange')); })()`;
  await evaluate(s, setHidden(true));
  const saved = await waitUntil(async () => (await evaluateAsync(s, storedAt)) > quiet, 5000, 200);
  const silent = await evaluate(s, `Module._ballpour_web_sound_paused() === 1 &&
    (!Module.SDL2 || !Module.SDL2.audioContext || Module.SDL2.audioContext.state !== 'running')`);
  if (!saved)
    problems.push('hidden tab: the progress was not written to the browser\'s storage');
  if (!silent)
    problems.push('hidden tab: the sound plays on');
  await evaluate(s, setHidden(false));
  const resumed = await waitUntil(() => evaluate(s, `Module._ballpour_web_sound_paused() === 0`), 3000);
  if (!resumed)
    problems.push('hidden tab: the sound did not go on when shown again');
  if (saved && silent && resumed)
    console.log('web smoke: hidden tab: saved to storage, sound stopped, and on again when shown');
  await closeFresh(tab);
}

// The backup as a downloaded file (after level 1), restored from the picked file in another
// profile: that profile then plays level 2.
async function backupAndRestore(tutorialScript) {
  const folder = mkdtempSync(join(tmpdir(), 'ballpour-backup-'));
  try {
    const a = await freshTab();
    await send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, browserContextId: a.browserContextId });
    await send('Page.navigate', { url: gameUrl('en', tutorialScript) }, a.sessionId);
    if (!await waitUntil(() => evaluateAsync(a.sessionId, levelOneStored), 90000, 250))
      problems.push('backup: level 1 was not cleared');
    tabLines.set(a.sessionId, []);
    const backup = intoLevel + 'expect m_textLevelValue text 2\ntap m_btnPause\nwait 1\nexpect UIPopupPause active true\n' +
      'tap m_btnBackup\nwait 2\nexpect UIPopupNotice active true\nquit\n';
    await send('Page.navigate', { url: gameUrl('en', backup) }, a.sessionId);
    const file = join(folder, 'ballpour-progress.bin');
    const ended = await waitUntil(async () => said(a.sessionId, /ballpour: exit status/), 90000);
    await waitUntil(async () => existsSync(file) && statSync(file).size > 0, 5000);
    if (!ended || !said(a.sessionId, /ballpour: exit status 0/))
      problems.push('backup: the script did not end well');
    await closeFresh(a);
    if (!existsSync(file) || statSync(file).size === 0) {
      problems.push(`backup: no downloaded file (${readdirSync(folder).join(', ')})`);
      return;
    }
    console.log(`web smoke: backup: downloaded ${statSync(file).size} bytes`);

    const b = await freshTab();
    const s = b.sessionId;
    await send('Page.setInterceptFileChooserDialog', { enabled: true }, s);
    let offered = false;
    listeners.push(message => {
      if (message.sessionId === s && message.method === 'Page.fileChooserOpened') {
        offered = true;
        send('DOM.setFileInputFiles', { files: [file], backendNodeId: message.params.backendNodeId }, s)
          .catch(e => problems.push('restore: ' + e.message));
      }
    });
    const restore = intoLevel + 'expect m_textLevelValue text 1\ntap m_btnPause\nwait 1\ntap m_btnRestore\nwait 3\n' +
      'expect UIPopupNotice active true\ntap m_btnYes\nwait 2\ntap m_btnOK\nwait 3\nexpect SceneTitle active true\n' +
      'tap m_btnPlay\nwait 2\nexpect m_textLevelValue text 2\nquit\n';
    await send('Page.navigate', { url: gameUrl('en', restore) }, s);
    // A file picker opens only from a player's gesture: the test gives one now and then, as a tap would.
    const gestures = setInterval(() => send('Runtime.evaluate', { expression: '0', userGesture: true }, s).catch(() => {}), 500);
    const done = await waitUntil(async () => said(s, /ballpour: exit status/), 90000);
    clearInterval(gestures);
    if (!offered)
      problems.push('restore: no file picker');
    if (!done || !said(s, /ballpour: exit status 0/))
      problems.push('restore: the restored profile does not play level 2');
    else
      console.log('web smoke: restore: the picked file brought level 2 to a fresh profile');
    await closeFresh(b);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// In English the CJK fonts are not fetched; switching the language in the pause popup to a CJK
// one fetches them, and the texts are drawn with them. The popup's full-screen switch works.
async function languageSwitch() {
  const tab = await freshTab();
  const s = tab.sessionId;
  const script = intoLevel + 'tap m_btnPause\nwait 1\nexpect m_btnFullscreen active true\ntap m_btnFullscreen\nwait 2\n' +
    'tap m_btnLangauge\nwait 6\nquit\n';
  await send('Page.navigate', { url: gameUrl('en', script) }, s);
  // Full screen is granted only from a player's gesture: the test gives one now and then, as a tap would.
  const gestures = setInterval(() => send('Runtime.evaluate', { expression: '0', userGesture: true }, s).catch(() => {}), 300);
  const fullscreen = waitUntil(() => evaluate(s, '!!document.fullscreenElement'), 40000);
  if (!await waitUntil(async () => said(s, /first frame shown/), 60000)) {
    problems.push('language switch: no first frame');
    return closeFresh(tab);
  }
  const early = [...(tabBytes.get(s) || new Map()).keys()].some(url => /cjk/.test(url));
  const arrived = await waitUntil(async () => said(s, /a package arrived; fonts loaded again/), 60000);
  if (shots && arrived) {
    await sleep(1000);
    const shot = await send('Page.captureScreenshot', { format: 'png' }, s);
    writeFileSync(join(shots, 'pause-cjk.png'), Buffer.from(shot.data, 'base64'));
  }
  const ended = await waitUntil(async () => said(s, /ballpour: exit status/), 30000);
  clearInterval(gestures);
  if (!await fullscreen)
    problems.push('language switch: the pause popup\'s full-screen switch did not make the page full screen');
  if (early)
    problems.push('language switch: the CJK fonts were fetched before a CJK language was in use');
  if (!arrived)
    problems.push('language switch: the CJK fonts did not arrive after the switch');
  if (!ended || !said(s, /ballpour: exit status 0/))
    problems.push('language switch: the script did not end well (no full-screen switch in the pause popup?)');
  if (!early && arrived && ended)
    console.log('web smoke: language switch: the CJK fonts came after the switch; the pause popup\'s full-screen switch worked');
  await closeFresh(tab);
}

// A landscape window: the game keeps to the portrait column (the canvas, and the HUD's pieces in
// it); a phone held sideways shows the hint to turn it.
async function landscape() {
  const tab = await freshTab();
  const s = tab.sessionId;
  await send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 720, deviceScaleFactor: 1, mobile: false }, s);
  await send('Page.navigate', { url: gameUrl('en', intoLevel + 'wait 100000\n') }, s);
  if (!await waitUntil(async () => said(s, /first frame shown/), 60000)) {
    problems.push('landscape: no first frame');
    return closeFresh(tab);
  }
  await sleep(5000);
  const box = await evaluate(s, `(function () { var r = document.getElementById('canvas').getBoundingClientRect();
    return [r.left, r.width, r.height]; })()`);
  if (!(box[1] <= box[2] * 720 / 1280 + 1 && Math.abs(box[0] + box[1] / 2 - 640) <= 1))
    problems.push(`landscape: the game is not a portrait column in the middle (${box})`);
  if (await evaluate(s, `getComputedStyle(document.getElementById('turn')).display !== 'none'`))
    problems.push('landscape: a desktop window is asked to turn');
  const shot = await send('Page.captureScreenshot', { format: 'png' }, s);
  if (shots)
    writeFileSync(join(shots, 'landscape.png'), Buffer.from(shot.data, 'base64'));
  await send('Emulation.setDeviceMetricsOverride', { width: 844, height: 390, deviceScaleFactor: 3, mobile: true,
                                                     screenOrientation: { type: 'landscapePrimary', angle: 90 } }, s);
  await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 }, s);
  await send('Emulation.setEmulatedMedia', { features: [{ name: 'pointer', value: 'coarse' }] }, s).catch(() => {});
  if (!await waitUntil(() => evaluate(s, `getComputedStyle(document.getElementById('turn')).display !== 'none' &&
      document.getElementById('turn').textContent === BALLPOUR_TEXTS.Web06.EN`), 3000))
    problems.push('landscape: a phone held sideways is not asked to turn');
  else
    console.log(`web smoke: landscape: a portrait column of ${Math.round(box[1])} x ${Math.round(box[2])}; a turned phone says "${await evaluate(s, `document.getElementById('turn').textContent`)}"`);
  await closeFresh(tab);
}

async function stopProcess(pid) {
  process.kill(pid, 'SIGTERM');
  await waitUntil(async () => {
    try { process.kill(pid, 0); return false; } catch (e) { return true; }
  }, 5000);
}

// A new build served: the installed page starts once more as it was (its worker finds the new
// one, which waits), and the start after that is the new build. Returns the new server's process.
async function update(tab) {
  const pid = Number(process.env.WEB_SMOKE_SERVER_PID || 0);
  const page = process.env.WEB_SMOKE_PAGE;
  if (!pid || !page) {
    console.log('web smoke: update skipped (no WEB_SMOKE_SERVER_PID and WEB_SMOKE_PAGE)');
    return pid;
  }
  const s = tab.sessionId;
  const newer = mkdtempSync(join(tmpdir(), 'ballpour-newer-'));
  cpSync(page, newer, { recursive: true, preserveTimestamps: true });
  writeFileSync(join(newer, 'texts.js'), readFileSync(join(newer, 'texts.js'), 'utf8') + '// a newer build\n');
  spawnSync('bash', ['scripts/web-page.sh', newer], { stdio: 'ignore' });
  const oldVersion = await evaluate(s, 'BALLPOUR_BUILD.version');
  const newVersion = /"version": "([0-9a-f]+)"/.exec(readFileSync(join(newer, 'build.js'), 'utf8'))?.[1];
  await stopProcess(pid);
  const server = spawn('/usr/bin/python3', ['scripts/web-serve.py', new URL(base).port, newer], { stdio: 'ignore' });
  process.on('exit', () => { if (server.exitCode === null) server.kill(); });
  await waitUntil(async () => (await fetch(`${base}/build.js`)).ok, 5000);
  const startOnce = async () => {
    tabLines.set(s, []);
    await send('Page.navigate', { url: gameUrl('en') }, s);
    return waitUntil(async () => said(s, /first frame shown/), 60000);
  };
  await startOnce();
  const waiting = await waitUntil(() => evaluateAsync(s, `navigator.serviceWorker.getRegistration()
    .then(function (r) { return !!(r && r.waiting); })`), 20000, 250);
  const stillOld = await evaluate(s, 'BALLPOUR_BUILD.version') === oldVersion;
  await startOnce();
  await waitUntil(async () => await evaluate(s, 'BALLPOUR_BUILD.version') === newVersion && said(s, /first frame shown/), 20000);
  const nowNew = await evaluate(s, 'BALLPOUR_BUILD.version') === newVersion;
  if (!waiting || !stillOld || !nowNew)
    problems.push(`update: new build waiting ${waiting}, the running start kept ${oldVersion} ${stillOld}, the next start has ${newVersion} ${nowNew}`);
  else
    console.log(`web smoke: update: ${newVersion} waited while ${oldVersion} ran, and took over at the next start`);
  process.on('exit', () => rmSync(newer, { recursive: true, force: true }));
  return server.pid;
}

// With the server stopped, the installed page starts from the service worker's copy.
async function offlineStart(tab, pid) {
  if (!pid) {
    console.log('web smoke: offline start skipped (no WEB_SMOKE_SERVER_PID)');
    return;
  }
  await stopProcess(pid);
  tabLines.set(tab.sessionId, []);
  await send('Page.navigate', { url: gameUrl('en') }, tab.sessionId);
  if (!await waitUntil(async () => said(tab.sessionId, /first frame shown/), 60000))
    problems.push('offline: the page did not start from its copy with the server stopped');
  else
    console.log('web smoke: offline: started from the service worker\'s copy with the server stopped');
}

try {
  // First visits in fresh profiles: English without the CJK fonts, within 4 MB; Japanese with them,
  // within 10 MB. The English one stays open for the offline start at the end.
  const english = await firstVisit('en');
  const japanese = await firstVisit('ja');
  if (!(english.total > 0 && english.total <= 4 * 1048576 && english.cjk === 0))
    problems.push(`first visit (en): ${english.total} bytes, ${english.cjk} of them CJK fonts`);
  if (!(japanese.total > 0 && japanese.total <= 10 * 1048576 && japanese.cjk > 0))
    problems.push(`first visit (ja): ${japanese.total} bytes, ${japanese.cjk} of them CJK fonts`);
  await expectOfflineCopy(english.tab, 'install');
  await closeFresh(japanese.tab);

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

  await downloadFailure();
  await noTailCalls();
  await hiddenTab();
  await backupAndRestore(readFileSync(firstScript, 'utf8'));
  await languageSwitch();
  await landscape();
  const server = await update(english.tab);
  await offlineStart(english.tab, server);

  clearTimeout(timer);
  // The checks: the first visits and the offline copy, the tutorial kept across a reload, the
  // second tab (with and without Web Locks), no WebGL, storage denied, a blocked file, no tail
  // calls, a hidden tab, backup and restore, the language switch, landscape, the update, the
  // offline start.
  if (first !== 0 || second !== 0 || problems.length)
    finish(1, 'web smoke: FAILED\n' + problems.join('\n'));
  finish(0, 'web smoke: passed');
} catch (e) {
  finish(1, 'web smoke: ' + e.message);
}
