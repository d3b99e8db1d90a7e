// The three browser engines behind one small interface, so that one test drives each of them with real
// key events: Debian's Chromium (playwright-core), Firefox ESR (puppeteer-core over WebDriver BiDi) and
// WebKitGTK (WebKitWebDriver, plain WebDriver through selenium-webdriver, on an Xvfb display of its own).
//
//   const browser = await launch('firefox', { locale: 'ru-RU' });
//   const page = await browser.open(path, { width: 800, height: 700, phone: false });
//   await page.click('Text2'); await page.type('100'); await page.press('Enter');
//   await page.evaluate((name) => document.getElementById(name).value, 'Text7');
//   await page.screenshot();  // PNG of the viewport
//   await page.close(); await browser.close();
//
// `locale` is a BCP 47 tag (what navigator.language should say); for WebKitGTK, whose language is the C
// library's locale, `env` may give LANG and the rest outright.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { createServer } from 'node:net';

export const engines = ['chromium', 'firefox', 'webkit'];

function onPath(names, variable) {
  if (process.env[variable]) return process.env[variable];
  for (const name of names) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // the next name
    }
  }
  throw new Error(`none of ${names.join(', ')} found: install Debian's package or set ${variable}`);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function pageUrl(path) {
  return pathToFileURL(path).href;
}

// 'Control+A' -> ['Control', 'A']; a single '+' is the key itself.
function chord(key) {
  return key === '+' ? ['+'] : key.split('+');
}

// What every engine's page offers on top of its own few primitives.
class Page {
  async waitFor(fn, arg, timeout = 10000) {
    const end = Date.now() + timeout;
    for (;;) {
      if (await this.evaluate(fn, arg)) return;
      if (Date.now() > end) throw new Error(`timed out waiting for ${fn}`);
      await sleep(25);
    }
  }

  // Resolves once the page has decided: ready, unavailable or failed.
  async settled() {
    await this.waitFor(() => document.documentElement.dataset.state !== undefined);
  }

  // The centre of a control, in the viewport's CSS pixels.
  async centre(id) {
    return this.evaluate((name) => {
      const element = document.getElementById(name);
      element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const r = element.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    }, id);
  }
}

// ---- Chromium ------------------------------------------------------------------------------------

// Without these, Chromium reaches out to services of its own, which a closed network refuses.
const chromiumQuiet = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic', '--disable-gpu'];

class ChromiumPage extends Page {
  constructor(context, page) {
    super();
    this.context = context;
    this.page = page;
  }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  async click(id) { await this.page.click('#' + id); }
  async type(text) { await this.page.keyboard.type(text); }
  async press(key) { await this.page.keyboard.press(key); }
  async screenshot() { return this.page.screenshot(); }
  async close() { await this.context.close(); }
}

async function launchChromium({ locale }) {
  const { chromium } = await import('playwright-core');
  const browser = await chromium.launch({ executablePath: onPath(['chromium', 'chromium-browser'], 'CHROMIUM'),
    headless: true, args: chromiumQuiet });
  return {
    name: 'chromium',
    async open(path, { width = 800, height = 700, phone = false } = {}) {
      const context = await browser.newContext({ locale, viewport: { width, height },
        ...(phone ? { isMobile: true, hasTouch: true, deviceScaleFactor: 3 } : {}) });
      const page = await context.newPage();
      await page.goto(pageUrl(path));
      return new ChromiumPage(context, page);
    },
    close: () => browser.close(),
  };
}

// ---- Firefox ESR -----------------------------------------------------------------------------------

class FirefoxPage extends Page {
  constructor(page) {
    super();
    this.page = page;
  }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  async click(id) {
    const { x, y } = await this.centre(id);
    await this.page.mouse.click(x, y);
  }
  async type(text) { await this.page.keyboard.type(text); }
  async press(key) {
    const keys = chord(key);
    for (const k of keys.slice(0, -1)) await this.page.keyboard.down(k);
    await this.page.keyboard.press(keys.at(-1));
    for (const k of keys.slice(0, -1).reverse()) await this.page.keyboard.up(k);
  }
  async screenshot() { return Buffer.from(await this.page.screenshot({ type: 'png' })); }
  async close() { await this.page.close(); }
}

async function launchFirefox({ locale }) {
  const { default: puppeteer } = await import('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: onPath(['firefox-esr', 'firefox'], 'FIREFOX'),
    headless: true,
    extraPrefsFirefox: {
      'intl.accept_languages': locale,
      'intl.locale.requested': locale,
      // Nothing of Firefox's own reaches the network.
      'network.connectivity-service.enabled': false,
      'app.update.enabled': false,
      'browser.safebrowsing.update.enabled': false,
    },
  });
  return {
    name: 'firefox',
    async open(path, { width = 800, height = 700 } = {}) {
      const page = await browser.newPage();
      await page.setViewport({ width, height });
      await page.goto(pageUrl(path));
      return new FirefoxPage(page);
    },
    close: () => browser.close(),
  };
}

// ---- WebKitGTK -------------------------------------------------------------------------------------

// Its own X server, on the first free display.
async function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (data) => {
      text += data;
      if (text.includes('\n')) resolve(':' + text.trim());
    });
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
  });
  return { display, stop: () => xvfb.kill() };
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

// The C library's locale for a BCP 47 tag, from the folder of generated locales ($TARVEL_LOCPATH).
function webkitEnvironment(locale, env) {
  const locales = process.env.TARVEL_LOCPATH;
  const base = { ...process.env, LC_ALL: '', LANGUAGE: '', ...(locales ? { LOCPATH: locales } : {}) };
  if (env) return { ...base, ...env };
  const name = locale.replace('-', '_') + '.UTF-8';
  if (!locales || !existsSync(join(locales, name)))
    throw new Error(`no locale ${name} in TARVEL_LOCPATH (${locales}): WebKitGTK would silently take en-US`);
  return { ...base, LANG: name };
}

class WebKitPage extends Page {
  constructor(driver, frame) {
    super();
    this.driver = driver;
    this.frame = frame; // the page lies in a 360-pixel iframe for a phone's width
  }
  evaluate(fn, arg) {
    return this.driver.executeScript(`return (${fn}).apply(null, arguments)`, arg === undefined ? null : arg);
  }
  async click(id) {
    // WebDriver's element click: the pointer moved to the element's centre, pressed and released.
    const { By } = await import('selenium-webdriver');
    await this.driver.findElement(By.id(id)).click();
  }
  async type(text) { await this.driver.actions().sendKeys(text).perform(); }
  async press(key) {
    const { Key } = await import('selenium-webdriver');
    const names = { Enter: Key.ENTER, NumpadEnter: Key.ENTER, Tab: Key.TAB, Backspace: Key.BACK_SPACE,
      Delete: Key.DELETE, Escape: Key.ESCAPE, Home: Key.HOME, End: Key.END, ArrowLeft: Key.ARROW_LEFT,
      ArrowRight: Key.ARROW_RIGHT, Shift: Key.SHIFT, Control: Key.CONTROL, ControlOrMeta: Key.CONTROL };
    const keys = chord(key).map((k) => names[k] || k.toLowerCase());
    let actions = this.driver.actions();
    for (const k of keys.slice(0, -1)) actions = actions.keyDown(k);
    actions = actions.sendKeys(keys.at(-1));
    for (const k of keys.slice(0, -1).reverse()) actions = actions.keyUp(k);
    await actions.perform();
  }
  async screenshot() {
    // Its screenshots can show a frame older than the page.
    await this.driver.executeAsyncScript('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(done));');
    return Buffer.from(await this.driver.takeScreenshot(), 'base64');
  }
  async close() { await this.driver.quit(); }
}

async function launchWebKit({ locale, env }) {
  const { Builder } = await import('selenium-webdriver');
  const xvfb = await startXvfb();
  const port = await freePort();
  const server = spawn(onPath(['WebKitWebDriver'], 'WEBKIT_WEBDRIVER'), [`--port=${port}`],
    { env: { ...webkitEnvironment(locale, env), DISPLAY: xvfb.display }, stdio: 'ignore' });
  const url = `http://127.0.0.1:${port}`;
  for (let i = 0; ; ++i) {
    try {
      await fetch(url + '/status');
      break;
    } catch (error) {
      if (i > 200) throw new Error(`WebKitWebDriver does not answer on ${url}: ${error.message}`);
      await sleep(25);
    }
  }
  const minibrowser = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
  const capabilities = { browserName: 'MiniBrowser',
    'webkitgtk:browserOptions': { binary: minibrowser, args: ['--automation'] } };
  const frames = mkdtempSync(join(tmpdir(), 'tarvel-webkit-'));
  return {
    name: 'webkit',
    async open(path, { width = 800, height = 700, phone = false } = {}) {
      // One browser per page: a session is the cheapest fresh profile WebKitWebDriver gives.
      const driver = await new Builder().usingServer(url).withCapabilities(capabilities).build();
      const page = new WebKitPage(driver, phone);
      if (!phone) {
        await driver.manage().window().setRect({ width, height: height + 38 });
        await driver.get(pageUrl(path));
        return page;
      }
      // Its window cannot be as narrow as a phone: the phone's screen is an iframe of that size.
      const outer = join(frames, `phone-${width}x${height}.html`);
      writeFileSync(outer, `<!doctype html><meta charset="utf-8"><style>html,body{margin:0}iframe{border:0;display:block}</style>`
        + `<iframe width="${width}" height="${height}" src="${pageUrl(path)}"></iframe>`);
      await driver.manage().window().setRect({ width: Math.max(width, 500), height: height + 38 });
      await driver.get(pageUrl(outer));
      await driver.switchTo().frame(0);
      return page;
    },
    async close() {
      server.kill();
      xvfb.stop();
    },
  };
}

// A browser of the engine, whose pages speak the given language.
export async function launch(engine, { locale = 'ru-RU', env } = {}) {
  switch (engine) {
    case 'chromium': return launchChromium({ locale });
    case 'firefox': return launchFirefox({ locale });
    case 'webkit': return launchWebKit({ locale, env });
    default: throw new Error(`unknown engine ${engine}: one of ${engines.join(', ')}`);
  }
}

// What the window shows: every box's text, whether Label1 and Label3 are shown, the focused control.
export const windowState = (page) => page.evaluate(() => {
  const state = {};
  document.querySelectorAll('#FormTarvel input').forEach((box) => { state[box.id] = box.value; });
  state.Label1 = !document.getElementById('Label1').hidden;
  state.Label3 = !document.getElementById('Label3').hidden;
  state.focus = document.activeElement && document.activeElement.id;
  return state;
});
