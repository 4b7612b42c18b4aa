// load.test.js -- the page's loading: the title soon on a slow network, its files kept for offline play, a new build taken when one is put up
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const h = require('./harness');

const WEB = process.env.PUNYURA_WEB || path.join(__dirname, '../../build/web');
// At 10 Mbit/s with 40 ms latency the title is up within 0.6 s (the median of three fresh loads;
// bench/web_measure.js and this test print the time). What holds it there whatever the machine's
// load is what the title waits for: its files take at most half of that to come down the line,
// the rest is left to the round trips and the start.
const TITLE_GOAL_MS = 600;
const LINE_BYTES_PER_MS = 10e6 / 8 / 1000;
const TITLE_BYTES_BUDGET = (TITLE_GOAL_MS / 2) * LINE_BYTES_PER_MS;

let browser = null;
before(async () => { browser = await h.launch(); });
after(async () => { if (browser) await browser.close(); });

// The page's own word for when the title was up, in ms from the moment it was opened.
async function titleShownMs(page, lines) {
  await h.waitForFrames(page, 1, 30000);
  await page.waitForFunction(() => true);
  const line = lines.find((l) => /^first frame on the canvas [\d.]+ ms after the page was opened$/.test(l));
  assert.ok(line, 'the page logs when its first frame was shown');
  return Number(line.match(/([\d.]+) ms/)[1]);
}

// The worker has taken over the page and keeps this build's files, all of them.
async function waitUntilKept(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let tries = 0; tries < 200 && !navigator.serviceWorker.controller; ++tries) {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    const names = await caches.keys();
    const kept = names.length === 1 ? (await (await caches.open(names[0])).keys()).length : 0;
    return { names, kept, controlled: !!navigator.serviceWorker.controller };
  });
}

// A copy of the page's folder: a test may change it as a new build would.
function copyOfPage() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'punyura-page-'));
  fs.cpSync(WEB, folder, { recursive: true });
  return folder;
}

describe('loading the page', () => {
  test(`on 10 Mbit/s with 40 ms latency the title waits for no more than ${TITLE_BYTES_BUDGET / 1000} kB (half of ${TITLE_GOAL_MS} ms down the line), a bar showing the progress till then`, async () => {
    const server = await h.serve(WEB);
    const times = [];
    const progress = [];
    for (let load = 0; load < 3; ++load) {
      const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
      const page = await context.newPage();
      const lines = h.collectConsole(page);
      const network = await context.newCDPSession(page);
      await network.send('Network.enable');
      await network.send('Network.emulateNetworkConditions', {
        offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8,
      });
      await page.goto(server.url, { waitUntil: 'commit' });
      // The bar, while the files come: seen to move, then gone with the title.
      const seen = await page.evaluate(() => new Promise((resolve) => {
        const values = new Set();
        const look = () => {
          const bar = document.getElementById('progress');
          if (bar && !bar.hidden) values.add(bar.getAttribute('aria-valuenow'));
          if (window.punyura && window.punyura.frameCount() > 0) {
            // Every file that had come by then, the page itself included, as it came over the line.
            const now = performance.now();
            const files = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
              .filter((e) => e.responseEnd > 0 && e.responseEnd <= now)
              .map((e) => ({ name: e.name.replace(/^.*\//, '') || 'index.html', bytes: e.transferSize }));
            resolve({ values: [...values], hidden: bar.hidden, files });
          } else {
            setTimeout(look, 10);
          }
        };
        look();
      }));
      progress.push(seen);
      times.push(await titleShownMs(page, lines));
      await context.close();
    }
    server.close();
    const median = [...times].sort((a, b) => a - b)[1];
    console.log(`title after ${times.map((t) => t.toFixed(0)).join(', ')} ms (median ${median.toFixed(0)} ms; the goal ${TITLE_GOAL_MS} ms)`);
    for (const seen of progress) {
      const bytes = seen.files.reduce((sum, f) => sum + f.bytes, 0);
      const list = seen.files.map((f) => `${f.name} ${f.bytes}`).join(', ');
      console.log(`before the title: ${bytes} bytes (${list})`);
      assert.ok(seen.files.some((f) => f.name === 'title.png'), `the title's picture came before the title: ${list}`);
      assert.ok(bytes <= TITLE_BYTES_BUDGET, `the title waited for ${bytes} bytes: ${list}`);
      assert.ok(seen.hidden, 'the bar is gone once the title is up');
      assert.ok(seen.values.filter((v) => Number(v) > 0 && Number(v) < 100).length >= 2, `the bar moved: ${seen.values}`);
    }
  });

  test('the page can be installed: its manifest names the game, its drawn icons at 192 and 512 px, fullscreen and landscape', async () => {
    const server = await h.serve(WEB);
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(server.url);
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      return (await fetch(link.href)).json();
    });
    assert.equal(manifest.name, 'ぷにゅら砲');
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'landscape');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
    for (const size of [192, 512]) {
      const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
      assert.ok(icon, `an icon of ${size} px`);
      const png = h.decodePng(fs.readFileSync(path.join(WEB, icon.src)));
      assert.deepEqual([png.width, png.height], [size, size], icon.src);
    }
    await context.close();
    server.close();
  });

  test('once visited, the page plays with its server gone: the title, then the music from the kept files', async () => {
    const server = await h.serve(WEB);
    const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
    const page = await context.newPage();
    await page.goto(server.url);
    await h.waitForFrames(page, 5);
    const kept = await waitUntilKept(page);
    assert.ok(kept.controlled && kept.names.length === 1 && kept.names[0].startsWith('punyura-'), JSON.stringify(kept));
    server.close();
    const lines = h.collectConsole(page);
    await page.reload();
    await h.waitForFrames(page, 20, 10000);
    assert.equal(h.parseRecord(await h.record(page)).phase, '0');
    await page.waitForFunction(() => true);
    for (let waited = 0; waited < 5000 && !lines.some((l) => l.startsWith('sound sound/bgm.ogg: ')); waited += 100) {
      await page.waitForTimeout(100);
    }
    assert.ok(lines.some((l) => l.startsWith('sound sound/bgm.ogg: ')), 'the music came from the kept files');
    assert.deepEqual(lines.filter((l) => /cannot|error/i.test(l)), []);
    await context.close();
  });

  test('a new build put up on the server replaces the kept one, whose files are deleted', async () => {
    const folder = copyOfPage();
    const server = await h.serve(folder);
    const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
    const page = await context.newPage();
    await page.goto(server.url);
    await h.waitForFrames(page, 5);
    const first = await waitUntilKept(page);
    const version = await page.evaluate(() => window.punyura.build);
    assert.equal(first.names[0], `punyura-${version}`);

    // The next build: its page and worker name another version.
    const next = version.split('').reverse().join('');
    for (const name of ['index.html', 'sw.js']) {
      const file = path.join(folder, name);
      fs.writeFileSync(file, fs.readFileSync(file, 'utf8').split(version).join(next));
    }
    await page.reload();  // still the old page, from the cache; the new worker comes meanwhile
    let names = [];
    for (let waited = 0; waited < 20000 && names.join() !== `punyura-${next}`; waited += 100) {
      await page.waitForTimeout(100);
      names = await page.evaluate(() => caches.keys());
    }
    assert.deepEqual(names, [`punyura-${next}`], 'the new build\'s files are kept, the old ones deleted');
    await page.reload();
    await h.waitForFrames(page, 5);
    assert.equal(await page.evaluate(() => window.punyura.build), next);
    await context.close();
    server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  });
});
