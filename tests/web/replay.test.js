// replay.test.js -- a whole game replayed from a list of inputs ends in the same record in the browser as over the fake platform
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const { test } = require('node:test');
const h = require('./harness');
const { Script } = require('./scripts');

const WEB = process.env.PUNYURA_WEB || require('path').join(__dirname, '../../build/web');
const NATIVE = process.env.PUNYURA_REPLAY_NATIVE;

const served = h.servedInBrowser(WEB);

// Title, a charged shot at the upper right, a tap, a hold that fires by itself, shots straight up
// that end the game, its result, the restart and the second game they lead into: targets, particles
// and fog (both of the game's random streams), the score file and the restart all take part.
function wholeGame() {
  const s = new Script();
  s.point(8, 320, 240).click(320, 240).point(4, 300, 200);
  s.point(3, 420, 230).press(70, 420, 230).point(120, 420, 230);
  s.point(3, 250, 150).click(250, 150).point(120, 250, 150);
  s.point(3, 500, 300).press(200, 500, 300).point(140, 500, 300);
  for (let i = 0; i < 3; ++i) s.missStraightUp();
  s.point(30, 320, 240).click(320, 240).point(10, 320, 240).click(320, 240).point(20, 330, 260);
  s.missStraightUp();
  return { script: s.text(), lastFrame: s.frame - 1 };
}

async function webRecord(seed, script, lastFrame) {
  const page = await served.browser.newPage();
  const lines = h.collectConsole(page);
  const query = `?seed=${seed}&hold=${lastFrame}&input=${encodeURIComponent(script)}`;
  await page.goto(served.server.url + query);
  await page.waitForFunction(() => window.punyura.held(), null, { timeout: 60000, polling: 100 });
  const text = await h.record(page);
  await page.close();
  return { text, lines };
}

test('the same seed and input end in the same record in the browser as over the fake platform', async () => {
  assert.ok(NATIVE, 'PUNYURA_REPLAY_NATIVE names the native replay program');
  const { script, lastFrame } = wholeGame();
  // A seed like today's calendar time, and one from 2^31 up, which glibc takes as negative.
  const seeds = [1797000000, 3000000001];
  const runs = await Promise.all(seeds.map((seed) => webRecord(seed, script, lastFrame)));
  const targets = new Set();
  seeds.forEach((seed, i) => {
    const native = execFileSync(NATIVE, [String(seed), script, String(lastFrame)], { encoding: 'utf8' }).trim();
    assert.equal(runs[i].text, native, `seed ${seed}: the browser's record differs from the fake platform's`);
    const fields = h.parseRecord(native);
    assert.equal(fields.frameCount, String(lastFrame + 1));
    assert.ok(Number(fields.particles.split(',')[0]) > 0, 'the fog and the splashes were drawn from the generator');
    targets.add(fields.target);
  });
  assert.equal(targets.size, seeds.length, 'each seed places its own targets');
});
