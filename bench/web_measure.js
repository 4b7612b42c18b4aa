// web_measure.js -- figures of the web build in headless Chromium: frame rate, CPU beside a baseline page, download size, time to the first frame
//
//   NODE_PATH=build/web-test/node_modules [ROUNDS=3] [VIEWPORT=1280x800] [RATIO=1] node bench/web_measure.js [BUILD]
//
// Figures, not checks. The CPU is Chromium's own count per process (SystemInfo.getProcessInfo)
// over 10 s: the game's page in Ready, then the baseline page (bench/web_baseline.html, one
// full-screen picture put into a canvas fitted to the window as the game's is, each frame), one
// after the other in one browser, ROUNDS times (default 3), in a window of VIEWPORT CSS pixels at
// RATIO device pixels each (640x480 at 1 shows the playfield at 1:1).
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const h = require('../tests/web/harness');

const BUILD = path.resolve(process.argv[2] || path.join(__dirname, '../build'));
const WEB = path.join(BUILD, 'web');
const SECONDS = 10;
const [WIDTH, HEIGHT] = (process.env.VIEWPORT || '1280x800').split('x').map(Number);
const RATIO = Number(process.env.RATIO || 1);

// Every file of the page's folder, its subfolders' too.
function downloadSize() {
  let raw = 0;
  let gzipped = 0;
  const files = [];
  const names = [];
  const walk = (folder) => {
    for (const entry of fs.readdirSync(path.join(WEB, folder), { withFileTypes: true })) {
      const name = path.join(folder, entry.name);
      if (entry.isDirectory()) walk(name);
      else names.push(name);
    }
  };
  walk('');
  for (const name of names) {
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
  fs.cpSync(WEB, stage, { recursive: true });
  fs.copyFileSync(path.join(__dirname, 'web_baseline.html'), path.join(stage, 'web_baseline.html'));
  fs.copyFileSync(path.join(BUILD, 'dist/picture/haikei.png'), path.join(stage, 'haikei.png'));
  const server = await h.serve(stage);
  const browser = await h.launch();
  const session = await browser.newBrowserCDPSession();

  // The game's page first: its time to the first frame, then CPU and frame rate in Ready.
  async function gameRound() {
    const game = await browser.newPage({ viewport: { width: WIDTH, height: HEIGHT }, deviceScaleFactor: RATIO });
    const lines = h.collectConsole(game);
    const opened = Date.now();
    await game.goto(server.url);
    await h.waitForFrames(game, 1);
    const firstFrameWall = Date.now() - opened;
    await h.waitForFrames(game, 30);
    await game.mouse.move(WIDTH / 2, HEIGHT / 2);
    await game.mouse.down();
    await game.mouse.up();
    await game.waitForFunction(() => window.punyura.record().startsWith('phase=2 '), null, { timeout: 5000 });
    await game.waitForTimeout(1000);
    await game.evaluate(() => window.punyura.frameCost());
    const ready = await measureCpu(session, game, () => game.evaluate(() => window.punyura.frameCount()));
    ready.frameCost = await game.evaluate(() => window.punyura.frameCost());
    ready.phase = h.parseRecord(await h.record(game)).phase;
    ready.firstFrameWall = firstFrameWall;
    ready.first = lines.find((l) => l.startsWith('first frame on the canvas')) || '(no first-frame line)';
    await game.close();
    return ready;
  }
  async function baselineRound() {
    const base = await browser.newPage({ viewport: { width: WIDTH, height: HEIGHT }, deviceScaleFactor: RATIO });
    await base.goto(server.url + 'web_baseline.html');
    await base.waitForFunction(() => window.baselineFrames > 30, null, { timeout: 10000 });
    await base.waitForTimeout(1000);
    const baseline = await measureCpu(session, base, () => base.evaluate(() => window.baselineFrames));
    await base.close();
    return baseline;
  }
  // Game and baseline in turn, ROUNDS times: on a machine with other work on it, the medians.
  const rounds = Number(process.env.ROUNDS || 3);
  const games = [];
  const baselines = [];
  for (let i = 0; i < rounds; ++i) {
    games.push(await gameRound());
    baselines.push(await baselineRound());
  }
  await browser.close();
  server.close();
  fs.rmSync(stage, { recursive: true, force: true });

  const size = downloadSize();
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const percent = (x) => `${(100 * (x || 0)).toFixed(1)}%`;
  const list = (values, format) => values.map(format).join(' ');
  console.log(`rounds: ${rounds} of ${SECONDS} s each, game then baseline, in ${WIDTH} x ${HEIGHT} CSS px at ${RATIO}`);
  console.log(`game in Ready: ${list(games, (g) => g.fps.toFixed(2))} logic frames/s (phase at the end: ${list(games, (g) => g.phase)})`);
  console.log(`RunFrame in the page, drawing and showing included: ${list(games, (g) => (g.frameCost * 1000).toFixed(0))} us a frame`);
  console.log(`baseline page: ${list(baselines, (b) => b.fps.toFixed(2))} frames/s`);
  for (const type of Object.keys(games[0].cpu)) {
    const ratios = games.map((g, i) => (baselines[i].cpu[type] > 0 ? g.cpu[type] / baselines[i].cpu[type] : NaN));
    console.log(`CPU ${type}: game ${list(games, (g) => percent(g.cpu[type]))}, baseline ${list(baselines, (b) => percent(b.cpu[type]))}` +
                (ratios.every(Number.isFinite) ? `, ratio ${list(ratios, (r) => r.toFixed(2))} (median ${median(ratios).toFixed(2)})` : ''));
  }
  console.log(`download: ${size.raw} bytes, ${size.gzipped} gzipped (${size.files.join('; ')})`);
  console.log(`time to the first frame: ${list(games, (g) => g.firstFrameWall)} ms seen from the test; the page says: ${games.map((g) => g.first).join(' | ')}`);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
