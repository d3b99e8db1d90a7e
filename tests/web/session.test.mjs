// A long random session on the page with real key events, every step held against what the native core
// computes for the same edits (tarvel_replay): the same texts, digit for digit, the same labels, and
// after Enter the same focus. In the engine of $TARVEL_ENGINE, on a desktop and on a phone.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { engine, launch, openPage, windowState, writeClipboard } from './engines.mjs';

const Steps = Number(process.env.TARVEL_SESSION_STEPS || 400);
const replay = process.env.TARVEL_NATIVE_REPLAY;
const inputs = ['Text1', 'Text2', 'Text6'];
const results = ['Text3', 'Text5', 'Text7', 'Text8', 'Text10', 'Text11', 'Text12', 'Text13', 'Text14', 'Text15', 'Text16'];
const keys = '0123456789000111222333444555666777888999..,-+ a';

const browsers = [];
after(async () => { for (const browser of browsers) await browser.close(); });

// A repeatable random sequence, so that a failure can be replayed with the same seed.
function generator(seed) {
  let state = seed >>> 0;
  return (n) => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state % n;
  };
}

const hex = (text) => (text === '' ? '-' : Buffer.from(text, 'utf8').toString('hex'));
const unhex = (text) => (text === '-' ? '' : Buffer.from(text, 'hex').toString('utf8'));

// Records what reached the core: each change of a box's text, in order, and each click of Command1.
function recordEdits() {
  const last = new Map();
  window.tarvelEdits = [];
  document.querySelectorAll('#FormTarvel input').forEach((box) => {
    last.set(box.id, box.value);
    box.addEventListener('input', () => {
      if (box.value === last.get(box.id)) return;
      last.set(box.id, box.value);
      window.tarvelEdits.push([box.readOnly ? 'none' : box.id, box.value]);
    }, true);
  });
  document.getElementById('Command1').addEventListener('click', () => window.tarvelEdits.push(['enter']), true);
}

// On a phone: taps in Chromium's mobile emulation, where half of what is typed comes as a soft
// keyboard's text (no key behind it: its commas go in as points); a click at a phone's width elsewhere.
async function step(page, random, phone) {
  const action = random(12);
  if (action < 2) {
    await page.keyboard.press(random(2) ? 'Enter' : 'NumpadEnter');
    return 'Enter';
  }
  if (action < 4) {
    const target = random(6) === 0 ? results[random(results.length)] : inputs[random(inputs.length)];
    const position = { x: 5 + random(70), y: 20 };
    if (phone && engine === 'chromium') await page.tap('#' + target, { position });
    else await page.click('#' + target, { position });
    return (phone ? 'tap ' : 'click ') + target;
  }
  if (action < 5) {
    await page.keyboard.press(['Backspace', 'Delete', 'Home', 'End', 'ArrowLeft', 'Shift+ArrowLeft'][random(6)]);
    return 'edit key';
  }
  if (action < 6) {
    await page.keyboard.press('ControlOrMeta+A');
    const text = Array.from({ length: 1 + random(6) }, () => keys[random(keys.length)]).join('');
    await writeClipboard(page, text);
    await page.keyboard.press('ControlOrMeta+V');
    return 'paste ' + text;
  }
  const text = Array.from({ length: 1 + random(3) }, () => keys[random(keys.length)]).join('');
  if (phone && engine === 'chromium' && random(2)) {
    for (const character of text) await page.keyboard.insertText(character);
    return 'pad ' + text;
  }
  await page.keyboard.type(text);
  return 'type ' + text;
}

const phoneScreen = { viewport: { width: 360, height: 800 }, phone: true };
for (const [locale, separator, seed, count, phone] of [['ru-RU', ',', 20261222, Steps], ['en-US', '.', 1979, Steps],
  ['ru-RU', ',', 4122026, Math.round(Steps / 2), phoneScreen]]) {
  test(`a random session of ${count} steps under ${locale}${phone ? ' on a phone' : ''} shows what the native core computes`, async () => {
    assert.ok(replay, 'TARVEL_NATIVE_REPLAY names tarvel_replay of a native build');
    const browser = await launch({ locale });
    browsers.push(browser);
    const { page, context } = await openPage(browser, process.env.TARVEL_PAGE, phone || {});
    if (engine === 'chromium') await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await page.evaluate(recordEdits);
    const random = generator(seed);
    const steps = [];
    if (phone) assert.equal(await page.evaluate(() => getComputedStyle(FormTarvel).display), 'grid', 'the phone\'s layout');
    for (let i = 0; i < count; ++i) {
      const what = await step(page, random, phone);
      const edits = await page.evaluate(() => window.tarvelEdits.splice(0));
      steps.push({ what, edits, shown: await windowState(page) });
    }

    // The same edits, one line each, to the native core; it answers one line per edit.
    const lines = [];
    for (const s of steps) {
      for (const [name, value] of s.edits) {
        if (name === 'enter') lines.push('enter');
        else if (name !== 'none') lines.push(`${inputs.includes(name) ? 'change' : 'set'} ${name} ${hex(value)}`);
      }
    }
    const run = spawnSync(replay, [separator, process.env.TARVEL_SOURCE_DIR], { input: lines.join('\n') + '\n', encoding: 'utf8' });
    assert.equal(run.status, 0, run.stderr);
    const answers = run.stdout.trim().split('\n');
    assert.equal(answers.length, lines.length);

    let answer = -1;
    let native = null;
    let edits = 0;
    for (const [index, s] of steps.entries()) {
      const counted = s.edits.filter(([name]) => name !== 'none').length;
      edits += counted;
      answer += counted;
      if (counted) {
        native = Object.fromEntries(answers[answer].split(' ').map((pair) => pair.split('=')));
        assert.notEqual(answers[answer].split(' ')[0], 'error', `step ${index}: ${s.what}`);
      }
      if (!native) continue;
      for (const name of [...inputs, ...results])
        assert.equal(s.shown[name], unhex(native[name]), `step ${index} (${s.what}): ${name}`);
      assert.equal(s.shown.Label1, native.Label1 === '1', `step ${index} (${s.what}): Label1`);
      assert.equal(s.shown.Label3, native.Label3 === '1', `step ${index} (${s.what}): Label3`);
      if (s.what === 'Enter') assert.equal(s.shown.focus, native.Focus, `step ${index}: focus after Enter`);
    }
    assert.ok(edits > count / 3, `only ${edits} edits reached the core`);
    await context.close();
  });
}
