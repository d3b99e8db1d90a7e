// The page served as a site from 127.0.0.1, in Chromium: a manifest without errors, icons that match
// it, a service worker that keeps the page for offline use and gives way to a new build, and a page
// that computes when the worker is missing, blocked or refused its storage.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { chromiumPath, launch, openPage, quiet, waitForState, windowState } from './browser.mjs';
import { serve } from './serve.mjs';

const siteFolder = process.env.TARVEL_SITE;
const source = process.env.TARVEL_SOURCE_DIR;
const siteFiles = readdirSync(siteFolder).sort();

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const open = (site, options = {}) => openPage(browser, site.origin + '/', { until: 'ready', ...options });
const ready = (page) => waitForState(page, 'ready');
// Until the worker controls the page: its cache is then filled and the older builds' caches dropped.
const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null);
const cacheNames = (page) => page.evaluate(() => caches.keys());

async function computes(page) {
  await page.click('#Text2');
  await page.keyboard.type('100');
  await page.keyboard.press('Enter');
  await page.keyboard.type('080');
  const now = await windowState(page);
  assert.equal(now.Text7, '17,7');
  assert.equal(now.Text3, '19,3');
}

// A second build of the site from a page that differs by one mark, as the build would write it.
function rebuiltSite(mark) {
  const folder = mkdtempSync(join(tmpdir(), 'tarvel-site-'));
  const page = readFileSync(join(siteFolder, 'index.html'), 'utf8')
    .replace('<link rel="manifest" href="manifest.webmanifest">\n', '')
    .replace("connect-src data: 'self';", 'connect-src data:;')
    .replace('</head>', `<meta name="tarvel-build" content="${mark}">\n</head>`);
  writeFileSync(join(folder, 'page.html'), page);
  const icons = ['tarvel-192.png', 'tarvel-512.png', 'tarvel-maskable-512.png'].map((name) => join(source, 'web/icons', name));
  execFileSync(process.env.TARVEL_PYTHON || 'python3', [join(source, 'tools/make_site.py'), join(folder, 'page.html'),
    join(source, 'web/page.css'), join(source, 'web/manifest.webmanifest'), join(source, 'web/sw.js'), ...icons,
    join(folder, 'site')]);
  return join(folder, 'site');
}

test('the manifest has no errors, names the page in Russian, and its icons are what it says', async () => {
  const site = await serve(siteFolder);
  const { page, context } = await open(site);
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  assert.equal(manifest.url, site.origin + '/manifest.webmanifest');
  const data = JSON.parse(manifest.data);
  assert.match(data.name, /^Тарвель/);
  assert.equal(data.short_name, 'Тарвель');
  assert.equal(data.lang, 'ru');
  assert.equal(data.display, 'standalone');
  assert.equal(new URL(data.start_url, manifest.url).href, site.origin + '/');
  assert.equal(new URL(data.scope, manifest.url).href, site.origin + '/');
  assert.equal(data.description, await page.getAttribute('meta[name=description]', 'content'));
  // The theme is the window's face.
  const face = await page.evaluate(() => getComputedStyle(document.getElementById('FormTarvel')).backgroundColor);
  const rgb = (hex) => `rgb(${[1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16)).join(', ')})`;
  assert.equal(rgb(data.theme_color), face);
  // The browser's bar follows the scheme: the page's theme colour for each is its face in it.
  for (const scheme of ['light', 'dark']) {
    await page.emulateMedia({ colorScheme: scheme });
    const [theme, shown] = await page.evaluate(() => [
      [...document.querySelectorAll('meta[name=theme-color]')].filter((meta) => matchMedia(meta.media).matches).map((meta) => meta.content),
      getComputedStyle(document.getElementById('FormTarvel')).backgroundColor]);
    assert.equal(theme.length, 1, scheme);
    assert.equal(rgb(theme[0]), shown, scheme);
  }
  await page.emulateMedia({ colorScheme: 'light' });

  const icons = await context.newPage();
  for (const icon of data.icons) {
    await icons.goto(new URL(icon.src, manifest.url).href);
    const drawn = await icons.evaluate(() => {
      const image = document.images[0];
      const canvas = document.createElement('canvas');
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      const context2d = canvas.getContext('2d');
      context2d.drawImage(image, 0, 0);
      const [r, g, b, a] = context2d.getImageData(0, 0, 1, 1).data;
      return { size: `${image.naturalWidth}x${image.naturalHeight}`, corner: a ? `rgb(${r}, ${g}, ${b})` : 'transparent' };
    });
    assert.equal(drawn.size, icon.sizes, icon.src);
    // A maskable icon is cut to any shape: its whole square is the window's face around the picture.
    assert.equal(drawn.corner, icon.purpose === 'maskable' ? face : 'transparent', icon.src);
  }
  assert.deepEqual(data.icons.map((icon) => `${icon.sizes} ${icon.purpose}`),
    ['192x192 any', '512x512 any', '512x512 maskable']);
  await context.close();
  await site.close();
});

test('the site is installable', async () => {
  // A profile of its own: an incognito window installs nothing.
  const site = await serve(siteFolder);
  const context = await chromium.launchPersistentContext(mkdtempSync(join(tmpdir(), 'tarvel-profile-')), {
    executablePath: chromiumPath(), headless: true, args: quiet, locale: 'ru-RU' });
  const page = context.pages()[0] || await context.newPage();
  await page.goto(site.origin + '/');
  await ready(page);
  await controlled(page);
  const cdp = await context.newCDPSession(page);
  assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
  await context.close();
  await site.close();
});

test('the worker keeps the page: offline, with the server gone, it opens and computes', async () => {
  const site = await serve(siteFolder);
  const { page, context, errors } = await open(site);
  const asked = [];
  context.on('request', (request) => asked.push(request.url()));
  await controlled(page);
  assert.equal((await cacheNames(page)).length, 1);
  await site.close();
  await context.setOffline(true);
  await page.reload();
  await ready(page);
  assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
  await computes(page);
  assert.deepEqual(errors, []);
  // Nothing was asked but the site's own files, of its own origin.
  const outside = asked.filter((url) => !/^(data|blob):/.test(url) && !siteFiles.some((name) =>
    url === `${site.origin}/${name}` || url === `${site.origin}/`));
  assert.deepEqual(outside, []);
  const served = [...new Set(site.requests)].filter((path) => path !== '/' && !siteFiles.includes(path.slice(1)));
  assert.deepEqual(served, []);
  await context.close();
});

test('a new build replaces the kept one at the next visit', async () => {
  const first = rebuiltSite('first');
  const second = rebuiltSite('second');
  const site = await serve(first);
  const { page, context } = await open(site);
  await controlled(page);
  const firstCaches = await cacheNames(page);
  const mark = () => page.getAttribute('meta[name=tarvel-build]', 'content');
  assert.equal(await mark(), 'first');

  site.root = second; // the new build is put on the server
  await page.reload(); // shown from the old cache; the browser finds the new worker
  await ready(page);
  let kept = firstCaches;
  for (let tries = 0; tries < 200 && (kept.length !== 1 || kept[0] === firstCaches[0]); ++tries) {
    await page.waitForTimeout(50);
    kept = await cacheNames(page);
  }
  assert.equal(kept.length, 1, kept.join());
  assert.notEqual(kept[0], firstCaches[0]); // the old build's cache is gone
  await page.reload();
  await ready(page);
  assert.equal(await mark(), 'second');
  await site.close();
  await context.setOffline(true);
  await page.reload();
  await ready(page);
  assert.equal(await mark(), 'second');
  await computes(page);
  await context.close();
});

// Where the worker cannot be had, the page is the one-file page it always was.
const withoutWorker = [
  { name: 'no worker on the server', refuse: ['/sw.js'] },
  { name: 'workers blocked', options: { serviceWorkers: 'block' } },
  { name: 'storage refused', init: () => {
    const refused = () => { throw new DOMException('The operation is insecure.', 'SecurityError'); };
    Object.defineProperty(Navigator.prototype, 'serviceWorker', { get: refused });
    Object.defineProperty(window, 'caches', { get: refused });
    Object.defineProperty(window, 'localStorage', { get: refused });
  } },
];

for (const c of withoutWorker) {
  test(`the page computes without its worker: ${c.name}`, async () => {
    const site = await serve(siteFolder, { refuse: c.refuse || [] });
    const { context, page, errors } = await open(site, { ...c.options, init: c.init });
    await computes(page);
    await page.waitForTimeout(300); // time for a registration to fail
    assert.deepEqual(errors, []);
    assert.equal(await page.evaluate(() => document.getElementById('Failure').hidden), true);
    await context.close();
    await site.close();
  });
}
