// The web game in Debian's headless Chromium, driven through puppeteer-core: the page is served
// from the built folder through the browser's own request interception (no socket), with files
// left out or changed as a case asks, or over HTTP by web/serve.js; the canvas read back as the
// hash of its pixels, and its frames counted.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const CHROMIUM = process.env.PELLIMAR_CHROMIUM || '/usr/lib/chromium/chromium';
const ORIGIN = 'http://pellimar.test';
const SCREEN_TIMEOUT_MS = 30000;

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
};

// The hash that the frames' writer gives each frame: FNV-1a over the red, green and blue bytes of
// every pixel, row by row. The page computes it over its canvas.
function hashOfCanvas() {
  const canvas = document.getElementById('canvas');
  if (canvas.hidden || canvas.width === 0) {
    return 'hidden';
  }
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let hash = 0x811c9dc5;
  for (let k = 0; k < data.length; k += 4) {
    for (let c = 0; c < 3; c++) {
      hash = Math.imul(hash ^ data[k + c], 0x01000193) >>> 0;
    }
  }
  return hash.toString(16).padStart(8, '0');
}

// Counts the frames put on a canvas, in window.presents, and keeps the end of each put, on the
// page's clock, in window.putTimes.
function countPresents() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  window.presents = 0;
  window.putTimes = [];
  CanvasRenderingContext2D.prototype.putImageData = function (...given) {
    const result = put.apply(this, given);
    window.presents++;
    window.putTimes.push(performance.now());
    return result;
  };
}

// Serves the folder with web/serve.js, as scripts/web --serve does, on a free port of 127.0.0.1:
// the address it prints once it listens, and its process.
async function serveSite(site) {
  const serve = path.join(__dirname, '..', '..', 'web', 'serve.js');
  const server = spawn(process.execPath, [serve, site, '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  try {
    const address = await new Promise((done, fail) => {
      server.stdout.once('data', (said) => {
        const found = /http:\/\/\S+/.exec(String(said));
        return found ? done(found[0]) : fail(new Error(`serve.js said: ${said}`));
      });
      server.once('exit', (status) => fail(new Error(`serve.js ended with ${status}`)));
    });
    return { address, server };
  } catch (error) {
    server.kill();
    throw error;
  }
}

async function launch() {
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    pipe: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-timer-throttling',
      '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows',
      '--no-first-run',
    ],
  });
}

// Opens the page of the game in the folder site; changes maps a file of the game to null (the
// server does not have it) or to the bytes served instead.
async function openGame(browser, site, { changes = {}, viewport, query = '' } = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport || { width: 1200, height: 900 });
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const name = new URL(request.url()).pathname.slice(1) || 'index.html';
    const file = path.join(site, name);
    if (name in changes) {
      const body = changes[name];
      if (body === null) {
        request.respond({ status: 404, body: '' });
      } else {
        request.respond({ status: 200, contentType: 'application/octet-stream', body });
      }
    } else if (fs.existsSync(file)) {
      request.respond({
        status: 200,
        contentType: TYPES[path.extname(file)] || 'application/octet-stream',
        body: fs.readFileSync(file),
      });
    } else {
      request.respond({ status: 404, body: '' });
    }
  });
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.errors = errors;
  await page.evaluateOnNewDocument(`window.hashOfCanvas = ${hashOfCanvas.toString()};`);
  await page.evaluateOnNewDocument(countPresents);
  await page.goto(`${ORIGIN}/index.html${query}`);
  return page;
}

// Waits until the canvas shows the frame of the hash given.
async function expectScreen(page, hash, name, timeout = SCREEN_TIMEOUT_MS) {
  try {
    await page.waitForFunction((wanted) => window.hashOfCanvas() === wanted, {
      polling: 20,
      timeout,
    }, hash);
  } catch (error) {
    const shown = await page.evaluate(() => window.hashOfCanvas());
    throw new Error(
      `the ${name} screen did not appear: the canvas shows ${shown}, not ${hash}` +
        (page.errors.length ? ` (page errors: ${page.errors.join('; ')})` : '')
    );
  }
}

// The page's point of a pixel of the game's screen, wherever and however large the canvas is.
async function pagePoint(page, x, y) {
  return page.evaluate(
    (gx, gy) => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      return {
        x: box.left + ((gx + 0.5) * box.width) / canvas.width,
        y: box.top + ((gy + 0.5) * box.height) / canvas.height,
      };
    },
    x,
    y
  );
}

module.exports = {
  launch,
  openGame,
  expectScreen,
  pagePoint,
  hashOfCanvas,
  countPresents,
  serveSite,
};
