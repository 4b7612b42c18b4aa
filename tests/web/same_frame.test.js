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

// Both backends draw with the same core, decoders and rasteriser, the desktop from the machine's
// IPAGothic and the browser from its subset of it: not one pixel may differ, texts included.
function titleScreen() {
  return { name: 'title', script: new Script().point(20, 320, 240).text(), hold: 12 };
}

function readyScreen() {
  const s = new Script().point(6, 320, 240).click(320, 240).point(12, 400, 250);
  return { name: 'ready', script: s.text(), hold: s.frame + 10 };
}

function resultScreen() {
  const s = new Script().point(6, 320, 240).click(320, 240).point(4, 320, 240);
  for (let i = 0; i < 3; ++i) s.missStraightUp();
  s.point(40, 90, 100);  // the last splash has faded; the next fog is still to come
  return { name: 'result', script: s.text(), hold: s.frame - 1 };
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

// The pixels that differ: how many, and the first few of them.
function compare(desktop, web) {
  const first = [];
  let count = 0;
  for (let i = 0; i < 640 * 480; ++i) {
    const at = i * 3;
    if (desktop[at] === web[at] && desktop[at + 1] === web[at + 1] && desktop[at + 2] === web[at + 2]) continue;
    if (first.length < 10) {
      first.push(`(${i % 640}, ${Math.floor(i / 640)}) desktop ${[...desktop.subarray(at, at + 3)]} web ${[...web.subarray(at, at + 3)]}`);
    }
    ++count;
  }
  return { count, first };
}

describe('the same frame on both backends', () => {
  for (const make of [titleScreen, readyScreen, resultScreen]) {
    const screen = make();
    test(screen.name, async () => {
      const [web, desktop] = [await webFrame(screen), desktopFrame(screen)];
      const { count, first } = compare(desktop, web);
      assert.equal(count, 0, `${count} pixels differ (the frames are in ${ARTIFACTS}): ${first.join('; ')}`);
    });
  }
});
