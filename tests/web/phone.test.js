// phone.test.js -- the page on a phone held upright and sideways, played by touch alone: it fits, never scrolls, aims where the finger goes down
'use strict';

const assert = require('node:assert/strict');
const { describe, test } = require('node:test');
const path = require('node:path');
const h = require('./harness');

const WEB = process.env.PUNYURA_WEB || path.join(__dirname, '../../build/web');
const served = h.servedInBrowser(WEB);

const PHONES = [
  ['upright', { width: 390, height: 844 }],
  ['sideways', { width: 844, height: 390 }],
];

async function openPhone(viewport) {
  const context = await served.browser.newContext({ viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const lines = h.collectConsole(page);
  await page.goto(served.server.url);
  await h.waitForFrames(page, 10);
  const touch = await context.newCDPSession(page);
  return { context, page, lines, touch };
}

async function canvasBox(page) {
  return page.evaluate(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    return { x: box.left, y: box.top, width: box.width, height: box.height };
  });
}

// A playfield pixel's middle in the page's CSS pixels.
async function onPage(page, x, y) {
  const box = await canvasBox(page);
  return { x: box.x + (x + 0.5) * box.width / 640, y: box.y + (y + 0.5) * box.height / 480 };
}

// Fingers as the browser's touch screen reports them: each finger { id, x, y } in playfield pixels.
async function touches(page, touch, type, fingers) {
  const points = [];
  for (const finger of fingers) points.push({ ...(await onPage(page, finger.x, finger.y)), id: finger.id });
  await touch.send('Input.dispatchTouchEvent', { type, touchPoints: points });
}

async function fields(page) { return h.parseRecord(await h.record(page)); }

async function waitForPhase(page, pattern, timeoutMs = 10000) {
  await page.waitForFunction((source) => new RegExp(`^phase=(${source}) `).test(window.punyura.record()), pattern,
                             { timeout: timeoutMs, polling: 10 });
}

// A finger goes down at (x, y), stays `holdMs`, and lifts.
async function tap(page, touch, x, y, holdMs = 40) {
  await touches(page, touch, 'touchStart', [{ id: 1, x, y }]);
  await page.waitForTimeout(holdMs);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function startGame(page, touch) {
  await tap(page, touch, 320, 240);
  await waitForPhase(page, '2');
}

describe('on a phone', () => {
  for (const [how, viewport] of PHONES) {
    test(`held ${how}, the playfield fills the largest 4:3 box, the page neither scrolls nor zooms, and the fullscreen button keeps off it`, async () => {
      const { context, page } = await openPhone(viewport);
      const box = await canvasBox(page);
      const width = Math.min(viewport.width, viewport.height * 4 / 3);
      assert.ok(Math.abs(box.width - width) <= 1 / 3 && Math.abs(box.height - width * 3 / 4) <= 1 / 3,
                `the canvas is ${box.width} x ${box.height} CSS px`);
      assert.ok(Math.abs(box.x - (viewport.width - box.width) / 2) <= 1 / 3 &&
                Math.abs(box.y - (viewport.height - box.height) / 2) <= 1 / 3, 'the canvas is centred');
      const page2 = await page.evaluate(() => {
        window.scrollTo(0, 400);
        return { scrollX: window.scrollX, scrollY: window.scrollY, scrollWidth: document.scrollingElement.scrollWidth,
                 scrollHeight: document.scrollingElement.scrollHeight, touchAction: getComputedStyle(document.body).touchAction,
                 viewport: document.querySelector('meta[name=viewport]').content };
      });
      assert.deepEqual([page2.scrollX, page2.scrollY, page2.scrollWidth, page2.scrollHeight],
                       [0, 0, viewport.width, viewport.height], 'nothing to scroll to');
      assert.equal(page2.touchAction, 'none');
      assert.match(page2.viewport, /user-scalable=no/);
      const button = await page.locator('#fullscreen').boundingBox();
      assert.ok(button, 'there is room for the fullscreen button');
      const apart = button.x >= box.x + box.width || button.x + button.width <= box.x ||
                    button.y >= box.y + box.height || button.y + button.height <= box.y;
      assert.ok(apart, `the button ${JSON.stringify(button)} is over the playfield ${JSON.stringify(box)}`);
      await context.close();
    });
  }

  test('a finger that goes down aims there before the shot leaves; a second finger is ignored; the lift fires', async () => {
    const { context, page, touch } = await openPhone(PHONES[1][1]);
    await startGame(page, touch);  // the aim follows the last touch, at the middle
    const before = await fields(page);
    await touches(page, touch, 'touchStart', [{ id: 1, x: 150, y: 120 }]);  // steeper than the aim before
    await waitForPhase(page, '3');
    let charging = await fields(page);
    const [pressX, pressY] = charging.press.split(',').map(Number);
    assert.ok(Math.abs(pressX - 150) <= 1 && Math.abs(pressY - 120) <= 1, `pressed at ${charging.press}`);
    const aim = Number(charging.aimAngle);
    assert.ok(Math.abs(aim - Math.atan2(pressY - 405, pressX - 90)) < 1e-9,
              `the aim ${aim} is the line to the finger, not the one before (${before.aimAngle})`);
    // A second finger comes and goes; the first one slides: the aim stays frozen, nothing fires.
    await touches(page, touch, 'touchMove', [{ id: 1, x: 200, y: 300 }, { id: 2, x: 500, y: 100 }]);
    await touches(page, touch, 'touchMove', [{ id: 1, x: 200, y: 300 }]);
    await page.waitForTimeout(100);
    charging = await fields(page);
    assert.equal(charging.phase, '3', 'the second finger fired the shot');
    assert.equal(charging.press, `${pressX},${pressY}`);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await waitForPhase(page, '5');
    const flight = await fields(page);
    // The pull bends it toward the aim before only a little in the frames since the launch.
    const [vx, vy] = flight.shotV.split(',').map(Number);
    const flown = Math.atan2(vy, vx);
    assert.ok(Math.abs(flown - aim) < Math.abs(flown - Number(before.aimAngle)), `the shot left along ${flight.shotV}`);
    await context.close();
  });

  test('a touch the browser cancels counts as its release', async () => {
    const { context, page, touch } = await openPhone(PHONES[0][1]);
    await startGame(page, touch);
    await touches(page, touch, 'touchStart', [{ id: 1, x: 90, y: 100 }]);
    await waitForPhase(page, '3');
    await touch.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
    await waitForPhase(page, '4|5');
    await context.close();
  });

  test('a whole game plays by touch alone, to the result and back to the title, and a long press selects nothing', async () => {
    const { context, page, lines, touch } = await openPhone(PHONES[1][1]);
    await startGame(page, touch);
    for (let shot = 0; shot < 3; ++shot) {
      await tap(page, touch, 90, 100, 80);  // straight up: into the water
      await waitForPhase(page, shot < 2 ? '2' : '7');
    }
    await page.waitForTimeout(100);
    await tap(page, touch, 320, 240);
    await waitForPhase(page, '0');

    // A long press, on the playfield and on a bar: no selection, no menu.
    const menus = await page.evaluate(() => {
      window.menusShown = 0;
      window.addEventListener('contextmenu', (event) => { if (!event.defaultPrevented) window.menusShown += 1; });
      return 0;
    });
    await tap(page, touch, 320, 240, 1200);
    const box = await canvasBox(page);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: box.x / 2, y: 20, id: 1 }] });
    await page.waitForTimeout(1200);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    assert.deepEqual(await page.evaluate(() => [String(window.getSelection()), window.menusShown]), ['', menus]);
    assert.deepEqual(lines.filter((l) => /cannot|error/i.test(l)), []);
    await context.close();
  });
});
