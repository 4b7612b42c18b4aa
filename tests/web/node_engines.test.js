// node_engines.test.js -- every npm package the lock file pins runs on the Node.js that Debian 12 ships
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

// Debian 12's nodejs (bookworm and bookworm-security), upstream version; a fresh Debian 12 runs
// the browser tests on it. apt-cache adds whatever versions the machine's package lists name.
const kDebianNode = '18.20.4';
const LOCK = path.join(__dirname, 'package-lock.json');

// "1.2.3", "v1.2", "18", "1.x", "*": the numbers given, null for each one left open.
function parsePartial(text) {
  const match = /^v?(\d+|[xX*])?(?:\.(\d+|[xX*]))?(?:\.(\d+|[xX*]))?(?:-([0-9A-Za-z.-]+))?(?:\+[0-9A-Za-z.-]+)?$/.exec(text);
  if (!match) throw new Error(`not a version: "${text}"`);
  const number = (part) => (part === undefined || /^[xX*]$/.test(part) ? null : Number(part));
  const parts = [number(match[1]), number(match[2]), number(match[3])];
  // Once a part is open, the ones after it are too ("1.x.3" is "1.x").
  for (let i = 1; i < 3; ++i) if (parts[i - 1] === null) parts[i] = null;
  return { parts, pre: match[4] ? match[4].split('.') : [] };
}

function compareIdentifiers(a, b) {
  const numeric = (x) => /^\d+$/.test(x);
  if (numeric(a) && numeric(b)) return Number(a) - Number(b);
  if (numeric(a) !== numeric(b)) return numeric(a) ? -1 : 1;
  return a < b ? -1 : a > b ? 1 : 0;
}

// Semantic version order, a pre-release before its release.
function compare(a, b) {
  for (let i = 0; i < 3; ++i) if (a.parts[i] !== b.parts[i]) return a.parts[i] - b.parts[i];
  if (a.pre.length === 0 || b.pre.length === 0) return b.pre.length - a.pre.length;
  for (let i = 0; i < Math.min(a.pre.length, b.pre.length); ++i) {
    const order = compareIdentifiers(a.pre[i], b.pre[i]);
    if (order !== 0) return order;
  }
  return a.pre.length - b.pre.length;
}

const full = (parts, pre = []) => ({ parts: parts.map((n) => n ?? 0), pre });
// The first version past every one that `partial` covers: 1.2 -> 1.3.0, 1 -> 2.0.0.
function pastPartial(parts) {
  if (parts[1] === null) return full([parts[0] + 1, 0, 0], ['0']);
  return full([parts[0], parts[1] + 1, 0], ['0']);
}

// One comparator set ("A B C", all of which must hold) as a list of [operator, version].
function desugar(set) {
  const tokens = set.trim().replace(/(<=|>=|<|>|=|\^|~)\s+/g, '$1').split(/\s+/).filter(Boolean);
  const out = [];
  for (let i = 0; i < tokens.length; ++i) {
    if (tokens[i + 1] === '-' && tokens[i + 2] !== undefined) {  // a hyphen range: A - B
      const low = parsePartial(tokens[i]);
      const high = parsePartial(tokens[i + 2]);
      if (low.parts[0] !== null) out.push(['>=', full(low.parts, low.pre)]);
      if (high.parts[2] !== null) out.push(['<=', high]);
      else if (high.parts[0] !== null) out.push(['<', pastPartial(high.parts)]);
      i += 2;
      continue;
    }
    const [, op, rest] = /^(<=|>=|<|>|=|\^|~>?|)(.*)$/.exec(tokens[i]);
    const v = parsePartial(rest);
    const [major, minor, patch] = v.parts;
    if (major === null) {
      if (op === '<' || op === '>') out.push(['<', full([0, 0, 0], ['0'])]);  // nothing
      continue;  // "*", ">=x": anything
    }
    if (op === '^') {
      out.push(['>=', full(v.parts, v.pre)]);
      if (major > 0 || minor === null) out.push(['<', full([major + 1, 0, 0], ['0'])]);
      else if (minor > 0 || patch === null) out.push(['<', full([0, minor + 1, 0], ['0'])]);
      else out.push(['<', full([0, 0, patch + 1], ['0'])]);
    } else if (op.startsWith('~')) {
      out.push(['>=', full(v.parts, v.pre)]);
      out.push(['<', pastPartial(minor === null ? v.parts : [major, minor, null])]);
    } else if (patch !== null) {
      out.push([op === '' ? '=' : op, v]);
    } else if (op === '' || op === '=') {
      out.push(['>=', full(v.parts)], ['<', pastPartial(v.parts)]);
    } else if (op === '>') {
      out.push(['>=', pastPartial(v.parts)]);
    } else if (op === '<=') {
      out.push(['<', pastPartial(v.parts)]);
    } else {
      out.push([op, full(v.parts, op === '<' ? ['0'] : [])]);
    }
  }
  return out;
}

// Whether the release `version` satisfies the npm range `range`.
function satisfies(version, range) {
  const v = parsePartial(version);
  return range.split('||').some((set) => desugar(set).every(([op, bound]) => {
    const order = compare(v, bound);
    return { '<': order < 0, '<=': order <= 0, '>': order > 0, '>=': order >= 0, '=': order === 0 }[op];
  }));
}

// The upstream versions of nodejs that Debian 12's own suites offer, as apt-cache knows them.
function debianNodeVersions() {
  const versions = new Set([kDebianNode]);
  let listed = '';
  try {
    listed = execFileSync('apt-cache', ['madison', 'nodejs'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  } catch {
    return [...versions];  // no apt here, or it does not answer: the constant stands alone
  }
  for (const line of listed.split('\n')) {
    const [, debianVersion, source] = line.split('|').map((field) => field && field.trim());
    if (!source || !/ bookworm(-security|-updates)?\//.test(source)) continue;
    const upstream = /^(?:\d+:)?(\d+\.\d+\.\d+)/.exec(debianVersion);
    if (upstream) versions.add(upstream[1]);
  }
  return [...versions];
}

test('npm ranges are read as npm reads them', () => {
  // [range, whether 18.20.4 is in it]
  const cases = [
    ['>=18', true], ['>=20', false], ['>= 18.0.0', true], ['>18.20.4', false], ['>18.20', false],
    ['>18', false], ['<19', true], ['<=18.20', true], ['<=18.19', false], ['<18.20.4', false],
    ['=18.20.4', true], ['v18.20.4', true], ['18', true], ['18.x', true], ['18.20.x', true], ['18.19', false],
    ['*', true], ['', true], ['x', true],
    ['^18.12.0 || >=20', true], ['^20.9.0 || >=22', false], ['^16.14.0 || ^18.12.0', true],
    ['^18.20.5', false], ['^18', true], ['^0.18.0', false], ['^17.0.0 || ^19.0.0', false],
    ['~18.20.0', true], ['~18.20.5', false], ['~18', true], ['~18.19.1', false],
    ['16 - 18', true], ['16 - 18.20.3', false], ['18.20.4 - 20', true], ['18.21 - 20', false],
    ['>=14.17 <19', true], ['>=14.17 <18.20', false], ['>=18.20.5-0', false], ['<18.20.4-rc.1', false],
  ];
  const wrong = cases.filter(([range, expected]) => satisfies('18.20.4', range) !== expected);
  assert.deepEqual(wrong, [], 'ranges read wrongly for 18.20.4 (range, expected)');
  assert.equal(satisfies('20.0.0', '>=20.0.0-0'), true);
  assert.equal(satisfies('1.2.3', '1.2.3-alpha - 1.2.3'), true);
});

test("every pinned npm package's engines allow Debian 12's Node.js", () => {
  const lock = JSON.parse(fs.readFileSync(LOCK, 'utf8'));
  const versions = debianNodeVersions();
  const excluded = [];
  for (const [where, entry] of Object.entries(lock.packages || {})) {
    let range = entry.engines && entry.engines.node;
    // An old form: engines as a list of "node RANGE" strings.
    if (Array.isArray(entry.engines)) {
      const said = entry.engines.find((e) => /^node\b/.test(e));
      range = said && said.replace(/^node\s*/, '');
    }
    if (typeof range !== 'string') continue;
    for (const version of versions) {
      if (!satisfies(version, range)) excluded.push(`${where || 'the test package'} ${entry.version || ''} needs node ${range}; Debian 12 has ${version}`);
    }
  }
  assert.deepEqual(excluded, [], `${LOCK}: pin versions whose engines allow Debian 12's nodejs`);
});
