// The page's pictures in docs/: at a desktop width and on a 360-pixel phone, with a 100-litre wash,
// a reading of 080 and a target of 22 % typed in.
//   node tools/page_screenshots.mjs build/web/tarvel.html docs
// playwright-core comes from tests/web (npm ci there first).
import { join } from 'node:path';
import { launch, openPage } from '../tests/web/browser.mjs';

const [pagePath, folder] = process.argv.slice(2);
if (!pagePath || !folder) {
  console.error('usage: node tools/page_screenshots.mjs TARVEL_HTML FOLDER');
  process.exit(2);
}
const shots = [
  { file: 'page-desktop.png', viewport: { width: 800, height: 640 }, deviceScaleFactor: 1 },
  { file: 'page-phone.png', viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
];
const browser = await launch();
try {
  for (const { file, ...options } of shots) {
    const { context, page } = await openPage(browser, pagePath, { locale: 'ru-RU', ...options });
    for (const [name, text] of [['Text2', '100'], ['Text1', '080'], ['Text6', '22']]) {
      await page.click('#' + name);
      await page.keyboard.type(text);
    }
    await page.screenshot({ path: join(folder, file) });
    await context.close();
  }
} finally {
  await browser.close();
}
