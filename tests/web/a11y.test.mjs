// The page for keyboard and screen-reader users, in Chromium: axe-core finds nothing but the contrast of
// the desktop window's own colours in the light scheme, and nothing at all on a phone or in the dark; Tab follows the document and never reaches the hidden default button; the
// page names itself and its language.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { launch, openPage } from './browser.mjs';
import { serve } from './serve.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let browser;
let site;
before(async () => {
  browser = await launch();
  site = await serve(process.env.TARVEL_SITE);
});
after(async () => {
  await browser.close();
  await site.close();
});

const open = (options = {}) => openPage(browser, site.origin + '/', { until: 'ready', ...options });

// The window as a user leaves it: fresh, and with both warnings shown.
const states = [
  { name: 'fresh', type: [] },
  { name: 'both warnings shown', type: [['Text2', '100'], ['Text1', '080'], ['Text6', '90']] },
];

async function typeState(page, state) {
  for (const [name, text] of state.type) {
    await page.fill('#' + name, '');
    await page.click('#' + name);
    await page.keyboard.type(text);
  }
  if (state.type.length) {
    assert.deepEqual(await page.evaluate(() => [Label1.hidden, Label3.hidden]), [false, false]);
  }
}

async function axeViolations(page) {
  if (!await page.evaluate(() => typeof axe === 'object')) await page.evaluate(axeSource);
  return page.evaluate(() => axe.run(document, { resultTypes: ['violations'] }));
}

for (const state of states) {
  test(`axe finds nothing but the window's own colours: ${state.name}`, async () => {
    const { page, context } = await open();
    await typeState(page, state);
    const results = await axeViolations(page);
    const colours = await page.evaluate(() => Object.values(JSON.parse(ControlTable.textContent).colours));
    const face = await page.evaluate(() => getComputedStyle(FormTarvel).backgroundColor);
    const hex = (rgb) => '#' + rgb.match(/\d+/g).slice(0, 3).map((n) => Number(n).toString(16).padStart(2, '0')).join('');
    const others = [];
    for (const violation of results.violations) {
      for (const node of violation.nodes) {
        const data = node.any.concat(node.all, node.none).map((check) => check.data).find((d) => d && d.fgColor);
        // The window's text colours on its face, as the desktop window draws them.
        const own = violation.id === 'color-contrast' && data && colours.includes(data.fgColor) &&
          data.bgColor === hex(face);
        if (!own) others.push(`${violation.id}: ${node.target.join(' ')} ${node.failureSummary}`);
      }
    }
    assert.deepEqual(others, []);
    await context.close();
  });
}

// The phone's layout, light and dark, and the desktop's window in the dark: nothing at all, the
// contrast of every text included.
const looks = [
  { name: 'a phone, light', options: { viewport: { width: 360, height: 800 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 } },
  { name: 'a phone, dark', options: { viewport: { width: 360, height: 800 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2,
    colorScheme: 'dark' } },
  { name: 'the desktop, dark', options: { colorScheme: 'dark' } },
];

for (const look of looks) {
  test(`axe finds nothing on ${look.name}, fresh and with both warnings shown`, async () => {
    const { page, context } = await open(look.options);
    for (const state of states) {
      await typeState(page, state);
      const found = (await axeViolations(page)).violations.flatMap((violation) =>
        violation.nodes.map((node) => `${violation.id}: ${node.target.join(' ')} ${node.failureSummary}`));
      assert.deepEqual(found, [], state.name);
    }
    await context.close();
  });
}

test('Tab follows the document, has no positive tabindex, and never reaches the hidden default button', async () => {
  const { page, context } = await open();
  const listed = await page.evaluate(() => {
    window.command1Focused = 0;
    document.getElementById('Command1').addEventListener('focus', () => { ++window.command1Focused; });
    const positive = [...document.querySelectorAll('[tabindex]')].filter((element) => element.tabIndex > 0);
    const tabbable = [...document.querySelectorAll('input, button, [tabindex]')]
      .filter((element) => element.tabIndex >= 0 && !element.disabled && element.checkVisibility() &&
        !element.closest('[inert], dialog:not([open])'))
      .map((element) => element.id);
    return { positive: positive.map((element) => element.id), tabbable };
  });
  assert.deepEqual(listed.positive, []);
  assert.deepEqual(listed.tabbable, ['Text2', 'Text1', 'Text6']);
  const forward = [];
  for (let i = 0; i < listed.tabbable.length; ++i) {
    forward.push(await page.evaluate(() => document.activeElement.id));
    await page.keyboard.press('Tab');
  }
  assert.deepEqual(forward, listed.tabbable);
  const backward = [];
  await page.focus('#Text6');
  for (let i = 0; i < listed.tabbable.length; ++i) {
    backward.push(await page.evaluate(() => document.activeElement.id));
    await page.keyboard.press('Shift+Tab');
  }
  assert.deepEqual(backward, [...listed.tabbable].reverse());
  // Enter, which clicks the default button, and the clicks into the window leave it unfocused too.
  await page.focus('#Text2');
  for (let i = 0; i < 4; ++i) await page.keyboard.press('Enter');
  await page.mouse.click(...await page.evaluate(() => {
    const r = Command1.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  }));
  assert.equal(await page.evaluate(() => window.command1Focused), 0);
  assert.equal(await page.getAttribute('#Command1', 'aria-hidden'), 'true');
  await context.close();
});

test('the page names the program in a heading, in Russian, and describes itself', async () => {
  for (const [where, url] of [['file', null], ['site', site.origin + '/']]) {
    const { page, context } = url ? await open() : await openPage(browser, process.env.TARVEL_PAGE, { locale: 'ru-RU' });
    const named = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      headings: [...document.querySelectorAll('h1')].filter((h) => !h.closest('dialog')).map((h) => h.textContent),
      description: document.querySelector('meta[name=description]').content,
      title: document.title,
    }));
    assert.equal(named.lang, 'ru', where);
    assert.equal(named.headings.length, 1, where);
    assert.match(named.headings[0], /^Тарвель — калькулятор/, where);
    assert.match(named.description, /^[А-ЯЁ][а-яё ,:\-—]+\.$/, where);
    assert.ok(named.description.length >= 50 && named.description.length <= 160, where);
    assert.equal(named.title, 'ТАРВЕЛЬ_1.2', where);
    // The heading is for screen readers: it takes no room on the screen.
    const box = await page.evaluate(() => document.querySelector('main > h1').getBoundingClientRect().height);
    assert.ok(box <= 1, where);
    await context.close();
  }
});
