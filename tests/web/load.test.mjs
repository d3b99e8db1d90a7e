// The window is written into the document itself: in each of a run of loads, every frame drawn with it
// before the core is ready holds it whole, and without scripts only the note that they are needed is shown.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, pageUrl, waitForState } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

test('every frame drawn with the window before the core is ready holds it whole, in every load', async () => {
  const seen = [];
  for (let load = 0; load < 12; ++load) {
    const context = await browser.newContext({ locale: 'ru-RU' });
    await context.addInitScript(() => {
      window.framesBeforeReady = [];
      const frame = () => {
        if (document.documentElement.dataset.state) return;
        const table = document.getElementById('ControlTable');
        const form = document.getElementById('FormTarvel');
        // A frame before the body is read shows nothing yet, as any page's.
        if (table && form) {
          window.framesBeforeReady.push(JSON.parse(table.textContent).controls
            .every((control) => form.querySelector('#' + control.name)));
        }
        requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    });
    const page = await context.newPage();
    await page.goto(pageUrl(process.env.TARVEL_PAGE));
    await waitForState(page, 'ready');
    seen.push(await page.evaluate(() => window.framesBeforeReady));
    await context.close();
  }
  assert.ok(seen.every((frames) => frames.every(Boolean)), `frames before ready, whole or not, by load: ${JSON.stringify(seen)}`);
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
