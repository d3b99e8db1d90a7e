// The page as a user meets it, in the engine of $TARVEL_ENGINE (chromium, firefox, webkit) and the
// language of $TARVEL_LOCALE, whose decimal separator is $TARVEL_SEPARATOR: layout against the control
// table, the figures, the range checks, Enter, paste, read-only boxes, failures, phones, every
// character's ink, and that it reaches out to nothing.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { engine, launch, openPage, pageUrl, pageWithScript, waitForState, windowState, writeClipboard } from './engines.mjs';
import { decodePng, inkMass } from './png.mjs';

const locale = process.env.TARVEL_LOCALE || 'ru-RU';
const shipped = process.env.TARVEL_PAGE;
const fixture = process.env.TARVEL_FIXTURE_PAGE;
const faulty = process.env.TARVEL_FAULTY_PAGE;
// Figures as the test writes them, with the point; the page must show the language's separator.
const separator = process.env.TARVEL_SEPARATOR || ',';
const shown = (text) => text.replaceAll('.', separator);

// What only playwright gives, in Chromium: its accessibility tree, the requests a page makes, touch.
const chromiumOnly = engine !== 'chromium' && 'playwright drives Chromium only';

let browser;
before(async () => { browser = await launch({ locale }); });
after(async () => { await browser.close(); });

async function open(path = shipped, options = {}) {
  const opened = await openPage(browser, path, options);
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
        // A box lies inside its frame's element: the frame is over it only where the box is not hit.
        const upperHit = document.getElementById(a.name).contains(hit);
        if (document.getElementById(b.name).contains(hit) && !upperHit) problems.push(`${b.name} over ${a.name}`);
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

// The page's file and the control table it carries.
function pageFile(path) {
  const html = readFileSync(path, 'utf8');
  return { html, table: JSON.parse(/<script type="application\/json" id="ControlTable">([\s\S]*?)<\/script>/.exec(html)[1]) };
}

test('the page\'s style scales the window by the table\'s width, and styles only what the table names', () => {
  const { html, table } = pageFile(shipped);
  // Each length N of the desktop's window, in the style and on the window's elements alike.
  const divisors = [...html.matchAll(/100vw \* \d+ \/ ([^)]*)\)/g)].map((match) => match[1]);
  assert.notEqual(divisors.length, 0);
  assert.deepEqual([...new Set(divisors)], [String(table.width)]);
  // The selectors of the style (comments and declarations left out): the controls by the names the table
  // gives their elements, the fonts and colours by the table's roles.
  const style = /<style>([\s\S]*?)<\/style>/.exec(html)[1].replace(/\/\*[\s\S]*?\*\//g, '');
  const selectors = [...style.matchAll(/([^{};]+)\{/g)].map((match) => match[1]).filter((text) => !/^\s*@/.test(text));
  const elements = new Set([...html.matchAll(/\sid="([^"]+)"/g)].map((match) => match[1]));
  const named = (pattern) => [...new Set(selectors.flatMap((text) => [...text.matchAll(pattern)].map((match) => match[1])))];
  const ids = named(/#([A-Za-z][\w-]*)/g);
  assert.ok(ids.includes('Label3') && ids.includes('Command1'), ids.join(' '));
  assert.deepEqual(ids.filter((id) => !elements.has(id)), []);
  assert.deepEqual(named(/\[data-font=(\w+)\]/g).filter((font) => !(font in table.fonts)), []);
  assert.deepEqual(named(/\[data-colour=(\w+)\]/g).filter((colour) => !(colour in table.colours)), []);
});

test('the desktop\'s window down to the table\'s width, the phone\'s layout one pixel narrower', async () => {
  const { width } = pageFile(shipped).table;
  for (const [screen, phone] of [[width, false], [width - 1, true]]) {
    const { page, context } = await open(shipped, { viewport: { width: screen, height: 700 } });
    const seen = await page.evaluate(() => {
      const form = document.getElementById('FormTarvel');
      return { phone: getComputedStyle(form).display === 'grid', width: form.getBoundingClientRect().width,
        sideways: document.documentElement.scrollWidth > innerWidth };
    });
    assert.deepEqual(seen, { phone, width: phone ? seen.width : width, sideways: false }, `a screen ${screen} px wide`);
    await context.close();
  }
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
      // The characters, not the spaces: a space where a line wraps may hang past the box (WebKitGTK).
      const text = { left: Infinity, right: -Infinity };
      const node = label.firstChild;
      for (let i = 0; i < node.length; ++i) {
        if (!node.data[i].trim()) continue;
        const range = document.createRange();
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        const rects = range.getClientRects(); // the first after a wrap may also cover the wrap (WebKitGTK)
        const r = rects[rects.length - 1];
        text.left = Math.min(text.left, r.left);
        text.right = Math.max(text.right, r.right);
      }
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
  // The names as the accessibility tree gives them, which only playwright's Chromium shows.
  if (chromiumOnly) return await context.close();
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
  // Over the fixture tables a reading R finds index 2R: 94 the last forecast of 12.0, 95 the next one a
  // reading can reach.
  { name: 'forecast 12.0 leaves the warning hidden', page: () => fixture, type: [['Text1', '094']], expect: { Text3: '18.8', Text5: '12', Label1: false } },
  { name: 'forecast 12.2 shows the warning', page: () => fixture, type: [['Text1', '095']], expect: { Text3: '19', Text5: '12.2', Label1: true } },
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

test('the number pad\'s decimal key types the point in the inputs, whatever the layout gives', { skip: chromiumOnly }, async () => {
  const { page, context } = await open();
  // The key as the Russian layout sends it: code NumpadDecimal, character ",".
  const cdp = await context.newCDPSession(page);
  const keypadComma = async () => {
    for (const type of ['keyDown', 'keyUp']) {
      await cdp.send('Input.dispatchKeyEvent', {
        type, code: 'NumpadDecimal', key: ',', windowsVirtualKeyCode: 110, location: 3,
        ...(type === 'keyDown' ? { text: ',' } : {}),
      });
    }
  };
  await page.keyboard.type('12');
  await keypadComma();
  await page.keyboard.type('5');
  assert.equal(await page.inputValue('#Text2'), '12.5');
  const viaKeypad = await windowState(page);
  await typeInto(page, 'Text2', '12.5');
  assert.equal((await windowState(page)).Text7, viaKeypad.Text7);
  assert.equal((await windowState(page)).Text14, viaKeypad.Text14);
  await typeInto(page, 'Text6', '1');
  await page.keyboard.type(','); // the main keyboard's comma stays a comma, which ends the number
  assert.equal(await page.inputValue('#Text6'), '1,');
  await typeInto(page, 'Text1', '08');
  await keypadComma();
  assert.equal(await page.inputValue('#Text1'), '08.');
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
  if (engine === 'chromium') await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await writeClipboard(page, '123456');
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
  // Every request, as Chromium's network layer sees it; elsewhere the page's own record of what it loaded.
  const requests = [];
  if (engine === 'chromium') context.on('request', (request) => requests.push(request.url()));
  await page.reload();
  await waitForState(page, 'ready');
  await page.keyboard.type('100');
  await page.keyboard.press('Enter');
  await page.keyboard.type('080');
  requests.push(...await page.evaluate(() => performance.getEntriesByType('resource').map((entry) => entry.name)));
  // data: and blob: URLs are the page's own bytes (the core, its fonts, a worker made from its script).
  const outside = requests.filter((url) => url !== pageUrl(shipped) && !/^(data|blob):/.test(url));
  assert.deepEqual(outside, []);
  if (engine === 'chromium') assert.deepEqual(await context.cookies(), []);
  assert.equal(await page.evaluate(() => document.cookie), '');
  assert.equal(await page.evaluate(() => localStorage.length + sessionStorage.length), 0);
  await context.close();
});

// What is wrong with the phone's layout as it stands: a text under 16 px, a box under 48 px tall or too
// narrow for its figure, two controls that overlap, a text cut or outside the screen, sideways
// scrolling, a box not under or beside its caption.
function phoneLayoutProblems() {
  const problems = [];
  const table = JSON.parse(document.getElementById('ControlTable').textContent);
  const visible = (element) => !element.hidden && element.getClientRects().length > 0;
  // What the user sees: the boxes, the labels and the frames' captions.
  const drawn = table.controls.filter((c) => c.kind !== 'Button').map((c) => {
    const element = document.getElementById(c.name);
    return { name: c.name, control: c, element: c.kind === 'Frame' ? element.querySelector('.caption') : element };
  }).filter(({ element }) => visible(element));
  const rects = new Map(drawn.map(({ name, element }) => [name, element.getBoundingClientRect()]));
  for (const { name, control, element } of drawn) {
    const r = rects.get(name);
    const style = getComputedStyle(element);
    if (parseFloat(style.fontSize) < 16) problems.push(`${name}: ${style.fontSize} text`);
    if (control.kind === 'TextBox' && r.height < 48) problems.push(`${name}: ${r.height} px tall`);
    if (element.scrollWidth > element.clientWidth + 1 || element.scrollHeight > element.clientHeight + 1)
      problems.push(`${name}: text cut (${element.scrollWidth}×${element.scrollHeight} in ${element.clientWidth}×${element.clientHeight})`);
    if (r.left < -0.5 || r.right > innerWidth + 0.5) problems.push(`${name}: outside the screen`);
  }
  for (let i = 0; i < drawn.length; ++i) {
    for (let j = i + 1; j < drawn.length; ++j) {
      const a = rects.get(drawn[i].name), b = rects.get(drawn[j].name);
      if (Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 && Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5)
        problems.push(`${drawn[i].name} overlaps ${drawn[j].name}`);
    }
  }
  for (const { name, control } of drawn.filter((d) => d.control.kind === 'TextBox')) {
    const box = rects.get(name), caption = rects.get(control.frame);
    const under = caption.bottom <= box.top + 0.5 && box.top - caption.bottom < 24 && caption.left <= box.left + 40;
    const beside = caption.right <= box.left + 0.5 && caption.top < box.bottom && caption.bottom > box.top;
    if (!under && !beside) problems.push(`${name}: neither under nor beside its caption`);
  }
  // The default button is out of sight and out of reach here too.
  const button = document.getElementById('Command1').getBoundingClientRect();
  const hit = document.elementFromPoint(button.left + button.width / 2, button.top + button.height / 2);
  if (button.width * button.height > 1 || hit?.id === 'Command1') problems.push('Command1 seen');
  if (document.documentElement.scrollWidth > innerWidth) problems.push(`scrolls sideways: ${document.documentElement.scrollWidth}`);
  return problems;
}

// The figures at their longest: the largest volume with the highest reading and the lowest content (the
// most water to add, the most sugar to take), then with the lowest reading and the highest content (the
// most water to take, the most sugar to add); then each warning shown without the other.
const phoneStates = [
  { name: 'fresh', type: [] },
  { name: 'long figures and the warning', type: [['Text2', '9999'], ['Text1', '444'], ['Text6', '1']], Label1: true },
  { name: 'long figures the other way', type: [['Text2', '9999'], ['Text1', '001'], ['Text6', '84']] },
  { name: 'the input error', type: [['Text1', '001'], ['Text6', '85']], Label3: true },
];

async function tapInto(page, name, text) {
  await page.evaluate((n) => { document.getElementById(n).value = ''; }, name);
  if (engine === 'chromium') await page.tap('#' + name);
  else await page.click('#' + name);
  await page.keyboard.type(text);
}

// Chromium's mobile emulation with touch, portrait and landscape, in both schemes and with the text
// size at 100 and 125 % (and 200 %, in the light); elsewhere a narrow window, which has the phone's layout too. A rotation in the
// middle of typing leaves the box, caret and figures, and the box in sight.
test('on a phone every control is legible, touchable, in its group and on the screen', async () => {
  const sizes = engine === 'chromium' ? [[280, 600], [320, 640], [360, 800], [412, 915], [740, 360], [915, 412]]
    : [[280, 600], [360, 740]];
  const { page, context } = await open(shipped, { viewport: { width: sizes[0][0], height: sizes[0][1] }, phone: true });
  const modes = await page.evaluate(() => [...document.querySelectorAll('#FormTarvel input')].map((b) => [b.id, b.inputMode]));
  const table = await controlTable(page);
  assert.deepEqual(modes.filter(([, mode]) => mode !== 'none'), [['Text2', 'decimal'], ['Text1', 'numeric'], ['Text6', 'numeric']]);
  for (const [name, mode] of modes) assert.equal(mode, table.controls.find((c) => c.name === name).keypad, name);
  const looks = engine === 'chromium' ? [['light', 16], ['dark', 16], ['light', 20], ['dark', 20], ['light', 32]] : [['light', 16]];
  const cdp = engine === 'chromium' && await context.newCDPSession(page);
  for (const state of phoneStates) {
    for (const [name, text] of state.type) await tapInto(page, name, text);
    const now = await windowState(page);
    assert.equal(now.Label1, Boolean(state.Label1), state.name);
    assert.equal(now.Label3, Boolean(state.Label3), state.name);
    for (const [scheme, textSize] of looks) {
      if (cdp) {
        await page.emulateMedia({ colorScheme: scheme });
        await cdp.send('Page.setFontSizes', { fontSizes: { standard: textSize } });
      }
      for (const [width, height] of sizes) {
        if (engine === 'chromium') await page.setViewportSize({ width, height });
        await page.evaluate(() => { document.activeElement.blur(); scrollTo(0, 0); });
        assert.deepEqual(await page.evaluate(phoneLayoutProblems), [], `${width}×${height}, ${scheme}, text ${textSize} px, ${state.name}`);
      }
    }
  }
  // The desktop's window is not there: the form fills the narrow screen, which never scrolls sideways.
  const [form] = await page.evaluate(() => [document.getElementById('FormTarvel').getBoundingClientRect().width]);
  assert.ok(form <= sizes.at(-1)[0], `form ${form} wide`);
  if (engine !== 'chromium') return await context.close();
  // Rotated while typing: the same box, caret and figures, the box in sight once the turn has settled.
  await page.emulateMedia({ colorScheme: 'light' });
  await cdp.send('Page.setFontSizes', { fontSizes: { standard: 16 } });
  await page.setViewportSize({ width: 360, height: 800 });
  await tapInto(page, 'Text2', '125');
  await page.keyboard.press('ArrowLeft');
  const before = await windowState(page);
  await page.setViewportSize({ width: 800, height: 360 });
  await page.keyboard.type('0');
  const after = await page.evaluate(() => [document.activeElement.id, document.activeElement.selectionStart]);
  assert.deepEqual(after, ['Text2', 3]);
  const rotated = await windowState(page);
  assert.deepEqual([before.Text2, before.Text7, rotated.Text2, rotated.Text7], ['125', shown('22.12'), '1205', shown('213.25')]);
  await page.waitForTimeout(400);
  assert.deepEqual(await page.evaluate(groupInSight, 'Text2'), { input: true, results: 5, of: 5, labels: [] });
  await context.close();
});

// What of the focused input's group the user sees, in the visual viewport: the input, how many of the
// results its change writes (the core's table), and which of the labels laid out with them are out of
// sight. Run in the page.
function groupInSight(name) {
  const table = JSON.parse(document.getElementById('ControlTable').textContent);
  const input = table.controls.find((c) => c.name === name);
  const view = window.visualViewport || { offsetTop: 0, offsetLeft: 0, width: innerWidth, height: innerHeight };
  const inSight = (id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return r.height > 0 && r.top >= view.offsetTop - 0.5 && r.bottom <= view.offsetTop + view.height + 0.5 &&
      r.left >= view.offsetLeft - 0.5 && r.right <= view.offsetLeft + view.width + 0.5;
  };
  const labels = input.labels.filter((label) => document.getElementById(label).dataset.group === name);
  return { input: inSight(name), results: input.results.filter(inSight).length, of: input.results.length,
    labels: labels.filter((label) => !inSight(label)) };
}

// A phone's screen, and what is left above its keyboard (Android's and iPhone's keyboards).
const keyboardScreens = [
  [360, 800, 430], [412, 915, 500], [375, 667, 380], [390, 844, 460], [800, 360, 150], [915, 412, 180], [667, 375, 140],
];

// The keyboard comes up after the tap: in Chromium the screen shrinks to what it leaves, and the
// engine's own rule then centres the focused box if it is not wholly in sight; the page's own move comes
// once the keyboard has settled. Firefox and WebKitGTK, which have no touch emulation here, open at the
// height the keyboard leaves and are clicked. Then typing, which must not move the group out of sight.
test('with the keyboard up, each input and all that it drives are in sight while typing', async () => {
  const screens = engine === 'chromium' ? keyboardScreens : keyboardScreens.filter(([w]) => w < 400);
  const sizes = engine === 'chromium' ? [16, 20, 32] : [16];
  const typed = { Text2: '9999', Text1: '080', Text6: '22' };
  const seen = [];
  for (const [width, height, left] of screens) {
    for (const textSize of sizes) {
      // At 200 %, and at 125 % on a landscape phone, the group is taller than what the keyboard leaves:
      // there the input itself, and the results from the top down as far as they go.
      const whole = textSize === 16 || (textSize === 20 && width < height);
      const { page, context } = await open(shipped, { viewport: { width, height: engine === 'chromium' ? height : left }, phone: true });
      if (textSize !== 16) await (await context.newCDPSession(page)).send('Page.setFontSizes', { fontSizes: { standard: textSize } });
      for (const [name, text] of Object.entries(typed)) {
        await page.evaluate(() => { document.activeElement.blur(); scrollTo(0, 0); });
        if (engine === 'chromium') {
          await page.setViewportSize({ width, height });
          await page.tap('#' + name);
          await page.setViewportSize({ width, height: left });
          await page.evaluate(() => {
            const box = document.activeElement.getBoundingClientRect();
            if (box.top < 0 || box.bottom > innerHeight) document.activeElement.scrollIntoView({ block: 'center' });
          });
        } else {
          await page.click('#' + name);
        }
        await page.waitForTimeout(400);
        const where = `${width}×${height} (${left} above the keyboard), text ${textSize} px, ${name}`;
        seen.push([where, whole, await page.evaluate(groupInSight, name)]);
        await page.evaluate((n) => document.getElementById(n).select(), name);
        for (const key of text) {
          await page.keyboard.type(key);
          seen.push([`${where}, typing ${key}`, whole, await page.evaluate(groupInSight, name)]);
        }
      }
      await context.close();
    }
  }
  const short = seen.filter(([, whole, got]) => !got.input || (whole && (got.results !== got.of || got.labels.length)));
  assert.deepEqual(short, []);
});

// Label1 and Label3 show and hide in the room kept for them: no box, caption or label moves.
// A turn of the phone while no box is in use leaves nothing to settle: the page moves with the turn and
// the next tap alone, never again some time after it, when it would carry the user's next tap away.
test('a phone turned with no box in use moves no more once the turn is over', { skip: chromiumOnly }, async () => {
  const { page, context } = await open(shipped, { viewport: { width: 360, height: 800 }, phone: true });
  await page.evaluate(() => document.activeElement.blur());
  await page.setViewportSize({ width: 800, height: 360 });
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  // A box then taken and the page scrolled back by hand, sooner than a keyboard settles.
  await page.evaluate(() => { document.getElementById('Text6').focus(); scrollTo(0, 0); });
  await page.waitForTimeout(400);
  assert.equal(await page.evaluate(() => scrollY), 0);
  await context.close();
});

test('nothing on a phone moves when a warning shows or hides', async () => {
  const sizes = engine === 'chromium' ? [[320, 640], [360, 800], [800, 360]] : [[360, 740]];
  for (const [width, height] of sizes) {
    const { page, context } = await open(shipped, { viewport: { width, height }, phone: true });
    const places = () => page.evaluate(() => {
      scrollTo(0, 0);
      const at = {};
      document.querySelectorAll('#FormTarvel .control, #FormTarvel .caption').forEach((element) => {
        const r = element.getBoundingClientRect();
        if (r.height) at[element.id || element.parentElement.id + ' caption'] = [r.left, r.top, r.width, r.height].map(Math.round).join(' ');
      });
      return at;
    });
    const steps = [[['Text2', '100'], ['Text1', '050'], ['Text6', '20']], [['Text1', '080']], [['Text1', '445']],
      [['Text6', '85']], [['Text6', '22']], [['Text1', '050']]];
    const labels = [];
    let first;
    for (const step of steps) {
      for (const [name, text] of step) await tapInto(page, name, text);
      const now = await windowState(page);
      labels.push([now.Label1, now.Label3, now.Text1, now.Text6]);
      const at = await places();
      first ||= at;
      assert.deepEqual(at, first, `${width}×${height}, after ${JSON.stringify(step)}`);
    }
    // Each warning was shown and hidden on the way.
    assert.deepEqual(labels, [[false, false, '050', '20'], [true, false, '080', '20'], [false, true, '445', '20'],
      [true, true, '445', '85'], [true, false, '445', '22'], [false, false, '050', '22']]);
    await context.close();
  }
});

// The browser's text size (its default font size, which the text-size setting sets) enlarges the text.
test('the text-size setting enlarges the phone\'s text', { skip: chromiumOnly }, async () => {
  const { page, context } = await open(shipped, { viewport: { width: 360, height: 800 }, phone: true });
  const sizes = () => page.evaluate(() => ['Frame2', 'Text2', 'Label5'].map((name) =>
    parseFloat(getComputedStyle(document.querySelector(`#${name}, #${name} > .caption`)).fontSize)));
  const [caption, figure, hint] = await sizes();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Page.setFontSizes', { fontSizes: { standard: 24 } });
  assert.deepEqual(await sizes(), [caption * 1.5, figure * 1.5, hint * 1.5]);
  assert.ok(caption >= 16);
  assert.equal(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), true);
  await context.close();
});

// A phone's pad types its comma as an input method's text, with no key behind it; playwright's
// insertText does the same. A key's comma, and a pasted one, end the number as in the window.
test('a comma from the phone\'s pad is the point; a key\'s or a pasted comma ends the number', { skip: chromiumOnly }, async () => {
  const { page, context } = await open(shipped, { viewport: { width: 360, height: 800 }, phone: true });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const pad = async (name, keys, caret) => {
    await page.evaluate((n) => { document.getElementById(n).value = ''; }, name);
    await page.tap('#' + name);
    for (const key of keys) await page.keyboard.insertText(key);
    if (caret !== undefined) {
      await page.evaluate(([n, at]) => document.getElementById(n).setSelectionRange(at[0], at[1]), [name, caret]);
      await page.keyboard.insertText(',');
    }
    return page.evaluate((n) => [document.getElementById(n).value, document.getElementById(n).selectionStart], name);
  };
  assert.deepEqual(await pad('Text2', ['1', '2', ',', '5']), ['12.5', 4]);
  assert.equal((await windowState(page)).Text7, shown('2.21')); // the figures of 12.5
  assert.deepEqual(await pad('Text2', ['1', '5'], [1, 1]), ['1.5', 2]); // at the caret
  assert.deepEqual(await pad('Text2', ['1', '5', '0'], [1, 3]), ['1.', 2]); // over the selection
  assert.deepEqual(await pad('Text2', ['1', '2', '3', '4'], [4, 4]), ['1234', 4]); // no room
  assert.deepEqual(await pad('Text2', ['1,5']), ['1.5', 3]); // an input method's word
  assert.equal((await windowState(page)).Text7, shown('0.27'));
  // Where the editor's own typing is gone from the browser, the point is put in by the page.
  await page.evaluate(() => { document.execCommand = () => false; });
  assert.deepEqual(await pad('Text2', ['2', '0', '5'], [1, 2]), ['2.5', 2]);
  assert.equal((await windowState(page)).Text7, shown('0.44'));
  await tapInto(page, 'Text2', '12,5'); // the keys of a keyboard
  assert.equal((await windowState(page)).Text7, shown('2.12'));
  await writeClipboard(page, '1,5');
  await page.keyboard.press('ControlOrMeta+A');
  await page.keyboard.press('ControlOrMeta+V');
  assert.equal((await windowState(page)).Text2, '1,5');
  assert.equal((await windowState(page)).Text7, shown('0.18')); // the figures of 1
  // The pad's Enter, labelled as Enter, walks the Enter cycle; a result box raises no keyboard and is
  // copied from.
  assert.equal(await page.evaluate(() => document.getElementById('Text2').enterKeyHint), 'enter');
  await page.keyboard.press('Enter');
  assert.equal((await windowState(page)).focus, 'Text1');
  await page.tap('#Text7');
  await page.keyboard.press('ControlOrMeta+A');
  assert.deepEqual(await page.evaluate(() => [document.activeElement.id, getSelection().toString() || document.activeElement.value
    .slice(document.activeElement.selectionStart, document.activeElement.selectionEnd)]), ['Text7', shown('0.18')]);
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
  // The core's start held back until the test has typed: its factory, once its script defines it, waits.
  const held = pageWithScript(shipped, () => {
    let factory;
    window.releaseCore = null;
    const released = new Promise((resolve) => { window.releaseCore = resolve; });
    Object.defineProperty(window, 'createTarvelCore', {
      configurable: true,
      get: () => factory && ((module) => released.then(() => factory(module))),
      set: (made) => { factory = made; },
    });
  });
  const { page, context } = await browser.open(held);
  await page.waitForFunction(() => document.getElementById('FormTarvel') !== null);
  await page.click('#Text2');
  await page.keyboard.type('100');
  await page.click('#Text1');
  await page.keyboard.type('08');
  assert.equal(await page.evaluate(() => document.documentElement.dataset.state || 'loading'), 'loading');
  assert.equal(await page.inputValue('#Text7'), '');
  await page.evaluate(() => window.releaseCore());
  await waitForState(page, 'ready');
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

test('the window is drawn in its own two faces', async () => {
  const { page, context } = await open();
  await waitForState(page, 'ready');
  const faces = await page.evaluate(() => document.fonts.ready.then(() => [...document.fonts]
    .map((face) => `${face.family.replaceAll('"', '')} ${face.weight} ${face.status}`).sort()));
  assert.deepEqual(faces, ['Tarvel Narrow 400 loaded', 'Tarvel Narrow 700 loaded']);
  const used = await page.evaluate(() => getComputedStyle(document.getElementById('Label1')).fontFamily);
  assert.match(used, /^"?Tarvel Narrow"?,/);
  await context.close();
});

test('where no frame is ever drawn, the core starts all the same', async () => {
  const frameless = pageWithScript(shipped, () => { window.requestAnimationFrame = () => 0; });
  const { page, context } = await browser.open(frameless);
  await waitForState(page, 'ready'); // watched for by a MutationObserver, which needs no frame
  await page.click('#Text2');
  await page.keyboard.type('100');
  assert.equal(await page.inputValue('#Text7'), shown('17.7'));
  await context.close();
});

test('the language\'s number format is first asked for once the window is ready', async () => {
  // Each number format the page makes, with the page's state at that moment.
  const watched = pageWithScript(shipped, () => {
    const NumberFormat = Intl.NumberFormat;
    window.numberFormats = [];
    Intl.NumberFormat = function (...args) {
      window.numberFormats.push(document.documentElement.dataset.state || 'loading');
      return new NumberFormat(...args);
    };
  });
  const { page, context } = await browser.open(watched);
  await waitForState(page, 'ready');
  await page.click('#Text2');
  await page.keyboard.type('100');
  assert.equal(await page.inputValue('#Text7'), shown('17.7'));
  const formats = await page.evaluate(() => window.numberFormats);
  assert.deepEqual(formats, ['ready']); // once, and not on the way to ready
  await context.close();
});

// A browser that knows no WebAssembly exception handling: a module with a tag section (13) does not
// compile, as in the engines of before 2022.
test('where the core cannot start the page says what is missing', async () => {
  const damaged = join(mkdtempSync(join(tmpdir(), 'tarvel-page-')), 'damaged.html');
  const text = readFileSync(shipped, 'utf8');
  const at = text.indexOf('<script type="application/wasm" id="CoreWasm">') + 200;
  writeFileSync(damaged, text.slice(0, at) + 'AAAAAAAAAAAAAAAAAAAAAAAA' + text.slice(at + 24));
  const notBase64 = join(dirname(damaged), 'not-base64.html');
  writeFileSync(notBase64, text.slice(0, at) + '!' + text.slice(at + 1));
  const cases = [
    { name: 'no WebAssembly', path: pageWithScript(shipped, () => { delete window.WebAssembly; }),
      says: /не выполняет WebAssembly\. .*Chrome 57/ },
    { name: 'a damaged core', path: damaged, says: /ядро калькулятора в файле страницы повреждено/ },
    { name: 'a core that is not base64', path: notBase64, says: /ядро калькулятора в файле страницы повреждено/ },
    // Thrown in the start after emscripten has settled its promise, where no one awaits it.
    { name: 'an error late in the start', path: pageWithScript(shipped, () => {
      const focus = HTMLElement.prototype.focus;
      HTMLElement.prototype.focus = function () {
        HTMLElement.prototype.focus = focus;
        throw new Error('focus refused');
      };
    }), says: /ошибка в сценарии страницы \(focus refused\)/ },
  ];
  for (const c of cases) {
    const { page, context } = await browser.open(c.path);
    await waitForState(page, 'unavailable', { timeout: 10000 });
    const said = await page.textContent('#Failure');
    assert.match(said, /^Калькулятор не может запуститься: /, c.name);
    assert.match(said, c.says, c.name);
    for (const other of cases.filter((o) => o.says.source !== c.says.source)) assert.doesNotMatch(said, other.says, c.name);
    assert.equal(await page.isVisible('#Failure'), true, c.name);
    assert.equal(await page.$('#FormTarvel'), null, c.name);
    await context.close();
  }
});

// Draws texts black on white, each in a cell of its own, over the window, as many as the viewport holds
// from `first` on; gives the cells' places.
function drawCells([table, texts, first]) {
  document.getElementById('InkSheet')?.remove();
  const sheet = document.createElement('div');
  sheet.id = 'InkSheet';
  sheet.style.cssText = 'position: fixed; inset: 0; z-index: 2147483647; background: #fff; display: flex; '
    + 'flex-wrap: wrap; align-content: flex-start; gap: 2px; padding: 2px';
  document.body.append(sheet);
  const drawn = [];
  for (const [font, text, times] of texts.slice(first)) {
    const { px, bold } = table.fonts[font];
    const size = px * times;
    const cell = document.createElement('span');
    cell.textContent = text;
    cell.style.cssText = `display: block; box-sizing: border-box; width: ${Math.ceil(2.5 * size)}px; `
      + `height: ${Math.ceil(1.6 * size)}px; padding-left: ${Math.ceil(size / 2)}px; line-height: ${Math.ceil(1.6 * size)}px; `
      + `white-space: pre; overflow: hidden; color: #000; font-size: ${size}px; font-weight: ${bold ? 700 : 400}`;
    sheet.append(cell);
    const r = cell.getBoundingClientRect();
    if (r.bottom > window.innerHeight) {
      cell.remove();
      break;
    }
    drawn.push({ left: r.left, top: r.top, width: r.width, height: r.height });
  }
  return drawn;
}

// The ink each text gives, in the engine's own drawing.
async function inkOf(page, table, texts) {
  const masses = [];
  while (masses.length < texts.length) {
    const cells = await page.evaluate(drawCells, [table, texts, masses.length]);
    assert.ok(cells.length > 0, 'a cell fits the viewport');
    const image = decodePng(await page.screenshot());
    const scale = image.width / (await page.evaluate(() => window.innerWidth));
    for (const r of cells)
      masses.push(inkMass(image, { left: r.left * scale, top: r.top * scale, width: r.width * scale, height: r.height * scale }));
  }
  await page.evaluate(() => document.getElementById('InkSheet').remove());
  return masses;
}

// Each character the window shows must add ink to what stands before it: every pair of neighbours in the
// captions and figures is drawn in its face and size with and without its second character, and the
// difference must be at least half of what the character alone gives drawn three times as large (whose
// ink is nearly its outline's area), over nine. A glyph the engine does not draw, or draws thin or into
// its neighbour, falls short: WebKitGTK gave the full stops of the small text a quarter of their ink.
const Larger = 3;

test('every character of every caption and figure is drawn', async () => {
  const { page, context } = await open(shipped, { viewport: { width: 1200, height: 1000 } });
  const table = await controlTable(page);
  const figures = ['0123456789', shown('17.7 89.07 265.5 -242.39 0.5'), '~~~~~'];
  const pairs = new Map();
  for (const control of table.controls) {
    for (const text of control.kind === 'TextBox' ? figures : [control.caption || '']) {
      for (let i = 0; i < text.length; ++i) {
        if (!text[i].trim()) continue;
        const before = i > 0 && text[i - 1].trim() ? text[i - 1] : '';
        pairs.set(control.font + before + text[i], { font: control.font, before, character: text[i] });
      }
    }
  }
  const list = [...pairs.values()];
  const texts = list.flatMap(({ font, before, character }) =>
    [[font, before + character, 1], [font, before, 1], [font, character, Larger]]);
  const masses = await inkOf(page, table, texts);
  const short = [];
  list.forEach(({ font, before, character }, i) => {
    const [withIt, without, larger] = masses.slice(3 * i, 3 * i + 3);
    const expected = larger / (Larger * Larger);
    if (!(withIt - without >= expected / 2))
      short.push(`${font} "${before}${character}": ${Math.round(withIt - without)} of ${Math.round(expected)}`);
  });
  assert.ok(list.length > 200, `${list.length} pairs`);
  assert.ok(list.some((p) => p.character === '.' && table.fonts[p.font].px <= 13), 'small full stops are among them');
  assert.deepEqual(short, []);
  await context.close();
});

// Where the engine says a language that Intl does not know, the page takes the point, as under "C".
const unusableLanguages = {
  // Chromium takes no such language from playwright, so the page is told it outright.
  chromium: [{ label: 'navigator.language "C"', locale: 'en-US',
    script: () => Object.defineProperty(Navigator.prototype, 'language', { get: () => 'C' }) }],
  firefox: [{ label: 'intl.accept_languages "C"', locale: 'C' }],
  // What a fresh Debian gives: C.UTF-8 makes WebKitGTK say "C"; plain C makes it say "en-US".
  webkit: [{ label: 'LANG=C.UTF-8', env: { LANG: 'C.UTF-8' } }, { label: 'LANG=C', env: { LANG: 'C' } }],
}[engine];

test('a language the page cannot use gives figures with the point', { skip: locale !== 'ru-RU' && 'once, under ru-RU' }, async () => {
  for (const c of unusableLanguages) {
    const other = await launch({ locale: c.locale, env: c.env });
    try {
      const { page, context } = await openPage(other, c.script ? pageWithScript(shipped, c.script) : shipped);
      const [language, state] = await page.evaluate(() => [navigator.language, document.documentElement.dataset.state]);
      assert.equal(state, 'ready', `${c.label}: the page says "${language}" and is ${state}`);
      await page.click('#Text2');
      await page.keyboard.type('100');
      assert.equal(await page.inputValue('#Text7'), '17.7', c.label);
      assert.equal(await page.inputValue('#Text13'), '89.07', c.label);
      await context.close();
    } finally {
      await other.close();
    }
  }
});
