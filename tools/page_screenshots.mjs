// The page's pictures in docs/: at a desktop width, and the first screen of a 360 × 800 phone in the
// light and the dark scheme, with a 100-litre wash, a reading of 080 and a target of 22 % typed in; then
// what the same phone shows above its keyboard (430 of its 800 points) while the reading is typed.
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
  { file: 'page-phone.png', viewport: { width: 360, height: 800 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  { file: 'page-phone-dark.png', viewport: { width: 360, height: 800 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    colorScheme: 'dark' },
  { file: 'page-phone-typing.png', viewport: { width: 360, height: 800 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    typing: { name: 'Text1', left: 430 } },
];
const browser = await launch();
try {
  for (const { file, typing, ...options } of shots) {
    const { context, page } = await openPage(browser, pagePath, { locale: 'ru-RU', ...options });
    for (const [name, text] of [['Text2', '100'], ['Text1', '080'], ['Text6', '22']]) {
      if (options.hasTouch) await page.tap('#' + name);
      else await page.click('#' + name);
      await page.keyboard.type(text);
    }
    // The phone's first screen as it is read, with the keyboard put away.
    if (options.hasTouch) await page.evaluate(() => { document.activeElement.blur(); scrollTo(0, 0); });
    if (typing) {
      // Tapped, then the keyboard takes the lower part of the screen, and the last digit is typed again.
      await page.tap('#' + typing.name);
      await page.setViewportSize({ width: options.viewport.width, height: typing.left });
      await page.waitForTimeout(400);
      await page.keyboard.press('Backspace');
      await page.keyboard.type('0');
    }
    await page.screenshot({ path: join(folder, file) });
    await context.close();
  }
} finally {
  await browser.close();
}
