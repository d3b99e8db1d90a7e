// The page against floor pages in one Chromium run, printing ratios:
//   paint      navigation to the first contentful paint, against the same snapshot as the load;
//   load       navigation to the first frame with the window ready for input (a key gives its figures),
//              against a snapshot of the same window as plain HTML and CSS (same controls, texts and
//              fonts; no script, no WebAssembly);
//   keystroke  one key in Text1 until the results are laid out, and until the next frame, against the
//              same snapshot whose result boxes are just given the texts the page showed;
//   marks      where the page's load goes: its first frame, the document parsed, the core's WebAssembly
//              compiling and instantiated, the ready frame (medians of the same loads);
//   size       tarvel.html against its 240 KB limit.
//   node bench/web/page_bench.mjs build/web/tarvel.html [rounds]
// playwright-core comes from tests/web (npm ci there first).
import { mkdtempSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, openPage, pageUrl, windowState } from '../../tests/web/browser.mjs';

const pagePath = process.argv[2];
const rounds = Number(process.argv[3] || 40);
if (!pagePath) {
  console.error('usage: node bench/web/page_bench.mjs TARVEL_HTML [rounds]');
  process.exit(2);
}
const keys = ['0', '6', '8', 'Backspace', 'Backspace', 'Backspace'];
const sizeLimit = 240 * 1024;

// Runs in every page before its own scripts: when the window is first ready at a frame, and for each key
// in Text1, when its input was handled (layout forced) and when the next frame began. `recorded` settles
// once the ready frame and the first paint are both known.
const probe = () => {
  let recorded;
  window.__bench = { keys: [], marks: {}, recorded: new Promise((done) => { recorded = done; }) };
  const settle = () => {
    if (window.__bench.ready !== undefined && window.__bench.paint !== undefined) recorded();
  };
  const mark = (name) => {
    if (window.__bench.marks[name] === undefined) window.__bench.marks[name] = performance.now();
  };
  requestAnimationFrame(() => mark('first frame'));
  document.addEventListener('DOMContentLoaded', () => mark('document parsed'));
  // The core's WebAssembly, started either way.
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = function (...args) {
    mark('core compiling');
    return instantiate.apply(this, args).then((result) => { mark('core instantiated'); return result; });
  };
  const timed = (constructor, before, after) => new Proxy(constructor, {
    construct(target, args, newTarget) {
      mark(before);
      const made = Reflect.construct(target, args, newTarget);
      mark(after);
      return made;
    },
  });
  WebAssembly.Module = timed(WebAssembly.Module, 'core compiling', 'core compiled');
  WebAssembly.Instance = timed(WebAssembly.Instance, 'core instantiating', 'core instantiated');
  new PerformanceObserver((list) => {
    const paint = list.getEntries().find((entry) => entry.name === 'first-contentful-paint');
    if (paint) window.__bench.paint = paint.startTime;
    settle();
  }).observe({ type: 'paint', buffered: true });
  const frame = () => {
    if (document.documentElement.dataset.state === 'ready') {
      window.__bench.ready = performance.now();
      mark('ready frame');
      settle();
    } else {
      requestAnimationFrame(frame);
    }
  };
  requestAnimationFrame(frame);
  let down = 0;
  window.addEventListener('keydown', () => { down = performance.now(); }, true);
  window.addEventListener('input', () => {
    document.getElementById('Text11').getBoundingClientRect();
    const handled = performance.now();
    requestAnimationFrame(() => window.__bench.keys.push({ handled: handled - down, frame: performance.now() - down }));
  });
};

// Chromium gives performance.now() in steps of 0.1 ms: a key's time, about one step, is averaged.
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Ready as the tests wait for it, then until the probe has its figures: both waits are promises that the
// page itself settles, so nothing polls while it starts (playwright's waitForFunction would first inject
// its own script, some 13 ms of the main thread, into the middle of the start).
async function openAt(browser, url) {
  const opened = await openPage(browser, url, { init: probe, until: 'ready' });
  await opened.page.evaluate(() => window.__bench.recorded);
  return opened;
}

async function setField(page, name, text) {
  await page.click('#' + name, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}

// The window as the page drew it, with a 100-litre volume and a target of 22 % typed in, as static HTML;
// with `texts`, a script that only copies the recorded results for each text of Text1.
async function snapshot(page, texts) {
  return page.evaluate((texts) => {
    document.querySelectorAll('#FormTarvel input').forEach((box) => box.setAttribute('value', box.value));
    const copy = document.documentElement.cloneNode(true);
    // The fonts, which the page's script hands to the document, as a page without scripts has them.
    const faces = [...copy.querySelectorAll('script.font-face')].map((data) => `@font-face { font-family: "${data.dataset.family}"; ` +
      `font-weight: ${data.dataset.weight}; font-style: normal; font-display: block; ` +
      `src: url(data:font/woff2;base64,${data.text.trim()}) format("woff2"); }`);
    copy.querySelector('style').prepend(faces.join('\n') + '\n');
    copy.querySelectorAll('script').forEach((script) => script.remove());
    if (texts) {
      const script = document.createElement('script');
      script.textContent = `const texts = ${JSON.stringify(texts)};
document.getElementById('Text1').addEventListener('input', (event) => {
  const state = texts[event.target.value];
  for (const name in state) {
    const element = document.getElementById(name);
    if (name === 'focus' || name === 'Text1') continue;
    if (typeof state[name] === 'boolean') element.hidden = !state[name];
    else if (element.value !== state[name]) element.value = state[name];
  }
});`;
      copy.querySelector('body').append(script);
    }
    return '<!doctype html>\n' + copy.outerHTML;
  }, texts);
}

async function loadTime(browser, url) {
  const { context, page } = await openAt(browser, url);
  const times = await page.evaluate(() => ({ paint: window.__bench.paint, ready: window.__bench.ready, marks: window.__bench.marks }));
  await context.close();
  return times;
}

// The page at the window the keys are typed into: a 100-litre volume, a target of 22 %, the focus in Text1.
async function openForKeys(browser, url) {
  const opened = await openAt(browser, url);
  await setField(opened.page, 'Text2', '100');
  await setField(opened.page, 'Text6', '22');
  await opened.page.focus('#Text1');
  return opened;
}

async function keystrokes(browser, url, count) {
  const { context, page } = await openForKeys(browser, url);
  // The frames after the set-up's own keys first, so that they are not counted.
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  await page.evaluate(() => { window.__bench.keys = []; });
  for (let i = 0; i < count; ++i) {
    for (const key of keys) {
      const before = await page.evaluate(() => window.__bench.keys.length);
      await page.keyboard.press(key);
      await page.waitForFunction((n) => window.__bench.keys.length > n, before);
    }
  }
  const measured = await page.evaluate(() => window.__bench.keys);
  await context.close();
  return measured;
}

const browser = await launch();
try {
  const pageAt = pageUrl(pagePath);
  // The floors, and the texts the page shows after each key.
  const { context, page } = await openForKeys(browser, pageAt);
  const texts = { '': await windowState(page) };
  for (const key of keys) {
    await page.keyboard.press(key);
    const state = await windowState(page);
    texts[state.Text1] = state;
  }
  const folder = mkdtempSync(join(tmpdir(), 'tarvel-bench-'));
  writeFileSync(join(folder, 'floor-load.html'), await snapshot(page, null));
  writeFileSync(join(folder, 'floor-keys.html'), await snapshot(page, texts));
  await context.close();
  const floorLoad = pageUrl(join(folder, 'floor-load.html'));
  const floorKeys = pageUrl(join(folder, 'floor-keys.html'));

  // Side by side, alternating, after one warm-up each.
  await loadTime(browser, pageAt);
  await loadTime(browser, floorLoad);
  const loads = { page: [], floor: [] };
  for (let i = 0; i < rounds; ++i) {
    loads.page.push(await loadTime(browser, pageAt));
    loads.floor.push(await loadTime(browser, floorLoad));
  }
  const paints = { page: loads.page.map((load) => load.paint), floor: loads.floor.map((load) => load.paint) };
  const readies = { page: loads.page.map((load) => load.ready), floor: loads.floor.map((load) => load.ready) };
  const keyRuns = { page: [], floor: [] };
  await keystrokes(browser, pageAt, 2);
  await keystrokes(browser, floorKeys, 2);
  for (let i = 0; i < 4; ++i) {
    keyRuns.page.push(...await keystrokes(browser, pageAt, rounds / 4));
    keyRuns.floor.push(...await keystrokes(browser, floorKeys, rounds / 4));
  }

  const ms = (value) => value.toFixed(2).padStart(7) + ' ms';
  const row = (name, page, floor, target = '') =>
    console.log(`${name.padEnd(26)} page ${ms(page)}   floor ${ms(floor)}   ratio ${(page / floor).toFixed(2)}` +
      (target && `   (target: within ${target})`));
  console.log(`Chromium ${browser.version()}, ${rounds} loads (medians) and ${keyRuns.page.length} keys (means) each`);
  row('first contentful paint', median(paints.page), median(paints.floor), '1.1');
  row('load to ready frame', median(readies.page), median(readies.floor), '2.0');
  row('keystroke to layout', mean(keyRuns.page.map((k) => k.handled)), mean(keyRuns.floor.map((k) => k.handled)), '1.5');
  row('keystroke to next frame', mean(keyRuns.page.map((k) => k.frame)), mean(keyRuns.floor.map((k) => k.frame)));
  const names = [...new Set(loads.page.flatMap((load) => Object.keys(load.marks)))]
    .sort((a, b) => median(loads.page.map((load) => load.marks[a] ?? Infinity)) -
      median(loads.page.map((load) => load.marks[b] ?? Infinity)));
  console.log('page marks (medians)       ' + names.map((name) =>
    `${name} ${median(loads.page.map((load) => load.marks[name] ?? Infinity)).toFixed(1)}`).join(', ') + ' ms');
  const size = statSync(pagePath).size;
  console.log(`${'size'.padEnd(26)} ${size} bytes of ${sizeLimit}   ratio ${(size / sizeLimit).toFixed(2)}`);
} finally {
  await browser.close();
}
