// The web game in Debian's headless Chromium: each scenario of the frames' writer played in the
// page, every screen compared with the drawing oracle's frame; the same with the page smaller
// than the canvas and on a touch screen; the end page, the context menu and the scaling; a
// collection of the player's own opened from the page; the page over HTTP from web/serve.js.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const {
  launch,
  openGame,
  expectScreen,
  pagePoint,
  hashOfCanvas,
  serveSite,
} = require('./browser.js');

const SITE = process.env.PELLIMAR_WEB_SITE;
const WORK = process.env.PELLIMAR_WEB_WORK;
const QUIET_MS = 300; // a screen is complete once nothing was drawn so long
const REPEATS = 10; // the key-downs a browser repeats while a key is held
const REPEAT_MS = 33;
const LONG_PRESS_MS = 700; // longer than the page's long press
const EXIT_PAUSE_MS = 1000;
const LINES_TIMEOUT_MS = 30000; // the longest wait for the game's lines in the console
const MOVE_KEYS = { u: 'ArrowUp', d: 'ArrowDown', l: 'ArrowLeft', r: 'ArrowRight' };
const BUTTONS = { left: 'left', right: 'right' };

let browser;
const scenarios = path.join(WORK, 'scenarios');

// The scenarios are written before the tests are made, one test for each name in their index.
fs.rmSync(scenarios, { recursive: true, force: true });
execFileSync(process.env.PELLIMAR_WEB_FRAMES, [
  process.env.PELLIMAR_WEB_GAME_DIR,
  process.env.PELLIMAR_LEVELS_DIR,
  scenarios,
]);
const SCENARIOS = JSON.parse(fs.readFileSync(path.join(scenarios, 'index.json'), 'utf8'));

before(async () => {
  browser = await launch();
});

after(async () => {
  if (browser) {
    await browser.close();
  }
});

function readScenario(name) {
  const scenario = JSON.parse(fs.readFileSync(path.join(scenarios, `${name}.json`), 'utf8'));
  const changes = {};
  for (const [file, source] of Object.entries(scenario.changes)) {
    changes[file] = source === null ? null : fs.readFileSync(path.join(scenarios, source));
  }
  return { steps: scenario.steps, changes, query: scenario.query };
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const hashNow = (page) => page.evaluate(() => window.hashOfCanvas());

// The player's hands: a mouse and a keyboard, or a finger on the canvas and on the page's keys.
function desktopHands(page) {
  return {
    click: async (x, y, button) => {
      const at = await pagePoint(page, x, y);
      await page.mouse.click(at.x, at.y, { button: BUTTONS[button] });
    },
    tap: (key) => page.keyboard.press(key),
    hold: (key) => page.keyboard.down(key),
    up: (key) => page.keyboard.up(key),
  };
}

async function touchKeyCentre(page, key) {
  return page.evaluate((name) => {
    const box = document.querySelector(`#touch button[data-key="${name}"]`).getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  }, key);
}

function touchHands(page) {
  return {
    click: async (x, y, button) => {
      const at = await pagePoint(page, x, y);
      await page.touchscreen.touchStart(at.x, at.y);
      if (button === 'right') {
        await sleep(LONG_PRESS_MS);
      }
      await page.touchscreen.touchEnd();
    },
    tap: async (key) => {
      const at = await touchKeyCentre(page, key);
      await page.touchscreen.tap(at.x, at.y);
    },
    hold: async (key) => {
      const at = await touchKeyCentre(page, key);
      await page.touchscreen.touchStart(at.x, at.y);
    },
    up: () => page.touchscreen.touchEnd(),
  };
}

// Waits until the page says that the game has ended, then for the program's end about a second
// later, as the desktop game's window closes a second before its process ends.
async function expectEnd(page) {
  await page.waitForFunction(() => !document.getElementById('ended').hidden, { timeout: 30000 });
  const shown = Date.now();
  await page.waitForFunction(() => document.body.getAttribute('data-game') === 'ended', {
    polling: 20,
    timeout: 10000,
  });
  const pause = Date.now() - shown;
  assert.ok(pause > 0.8 * EXIT_PAUSE_MS && pause < 2 * EXIT_PAUSE_MS, `ended ${pause} ms later`);
  assert.ok(await page.evaluate(() => document.getElementById('canvas').hidden));
}

// The game wrote count lines, each naming the level file and the level alone.
async function expectLevelFailures(lines, level, count) {
  const deadline = Date.now() + LINES_TIMEOUT_MS;
  while (lines.length < count && Date.now() < deadline) {
    await sleep(QUIET_MS);
  }
  assert.strictEqual(lines.length, count, `lines: ${JSON.stringify(lines)}`);
  for (const line of lines) {
    assert.ok(line.includes('fisiere/nivel.in'), line);
    assert.deepStrictEqual(line.match(/\d+/g), [String(level)], line);
  }
}

// Each move of a solution walks or pushes: one present, awaited before the next key.
async function playMoves(page, hands, moves) {
  for (const move of moves) {
    const before = await page.evaluate(() => window.presents);
    await hands.tap(MOVE_KEYS[move.toLowerCase()]);
    await page.waitForFunction((was) => window.presents > was, { polling: 5 }, before);
  }
}

// The lines the game writes to the page's console, as they come.
function gameLines(page) {
  const lines = [];
  page.on('console', (message) => {
    if (message.text().startsWith('pellimar:')) {
      lines.push(message.text());
    }
  });
  return lines;
}

async function play(name, { viewport, touch = false } = {}) {
  const { steps, changes, query } = readScenario(name);
  const page = await openGame(browser, SITE, { changes, viewport, query });
  await playSteps(page, steps, touch ? touchHands(page) : desktopHands(page), gameLines(page));
  await page.close();
}

async function playSteps(page, steps, hands, lines) {
  for (const step of steps) {
    if (step.expect) {
      await expectScreen(page, step.expect, step.name);
    } else if (step.expect_now) {
      await sleep(QUIET_MS);
      assert.strictEqual(await hashNow(page), step.expect_now, `the ${step.name} screen`);
    } else if (step.do === 'click') {
      await hands.click(step.x, step.y, step.button);
    } else if (step.do === 'tap' || step.do === 'hold' || step.do === 'up') {
      await hands[step.do](step.key);
    } else if (step.do === 'repeat') {
      for (let k = 0; k < REPEATS; k++) {
        await sleep(REPEAT_MS);
        await page.keyboard.down(step.key);
      }
    } else if (step.do === 'lose_focus') {
      const other = await browser.newPage();
      await other.bringToFront();
      await sleep(QUIET_MS);
      await other.close();
      await page.bringToFront();
    } else if (step.do === 'moves') {
      await playMoves(page, hands, step.moves);
    } else if (step.do === 'count_presents') {
      await page.evaluate(() => (window.presents = 0));
    } else if (step.presents !== undefined) {
      await sleep(QUIET_MS);
      assert.strictEqual(await page.evaluate(() => window.presents), step.presents, 'presents');
    } else if (step.level_failure !== undefined) {
      await expectLevelFailures(lines, step.level_failure, step.lines || 1);
    } else if (step.expect_end) {
      await expectEnd(page);
    }
  }
  assert.deepStrictEqual(page.errors, []);
}

for (const name of SCENARIOS) {
  test(name, () => play(name));
}

// A page smaller than the canvas shows it smaller, and every click lands on the game's pixel.
test('borders, on a page smaller than the canvas', () =>
  play('borders', { viewport: { width: 700, height: 540 } }));

// On a touch screen a tap is a left click, a long press a right click, and the page's keys give
// the arrows, r and Esc.
test('flow, on a touch screen', () =>
  play('flow', { viewport: { width: 1280, height: 800, hasTouch: true }, touch: true }));

// Where the page has room, the canvas grows by whole pixels and is drawn without smoothing; a
// right click opens no menu over it.
test('the canvas on a large page', async () => {
  const page = await openGame(browser, SITE, { viewport: { width: 2200, height: 1700 } });
  await page.waitForFunction(() => document.getElementById('canvas').style.width !== '');
  const shown = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return { width: box.width, height: box.height, rendering: getComputedStyle(canvas).imageRendering };
  });
  assert.deepStrictEqual(shown, { width: 2048, height: 1536, rendering: 'pixelated' });
  await page.evaluate(() => {
    window.addEventListener('contextmenu', (e) => (window.menuPrevented = e.defaultPrevented));
  });
  const at = await pagePoint(page, 700, 650);
  await page.mouse.click(at.x, at.y, { button: 'right' });
  assert.strictEqual(await page.evaluate(() => window.menuPrevented), true);
  await page.close();
});

// A collection of the player's own, opened from the page: one with too few levels the game can
// play changes nothing; the second set with a level that has no solution among its own is played
// without it. The page says, word for word, what the level tool's use says of each, keeps the
// level file that use writes, and the game plays it until the player asks for the game's levels.
test('a collection of the player\'s own', async () => {
  const own = path.join(WORK, 'own');
  fs.rmSync(own, { recursive: true, force: true });
  fs.mkdirSync(own, { recursive: true });
  const set = fs.readFileSync(path.join(process.env.PELLIMAR_LEVELS_DIR, 'sets', '2.txt'), 'utf8');
  const third = set.indexOf('Title:', set.indexOf('Title:', set.indexOf('Title:') + 1) + 1);
  const collections = {
    'two.txt': set.slice(0, third),
    'mine.txt': set.slice(0, third) + 'Title: Two in a row\n#######\n#@$$..#\n#######\n\n' +
      set.slice(third),
  };
  const use = (name) => {
    fs.writeFileSync(path.join(own, name), collections[name]);
    const run = spawnSync(process.env.PELLIMAR_LEVELS_TOOL, ['use', name], {
      cwd: own,
      env: { ...process.env, XDG_DATA_HOME: path.join(own, name + '.data') },
      encoding: 'utf8',
    });
    const written = path.join(own, name + '.data', 'pellimar', 'fisiere', 'nivel.in');
    return {
      status: run.status,
      shown: run.stderr + run.stdout.replace(/^wrote .*\n/m, ''),
      levels: fs.existsSync(written) ? fs.readFileSync(written, 'utf8') : null,
    };
  };
  const messages = (page) =>
    page.evaluate(() => document.querySelector('#own-messages pre').textContent);

  const { steps, changes } = readScenario('second_set');
  const page = await openGame(browser, SITE, { changes });
  const lines = gameLines(page);
  const input = await page.$('#collection');

  const refused = use('two.txt');
  assert.strictEqual(refused.status, 1);
  await input.uploadFile(path.join(own, 'two.txt'));
  await page.waitForFunction(() => document.getElementById('own-messages').open);
  assert.strictEqual(await messages(page), refused.shown);
  assert.strictEqual(await page.evaluate(() => sessionStorage.length), 0);

  const used = use('mine.txt');
  assert.strictEqual(used.status, 0);
  assert.match(used.shown, /^mine\.txt:\d+:\d+: level 3 "Two in a row": .*; skipped\n/);
  await Promise.all([page.waitForNavigation(), input.uploadFile(path.join(own, 'mine.txt'))]);
  assert.strictEqual(await messages(page), used.shown);
  const kept = await page.evaluate(() => JSON.parse(sessionStorage.getItem('pellimar.own')));
  assert.strictEqual(kept.levels, used.levels);
  // The first level played through to the second is enough: the levels are use's own.
  const second = steps.findIndex((step) => step.name === 'level 2');
  assert.ok(second > 0);
  await playSteps(page, steps.slice(0, second + 1), desktopHands(page), lines);
  // The game's own levels come back at the player's word.
  await Promise.all([page.waitForNavigation(), page.click('#game-levels')]);
  assert.strictEqual(await page.evaluate(() => sessionStorage.length), 0);
  assert.strictEqual(await page.evaluate(() => document.getElementById('own-state').textContent), '');
  await page.close();
});

// The folder served as scripts/web --serve serves it: over HTTP on 127.0.0.1 the page reaches the
// menu after a first load of at most FIRST_LOAD_BYTES; an address the server cannot decode is
// refused without its end, and one that leads out of the folder finds nothing.
const FIRST_LOAD_BYTES = 2 * 1024 * 1024;
test('the page over HTTP from web/serve.js', async () => {
  const { address, server } = await serveSite(SITE);
  try {
    const page = await browser.newPage();
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(String(error)));
    await page.setViewport({ width: 1200, height: 900 });
    await page.evaluateOnNewDocument(`window.hashOfCanvas = ${hashOfCanvas.toString()};`);
    const network = await page.target().createCDPSession();
    await network.send('Network.enable');
    let bytes = 0;
    network.on('Network.loadingFinished', (loaded) => (bytes += loaded.encodedDataLength));
    await page.goto(address);
    const menu = readScenario('flow').steps.find((step) => step.name === 'menu');
    await expectScreen(page, menu.expect, 'menu');
    assert.ok(bytes > 0 && bytes <= FIRST_LOAD_BYTES, `the first load took ${bytes} bytes`);
    assert.strictEqual((await fetch(`${address}%E0%A4%A`)).status, 400);
    assert.strictEqual((await fetch(`${address}..%2F..%2Fetc%2Fpasswd`)).status, 404);
    assert.strictEqual((await fetch(`${address}files.txt`)).status, 200);
    assert.deepStrictEqual(page.errors, []);
    await page.close();
  } finally {
    server.kill();
  }
});
