// The window is drawn before the core is compiled, in every load: in each of a run of loads, a frame
// with the whole window in it comes before the core sets out to compile its WebAssembly; the window is
// written into the document itself, and without scripts only the note that they are needed is shown.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, pageUrl } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

test('a frame with the whole window comes before the core is compiled, in every load', async () => {
  const seen = [];
  for (let load = 0; load < 12; ++load) {
    const context = await browser.newContext({ locale: 'ru-RU' });
    await context.addInitScript(() => {
      window.framesWithWindow = 0;
      const frame = () => {
        const form = document.getElementById('FormTarvel');
        if (form && document.getElementById('Command1')) ++window.framesWithWindow;
        if (window.framesBeforeCompile === undefined) requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
      // The core's first step towards its compiler: fetching its WebAssembly, or compiling it.
      const starting = () => {
        if (window.framesBeforeCompile === undefined) window.framesBeforeCompile = window.framesWithWindow;
      };
      const instantiate = WebAssembly.instantiate;
      WebAssembly.instantiate = (...args) => { starting(); return instantiate(...args); };
      const fetchFile = window.fetch;
      window.fetch = (...args) => { starting(); return fetchFile(...args); };
    });
    const page = await context.newPage();
    await page.goto(pageUrl(process.env.TARVEL_PAGE));
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
    seen.push(await page.evaluate(() => window.framesBeforeCompile));
    await context.close();
  }
  assert.ok(seen.every((frames) => frames >= 1), `frames with the window before the compile, by load: ${seen}`);
});

test('the window is in the document before any script runs; without scripts only the note is shown', async () => {
  const context = await browser.newContext({ locale: 'ru-RU', javaScriptEnabled: false });
  const page = await context.newPage();
  await page.goto(pageUrl(process.env.TARVEL_PAGE));
  const seen = await page.evaluate(() => {
    const table = JSON.parse(document.getElementById('ControlTable').textContent);
    const form = document.getElementById('FormTarvel');
    return {
      missing: table.controls.map((control) => control.name).filter((name) => !form.querySelector('#' + name)),
      formShown: form.getBoundingClientRect().height > 0,
      note: document.querySelector('.failure') && document.querySelector('.failure').getBoundingClientRect().height > 0,
    };
  });
  assert.deepEqual(seen, { missing: [], formShown: false, note: true });
  await context.close();
});
