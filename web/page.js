// The page's front-end. FormTarvel is in the document already, written at build time from the control
// table (tools/page_window.py); this script connects it to the core, the same rules as every window's
// compiled to WebAssembly. The core decides every figure and label, the range checks and their marks,
// the Enter cycle's focus and selection and the load's, and through its table which boxes are inputs,
// their limits and keypads, the tab stops, the first focus and what each input's group holds. The page
// decides how the browser's keys and screens meet those rules: which key events are an edit or an Enter
// (the phone pad's comma and the number pad's decimal key type the point in an input; Enter anywhere is
// the default button's click; an edit goes to the core only when the text differs from the one the core
// last heard of), when the core starts, that a user who typed before it was ready keeps the box and the
// caret, which part of the page a phone keeps in sight, the separator of the browser's language, and how
// a failure is said. What runs at the start is the block at the end, in the order it runs.
'use strict';

// Written for ES2017, which every engine with WebAssembly runs: no later syntax, and each later API only
// where it is there, with a fallback.
var Module = {}; // emscripten's module object, which createTarvelCore fills in (tests read the core through it)
var tarvelScriptRuns = true; // an engine that cannot parse this script leaves it unset: see the shell

(function () {
  // What the functions below share. The shell has put the page's elements before this script.
  const root = document.documentElement;
  const failure = document.getElementById('Failure');
  // What the core's stop throws through it, out of a handler that met a run-time error.
  const coreStopped = new Error('the core stopped on a run-time error');
  // The oldest engines the page runs in, as the note in the shell names them.
  const newerBrowser = 'Откройте страницу в браузере не старше этих: Chrome 57, Firefox 52, Safari 11 (iOS 11), ' +
    'Edge 16, Samsung Internet 7 — или в Windows поставьте программу tarvel.exe.';
  let coreFailed = false; // a handler met a run-time error: no handler runs after it
  let separator; // the browser language's, once found

  // What stopped the page, said so that the user knows what to change.
  function failureText(error) {
    const start = 'Калькулятор не может запуститься: ';
    const detail = error ? ' (' + String(error.message || error).slice(0, 200) + ')' : '';
    if (typeof WebAssembly !== 'object')
      return start + 'этот браузер не выполняет WebAssembly. ' + newerBrowser;
    // Emscripten's loader reports a module that does not compile by aborting with the error's text.
    const compileFailure = error instanceof WebAssembly.CompileError || error instanceof WebAssembly.LinkError ||
      /\b(CompileError|LinkError)\b/.test(String(error && (error.message || error)));
    if (compileFailure)
      return start + 'ядро калькулятора в файле страницы повреждено' + detail + '. Скачайте файл заново.';
    return start + 'ошибка в сценарии страницы' + detail + '.';
  }

  function showFailure(error) {
    const form = document.getElementById('FormTarvel');
    if (form) form.remove();
    failure.textContent = failureText(error);
    failure.hidden = false;
    root.dataset.state = 'unavailable';
  }

  // Reported once; the window takes no further input, as the program ends after its report.
  function reportRunTimeError(report) {
    const form = document.getElementById('FormTarvel');
    if (form) form.inert = true;
    root.dataset.state = 'failed';
    console.error(report);
    const box = document.getElementById('RunTimeErrorBox');
    box.querySelector('p').textContent = report;
    if (typeof box.showModal === 'function') {
      box.showModal();
      return;
    }
    // Without <dialog> (Safari before 15.4) the box is shown in the page, and OK only puts it away: the
    // form's method "dialog" would otherwise send the page to itself, and what was typed would be lost.
    box.setAttribute('open', '');
    box.querySelector('form').addEventListener('submit', (event) => {
      event.preventDefault();
      box.removeAttribute('open');
    });
    box.scrollIntoView();
  }

  // Runs a handler of the core; false when it met a run-time error, which is then reported once (the
  // core stops by throwing coreStopped through its frames), and no handler runs after it.
  function call(name, args, report = reportRunTimeError) {
    if (coreFailed) return false;
    try {
      Module.ccall(name, 'number', args.map(() => 'string'), args);
      return true;
    } catch (error) {
      if (error !== coreStopped) throw error;
      coreFailed = true;
      report(Module.UTF8ToString(Module.ccall('tarvel_error', 'number', [], [])));
      return false;
    }
  }

  // The decimal separator of the browser's language: results are written with it. A language that Intl
  // cannot use (WebKitGTK under LANG=C.UTF-8 says "C"), or no Intl at all, gives the point.
  function decimalSeparator() {
    try {
      const format = new Intl.NumberFormat(navigator.language);
      if (typeof format.formatToParts !== 'function') {
        // Safari before 13: what 1.5 has that 15 has not, whatever the language's digits.
        const whole = format.format(15), half = format.format(1.5);
        let at = 0;
        while (at < whole.length && whole[at] === half[at]) ++at;
        return half.slice(at, at + half.length - whole.length) || '.';
      }
      const decimal = format.formatToParts(1.5).find((part) => part.type === 'decimal');
      return decimal ? decimal.value : '.';
    } catch (error) {
      if (error instanceof RangeError || typeof Intl !== 'object') return '.';
      throw error;
    }
  }

  // The separator, for the core, which asks for it when it first reads or writes a figure; found ahead
  // of that once the window is ready and a worker has paid the first number format, so that neither the
  // path to ready nor, as a rule, the first key pays it.
  function languageSeparator() {
    if (separator === undefined) {
      try {
        separator = decimalSeparator();
      } catch (error) {
        showFailure(error); // as at the start: the figures cannot be written
        throw error;
      }
    }
    return separator;
  }

  // The first number format in a browser process takes long (20 to 40 ms, ICU's number formatting set
  // up once for the process): a worker pays it once the window is ready, before a user's first key as a
  // rule, and the page's own then costs nothing. Where no worker can start, the page pays it itself.
  function warmNumberFormat(done) {
    try {
      // A language the engine cannot format is the page's to handle, not the worker's.
      const code = 'try { new Intl.NumberFormat(navigator.language).format(1.5); } catch (e) {} postMessage(0);';
      const url = URL.createObjectURL(new Blob([code], { type: 'text/javascript' }));
      const worker = new Worker(url);
      let finished = false;
      const finish = (event) => {
        if (event.type === 'error') event.preventDefault(); // not the page's error
        if (finished) return;
        finished = true;
        worker.terminate();
        URL.revokeObjectURL(url);
        done();
      };
      worker.onmessage = finish;
      worker.onerror = finish;
    } catch (error) {
      done();
    }
  }

  // Bytes written into the page as base64, decoded by the engine's own decoder where it has one (a loop
  // over the characters, run once, is still interpreted).
  function base64Bytes(base64) {
    if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(base64);
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  // The core's WebAssembly lies in an element of its own that is never run, so that the engine does not
  // compile 120 KB of base64 as script. Missing or not base64, the page is damaged, said as a module that
  // does not compile.
  function coreBytes() {
    const data = document.getElementById('CoreWasm');
    try {
      if (!data) throw new Error('no core in the page');
      return base64Bytes(data.text.trim());
    } catch (error) {
      throw new WebAssembly.CompileError(String(error.message || error));
    }
  }

  // The window's two faces, given to the document before its first layout: from bytes a face is there at
  // once, where an @font-face rule would load it after the first layout and have the window laid out
  // again. A face that does not load leaves the window in the fallback fonts.
  function addFonts() {
    if (typeof FontFace !== 'function' || !document.fonts) return;
    document.querySelectorAll('script.font-face').forEach((data) => {
      try {
        const face = new FontFace(data.dataset.family, base64Bytes(data.text.trim()),
          { weight: data.dataset.weight, style: 'normal', display: 'block' });
        document.fonts.add(face);
        face.loaded.catch(() => {});
      } catch (error) {
        // the fallback fonts
      }
    });
  }

  // A phone's decimal pad in Russian offers only the comma, which ends a typed number: a comma that an
  // input method types, with no key of a keyboard behind it, goes in as the point, the one separator
  // the core reads. A comma from a keyboard's key, or a pasted one, still ends the number, as in the
  // window.
  function typePadCommaAsPoint(box) {
    let fromKey = false; // the character on its way was sent by a key
    let before = false; // the change on its way was seen before it went in
    box.addEventListener('keydown', (event) => { fromKey = event.key.length === 1 && event.keyCode !== 229; });
    box.addEventListener('keyup', () => { fromKey = false; });
    box.addEventListener('beforeinput', (event) => {
      before = true;
      const keyed = fromKey;
      fromKey = false;
      if (keyed || event.inputType !== 'insertText' || !event.data || event.data.indexOf(',') < 0) return;
      event.preventDefault();
      const start = box.selectionStart, end = box.selectionEnd;
      const room = box.maxLength < 0 ? Infinity : box.maxLength - box.value.length + (end - start);
      const text = event.data.replace(/,/g, '.').slice(0, Math.max(0, room));
      if (!text) return;
      // Typed through the editor, the point is undone as typing is, and the box reports its change.
      if (!document.execCommand('insertText', false, text)) {
        box.setRangeText(text, start, end, 'end');
        box.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: text }));
      }
    });
    // Where no beforeinput comes (Firefox before 87), the pad's comma is put right once it is in, before
    // the core hears of the change.
    box.addEventListener('input', (event) => {
      const seen = before, keyed = fromKey;
      before = false;
      fromKey = false;
      if (seen || keyed || event.inputType !== 'insertText' || !event.data || event.data.indexOf(',') < 0) return;
      const end = box.selectionEnd, start = end - event.data.length;
      if (start >= 0 && box.value.slice(start, end) === event.data && box.setRangeText)
        box.setRangeText(event.data.replace(/,/g, '.'), start, end, 'end');
    });
  }

  function connect(form, table) {
    table.controls.filter((control) => control.input).forEach((control) => {
      const box = document.getElementById(control.name);
      let heard = ''; // the text the core last heard of: the boxes are built empty
      const changed = () => {
        if (box.value === heard) return; // a change handler runs on a change only
        heard = box.value;
        call('tarvel_field_changed', [control.name]);
      };
      box.addEventListener('input', changed);
      changed(); // what was typed while the core was being compiled
    });
    const command1 = document.getElementById('Command1');
    command1.addEventListener('click', () => call('tarvel_command1_click', []));
    const inputs = new Set(table.controls.filter((control) => control.input).map((control) => control.name));
    // Enter anywhere in the window is the default button's; one click per press.
    form.addEventListener('keydown', (event) => {
      if (event.isComposing) return;
      // (Where the box cannot take text at the caret, Edge before 79, the key types what the layout gives.)
      if (event.code === 'NumpadDecimal' && inputs.has(event.target.id) && event.target.setRangeText) {
        // The number pad's decimal key types the point whatever the layout gives (a comma in the Russian
        // one, which would end the number), within the box's limit as typing is.
        event.preventDefault();
        const box = event.target;
        const start = box.selectionStart;
        const end = box.selectionEnd;
        if (box.maxLength > 0 && box.value.length - (end - start) + 1 > box.maxLength) return;
        box.setRangeText('.', start, end, 'end');
        box.dispatchEvent(new Event('input', { bubbles: true }));
        return;
      }
      if (event.key !== 'Enter') return;
      event.preventDefault();
      command1.click();
    });
  }

  // On a phone the keyboard takes the lower half of the screen. The input being typed and what its change
  // writes and shows (its group, laid out together by page.css) are brought into the part left in sight
  // when the input takes the focus, when that part changes (the keyboard comes up, the phone is turned)
  // and once more when it has settled; never when they are wholly in sight already, so that the page
  // does not move under the user's eyes. A group taller than the room shows from its top, as far down as
  // the box being typed in at least.
  function keepGroupInView(form) {
    const viewport = window.visualViewport;
    const margin = 8;
    const bring = () => {
      const box = document.activeElement;
      if (!box || !box.id || getComputedStyle(form).display !== 'grid') return; // the desktop's window
      const rects = Array.prototype.map.call(form.querySelectorAll('[data-group="' + box.id + '"]'),
        (element) => element.getBoundingClientRect()).filter((r) => r.height > 0);
      if (!rects.length) return;
      const top = Math.min.apply(null, rects.map((r) => r.top));
      const bottom = Math.max.apply(null, rects.map((r) => r.bottom));
      const seenTop = viewport ? viewport.offsetTop : 0;
      const seenBottom = seenTop + (viewport ? viewport.height : window.innerHeight);
      if (top >= seenTop - 0.5 && bottom <= seenBottom + 0.5) return;
      const room = seenBottom - seenTop - 2 * margin;
      let from = bottom - top > room || top < seenTop ? top - margin : bottom + margin - (seenBottom - seenTop);
      // Whatever else does not fit, the box being typed in does.
      from = Math.max(from, box.getBoundingClientRect().bottom + margin - (seenBottom - seenTop));
      window.scrollBy(0, from - seenTop);
    };
    let settling;
    const resized = () => {
      bring();
      clearTimeout(settling);
      // The browser's own scroll to the caret comes after the resize. With no box being typed in there
      // is none to wait for, and a late bring would move the page under the user's next tap.
      if (form.contains(document.activeElement))
        settling = setTimeout(bring, 300);
    };
    form.addEventListener('focusin', bring);
    form.addEventListener('focusout', () => clearTimeout(settling));
    (viewport || window).addEventListener('resize', resized);
    return bring;
  }

  // What the core calls (the js_* imports of web/PageControls.cpp), by control name.
  function callsForCore() {
    return {
      stop: () => {
        throw coreStopped;
      },
      text: (name) => document.getElementById(name).value,
      setText: (name, text) => {
        const box = document.getElementById(name);
        if (box.value === text) return;
        box.value = text;
        box.scrollLeft = 0; // a figure wider than its box shows its leading digits
      },
      show: (name, shown) => {
        document.getElementById(name).hidden = !shown;
      },
      focus: (name) => document.getElementById(name).focus(),
      select: (name, start, length) => {
        const box = document.getElementById(name);
        box.setSelectionRange(start, Math.min(start + length, box.value.length));
      },
      decimalSeparator: languageSeparator,
    };
  }

  // Served as a site (http or https, with its manifest), the page keeps itself for offline use by the
  // site's service worker, which is asked at each visit whether a new build is there. Without a
  // worker, blocked or refused, the page works as it did.
  function registerWorker() {
    if (!/^https?:$/.test(location.protocol) || !document.querySelector('link[rel=manifest]')) return;
    try {
      if (!navigator.serviceWorker) return;
      navigator.serviceWorker.register('sw.js')
        .then((registration) => registration.active && registration.update())
        .catch(() => {}); // offline, or no worker: the page as it is
    } catch (error) {
      // storage refused: navigator.serviceWorker itself throws
    }
  }

  // The bytes in the page are compiled and instantiated at once, in the same task: asynchronously, the
  // instance would land a task later and ready a frame later. A module that does not compile is the
  // page's failure, said as at the start.
  // Chromium up to 114 compiles and instantiates no more than 4 KB on the main thread (a RangeError):
  // there the core starts asynchronously, ready a task later.
  function instantiateAtOnce(bytes) {
    return (imports, receiveInstance) => {
      let module;
      try {
        module = new WebAssembly.Module(bytes);
        const instance = new WebAssembly.Instance(module, imports);
        receiveInstance(instance, module);
        return instance.exports;
      } catch (error) {
        if (!(error instanceof RangeError)) {
          showFailure(error);
          return false;
        }
      }
      const started = module ? WebAssembly.instantiate(module, imports).then((instance) => ({ instance, module }))
        : WebAssembly.instantiate(bytes, imports);
      started.then((result) => receiveInstance(result.instance, result.module), showFailure);
      return {}; // emscripten's sign that the instance comes later
    };
  }

  // Calls `callback` once: after the next frame is drawn (a message posted from the frame's callbacks
  // comes after it), or when what this returns is called first, for a page that draws no frame.
  function afterNextFrame(callback) {
    let called = false;
    const once = () => {
      if (called) return;
      called = true;
      callback();
    };
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = once;
      channel.port2.postMessage(0);
    });
    return once;
  }

  // Calls `start` once the document is parsed and its first frame drawn, whichever comes last: the window
  // is shown as soon as a page without scripts would be, and the core's start comes straight after,
  // before the next frame. A hidden page draws no frames, and starts once parsed; a frame that has not
  // come 200 ms after the parse is not waited for.
  function whenParsedAndDrawn(start) {
    let parsed = false;
    let drawn = false;
    let started = false;
    const startWhenDue = () => {
      if (started || !parsed || !(drawn || document.visibilityState === 'hidden')) return;
      started = true;
      start();
    };
    const drawnNow = afterNextFrame(() => {
      drawn = true;
      startWhenDue();
    });
    const parsedNow = () => {
      parsed = true;
      setTimeout(drawnNow, 200);
      startWhenDue();
    };
    if (document.readyState !== 'loading') parsedNow();
    else document.addEventListener('DOMContentLoaded', parsedNow, { once: true });
  }

  // What is typed before the core has started is computed once it has loaded its tables.
  function startCore() {
    if (root.dataset.state === 'unavailable') return;
    if (typeof createTarvelCore !== 'function') {
      showFailure();
      return;
    }
    try {
      Module.instantiateWasm = instantiateAtOnce(coreBytes());
    } catch (error) {
      showFailure(error);
      return;
    }
    try {
      createTarvelCore(Module).catch(showFailure);
    } catch (error) {
      showFailure(error); // started at once, the core's start throws here
    }
  }

  // The core runs: its load handler reads the tables, and then the window takes input.
  function startWindow(form, table) {
    // A user already typing in a box keeps the box and the caret; the load handler's selection is for
    // a window just shown.
    const typing = form.contains(document.activeElement) ? document.activeElement : null;
    const caret = typing && [typing.selectionStart, typing.selectionEnd];
    const loaded = call('tarvel_load', [], (report) => {
      form.remove(); // a load error ends the program without its window
      reportRunTimeError(report);
    });
    if (!loaded) return;
    connect(form, table);
    if (typing)
      typing.setSelectionRange(caret[0], caret[1]);
    else
      document.getElementById(table.firstFocus).focus();
    const bringGroup = keepGroupInView(form); // after the page's own first focus, which raises no keyboard
    if (typing) bringGroup();
    root.dataset.state = 'ready';
    // After the ready frame, or 200 ms on where no frame comes: a worker's start alone takes
    // milliseconds of this thread.
    setTimeout(afterNextFrame(() => {
      warmNumberFormat(() => setTimeout(languageSeparator, 0));
      registerWorker();
    }), 200);
  }

  // ---- The start ------------------------------------------------------------------------------------
  // The shell (web/shell.html) puts this script after the window, the failure notes, the font data and
  // the control table, so that all of them are there now, and before emscripten's script, which defines
  // createTarvelCore (-sMODULARIZE=1 -sEXPORT_NAME=createTarvelCore, web/CMakeLists.txt). After the
  // link tools/page_core_apart.py moves the core's WebAssembly out of that script into #CoreWasm, just
  // in front of it. Neither is there while this script runs, both are once the document is parsed, and
  // the core starts no sooner. Where this script does not parse, the shell's next one says so, as
  // tarvelScriptRuns is then unset.
  addFonts(); // before the window is first laid out
  const table = JSON.parse(document.getElementById('ControlTable').textContent);
  const form = document.getElementById('FormTarvel');
  table.controls.filter((control) => control.input)
    .forEach((control) => typePadCommaAsPoint(document.getElementById(control.name)));

  // The core, given what it calls, and what to do once it runs.
  Module.tarvelPage = callsForCore();
  // Emscripten has settled its promise before it calls this: what this throws would reject nothing the
  // page awaits, and leave a window that never becomes ready, without a word.
  Module.onRuntimeInitialized = function () {
    try {
      startWindow(form, table);
    } catch (error) {
      showFailure(error);
    }
  };
  Module.onAbort = showFailure;
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);

  // A page that cannot start says why, until the window is ready.
  if (typeof WebAssembly !== 'object') showFailure();
  window.addEventListener('error', (event) => {
    if (root.dataset.state !== 'ready' && root.dataset.state !== 'failed') showFailure(event.error || event.message);
  });

  whenParsedAndDrawn(startCore);
})();
