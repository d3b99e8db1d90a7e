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

// A fresh page at the file, in the given language; resolves once the window is ready for input.
export async function openPage(browser, path, { locale = 'ru-RU', viewport = { width: 800, height: 700 }, ...rest } = {}) {
  const context = await browser.newContext({ locale, viewport, ...rest });
  const page = await context.newPage();
  await page.goto(pageUrl(path));
  await page.waitForFunction(() => document.documentElement.dataset.state !== undefined);
  return { context, page };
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
