// The three browser engines behind one small interface, so that the same tests drive each of them with
// real key events: Debian's Chromium (playwright-core), Firefox ESR (puppeteer-core over WebDriver BiDi)
// and WebKitGTK (WebKitWebDriver: plain WebDriver through selenium-webdriver, on an Xvfb display of its
// own). A page offers the part of playwright's Page that the tests use; in Chromium it is playwright's own.
//
//   const browser = await launch('firefox', { locale: 'ru-RU' });
//   const { page, context } = await browser.open(path, { viewport: { width: 800, height: 700 } });
//   await page.click('#Text2'); await page.keyboard.type('100'); await page.keyboard.press('Enter');
//   await page.inputValue('#Text7'); await page.screenshot(); await context.close(); await browser.close();
//
// `locale` is a BCP 47 tag, what navigator.language should say. WebKitGTK takes its language from the C
// library's locale, generated into $TARVEL_LOCPATH; `env` (LANG and the rest) may set that outright.
import { spawn } from 'node:child_process';
import { createWriteStream, existsSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch as launchChromiumBrowser, pageUrl, waitForState, windowState } from './browser.mjs';

export { pageUrl, waitForState, windowState };
export const engine = process.env.TARVEL_ENGINE || 'chromium';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
let scratch;
const scratchFolder = () => (scratch ||= mkdtempSync(join(tmpdir(), 'tarvel-engines-')));

// A copy of the page whose given function runs before any of the page's own scripts.
export function pageWithScript(path, fn) {
  const text = readFileSync(path, 'utf8');
  const at = text.indexOf('<head>') + '<head>'.length;
  const copy = join(scratchFolder(), `with-script-${Math.random().toString(36).slice(2)}.html`);
  writeFileSync(copy, `${text.slice(0, at)}\n<script>(${fn})();</script>${text.slice(at)}`);
  return copy;
}

// 'ControlOrMeta+A' -> ['Control', 'a']; a lone '+' is the key itself.
function chord(key) {
  const keys = key === '+' ? ['+'] : key.split('+');
  return keys.map((k) => (k === 'ControlOrMeta' ? 'Control' : k.length === 1 ? k.toLowerCase() : k));
}

// What the page had got to, for an error that must say it: its state and failure note, how far its load
// and the core's start went. Run in the page.
function pageState() {
  const note = document.getElementById('Failure');
  return JSON.stringify({
    state: document.documentElement.dataset.state, note: note && !note.hidden ? note.textContent : null,
    readyState: document.readyState, now: Math.round(performance.now()),
    paints: performance.getEntriesByType('paint').map((p) => `${p.name} ${Math.round(p.startTime)}`),
    core: typeof createTarvelCore, runtime: typeof Module === 'object' && Boolean(Module.calledRun),
    visibility: document.visibilityState });
}
const describePage = (page) => page.evaluate(pageState).catch((error) => `no answer: ${error.message}`);

// The reading half of playwright's Page, on top of an engine's evaluate().
class Page {
  waitForTimeout(ms) { return sleep(ms); }
  async waitForFunction(fn, arg, { timeout = 10000 } = {}) {
    const end = Date.now() + timeout;
    for (;;) {
      if (await this.evaluate(fn, arg)) return;
      if (Date.now() > end)
        throw new Error(`timed out after ${timeout} ms waiting for ${fn}; the page: ${await describePage(this)}`);
      await sleep(20);
    }
  }
  waitForSelector(selector, options) {
    return this.waitForFunction((s) => document.querySelector(s) !== null, selector, options);
  }
  textContent(selector) { return this.evaluate((s) => document.querySelector(s).textContent, selector); }
  inputValue(selector) { return this.evaluate((s) => document.querySelector(s).value, selector); }
  isVisible(selector) {
    return this.evaluate((s) => {
      const element = document.querySelector(s);
      if (!element) return false;
      const r = element.getBoundingClientRect();
      return r.width > 0 && r.height > 0 && getComputedStyle(element).visibility !== 'hidden';
    }, selector);
  }
  async $(selector) { return (await this.evaluate((s) => document.querySelector(s) !== null, selector)) ? selector : null; }
  title() { return this.evaluate(() => document.title); }
  on() {} // the page opens no JavaScript dialogs: its error box is a <dialog> element
  // Where a click at (x, y) from the element's top left corner lands, in the viewport's CSS pixels, once
  // the page has stopped scrolling (Firefox animates its own scroll to a focused box, which may still run
  // when the next click is aimed).
  async point(selector, position) {
    let point = await this.pointNow(selector, position);
    for (let tries = 0; tries < 40; ++tries) {
      await sleep(50);
      const again = await this.pointNow(selector, position);
      if (again.x === point.x && again.y === point.y) break;
      point = again;
    }
    return point;
  }
  async pointNow(selector, position) {
    const point = await this.evaluate(([s, p]) => {
      const element = document.querySelector(s);
      if (!element) return null;
      element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const r = element.getBoundingClientRect();
      return p ? { x: r.left + p.x, y: r.top + p.y, width: r.width, height: r.height }
        : { x: r.left + r.width / 2, y: r.top + r.height / 2, width: r.width, height: r.height };
    }, [selector, position || null]);
    if (!point) throw new Error(`no ${selector} in the page; the page: ${await describePage(this)}`);
    return point;
  }
}

// ---- Firefox ESR -----------------------------------------------------------------------------------

class FirefoxPage extends Page {
  constructor(page) {
    super();
    this.page = page;
    const keyboard = page.keyboard;
    this.keyboard = {
      type: (text) => keyboard.type(text),
      async press(key) {
        // Over BiDi there is no 'NumpadEnter', and the key named 'Enter' arrives as the keypad's.
        const keys = chord(key).map((k) => (k === 'NumpadEnter' ? 'Enter' : k));
        for (const k of keys.slice(0, -1)) await keyboard.down(k);
        await keyboard.press(keys.at(-1));
        for (const k of keys.slice(0, -1).reverse()) await keyboard.up(k);
      },
    };
  }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  async click(selector, { clickCount = 1, position } = {}) {
    const { x, y } = await this.point(selector, position);
    await this.page.mouse.click(x, y, { count: clickCount });
  }
  async screenshot() { return Buffer.from(await this.page.screenshot({ type: 'png' })); }
  async reload() { await this.page.reload(); }
}

async function launchFirefox({ locale }) {
  const { default: puppeteer } = await import('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    extraPrefsFirefox: {
      'intl.accept_languages': locale,
      // The tests put text on the clipboard from a script, as playwright's permissions let them in Chromium.
      'dom.events.testing.asyncClipboard': true,
      // Firefox's own services stay silent: the network may be closed.
      'network.connectivity-service.enabled': false,
      'app.update.enabled': false,
      'browser.safebrowsing.update.enabled': false,
    },
  });
  return {
    async open(path, { viewport = { width: 800, height: 700 } } = {}) {
      const page = await browser.newPage();
      await page.setViewport(viewport);
      await page.goto(pageUrl(path));
      return { page: new FirefoxPage(page), context: { close: () => page.close() } };
    },
    close: () => browser.close(),
  };
}

// ---- WebKitGTK -------------------------------------------------------------------------------------

// Its own X server, on the first free display. -noreset: without it the server resets whenever its
// last client leaves, and a reset drops a client that has connected but not finished its set-up, so a
// MiniBrowser started just as the one before it quits ends at once with "cannot open display"; the
// driver then never answers that session.
async function startXvfb(log) {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-noreset', '-screen', '0', '1920x1200x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', log, log, 'pipe'] });
  const stop = () => xvfb.kill();
  const display = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error(`Xvfb gave no display within 10 s (log: ${log.path})`)), 10000);
    xvfb.stdio[3].on('data', (data) => {
      text += data;
      if (text.includes('\n')) { clearTimeout(timer); resolve(':' + text.trim()); }
    });
    xvfb.on('error', (error) => { clearTimeout(timer); reject(new Error(`Xvfb cannot start: ${error.message}`)); });
    xvfb.on('exit', (code) => { clearTimeout(timer); reject(new Error(`Xvfb ended with ${code} (log: ${log.path})`)); });
  }).catch((error) => { stop(); throw error; });
  return { display, stop };
}

// A file that a child process writes its output to, named in the messages that point at it.
function logFile(name) {
  const path = join(scratchFolder(), name);
  const stream = createWriteStream(path);
  return new Promise((resolve, reject) => {
    stream.on('open', () => { stream.path = path; resolve(stream); });
    stream.on('error', reject);
  });
}

// The promise, or an error with the message after `ms`.
function within(ms, promise, message) {
  let timer;
  const timeout = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(message)), ms); });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

// The C library's locale for a BCP 47 tag, from the folder of generated locales. Without compositing:
// on Xvfb the compositor's GL is Mesa's software rasteriser, which paints nothing better than WebKit's
// own, and a web process using it now and then aborts in libglvnd (GLdispatch.c: DispatchCurrentUnref:
// "dispatch->currentThreads >= 0") as its threads let go of their contexts.
function webkitEnvironment(locale, env) {
  const locales = process.env.TARVEL_LOCPATH;
  const base = { ...process.env, LC_ALL: '', LANGUAGE: '', WEBKIT_DISABLE_COMPOSITING_MODE: '1',
    ...(locales ? { LOCPATH: locales } : {}) };
  if (env) return { ...base, ...env };
  const name = locale.replace('-', '_') + '.UTF-8';
  if (!locales || !existsSync(join(locales, name)))
    throw new Error(`no locale ${name} in TARVEL_LOCPATH (${locales}): WebKitGTK would take en-US without a word`);
  return { ...base, LANG: name };
}

class WebKitPage extends Page {
  constructor(driver, webdriver, url) {
    super();
    this.driver = driver;
    this.url = url;
    const { Key } = webdriver;
    const names = { Enter: Key.ENTER, NumpadEnter: Key.ENTER, Tab: Key.TAB, Backspace: Key.BACK_SPACE,
      Delete: Key.DELETE, Escape: Key.ESCAPE, Home: Key.HOME, End: Key.END, ArrowLeft: Key.ARROW_LEFT,
      ArrowRight: Key.ARROW_RIGHT, Shift: Key.SHIFT, Control: Key.CONTROL };
    this.keyboard = {
      type: (text) => driver.actions().sendKeys(text).perform(),
      async press(key) {
        const keys = chord(key).map((k) => names[k] || k);
        let actions = driver.actions();
        for (const k of keys.slice(0, -1)) actions = actions.keyDown(k);
        actions = actions.sendKeys(keys.at(-1));
        for (const k of keys.slice(0, -1).reverse()) actions = actions.keyUp(k);
        await actions.perform();
      },
    };
  }
  evaluate(fn, arg) {
    return this.driver.executeScript(`return (${fn}).apply(null, arguments)`, arg === undefined ? null : arg);
  }
  async click(selector, { clickCount = 1, position } = {}) {
    // The pointer moved to the spot, pressed and released, as WebDriver's actions do it.
    const { x, y } = await this.point(selector, position);
    let actions = this.driver.actions().move({ x: Math.round(x), y: Math.round(y) });
    for (let i = 0; i < clickCount; ++i) actions = actions.press().release();
    await actions.perform();
  }
  async screenshot() {
    // Its screenshots can show a frame older than the page.
    await this.driver.executeAsyncScript('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(done));');
    return Buffer.from(await this.driver.takeScreenshot(), 'base64');
  }
  async reload() { await this.driver.navigate().refresh(); }
}

async function launchWebKit({ locale, env }) {
  const webdriver = await import('selenium-webdriver');
  const environment = webkitEnvironment(locale, env);
  const xvfbLog = await logFile('xvfb.log');
  const xvfb = await startXvfb(xvfbLog);
  const port = await freePort();
  const driverLog = await logFile('webkitwebdriver.log');
  const server = spawn(process.env.WEBKIT_WEBDRIVER || 'WebKitWebDriver', [`--port=${port}`, '--replace-on-new-session'],
    { env: { ...environment, DISPLAY: xvfb.display }, stdio: ['ignore', driverLog, driverLog] });
  let serverGone = null;
  server.on('error', (error) => { serverGone = `cannot start: ${error.message}`; });
  server.on('exit', (code, signal) => { serverGone = `ended with ${signal || code}`; });
  const stop = () => { server.kill(); xvfb.stop(); };
  // Also when the tests end without closing the browser (a failed hook, an uncaught error).
  process.once('exit', stop);
  const url = `http://127.0.0.1:${port}`;
  for (let i = 0; ; ++i) {
    try {
      await fetch(url + '/status');
      break;
    } catch (error) {
      if (serverGone || i > 400) {
        stop();
        throw new Error(`WebKitWebDriver ${serverGone || 'does not answer on ' + url} (log: ${driverLog.path})`);
      }
      await sleep(25);
    }
  }
  const capabilities = { browserName: 'MiniBrowser', 'webkitgtk:browserOptions': {
    binary: process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', args: ['--automation'] } };
  // A session that the driver never makes is given up on, not waited for.
  const newSession = () => within(30000,
    new webdriver.Builder().usingServer(url).withCapabilities(capabilities).build(),
    `WebKitWebDriver made no session within 30 s (logs: ${driverLog.path}, ${xvfbLog.path})`);
  return {
    async open(path, { viewport = { width: 800, height: 700 } } = {}) {
      // A session of its own for each page: a fresh browser, as a fresh context is elsewhere.
      const driver = await newSession();
      const close = () => driver.quit();
      try {
        const inner = async () => driver.executeScript('return [innerWidth, innerHeight]');
        // The window cannot be as narrow as a phone: then the phone's screen is an iframe of its size.
        const framed = viewport.width < 500;
        await driver.manage().window().setRect({ width: Math.max(viewport.width, 500), height: viewport.height + 60 });
        if (framed) {
          const outer = join(scratchFolder(), `phone-${viewport.width}x${viewport.height}.html`);
          writeFileSync(outer, '<!doctype html><meta charset="utf-8"><style>html,body{margin:0}iframe{border:0;display:block}</style>'
            + `<iframe width="${viewport.width}" height="${viewport.height}" src="${pageUrl(path)}"></iframe>`);
          await driver.get(pageUrl(outer));
          await driver.switchTo().frame(0);
        } else {
          await driver.get(pageUrl(path));
          const [width, height] = await inner();
          if (width !== viewport.width || height !== viewport.height) {
            const rect = await driver.manage().window().getRect();
            await driver.manage().window().setRect({ width: rect.width + viewport.width - width,
              height: rect.height + viewport.height - height });
          }
        }
        return { page: new WebKitPage(driver, webdriver, path), context: { close } };
      } catch (error) {
        await close();
        throw error;
      }
    },
    close: stop,
  };
}

// Puts text on the clipboard. WebKitGTK lets no script write it: there the text is copied as a user
// would, from a scratch box with Control+C, and the focus and selection go back to where they were.
export async function writeClipboard(page, text) {
  if (engine !== 'webkit') return page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.evaluate((t) => {
    const active = document.activeElement;
    window.tarvelClipboardReturn = active && [active.id, active.selectionStart, active.selectionEnd];
    const scratch = document.createElement('textarea');
    scratch.id = 'TarvelClipboard';
    scratch.value = t;
    document.body.append(scratch);
    scratch.focus();
    scratch.select();
  }, text);
  await page.keyboard.press('Control+C');
  await page.evaluate(() => {
    document.getElementById('TarvelClipboard').remove();
    const [id, start, end] = window.tarvelClipboardReturn || [];
    const box = id && document.getElementById(id);
    if (!box) return;
    box.focus();
    if (start !== null && start !== undefined) box.setSelectionRange(start, end);
  });
}

// ---- Chromium --------------------------------------------------------------------------------------

async function launchChromium({ locale }) {
  const browser = await launchChromiumBrowser();
  return {
    async open(path, { viewport = { width: 800, height: 700 }, phone = false } = {}) {
      const context = await browser.newContext({ locale, viewport,
        ...(phone ? { isMobile: true, hasTouch: true, deviceScaleFactor: 3 } : {}) });
      const page = await context.newPage();
      await page.goto(pageUrl(path));
      return { page, context };
    },
    close: () => browser.close(),
  };
}

// A browser of the engine ($TARVEL_ENGINE unless named), whose pages speak the given language.
export async function launch({ locale = 'ru-RU', env, name = engine } = {}) {
  switch (name) {
    case 'chromium': return launchChromium({ locale });
    case 'firefox': return launchFirefox({ locale });
    case 'webkit': return launchWebKit({ locale, env });
    default: throw new Error(`unknown engine ${name}: chromium, firefox or webkit`);
  }
}

// A page at the file, in the browser's language, once the page has decided: ready, unavailable or failed.
export async function openPage(browser, path, options = {}) {
  const opened = await browser.open(path, options);
  try {
    await waitForState(opened.page);
  } catch (error) {
    const where = await describePage(opened.page); // for a load that never decides
    await opened.context.close().catch(() => {});
    throw new Error(`${error.message}; the page: ${where}`);
  }
  return opened;
}
