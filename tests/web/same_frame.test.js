// same_frame.test.js -- the same state drawn by the desktop build under Xvfb and by the web build in Chromium, compared pixel by pixel
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { before, describe, test } = require('node:test');
const h = require('./harness');
const { Script } = require('./scripts');

const WEB = process.env.PUNYURA_WEB || path.join(__dirname, '../../build/web');
const DIST = process.env.PUNYURA_DIST || path.join(__dirname, '../../build/dist');
const ARTIFACTS = process.env.PUNYURA_WEB_ARTIFACTS || path.join(__dirname, '../../build/tests/web-artifacts');
const SEED = 1797000000;

// The texts differ a little between the two rasterisers (FreeType with its hinting on the
// desktop, stb_truetype without it here); inside each text's box at most this share of the
// box's pixels may differ. Outside the boxes not one pixel may.
const TEXT_BOX_BUDGET = 0.08;

// A text's box: its cell from its top-left corner, half-width characters half as wide as the
// others, one pixel of margin round it.
function textBox(x, y, text, size = 16) {
  let width = 0;
  for (const c of text) width += c.codePointAt(0) < 0x80 ? size / 2 : size;
  return { x: x - 1, y: y - 1, w: width + 2, h: size + 3, text };
}
const HUD = [textBox(10, 10, 'SCORE:0'), textBox(10, 35, '    × 3'), textBox(10, 70, 'HIGH SCORE:0')];
const HELP = [textBox(400, 20, '①マウスで方角決定'), textBox(400, 40, '②クリック長押しで溜め'),
              textBox(400, 60, '③クリックを離して発射！')];

function titleScreen() {
  return { name: 'title', script: new Script().point(20, 320, 240).text(), hold: 12,
           boxes: [textBox(300, 380, 'Click to Start !')] };
}

function readyScreen() {
  const s = new Script().point(6, 320, 240).click(320, 240).point(12, 400, 250);
  return { name: 'ready', script: s.text(), hold: s.frame + 10, boxes: [...HUD, ...HELP] };
}

function resultScreen() {
  const s = new Script().point(6, 320, 240).click(320, 240).point(4, 320, 240);
  for (let i = 0; i < 3; ++i) s.missStraightUp();
  s.point(40, 90, 100);  // the last splash has faded; the next fog is still to come
  return {
    name: 'result', script: s.text(), hold: s.frame - 1,
    boxes: [textBox(10, 10, 'SCORE:0'), textBox(10, 35, '    × 0'), textBox(10, 70, 'HIGH SCORE:0'), ...HELP,
            textBox(160, 50, 'GAMEOVER', 70), textBox(160, 120, 'SCORE:0', 70),
            textBox(40, 200, '評価:E かわうそ', 70),
            textBox(100, 270, 'コメント：おおぷにゅら！当たらないとはふがいない！'),
            textBox(150, 300, 'D評価まであと5点')],
  };
}

const served = h.servedInBrowser(WEB);
before(() => {
  fs.mkdirSync(ARTIFACTS, { recursive: true });
});

function desktopFrame(screen) {
  const out = path.join(ARTIFACTS, `${screen.name}-desktop.rgb`);
  execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1024x768x24', 'bash', path.join(__dirname, 'capture_desktop.sh'),
                            DIST, path.join(ARTIFACTS, `${screen.name}-desktop-folder`), String(SEED),
                            screen.script, String(screen.hold), out],
               { stdio: ['ignore', 'inherit', 'inherit'], timeout: 60000 });
  return fs.readFileSync(out);
}

async function webFrame(screen) {
  const page = await served.browser.newPage();
  await page.goto(`${served.server.url}?seed=${SEED}&hold=${screen.hold}&input=${encodeURIComponent(screen.script)}`);
  await page.waitForFunction(() => window.punyura.held(), null, { timeout: 30000, polling: 50 });
  const rgba = await h.canvasPixels(page);
  await page.close();
  const rgb = Buffer.alloc(640 * 480 * 3);
  for (let i = 0; i < 640 * 480; ++i) rgba.copy(rgb, i * 3, i * 4, i * 4 + 3);
  fs.writeFileSync(path.join(ARTIFACTS, `${screen.name}-web.rgb`), rgb);
  return rgb;
}

function inBox(box, x, y) { return x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h; }

function compare(desktop, web, boxes) {
  const outside = [];
  const inside = boxes.map(() => 0);
  for (let y = 0; y < 480; ++y) {
    for (let x = 0; x < 640; ++x) {
      const i = (y * 640 + x) * 3;
      if (desktop[i] === web[i] && desktop[i + 1] === web[i + 1] && desktop[i + 2] === web[i + 2]) continue;
      const box = boxes.findIndex((b) => inBox(b, x, y));
      if (box < 0) {
        if (outside.length < 10) outside.push(`(${x}, ${y}) desktop ${[...desktop.subarray(i, i + 3)]} web ${[...web.subarray(i, i + 3)]}`);
        outside.count = (outside.count || 0) + 1;
      } else {
        inside[box] += 1;
      }
    }
  }
  return { outside, inside };
}

describe('the same frame on both backends', () => {
  for (const make of [titleScreen, readyScreen, resultScreen]) {
    const screen = make();
    test(screen.name, async () => {
      const [web, desktop] = [await webFrame(screen), desktopFrame(screen)];
      const { outside, inside } = compare(desktop, web, screen.boxes);
      assert.equal(outside.count || 0, 0, `pixels differ outside the text boxes: ${outside.join('; ')}`);
      screen.boxes.forEach((box, i) => {
        const share = inside[i] / (box.w * box.h);
        console.log(`${screen.name}: "${box.text}" ${inside[i]} of ${box.w * box.h} pixels differ (${(100 * share).toFixed(1)}%)`);
        assert.ok(share <= TEXT_BOX_BUDGET, `"${box.text}": ${(100 * share).toFixed(1)}% of its box differs`);
      });
    });
  }
});
