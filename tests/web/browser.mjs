// Debian's Chromium, headless, under playwright-core: found on PATH or in $CHROMIUM.
import { execFileSync } from 'node:child_process';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // the next name
    }
  }
  throw new Error('no Chromium found: install Debian\'s chromium or set CHROMIUM');
}

// Without these, Chromium reaches out to services of its own, which a closed network refuses.
export const quiet = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic', '--disable-gpu'];

export async function launch() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: quiet });
}

export function pageUrl(path) {
  return pathToFileURL(path).href;
}

// Run in the page: resolves with the page's data-state once it is `wanted` (any state when none is
// wanted: "ready", "unavailable" or "failed", the page's word on how its start went). A MutationObserver
// answers as the attribute is set: nothing polls, and no driver script lands in the middle of the start.
function stateReached([wanted, timeout]) {
  return new Promise((resolve, reject) => {
    const root = document.documentElement;
    let timer;
    const check = () => {
      const state = root.dataset.state;
      if (wanted ? state !== wanted : state === undefined) return false;
      observer.disconnect();
      clearTimeout(timer);
      resolve(state);
      return true;
    };
    const observer = new MutationObserver(check);
    if (check()) return;
    observer.observe(root, { attributes: true, attributeFilter: ['data-state'] });
    timer = setTimeout(() => {
      observer.disconnect();
      reject(new Error(`no ${wanted || 'state'} in ${timeout} ms: the page is ${root.dataset.state}`));
    }, timeout);
  });
}

// Until the page is in that state (or has any, given none); a page of any engine that evaluates a
// function and waits for its promise.
export const waitForState = (page, wanted = null, { timeout = 30000 } = {}) =>
  page.evaluate(stateReached, [wanted, timeout]);

// A fresh page at the file (or URL) in a context of its own, in the given language, once the page has
// reached `until` (any state by default). `init` runs before the page's own scripts; `errors` collects
// the page's uncaught errors from the start.
export async function openPage(browser, where, { locale = 'ru-RU', viewport = { width: 800, height: 700 }, until = null,
  init, ...rest } = {}) {
  const context = await browser.newContext({ locale, viewport, ...rest });
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(/^[a-z]+:/.test(where) ? where : pageUrl(where));
  await waitForState(page, until);
  return { context, page, errors };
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
