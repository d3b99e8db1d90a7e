// The page in engines back to the first WebAssembly, read statically and simulated in Chromium:
//   - every script of the page and the site parses as ES2017;
//   - the core's WebAssembly validates with every feature after the first version turned off (wabt);
//   - with each later API the page uses removed before its scripts run, the page computes what an
//     unmodified one computes for the same keys (the phone pad's comma included), or says why it cannot.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parse } from 'acorn';
import { launch, openPage, waitForState, windowState } from './browser.mjs';
import { pageWithScript } from './engines.mjs';

const shipped = process.env.TARVEL_PAGE;
const faulty = process.env.TARVEL_FAULTY_PAGE;
const site = process.env.TARVEL_SITE;
const scratch = mkdtempSync(join(tmpdir(), 'tarvel-old-'));

// The scripts of an HTML file that an engine runs as JavaScript: no type, or a JavaScript one.
function scriptsOf(html) {
  return [...html.matchAll(/<script(\s[^>]*)?>([\s\S]*?)<\/script>/g)]
    .filter(([, attributes = '']) => !/\btype\s*=/.test(attributes) || /\btype\s*=\s*"?(text|application)\/javascript/.test(attributes))
    .map(([, , code]) => code);
}

test('every script of the page and the site parses as ES2017', () => {
  const sources = [
    ...scriptsOf(readFileSync(shipped, 'utf8')).map((code, i) => [`tarvel.html, script ${i + 1}`, code]),
    ...scriptsOf(readFileSync(join(site, 'index.html'), 'utf8')).map((code, i) => [`index.html, script ${i + 1}`, code]),
    ['sw.js', readFileSync(join(site, 'sw.js'), 'utf8')],
  ];
  assert.ok(sources.length >= 5, 'the page\'s own script, the guard, the core\'s glue, and the site\'s');
  for (const [name, code] of sources) {
    assert.doesNotThrow(() => parse(code, { ecmaVersion: 2017, sourceType: 'script' }), name);
  }
  // The check itself tells newer syntax from older.
  assert.throws(() => parse('try {} catch {}', { ecmaVersion: 2017 }));
});

test('the core\'s WebAssembly is of the first version, with every later feature turned off', () => {
  const html = readFileSync(shipped, 'utf8');
  const base64 = /<script type="application\/wasm" id="CoreWasm">([^<]*)<\/script>/.exec(html)[1].trim();
  const wasm = join(scratch, 'core.wasm');
  writeFileSync(wasm, Buffer.from(base64, 'base64'));
  const later = ['mutable-globals', 'saturating-float-to-int', 'sign-extension', 'simd', 'multi-value',
    'bulk-memory', 'reference-types'].map((feature) => `--disable-${feature}`);
  // wasm-validate also leaves out the features it names "experimental", exception handling among them.
  execFileSync(process.env.TARVEL_WASM_VALIDATE || 'wasm-validate', [...later, wasm], { stdio: 'pipe' });
});

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// What the user does: the volume typed with the phone pad's comma (an input method's text, no key), a
// reading and a required content from the keys, then Enter.
async function session(page) {
  await page.tap('#Text2');
  for (const text of ['1', '2', ',', '5']) await page.keyboard.insertText(text);
  for (const [name, text] of [['Text1', '080'], ['Text6', '22']]) {
    await page.tap('#' + name);
    await page.keyboard.type(text);
  }
  await page.keyboard.press('Enter');
  return windowState(page);
}

const phone = { viewport: { width: 360, height: 800 }, isMobile: true, hasTouch: true };

// Each feature removed before the page's own scripts run, as an engine without it would be.
const missing = {
  'the synchronous compile above 4 KB': () => {
    const refuse = (what) => new RangeError(`WebAssembly.${what} is disallowed on the main thread, if the buffer size is larger than 4KB.`);
    const { Module, Instance } = WebAssembly;
    const large = new WeakSet();
    WebAssembly.Module = function (bytes) {
      if (bytes.byteLength > 4096) throw refuse('Compile');
      return new Module(bytes);
    };
    WebAssembly.Instance = function (module, imports) {
      if (large.has(module)) throw refuse('Instance');
      return new Instance(module, imports);
    };
    const compile = WebAssembly.compile;
    WebAssembly.compile = (bytes) => compile(bytes).then((module) => {
      if (bytes.byteLength > 4096) large.add(module);
      return module;
    });
  },
  'WebAssembly exceptions': () => {
    // A module with a tag section (13) does not compile, as in an engine without exception handling.
    const hasTags = (buffer) => {
      const bytes = new Uint8Array(buffer.buffer || buffer);
      for (let at = 8; at < bytes.length;) {
        const id = bytes[at++];
        let size = 0;
        for (let shift = 0; ; shift += 7) {
          const byte = bytes[at++];
          size += (byte & 0x7f) * 2 ** shift;
          if (byte < 0x80) break;
        }
        if (id === 13) return true;
        at += size;
      }
      return false;
    };
    const refusal = () => new WebAssembly.CompileError('unknown section code #0xd');
    const { Module, instantiate, validate } = WebAssembly;
    WebAssembly.validate = (bytes) => !hasTags(bytes) && validate(bytes);
    WebAssembly.instantiate = (bytes, ...rest) => (bytes instanceof Module || !hasTags(bytes)
      ? instantiate(bytes, ...rest) : Promise.reject(refusal()));
    WebAssembly.Module = function (bytes) {
      if (hasTags(bytes)) throw refusal();
      return new Module(bytes);
    };
  },
  'String.prototype.replaceAll': () => { delete String.prototype.replaceAll; },
  'Intl.NumberFormat.prototype.formatToParts': () => { delete Intl.NumberFormat.prototype.formatToParts; },
  '<dialog>': () => {
    delete HTMLDialogElement.prototype.showModal;
    delete HTMLDialogElement.prototype.close;
  },
  'beforeinput': () => {
    const add = EventTarget.prototype.addEventListener;
    EventTarget.prototype.addEventListener = function (type, ...rest) {
      if (type !== 'beforeinput') return add.call(this, type, ...rest);
    };
  },
};

test('without each later feature the page computes what it computes with it', async () => {
  const { page, context } = await openPage(browser, shipped, { ...phone, until: 'ready' });
  const expected = await session(page);
  await context.close();
  assert.equal(expected.Text2, '12.5'); // the pad's comma went in as the point
  for (const [name, simulate] of Object.entries(missing)) {
    const { page: old, context: oldContext } = await openPage(browser, pageWithScript(shipped, simulate), phone);
    await waitForState(old, 'ready', { timeout: 10000 })
      .catch(async () => assert.fail(`${name}: the page is ${await old.evaluate(() => document.documentElement.dataset.state)}`));
    assert.deepEqual(await session(old), expected, `without ${name}`);
    await oldContext.close();
  }
});

// Without <dialog>, the report of a run-time error is shown in the page, and its OK puts it away without
// sending the page anywhere (a form of method "dialog" would reload it and lose what was typed).
test('without <dialog> a run-time error is still reported, and OK keeps the page', async () => {
  const { page, context } = await openPage(browser, pageWithScript(faulty, missing['<dialog>']), { until: 'ready' });
  await page.click('#Text2');
  await page.keyboard.type('10');
  await page.click('#Text1');
  await page.keyboard.type('8'); // the faulty tables divide by zero in the reading's section
  await waitForState(page, 'failed');
  const box = page.locator('#RunTimeErrorBox');
  assert.equal(await box.isVisible(), true);
  assert.match(await box.textContent(), /Ошибка выполнения программы/);
  const url = page.url();
  await page.click('#RunTimeErrorBox button');
  assert.equal(await box.isVisible(), false);
  assert.equal(page.url(), url);
  assert.deepEqual([await page.inputValue('#Text2'), await page.evaluate(() => document.documentElement.dataset.state)],
    ['10', 'failed']);
  await context.close();
});

// Older still: no WebAssembly, or a script the engine cannot parse. The note says so at once, in Russian,
// and names what to use instead.
test('an engine older than the first WebAssembly is told what to use instead', async () => {
  const text = readFileSync(shipped, 'utf8');
  const unparsable = join(scratch, 'unparsable.html');
  // As an engine before ES2015 meets the page's script: a syntax it does not know, at its start.
  writeFileSync(unparsable, text.replace("'use strict';", "'use strict'; let [a] = #;"));
  for (const [name, path] of [['no WebAssembly', pageWithScript(shipped, () => { delete window.WebAssembly; })],
    ['a script it cannot parse', unparsable]]) {
    const { page, context } = await openPage(browser, path, { until: 'unavailable' });
    const said = await page.textContent('#Failure');
    assert.match(said, /^Калькулятор не может запуститься: /, name);
    assert.match(said, /Chrome 57, Firefox 52, Safari 11 \(iOS 11\), Edge 16, Samsung Internet 7/, name);
    assert.match(said, /tarvel\.exe/, name);
    assert.equal(await page.isVisible('#Failure'), true, name);
    assert.equal(await page.$('#FormTarvel'), null, name);
    await context.close();
  }
});
