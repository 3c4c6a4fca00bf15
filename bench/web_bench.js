// The web game's figures in Debian's headless Chromium: load to the menu on screen over HTTP from
// web/serve.js, key to frame, a level's build-up, idle CPU of the page's main thread on each
// screen, the heap, and the bytes a first load downloads. Prints "figure|value" lines.
// Usage: node bench/web_bench.js SITE ROOM_LEVELS   (run by bench/web_bench, not a test)
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const {
  launch,
  openGame,
  pagePoint,
  hashOfCanvas,
  countPresents,
  serveSite,
} = require('../tests/web/browser.js');

const [site, roomLevels] = process.argv.slice(2);
const LOADS = 9;
const STEPS = 60;
const IDLE_MS = 5000;
const QUIET_MS = 300;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile95 = (values) =>
  [...values].sort((a, b) => a - b)[Math.ceil(values.length * 0.95) - 1];
const figure = (name, value) => console.log(`${name}|${value}`);

// The files of a first load, as the page fetches them.
function firstLoadFiles() {
  const listed = fs.readFileSync(path.join(site, 'files.txt'), 'utf8').split('\n').filter(Boolean);
  return ['index.html', 'pellimar.js', 'pellimar.wasm', 'files.txt', ...listed];
}

function downloadFigures() {
  let raw = 0;
  let gzipped = 0;
  for (const name of firstLoadFiles()) {
    const bytes = fs.readFileSync(path.join(site, name));
    raw += bytes.length;
    gzipped += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  figure('bytes of a first load, raw (MB)', (raw / 1e6).toFixed(2));
  figure('bytes of a first load, gzipped as web/serve.js sends them (MB)', (gzipped / 1e6).toFixed(2));
}

// One first load, in a browser context of its own (nothing cached): the time from the navigation
// to the put of the frame that shows the whole menu on the canvas. Each put is looked at once,
// after it, so that the looking does not hold up the page.
async function loadTime(browser, address, menu) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1200, height: 900 });
  await page.evaluateOnNewDocument(`window.hashOfCanvas = ${hashOfCanvas};`);
  await page.evaluateOnNewDocument(countPresents);
  await page.goto(address);
  let shown = { hash: '', at: 0, puts: 0 };
  while (shown.hash !== menu) {
    await page.waitForFunction(
      (seen) => window.putTimes.length > seen,
      { polling: 10 },
      shown.puts
    );
    shown = await page.evaluate(() => ({
      hash: window.hashOfCanvas(),
      at: window.putTimes[window.putTimes.length - 1],
      puts: window.putTimes.length,
    }));
  }
  await context.close();
  return shown.at;
}

// The machine's load average over the last minute, to tell a busy machine's figure.
const loadAverage = () => os.loadavg()[0].toFixed(1);

async function loadFigures(browser) {
  const { address, server } = await serveSite(site);
  const menu = await menuHash(browser);
  const loads = [];
  for (let k = 0; k < LOADS; k++) {
    const average = loadAverage();
    loads.push({ ms: await loadTime(browser, address, menu), average });
  }
  server.kill();
  const times = loads.map((load) => load.ms);
  figure(
    `load to the menu on screen, over HTTP, median of ${LOADS} (ms)`,
    median(times).toFixed(0)
  );
  figure(
    'each load in turn (ms), with the load average (1 min) as it began',
    loads.map((load) => `${load.ms.toFixed(0)} (${load.average})`).join(', ')
  );
}

// The page once the game has put its first frame, the menu, on the canvas.
async function menuShown(page) {
  await page.waitForFunction(() => window.presents > 0);
  await sleep(QUIET_MS);
}

async function menuHash(browser) {
  const page = await openGame(browser, site);
  await menuShown(page);
  const hash = await page.evaluate(() => window.hashOfCanvas());
  await page.close();
  return hash;
}

// Main-thread time of the page's tasks over IDLE_MS with nobody touching it.
async function idleShare(page) {
  const taskTime = async () => (await page.metrics()).TaskDuration;
  const before = await taskTime();
  await sleep(IDLE_MS);
  return (((await taskTime()) - before) * 1000 * 100) / IDLE_MS;
}

async function quiet(page) {
  let presents = -1;
  while (presents !== (await page.evaluate(() => window.presents))) {
    presents = await page.evaluate(() => window.presents);
    await sleep(QUIET_MS);
  }
}

async function click(page, x, y, button = 'left') {
  const at = await pagePoint(page, x, y);
  await page.mouse.click(at.x, at.y, { button });
}

async function heap(page) {
  const wasm = await page.evaluate(() => (typeof HEAPU8 !== 'undefined' ? HEAPU8.length : 0));
  const js = (await page.metrics()).JSHeapUsedSize;
  return ((wasm + js) / 1048576).toFixed(1);
}

async function screenFigures(browser) {
  const page = await openGame(browser, site);
  await menuShown(page);
  figure('idle main thread at the menu (% of a core)', (await idleShare(page)).toFixed(2));
  figure('heap after the menu, wasm memory and JS (MiB)', await heap(page));
  await click(page, 512, 425);
  await quiet(page);
  figure('idle main thread on the instructions (% of a core)', (await idleShare(page)).toFixed(2));
  await click(page, 700, 650, 'right');
  await quiet(page);
  // The build-up of the first level: from the click on Start to the last of its presents.
  await page.evaluate(() => (window.putTimes = []));
  await page.evaluate(() => {
    window.addEventListener('pointerdown', () => (window.clickedAt = performance.now()), true);
  });
  await click(page, 512, 325);
  await quiet(page);
  const buildUp = await page.evaluate(() => ({
    ms: window.putTimes[window.putTimes.length - 1] - window.clickedAt,
    presents: window.putTimes.length,
  }));
  figure('build-up of level 1 from the click on Start (ms)', buildUp.ms.toFixed(0));
  figure('its presents', buildUp.presents);
  figure('idle main thread in play (% of a core)', (await idleShare(page)).toFixed(2));
  figure('heap after a level, wasm memory and JS (MiB)', await heap(page));
  await page.close();
}

// Key to frame in an open room: the time from the key-down reaching the page to the frame of
// its step put on the canvas.
async function keyFigures(browser) {
  const page = await openGame(browser, site, {
    changes: { 'fisiere/nivel.in': fs.readFileSync(roomLevels) },
  });
  await menuShown(page);
  await click(page, 512, 325);
  await quiet(page);
  await page.evaluate(() => (window.putTimes = []));
  await page.evaluate(() => {
    window.addEventListener('keydown', () => (window.keyAt = performance.now()), true);
  });
  const delays = [];
  for (let k = 0; k < STEPS; k++) {
    const presents = await page.evaluate(() => window.presents);
    await page.keyboard.press(k % 2 === 0 ? 'ArrowRight' : 'ArrowLeft');
    await page.waitForFunction((was) => window.presents > was, { polling: 5 }, presents);
    delays.push(
      await page.evaluate(() => window.putTimes[window.putTimes.length - 1] - window.keyAt)
    );
    await sleep(50);
  }
  figure('key to frame, median (ms)', median(delays).toFixed(2));
  figure('key to frame, 95th percentile (ms)', percentile95(delays).toFixed(2));
  await page.close();
}

(async () => {
  const browser = await launch();
  try {
    downloadFigures();
    await loadFigures(browser);
    await screenFigures(browser);
    await keyFigures(browser);
  } finally {
    await browser.close();
  }
})();
