// Lighthouse over the served site, in Debian's Chromium ($CHROME_PATH, or the one the page tests find):
// the four category scores on mobile and desktop, the audits that lose points, and the load metrics.
// The site is served gzipped from 127.0.0.1, as a web host would serve it.
//   node bench/web/lighthouse.mjs build/web/site [runs]
// lighthouse and chrome-launcher come from tests/web (npm ci there first).
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';
import { chromiumPath, quiet } from '../../tests/web/browser.mjs';
import { serve } from '../../tests/web/serve.mjs';

const folder = process.argv[2];
const runs = Number(process.argv[3] || 3);
if (!folder) {
  console.error('usage: node bench/web/lighthouse.mjs SITE_FOLDER [runs]');
  process.exit(2);
}
const fromTests = createRequire(new URL('../../tests/web/package.json', import.meta.url));
const load = (name) => import(pathToFileURL(fromTests.resolve(name)).href);
const { default: lighthouse } = await load('lighthouse');
const { default: desktopConfig } = await load('lighthouse/core/config/desktop-config.js');
const chromeLauncher = await load('chrome-launcher');

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift',
  'speed-index'];

const site = await serve(folder, { compress: true });
const chrome = await chromeLauncher.launch({
  chromePath: process.env.CHROME_PATH || chromiumPath(),
  chromeFlags: ['--headless=new', '--no-sandbox', ...quiet],
});
try {
  for (const [form, config] of [['mobile', undefined], ['desktop', desktopConfig]]) {
    const scores = {};
    const lost = new Set();
    const measured = Object.fromEntries(metrics.map((id) => [id, []]));
    for (let run = 0; run < runs; ++run) {
      const { lhr } = await lighthouse(site.origin + '/', { port: chrome.port, output: 'json', logLevel: 'error' }, config);
      for (const [id, category] of Object.entries(lhr.categories)) {
        (scores[id] ||= []).push(Math.round(category.score * 100));
        for (const ref of category.auditRefs) {
          const audit = lhr.audits[ref.id];
          if (ref.weight === 0 || audit.score === null || audit.score === 1) continue;
          lost.add(`${id}: ${ref.id} (${[audit.displayValue, audit.explanation].filter(Boolean).join('; ') || audit.score})`);
        }
      }
      for (const id of metrics) measured[id].push(lhr.audits[id].numericValue);
      if (run === 0) console.log(`Lighthouse ${lhr.lighthouseVersion}, ${lhr.environment.hostUserAgent.match(/Chrome\/[\d.]+/)}`);
    }
    console.log(`${form}, ${runs} runs: ` + Object.entries(scores).map(([id, values]) =>
      `${id} ${median(values)} (${Math.min(...values)}–${Math.max(...values)})`).join(', '));
    console.log('  medians: ' + metrics.map((id) => `${id} ${median(measured[id]).toFixed(id === 'cumulative-layout-shift' ? 3 : 0)}`).join(', '));
    for (const line of lost) console.log('  loses points: ' + line);
  }
} finally {
  await chrome.kill();
  await site.close();
}
