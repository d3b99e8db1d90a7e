// The page as a user meets it, in the language of $TARVEL_LOCALE: layout against the control table,
// the figures, the range checks, Enter, paste, read-only boxes, failures, phones, and that it reaches
// out to nothing.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, openPage, pageUrl, windowState } from './browser.mjs';

const locale = process.env.TARVEL_LOCALE || 'ru-RU';
const shipped = process.env.TARVEL_PAGE;
const fixture = process.env.TARVEL_FIXTURE_PAGE;
const faulty = process.env.TARVEL_FAULTY_PAGE;
// Figures as the test writes them, with the point; the page must show the language's separator.
const separator = locale === 'ru-RU' ? ',' : '.';
const shown = (text) => text.replaceAll('.', separator);

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

async function open(path = shipped, options = {}) {
  const opened = await openPage(browser, path, { locale, ...options });
  opened.page.on('dialog', (dialog) => dialog.dismiss());
  return opened;
}

const controlTable = (page) => page.evaluate(() =>
  JSON.parse(Module.UTF8ToString(Module.ccall('tarvel_control_table', 'number', [], []))));

async function typeInto(page, name, text) {
  await page.click('#' + name, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  if (text) await page.keyboard.type(text);
}

test('the window opens as the table gives it', async () => {
  const { page, context } = await open();
  const table = await controlTable(page);
  // The page was laid out from the copy written at build time, before the core was compiled.
  assert.deepEqual(await page.evaluate(() => JSON.parse(document.getElementById('ControlTable').textContent)), table);
  assert.equal(await page.title(), table.caption);
  assert.equal(await page.title(), 'ТАРВЕЛЬ_1.2');
  const layout = await page.evaluate(() => {
    const origin = document.getElementById('FormTarvel').getBoundingClientRect();
    const rects = {};
    document.querySelectorAll('#FormTarvel .control').forEach((element) => {
      const r = element.getBoundingClientRect();
      rects[element.id] = { left: r.left - origin.left, top: r.top - origin.top, width: r.width, height: r.height,
        tag: element.tagName, readOnly: element.readOnly, maxLength: element.maxLength, title: element.title,
        hidden: element.hidden };
    });
    return { rects, width: origin.width, height: origin.height };
  });
  assert.equal(layout.width, table.width);
  assert.equal(layout.height, table.height);
  const byName = new Map(table.controls.map((control) => [control.name, control]));
  const offset = (control) => {
    const container = control.container && byName.get(control.container);
    const inner = container ? offset(container) : { left: 0, top: 0 };
    return container ? { left: inner.left + container.left, top: inner.top + container.top } : inner;
  };
  assert.equal(Object.keys(layout.rects).length, table.controls.length);
  for (const control of table.controls) {
    const rect = layout.rects[control.name];
    assert.ok(rect, control.name);
    const at = offset(control);
    if (!control.hidden) {
      assert.deepEqual([rect.left, rect.top, rect.width, rect.height],
        [at.left + control.left, at.top + control.top, control.width, control.height], control.name);
    }
    assert.equal(rect.hidden, control.hidden, control.name);
    assert.equal(rect.title, control.tooltip || '', control.name);
    if (control.kind === 'TextBox') {
      assert.equal(rect.tag, 'INPUT', control.name);
      assert.equal(rect.readOnly, control.readOnly, control.name);
      assert.equal(rect.maxLength, control.maxLength || -1, control.name);
    }
  }
  const fresh = await windowState(page);
  assert.equal(fresh.focus, 'Text2');
  assert.equal(fresh.Label1, false);
  assert.equal(fresh.Label3, false);
  for (const control of table.controls.filter((c) => c.kind === 'TextBox')) assert.equal(fresh[control.name], '');
  await context.close();
});

test('earlier rows lie above later ones, and Command1 is out of reach beneath its frame', async () => {
  const { page, context } = await open();
  const table = await controlTable(page);
  const wrong = await page.evaluate((controls) => {
    const problems = [];
    const visible = controls.filter((c) => !c.hidden);
    for (let upper = 0; upper < visible.length; ++upper) {
      for (let lower = upper + 1; lower < visible.length; ++lower) {
        const a = visible[upper], b = visible[lower];
        if (a.container !== b.container) continue;
        const ra = document.getElementById(a.name).getBoundingClientRect();
        const rb = document.getElementById(b.name).getBoundingClientRect();
        const left = Math.max(ra.left, rb.left), right = Math.min(ra.right, rb.right);
        const top = Math.max(ra.top, rb.top), bottom = Math.min(ra.bottom, rb.bottom);
        if (left >= right || top >= bottom) continue;
        const hit = document.elementFromPoint((left + right) / 2, (top + bottom) / 2);
        if (document.getElementById(b.name).contains(hit)) problems.push(`${b.name} over ${a.name}`);
      }
    }
    const button = document.getElementById('Command1').getBoundingClientRect();
    for (const [x, y] of [[0.5, 0.5], [0.1, 0.9], [0.9, 0.1]]) {
      const hit = document.elementFromPoint(button.left + x * button.width, button.top + y * button.height);
      if (!hit || !['Frame6', 'Text7'].includes(hit.id)) problems.push('Command1 reached: ' + (hit && hit.id));
    }
    return problems;
  }, table.controls);
  assert.deepEqual(wrong, []);
  await context.close();
});

test('every caption and label fits its place', async () => {
  const { page, context } = await open();
  const overflowing = await page.evaluate(() => {
    const problems = [];
    document.querySelectorAll('#FormTarvel .frame').forEach((frame) => {
      const caption = frame.querySelector('.caption').getBoundingClientRect();
      if (caption.right > frame.getBoundingClientRect().right) problems.push(frame.id);
    });
    document.querySelectorAll('#FormTarvel .label').forEach((label) => {
      label.hidden = false;
      const range = document.createRange();
      range.selectNodeContents(label);
      const text = range.getBoundingClientRect();
      const box = label.getBoundingClientRect();
      const clipped = getComputedStyle(label).overflow !== 'visible';
      if (text.left < box.left - 0.5 || text.right > box.right + 0.5 || (clipped && label.scrollHeight > label.clientHeight + 1))
        problems.push(label.id);
    });
    return problems;
  });
  assert.deepEqual(overflowing, []);
  await context.close();
});

test('tab order and the names screen readers say', async () => {
  const { page, context } = await open();
  const table = await controlTable(page);
  const order = [];
  for (let i = 0; i < 3; ++i) {
    order.push(await page.evaluate(() => document.activeElement.id));
    await page.keyboard.press('Tab');
  }
  assert.deepEqual(order, ['Text2', 'Text1', 'Text6']); // the default button is not a tab stop
  const byName = new Map(table.controls.map((control) => [control.name, control]));
  for (const box of table.controls.filter((c) => c.kind === 'TextBox')) {
    const name = byName.get(box.frame).caption.trim();
    const found = page.getByRole('textbox', { name, exact: true });
    assert.equal(await found.count(), 1, name);
    assert.equal(await found.getAttribute('id'), box.name, name);
  }
  await context.close();
});

// Typed values, then what the result boxes and the labels show.
const figures = [
  { name: 'wash of 100 litres', page: () => shipped, type: [['Text2', '100']],
    expect: { Text7: '17.7', Text13: '89.07', Text14: '265.5', Text15: '9.2', Text12: '14.2', Text3: '' } },
  { name: 'reading 080 over 100 litres', page: () => shipped, type: [['Text2', '100'], ['Text1', '080']],
    expect: { Text3: '19.3', Text8: '208', Text10: '871', Text16: '15.632', Text5: '12.4', Label1: true } },
  { name: 'sugar to add to 20 litres of must', page: () => shipped, type: [['Text2', '20'], ['Text1', '070'], ['Text6', '22']],
    expect: { Text3: '17', Text11: '1.16', Label3: false } },
  { name: 'a fraction typed with the point', page: () => shipped, type: [['Text2', '12.5']], expect: { Text7: '2.21', Text14: '33.15' } },
  { name: 'a comma ends a typed number', page: () => shipped, type: [['Text2', '12,5']], expect: { Text7: '2.12' } },
  { name: 'reading 444 is accepted', page: () => shipped, type: [['Text2', '10'], ['Text1', '444']],
    expect: { Text3: '84', Text5: '53.8', Label1: true, Label3: false } },
  // Typed a digit at a time: the forecast and the sugar to add stay as the reading 44 left them.
  { name: 'reading 445 is marked', page: () => shipped, type: [['Text2', '10'], ['Text6', '20'], ['Text1', '445']],
    expect: { Text3: '~~~~~', Text8: '~~~~~', Text10: '~~~~~', Text16: '~~~~~', Text5: '@44:Text5', Text11: '@44:Text11',
      Text7: '1.77', Label1: false, Label3: true } },
  { name: 'content 84 is accepted', page: () => shipped, type: [['Text2', '10'], ['Text6', '84']], expect: { Text11: '12.09', Label3: false } },
  { name: 'content 85 is marked', page: () => shipped, type: [['Text2', '10'], ['Text6', '84'], ['Text6', '85']], expect: { Text11: '~~~~~', Label3: true } },
  { name: 'an accepted content hides the label while the reading is out of range', page: () => shipped,
    type: [['Text1', '500'], ['Text6', '20']], expect: { Label3: false, Text3: '84' } }, // recomputed over the marks
  { name: 'forecast 12.0 leaves the warning hidden', page: () => fixture, type: [['Text1', '188']], expect: { Text3: '18.8', Text5: '12', Label1: false } },
  { name: 'forecast 12.1 shows the warning', page: () => fixture, type: [['Text1', '189']], expect: { Text3: '18.9', Text5: '12.1', Label1: true } },
];

for (const c of figures) {
  test(`figures: ${c.name}`, async () => {
    const { page, context } = await open(c.page());
    for (const [name, text] of c.type) await typeInto(page, name, text);
    const now = await windowState(page);
    // "@44:Text5": what the box showed while the reading was 44, on the way to 445.
    let at44 = null;
    if (Object.values(c.expect).some((value) => String(value).startsWith('@44:'))) {
      const { page: other, context: otherContext } = await open(c.page());
      for (const [name, text] of c.type) await typeInto(other, name, name === 'Text1' ? '44' : text);
      at44 = await windowState(other);
      await otherContext.close();
    }
    for (const [name, value] of Object.entries(c.expect)) {
      const wanted = String(value).startsWith('@44:') ? at44[value.slice(4)] : typeof value === 'string' ? shown(value) : value;
      assert.equal(now[name], wanted, name);
    }
    await context.close();
  });
}

test('Enter moves the focus by its own step, selecting the whole field, and recomputes', async () => {
  const { page, context } = await open();
  await page.keyboard.type('100');
  await page.click('#Text6'); // the mouse moves the focus; Enter still goes to Text1 first
  await page.keyboard.type('5');
  const seen = [];
  for (let i = 0; i < 4; ++i) {
    await page.keyboard.press('Enter');
    seen.push(await page.evaluate(() => {
      const box = document.activeElement;
      return [box.id, box.selectionStart, box.selectionEnd];
    }));
  }
  assert.deepEqual(seen, [['Text1', 0, 0], ['Text6', 0, 1], ['Text2', 0, 3], ['Text1', 0, 0]]);
  await page.keyboard.type('080'); // the empty reading had the caret at its start
  await page.keyboard.press('Enter');
  await page.keyboard.type('22'); // typing replaces the selected "5"
  assert.equal((await windowState(page)).Text6, '22');
  assert.equal((await windowState(page)).Text11, shown('3.18'));
  await context.close();
});

test('Enter clicks the default button once per press, which never takes the focus; Escape does nothing', async () => {
  const { page, context } = await open();
  await page.evaluate(() => {
    window.command1Clicks = 0;
    document.getElementById('Command1').addEventListener('click', () => { ++window.command1Clicks; });
  });
  await page.keyboard.type('100');
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Text1');
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Text6'); // one step per press
  assert.equal(await page.evaluate(() => window.command1Clicks), 2);
  const before = await windowState(page);
  await page.keyboard.press('Escape');
  assert.deepEqual(await windowState(page), before);
  await context.close();
});

test('pasting stops at each input\'s limit', async () => {
  const { page, context } = await open();
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await page.evaluate(() => navigator.clipboard.writeText('123456'));
  for (const [name, kept] of [['Text2', '1234'], ['Text1', '123'], ['Text6', '12'], ['Text13', '123456']]) {
    await page.click('#' + name);
    await page.keyboard.press('ControlOrMeta+A');
    await page.keyboard.press('ControlOrMeta+V');
    assert.equal((await windowState(page))[name], kept, name);
  }
  const now = await windowState(page);
  assert.equal(now.Text7, shown('218.38')); // recomputed from the pasted 1234 litres
  assert.equal(now.Text11, shown('-242.39')); // 12 %, against the 84 % that the reading 123 finds
  await context.close();
});

test('read-only results refuse typing; the others keep what is typed until they are written', async () => {
  const { page, context } = await open();
  await page.keyboard.type('100');
  for (const name of ['Text3', 'Text7', 'Text8']) {
    await page.click('#' + name);
    await page.keyboard.type('9');
  }
  await page.click('#Text5');
  await page.keyboard.type('abc');
  const now = await windowState(page);
  assert.equal(now.Text7, shown('17.7'));
  assert.equal(now.Text3, '');
  assert.equal(now.Text8, '');
  assert.equal(now.Text5, 'abc');
  await typeInto(page, 'Text1', '080');
  assert.equal((await windowState(page)).Text5, shown('12.4'));
  await context.close();
});

test('the page asks nothing of the network and stores nothing', async () => {
  const { page, context } = await open(shipped, {});
  const requests = [];
  context.on('request', (request) => requests.push(request.url()));
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
  await page.keyboard.type('100');
  await page.keyboard.press('Enter');
  await page.keyboard.type('080');
  // data: and blob: URLs are the page's own bytes (the core, its fonts, a worker made from its script).
  const outside = requests.filter((url) => url !== pageUrl(shipped) && !/^(data|blob):/.test(url));
  assert.deepEqual(outside, []);
  assert.deepEqual(await context.cookies(), []);
  assert.equal(await page.evaluate(() => localStorage.length + sessionStorage.length), 0);
  await context.close();
});

test('on a phone the whole window fits the width of the screen', async () => {
  const { page, context } = await open(shipped, { viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true,
    deviceScaleFactor: 3 });
  const fit = await page.evaluate(() => {
    const form = document.getElementById('FormTarvel').getBoundingClientRect();
    const outside = [...document.querySelectorAll('#FormTarvel .control')]
      .filter((element) => !element.hidden)
      .filter((element) => {
        const r = element.getBoundingClientRect();
        return r.left < -0.5 || r.right > window.innerWidth + 0.5;
      }).map((element) => element.id);
    const viewport = document.querySelector('meta[name=viewport]').content;
    return { width: form.width, scrollWidth: document.documentElement.scrollWidth, inner: window.innerWidth, outside, viewport,
      inputMode: document.getElementById('Text2').inputMode };
  });
  assert.ok(Math.abs(fit.width - 360) < 1, `window ${fit.width} wide`);
  assert.ok(fit.scrollWidth <= fit.inner, `scrolls sideways: ${fit.scrollWidth} > ${fit.inner}`);
  assert.deepEqual(fit.outside, []);
  assert.doesNotMatch(fit.viewport, /user-scalable\s*=\s*no|maximum-scale/);
  assert.equal(fit.inputMode, 'text'); // a full keyboard, which has the point
  await page.tap('#Text2');
  await page.keyboard.type('12.5');
  assert.equal((await windowState(page)).Text7, shown('2.21'));
  await context.close();
});

test('an arithmetic fault is reported once, and the page then takes no input', async () => {
  const { page, context } = await open(faulty);
  await page.click('#Text1');
  await page.keyboard.type('5');
  await page.waitForSelector('#RunTimeErrorBox[open]');
  const report = await page.textContent('#RunTimeErrorBox');
  assert.match(report, /Ошибка выполнения программы/);
  assert.match(report, /ДОБАВКА ВОДЫ/);
  assert.match(report, /Программа будет закрыта/);
  await page.click('#RunTimeErrorBox button');
  const before = await windowState(page);
  await page.keyboard.type('0');
  await page.click('#Text2', { force: true }).catch(() => {});
  await page.keyboard.type('10');
  assert.deepEqual(await windowState(page), before);
  assert.equal(await page.evaluate(() => document.getElementById('FormTarvel').inert), true);
  assert.equal(await page.evaluate(() => document.getElementById('RunTimeErrorBox').open), false);
  await context.close();
});

test('what is typed while the core is still compiling is computed once it is ready', async () => {
  const context = await browser.newContext({ locale });
  // The core's compilation held back until the test has typed.
  await context.addInitScript(() => {
    const instantiate = WebAssembly.instantiate;
    window.releaseCore = null;
    const released = new Promise((resolve) => { window.releaseCore = resolve; });
    WebAssembly.instantiate = (...args) => released.then(() => instantiate(...args));
  });
  const page = await context.newPage();
  await page.goto(pageUrl(shipped));
  await page.click('#Text2');
  await page.keyboard.type('100');
  await page.click('#Text1');
  await page.keyboard.type('08');
  assert.equal(await page.evaluate(() => document.documentElement.dataset.state), undefined);
  assert.equal(await page.inputValue('#Text7'), '');
  await page.evaluate(() => window.releaseCore());
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
  await page.keyboard.type('0'); // the box the user is in keeps the focus
  const now = await windowState(page);
  assert.equal(now.focus, 'Text1');
  assert.equal(now.Text2, '100');
  assert.equal(now.Text7, shown('17.7'));
  assert.equal(now.Text13, shown('89.07'));
  assert.equal(now.Text1, '080');
  assert.equal(now.Text3, shown('19.3'));
  await context.close();
});

test('where WebAssembly cannot start the page says so', async () => {
  const damaged = join(mkdtempSync(join(tmpdir(), 'tarvel-page-')), 'damaged.html');
  const text = readFileSync(shipped, 'utf8');
  const at = text.indexOf('data:application/octet-stream;base64,') + 200;
  writeFileSync(damaged, text.slice(0, at) + 'AAAAAAAAAAAAAAAAAAAAAAAA' + text.slice(at + 24));
  for (const [path, setup] of [[shipped, () => { delete window.WebAssembly; }], [damaged, null]]) {
    const context = await browser.newContext({ locale });
    if (setup) await context.addInitScript(setup);
    const page = await context.newPage();
    await page.goto(pageUrl(path));
    await page.waitForFunction(() => document.documentElement.dataset.state === 'unavailable', null, { timeout: 10000 });
    assert.match(await page.textContent('#Failure'), /не может запуститься/);
    assert.equal(await page.isVisible('#Failure'), true);
    assert.equal(await page.$('#FormTarvel'), null);
    await context.close();
  }
});
