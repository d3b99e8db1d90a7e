import { launch, openPage } from './engines.mjs';
const b = await launch({ name: process.argv[2], locale: process.argv[3], env: process.argv[4] ? { LANG: process.argv[4] } : undefined });
try {
const { page, context } = await openPage(b, '/work/wt/web-engines/build/web/tarvel.html');
console.log(process.argv.slice(2), await page.evaluate(() => [navigator.language, navigator.languages, document.documentElement.dataset.state, document.getElementById('Failure').hidden || document.getElementById('Failure').textContent]));
await context.close();
} catch (e) { console.log('ERR', e.message.slice(0,300)); }
await b.close();
