// page.test.js -- the web build in headless Chromium, played as a player would: title, a game, the high score, a second tab, Escape
'use strict';

const assert = require('node:assert/strict');
const { describe, test } = require('node:test');
const { execFileSync } = require('node:child_process');
const h = require('./harness');
const { Script } = require('./scripts');

const fs = require('node:fs');
const path = require('node:path');

const WEB = process.env.PUNYURA_WEB || path.join(__dirname, '../../build/web');
const DIST = process.env.PUNYURA_DIST || path.join(__dirname, '../../build/dist');
const NATIVE = process.env.PUNYURA_REPLAY_NATIVE;
const VIEWPORT = { width: 800, height: 600 };  // the playfield fills it, at 1.25 device pixels a pixel

const served = h.servedInBrowser(WEB);

async function open(context, query = '') {
  const page = await context.newPage();
  await page.setViewportSize(VIEWPORT);
  const lines = h.collectConsole(page);
  await page.goto(served.server.url + query);
  return { page, lines };
}

// A page of the context at the server's blank page, where no game runs.
async function blankPage(context) {
  const page = await context.newPage();
  await page.goto(served.server.url + 'blank');
  return page;
}

// Closes a page of the game and waits until the browser has freed its one-copy lock, which
// happens a moment after the page has gone.
async function closeGame(context, page) {
  await page.close();
  const probe = await blankPage(context);
  // Polled from here: waitForFunction takes the promise an async function returns as its answer.
  let held = 1;
  for (let waited = 0; held > 0 && waited < 5000; waited += 50) {
    held = await probe.evaluate(async () => (await navigator.locks.query()).held.length);
    if (held > 0) await probe.waitForTimeout(50);
  }
  assert.equal(held, 0, 'the closed page still holds the one-copy lock');
  await probe.close();
}

async function phase(page) { return Number(h.parseRecord(await h.record(page)).phase); }

async function waitForPhase(page, wanted, timeoutMs = 15000) {
  await page.waitForFunction((p) => / phase=/.test(' ' + window.punyura.record()) &&
                             window.punyura.record().startsWith('phase=' + p + ' '), wanted,
                             { timeout: timeoutMs, polling: 20 });
}

// Canvas pixels from the page's pointer position; (x + 0.5, y + 0.5) is the middle of a pixel.
async function pointAt(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  await page.mouse.move(box.x + x * box.width / 640, box.y + y * box.height / 480);
}

async function click(page, x, y) {
  await pointAt(page, x, y);
  await page.mouse.down();
  await page.waitForTimeout(50);
  await page.mouse.up();
}

// Straight up from the cannon: no target can be in the way, and the shot falls into the water.
async function missStraightUp(page) {
  await pointAt(page, 90, 100);
  await page.waitForTimeout(80);  // the aim is sampled while the button is up
  await click(page, 90, 100);
  await page.waitForFunction(() => !/^phase=[2] /.test(window.punyura.record()), null, { timeout: 5000, polling: 10 });
  await page.waitForFunction(() => /^phase=[27] /.test(window.punyura.record()), null, { timeout: 10000, polling: 20 });
}

async function playToResult(page) {
  await waitForPhase(page, 0);
  await h.waitForFrames(page, 10);
  await click(page, 320, 240);
  await waitForPhase(page, 2);
  for (let i = 0; i < 3; ++i) await missStraightUp(page);
  await waitForPhase(page, 7);
  // The result screen saves the score in its first frame, which stores it in the browser at
  // once: two frames on, it is stored whatever the timing.
  const reached = await page.evaluate(() => window.punyura.frameCount());
  await h.waitForFrames(page, reached + 2);
}

// How many pixels of a canvas box have the texts' grey (64, 64, 64).
function greyPixels(rgba, box) {
  let count = 0;
  for (let y = box.y; y < box.y + box.h; ++y) {
    for (let x = box.x; x < box.x + box.w; ++x) {
      const i = (y * 640 + x) * 4;
      if (rgba[i] === 64 && rgba[i + 1] === 64 && rgba[i + 2] === 64) ++count;
    }
  }
  return count;
}

describe('the page', () => {
  test('opens titled, shows the title, and a whole game leads to the result and back to the title', async () => {
    const context = await served.browser.newContext();
    const { page, lines } = await open(context);
    assert.equal(await page.title(), 'ぷにゅら砲');
    await h.waitForFrames(page, 20);
    assert.equal(await phase(page), 0);
    const title = await h.canvasPixels(page);
    assert.ok(greyPixels(title, { x: 296, y: 376, w: 180, h: 28 }) > 100, 'the caption "Click to Start !" is drawn');
    assert.equal(await page.locator('#message').isVisible(), false, 'nothing to read but the game');

    await playToResult(page);
    const result = await h.canvasPixels(page);
    assert.ok(greyPixels(result, { x: 160, y: 50, w: 300, h: 72 }) > 1000, '"GAMEOVER" is drawn');
    await page.waitForTimeout(100);
    await click(page, 320, 240);
    await waitForPhase(page, 0);

    assert.deepEqual(lines.filter((l) => /no glyph|cannot|error/i.test(l)), [], 'nothing was done without');
    await context.close();
  });

  for (const pointerType of ['mouse', 'touch']) {
    test(`a press and its release between two frames still count as a click (${pointerType})`, async () => {
      const context = await served.browser.newContext();
      const { page } = await open(context);
      await h.waitForFrames(page, 20);
      // Both events in one task of the page: no frame can run between them.
      await page.evaluate((type) => {
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        const at = { clientX: box.left + 320, clientY: box.top + 240, button: 0, pointerId: 1, pointerType: type,
                     isPrimary: true, bubbles: true };
        canvas.dispatchEvent(new PointerEvent('pointerdown', { ...at, buttons: 1 }));
        canvas.dispatchEvent(new PointerEvent('pointerup', { ...at, buttons: 0 }));
      }, pointerType);
      await waitForPhase(page, 2, 3000);
      await context.close();
    });
  }

  test('the high score is kept across reloads, and a damaged stored value reads as 0 and is logged', async () => {
    const context = await served.browser.newContext();
    // A context left without a page may drop its local storage: one stays open throughout, as a
    // player's other tabs would.
    await blankPage(context);
    let { page } = await open(context);
    await playToResult(page);
    assert.equal(await page.evaluate(() => localStorage.getItem('punyura.score')), '0',
                 'the first result screen stores the score as the file would hold it');
    await page.evaluate(() => localStorage.setItem('punyura.score', '12'));
    await closeGame(context, page);

    ({ page } = await open(context));
    await h.waitForFrames(page, 5);
    let fields = h.parseRecord(await h.record(page));
    assert.equal(fields.highScore, '12');
    assert.equal(fields.highScoreText, '"12"');
    await playToResult(page);
    assert.equal(await page.evaluate(() => localStorage.getItem('punyura.score')), '12',
                 'a lower score leaves the best one stored');
    await page.evaluate(() => localStorage.setItem('punyura.score', 'x7'));
    await closeGame(context, page);

    let lines;
    ({ page, lines } = await open(context));
    await h.waitForFrames(page, 5);
    fields = h.parseRecord(await h.record(page));
    assert.equal(fields.highScore, '0');
    assert.equal(lines.filter((l) => /score\.txt holds no valid score/.test(l)).length, 1);
    await context.close();
  });

  test('a browser that refuses to store the score plays on, keeps the stored best and says so at the save', async () => {
    const context = await served.browser.newContext();
    const probe = await blankPage(context);  // loaded before the refusal: it can still set and read
    await probe.evaluate(() => localStorage.setItem('punyura.score', '12'));
    await context.addInitScript(() => {
      Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
    });
    const { page, lines } = await open(context);
    await playToResult(page);
    await click(page, 320, 240);
    await waitForPhase(page, 0);
    assert.equal(h.parseRecord(await h.record(page)).highScore, '12');
    assert.equal(await probe.evaluate(() => localStorage.getItem('punyura.score')), '12');
    assert.equal(lines.filter((l) => /score\.txt cannot be saved \(the browser's storage is full or refused it\)/.test(l)).length, 1,
                 'one line for the result screen\'s one save');
    assert.deepEqual(lines.filter((l) => /page error/.test(l)), []);
    await context.close();
  });

  test('a second tab is refused while the first is open, and starts once it is closed', async () => {
    const context = await served.browser.newContext();
    const first = await open(context);
    await h.waitForFrames(first.page, 5);
    const second = await open(context);
    await second.page.locator('#message').waitFor({ state: 'visible', timeout: 5000 });
    assert.match(await second.page.locator('#message').innerText(), /ほかのタブ/);
    await second.page.waitForTimeout(300);
    assert.equal(await second.page.evaluate(() => window.punyura.frameCount()), 0, 'the second copy never ran');
    assert.ok(await first.page.evaluate(() => window.punyura.frameCount()) > 5, 'the first one runs on');

    await closeGame(context, first.page);
    await second.page.reload();
    await h.waitForFrames(second.page, 5, 10000);
    await context.close();
  });

  test('Escape ends the game: the page says so and how to play again', async () => {
    const context = await served.browser.newContext();
    const { page, lines } = await open(context);
    await h.waitForFrames(page, 10);
    await page.keyboard.press('Escape');
    await page.locator('#message').waitFor({ state: 'visible', timeout: 3000 });
    assert.match(await page.locator('#message').innerText(), /終了しました[\s\S]*Reload/);
    const frames = await page.evaluate(() => window.punyura.frameCount());
    await page.waitForTimeout(200);
    assert.equal(await page.evaluate(() => window.punyura.frameCount()), frames, 'no frame after Escape');
    assert.ok(lines.some((l) => /^presented \d+ frames/.test(l)) && lines.some((l) => l === 'shut down'));
    await context.close();
  });

  test('a tab ended with Escape lets go of the one-tab lock at once: a new tab starts the game beside it', async () => {
    const context = await served.browser.newContext();
    const ended = await open(context);
    await h.waitForFrames(ended.page, 5);
    await ended.page.keyboard.press('Escape');
    await ended.page.locator('#message').waitFor({ state: 'visible', timeout: 3000 });
    const next = await open(context);
    await h.waitForFrames(next.page, 5, 10000);
    assert.equal(await next.page.locator('#message').isVisible(), false, 'the new tab was refused');
    assert.match(await ended.page.locator('#message').innerText(), /終了しました/);
    await context.close();
  });

  test('an unfocused page stands still and takes up the beat again without catching up', async () => {
    const context = await served.browser.newContext();
    const { page } = await open(context);
    await h.waitForFrames(page, 10);
    assert.equal(await page.evaluate(() => window.punyura.audioState()), 'running');
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    const stopped = await page.evaluate(() => window.punyura.frameCount());
    await page.waitForTimeout(1000);
    assert.ok(await page.evaluate(() => window.punyura.frameCount()) <= stopped + 1, 'frames ran while unfocused');
    assert.equal(await page.evaluate(() => window.punyura.audioState()), 'suspended', 'the sounds play on');
    const resumedAt = await page.evaluate(() => { window.dispatchEvent(new Event('focus')); return performance.now(); });
    await page.waitForTimeout(1000);
    const { frames, now } = await page.evaluate(() => ({ frames: window.punyura.frameCount(), now: performance.now() }));
    assert.equal(await page.evaluate(() => window.punyura.audioState()), 'running', 'the sounds stay paused');
    const expected = (now - resumedAt) * 60 / 1000;
    assert.ok(frames - stopped <= expected + 3, `${frames - stopped} frames in ${(now - resumedAt).toFixed(0)} ms: a burst`);
    assert.ok(frames - stopped >= expected / 2, `${frames - stopped} frames in ${(now - resumedAt).toFixed(0)} ms: the game did not take up its beat again`);
    await context.close();
  });

  test('the music is decoded to its whole length, so its loop has no gap', async () => {
    const context = await served.browser.newContext();
    const { page, lines } = await open(context);
    await h.waitForFrames(page, 30);
    // The loop is one buffer repeated: gapless when it holds exactly the music's samples.
    const wav = fs.readFileSync(path.join(DIST, 'sound/bgm.wav'));
    const dataAt = wav.indexOf('data');
    const frames = wav.readUInt32LE(dataAt + 4) / (wav.readUInt16LE(22) * wav.readUInt16LE(34) / 8);
    let decoded;
    for (let waited = 0; !decoded && waited < 10000; waited += 100) {
      decoded = lines.find((l) => l.startsWith('sound sound/bgm.ogg: '));
      if (!decoded) await page.waitForTimeout(100);
    }
    assert.ok(decoded, 'the music was decoded');
    assert.match(decoded, new RegExp(`: ${frames} frames at ${wav.readUInt32LE(24)} Hz`));
    await context.close();
  });

  // The box the playfield fills in a window of that many device pixels: the rule of
  // platform/common/viewport.cpp, which the page follows.
  function fitted(width, height) {
    const w = width * 480 <= height * 640 ? width : Math.floor(height * 640 / 480);
    const h = width * 480 <= height * 640 ? Math.floor(width * 480 / 640) : height;
    return { x: Math.floor((width - w) / 2), y: Math.floor((height - h) / 2), width: w, height: h };
  }

  test('the canvas fills the largest 4:3 box of the window, sharp at a whole scale and filtered at any other, and a pointer over a bar counts as the nearest edge', async () => {
    const windows = [
      // [CSS width, height, pixel ratio, whole]
      [1280, 960, 1, true], [1280, 800, 1, false], [1366, 768, 1, false], [640, 480, 2, true],
      [500, 400, 1, false], [3840, 2160, 1, false],
    ];
    for (const [width, height, ratio, whole] of windows) {
      const context = await served.browser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio });
      const page = await context.newPage();
      await page.goto(served.server.url);
      await h.waitForFrames(page, 5);
      const shown = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        const ratio = window.devicePixelRatio;
        return { box: { x: box.left * ratio, y: box.top * ratio, width: box.width * ratio, height: box.height * ratio },
                 rendering: getComputedStyle(canvas).imageRendering,
                 scroll: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight] };
      });
      const where = `${width} x ${height} at ${ratio}`;
      const expected = fitted(width * ratio, height * ratio);
      for (const side of ['x', 'y', 'width', 'height']) {
        assert.ok(Math.abs(shown.box[side] - expected[side]) < 0.5, `${where}: ${JSON.stringify(shown.box)}, not ${JSON.stringify(expected)}`);
      }
      assert.equal(shown.rendering, whole ? 'pixelated' : 'auto', where);
      assert.deepEqual(shown.scroll, [width, height], `${where}: the page scrolls`);
      if (width === 1280 && height === 800) {
        // The pointer in the middle of a playfield pixel, and over either bar.
        await pointAt(page, 123.5, 321.5);
        await page.waitForFunction(() => / mouse=123,321 /.test(window.punyura.record()), null, { timeout: 3000 });
        await page.mouse.move(20, 300);
        await page.waitForFunction(() => / mouse=0,\d+ /.test(window.punyura.record()), null, { timeout: 3000 });
        await page.mouse.move(1270, 790);  // (790 * 480 / 800) rounded down
        await page.waitForFunction(() => / mouse=639,474 /.test(window.punyura.record()), null, { timeout: 3000 });
        const button = await page.locator('#fullscreen').boundingBox();
        assert.ok(button && button.x >= (expected.x + expected.width), `the fullscreen button ${JSON.stringify(button)} is beside the playfield`);
      }
      if (whole) {
        // Each playfield pixel a square of ratio-times-scale device pixels, all of its colour.
        const scale = expected.width / 640;
        const shot = h.decodePng(await page.screenshot());
        const canvas = await h.canvasPixels(page);
        let uneven = 0;
        for (let y = 0; y < shot.height; ++y) {
          for (let x = 0; x < shot.width; ++x) {
            const from = (Math.floor(y / scale) * 640 + Math.floor(x / scale)) * 4;
            const at = (y * shot.width + x) * 4;
            if (shot.rgba[at] !== canvas[from] || shot.rgba[at + 1] !== canvas[from + 1] || shot.rgba[at + 2] !== canvas[from + 2]) ++uneven;
          }
        }
        assert.equal(uneven, 0, `${where}: ${uneven} device pixels are not their playfield pixel's colour`);
      } else {
        assert.equal(await page.locator('#fullscreen').isVisible(), width * ratio - (expected.x + expected.width) >= 60 * ratio);
      }
      await context.close();
    }
  });

  test('the F key and the button in the corner toggle fullscreen, and the playfield fills the screen there', async () => {
    const context = await served.browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await context.newPage();
    await page.goto(served.server.url);
    await h.waitForFrames(page, 5);
    const state = () => page.evaluate(() => ({
      full: document.fullscreenElement === document.documentElement,
      box: document.getElementById('canvas').getBoundingClientRect().toJSON(),
      window: [window.innerWidth, window.innerHeight],
    }));
    await page.keyboard.press('f');
    await page.waitForFunction(() => !!document.fullscreenElement, null, { timeout: 3000 });
    const full = await state();
    assert.ok(Math.abs(full.box.height - Math.min(full.window[1], full.window[0] * 3 / 4)) <= 1, JSON.stringify(full));
    await page.keyboard.press('f');
    await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 3000 });
    await page.locator('#fullscreen').click();
    await page.waitForFunction(() => !!document.fullscreenElement, null, { timeout: 3000 });
    assert.equal((await state()).full, true);
    assert.equal(h.parseRecord(await h.record(page)).phase, '0', 'the button\'s click is no click of the game');
    await context.close();
  });

  // The first target of this seed, and a shot at it that scores, found over the fake platform.
  const scoringSeed = 1797000000;
  function scoringShot() {
    assert.ok(NATIVE, 'PUNYURA_REPLAY_NATIVE names the native replay program');
    const replay = (script) => execFileSync(NATIVE, [String(scoringSeed), script.text(), String(script.frame - 1)],
                                            { encoding: 'utf8' });
    const toReady = () => new Script().point(6, 320, 240).click(320, 240).point(10, 320, 240);
    const [, tx, ty] = replay(toReady()).match(/ target=(-?\d+),(-?\d+) /).map(Number);
    for (let charge = 10; charge <= 100; charge += 5) {
      for (let above = 0; above <= 200; above += 10) {
        const s = toReady().point(4, tx, ty - above).press(charge, tx, ty - above).point(150, tx, ty - above);
        if (/ score=1 /.test(replay(s))) return s;
      }
    }
    assert.fail('no shot at the first target scores');
  }

  // Each way out of a game in the middle of it, after a hit that made a new best.
  const leaving = [
    ['with Escape', async (page, script) => {
      script.hold(5, 256, 320, 240);  // Escape
      return async () => {
        await page.locator('#message').waitFor({ state: 'visible', timeout: 20000 });
        assert.match(await page.locator('#message').innerText(), /終了しました/);
      };
    }],
    ['by reloading the tab', async (page) => async () => { await page.reload(); }],
    ['by closing the tab', async (page) => async () => { await page.close({ runBeforeUnload: true }); }],
  ];
  for (const [how, prepare] of leaving) {
    test(`a new best is stored when the player leaves ${how} in the middle of a game`, async () => {
      const script = scoringShot();
      const context = await served.browser.newContext();
      const probe = await blankPage(context);  // keeps the context's storage readable after a close
      const page = await context.newPage();
      await page.setViewportSize(VIEWPORT);
      const leave = await prepare(page, script);
      await page.goto(served.server.url + `?seed=${scoringSeed}&input=${encodeURIComponent(script.text())}`);
      await page.waitForFunction(() => / score=1 /.test(' ' + window.punyura.record()) ||
                                 document.querySelector('#message').offsetParent !== null,
                                 null, { timeout: 20000, polling: 20 });
      await leave();
      await probe.waitForFunction(() => localStorage.getItem('punyura.score') === '1', null,
                                  { timeout: 5000, polling: 50 });
      await context.close();
    });
  }

  test('a browser without audio or storage for the page plays all the same and says so once each', async () => {
    const context = await served.browser.newContext();
    await context.addInitScript(() => {
      delete window.AudioContext;
      delete window.webkitAudioContext;
      Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('denied', 'SecurityError'); } });
    });
    const { page, lines } = await open(context);
    await playToResult(page);
    await click(page, 320, 240);
    await waitForPhase(page, 0);
    assert.equal(lines.filter((l) => /no audio in this browser/.test(l)).length, 1);
    assert.equal(lines.filter((l) => /keeps no local storage/.test(l)).length, 1);
    assert.deepEqual(lines.filter((l) => /page error/.test(l)), []);
    await context.close();
  });
});
