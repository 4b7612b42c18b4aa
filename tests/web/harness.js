// harness.js -- what the browser tests share: a static server for build/web, the machine's Chromium, the page's own numbers
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const { chromium } = require('playwright-core');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.ogg': 'audio/ogg', '.wav': 'audio/wav',
  '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8',
};

// Serves the files of `root` on 127.0.0.1 at a free port, as any static web server would; close()
// stops it at once, its open connections too, as a server that went away.
function serve(root, port = 0) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (name === '/blank') {  // a page of the same origin with nothing on it
      response.writeHead(200, { 'Content-Type': 'text/html' }).end('<!DOCTYPE html><title>blank</title>');
      return;
    }
    const base = path.resolve(root);
    const file = path.join(base, name === '/' ? 'index.html' : name);
    if (!file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                                'Cache-Control': 'no-store' });
      response.end(data);
    });
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, port: server.address().port,
                close: () => { server.close(); server.closeAllConnections(); } });
    });
  });
}

// The machine's own Chromium, headless. As root it needs --no-sandbox; the rest keeps it from
// reaching for a network this machine does not have.
function launch() {
  return chromium.launch({
    executablePath: process.env.PUNYURA_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run', '--disable-quic', '--autoplay-policy=no-user-gesture-required'],
  });
}

// For a test file: the page's server and the browser, started before its tests and closed after
// them. The fields of the object returned are set once the tests begin.
function servedInBrowser(root) {
  const { after, before } = require('node:test');
  const served = { server: null, browser: null };
  before(async () => {
    served.server = await serve(root);
    served.browser = await launch();
  });
  after(async () => {
    if (served.browser) await served.browser.close();
    if (served.server) served.server.close();
  });
  return served;
}

// The console lines of a page, kept from its first moment.
function collectConsole(page) {
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push('page error: ' + error.message));
  return lines;
}

async function waitForFrames(page, count, timeoutMs = 20000) {
  await page.waitForFunction((n) => window.punyura && window.punyura.frameCount() >= n, count,
                             { timeout: timeoutMs, polling: 50 });
}

// The canvas as 640 x 480 RGBA bytes.
async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// A PNG of 8-bit RGB or RGBA, not interlaced (what the browser's screenshots are), as RGBA bytes.
function decodePng(png) {
  const zlib = require('zlib');
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) throw new Error('not an 8-bit RGB(A) PNG');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? rows[y * stride + x - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const corner = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      rows[y * stride + x] = (line[x] + predicted) & 0xFF;
    }
  }
  const rgba = Buffer.alloc(width * height * 4, 0xFF);
  for (let i = 0; i < width * height; ++i) rows.copy(rgba, i * 4, i * channels, i * channels + 3);
  return { width, height, rgba };
}

function record(page) { return page.evaluate(() => window.punyura.record()); }

// "key=value key=value ..." as an object of strings.
function parseRecord(text) {
  const fields = {};
  for (const match of text.matchAll(/(\w+)=("[^"]*"|\S+)/g)) fields[match[1]] = match[2];
  return fields;
}

module.exports = { serve, launch, servedInBrowser, collectConsole, waitForFrames, canvasPixels, decodePng, record, parseRecord };
