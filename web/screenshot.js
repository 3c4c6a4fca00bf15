// Takes the README's screenshot of the web game: the page in Debian's headless Chromium on a
// touch screen, with its keys beside the board, the first level in play.
// Usage: node web/screenshot.js SITE OUT.png   (run by scripts/screenshots)
'use strict';
const { launch, openGame, pagePoint } = require('../tests/web/browser.js');

const [site, out] = process.argv.slice(2);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

(async () => {
  const browser = await launch();
  const page = await openGame(browser, site, {
    viewport: { width: 1320, height: 840, hasTouch: true },
  });
  await page.waitForFunction(() => window.presents > 0);
  await sleep(500);
  const start = await pagePoint(page, 512, 325);
  await page.touchscreen.tap(start.x, start.y);
  await sleep(1500);
  for (const key of ['ArrowUp', 'ArrowLeft']) {
    await page.keyboard.press(key);
    await sleep(200);
  }
  await page.screenshot({ path: out });
  await browser.close();
})();
