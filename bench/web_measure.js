// web_measure.js -- figures of the web build in headless Chromium: frame rate, CPU beside a baseline page, download size, time to the first frame
//
//   NODE_PATH=build/web-test/node_modules node bench/web_measure.js [BUILD]
//
// Figures, not checks. The CPU is Chromium's own count per process (SystemInfo.getProcessInfo)
// over 10 s: the game's page in Ready, then the baseline page (bench/web_baseline.html, one
// full-screen picture put into the canvas each frame), one after the other in one browser.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const h = require('../tests/web/harness');

const BUILD = path.resolve(process.argv[2] || path.join(__dirname, '../build'));
const WEB = path.join(BUILD, 'web');
const SECONDS = 10;

function downloadSize() {
  let raw = 0;
  let gzipped = 0;
  const files = [];
  for (const name of fs.readdirSync(WEB)) {
    const data = fs.readFileSync(path.join(WEB, name));
    const packed = zlib.gzipSync(data, { level: 9 }).length;
    raw += data.length;
    gzipped += packed;
    files.push(`${name} ${data.length} (${packed} gzipped)`);
  }
  return { raw, gzipped, files };
}

async function cpuByType(session) {
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  const byType = {};
  for (const p of processInfo) byType[p.type] = (byType[p.type] || 0) + p.cpuTime;
  return byType;
}

async function measureCpu(session, page, count) {
  const before = await cpuByType(session);
  const frames0 = await count();
  const t0 = await page.evaluate(() => performance.now());
  await page.waitForTimeout(SECONDS * 1000);
  const after = await cpuByType(session);
  const frames1 = await count();
  const t1 = await page.evaluate(() => performance.now());
  const cpu = {};
  for (const type of Object.keys(after)) cpu[type] = (after[type] - (before[type] || 0)) / ((t1 - t0) / 1000);
  return { cpu, fps: (frames1 - frames0) * 1000 / (t1 - t0) };
}

(async () => {
  // The page's own files, and the baseline page with the game's background beside them.
  const stage = fs.mkdtempSync('/tmp/punyura-measure-');
  for (const name of fs.readdirSync(WEB)) fs.copyFileSync(path.join(WEB, name), path.join(stage, name));
  fs.copyFileSync(path.join(__dirname, 'web_baseline.html'), path.join(stage, 'web_baseline.html'));
  fs.copyFileSync(path.join(BUILD, 'dist/picture/haikei.png'), path.join(stage, 'haikei.png'));
  const server = await h.serve(stage);
  const browser = await h.launch();
  const session = await browser.newBrowserCDPSession();

  const game = await browser.newPage({ viewport: { width: 800, height: 600 } });
  const lines = h.collectConsole(game);
  const opened = Date.now();
  await game.goto(server.url);
  await h.waitForFrames(game, 1);
  const firstFrameWall = Date.now() - opened;
  await h.waitForFrames(game, 30);
  await game.mouse.move(400, 300);
  await game.mouse.down();
  await game.mouse.up();
  await game.waitForFunction(() => window.punyura.record().startsWith('phase=2 '), null, { timeout: 5000 });
  await game.waitForTimeout(1000);
  await game.evaluate(() => window.punyura.frameCost());
  const ready = await measureCpu(session, game, () => game.evaluate(() => window.punyura.frameCount()));
  const frameCost = await game.evaluate(() => window.punyura.frameCost());
  const phaseAfter = h.parseRecord(await h.record(game)).phase;
  await game.close();

  const base = await browser.newPage({ viewport: { width: 800, height: 600 } });
  await base.goto(server.url + 'web_baseline.html');
  await base.waitForFunction(() => window.baselineFrames > 30, null, { timeout: 10000 });
  await base.waitForTimeout(1000);
  const baseline = await measureCpu(session, base, () => base.evaluate(() => window.baselineFrames));
  await base.close();
  await browser.close();
  server.close();
  fs.rmSync(stage, { recursive: true, force: true });

  const size = downloadSize();
  const first = lines.find((l) => l.startsWith('first frame presented')) || '(no first-frame line)';
  const percent = (x) => `${(100 * (x || 0)).toFixed(1)}%`;
  console.log(`game in Ready (phase ${phaseAfter} at the end): ${ready.fps.toFixed(2)} logic frames/s over ${SECONDS} s`);
  console.log(`RunFrame in the page, drawing and showing included: ${(frameCost * 1000).toFixed(0)} us a frame on average`);
  console.log(`baseline page: ${baseline.fps.toFixed(2)} frames/s`);
  for (const type of Object.keys(ready.cpu)) {
    console.log(`CPU ${type}: game ${percent(ready.cpu[type])}, baseline ${percent(baseline.cpu[type])}` +
                (baseline.cpu[type] > 0 ? `, ratio ${(ready.cpu[type] / baseline.cpu[type]).toFixed(2)}` : ''));
  }
  console.log(`download: ${size.raw} bytes, ${size.gzipped} gzipped (${size.files.join('; ')})`);
  console.log(`time to the first frame: ${firstFrameWall} ms seen from the test; the page says: ${first}`);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
