// scripts.js -- frame-indexed input scripts for the test hooks, the same text on the desktop and in the page
'use strict';

// Builds "frame:buttons:x:y,..." from steps; each step holds from its frame on.
class Script {
  constructor() { this.entries = []; this.frame = 0; }
  // Holds (buttons, x, y) for `frames` frames.
  hold(frames, buttons, x, y) {
    const last = this.entries[this.entries.length - 1];
    if (!last || last.buttons !== buttons || last.x !== x || last.y !== y) {
      this.entries.push({ frame: this.frame, buttons, x, y });
    }
    this.frame += frames;
    return this;
  }
  point(frames, x, y) { return this.hold(frames, 0, x, y); }
  press(frames, x, y) { return this.hold(frames, 1, x, y); }
  click(x, y) { return this.press(1, x, y).point(1, x, y); }
  // Straight up from the cannon: always a miss, over when the shot has fallen into the water.
  missStraightUp() { return this.point(3, 90, 100).click(90, 100).point(60, 90, 100); }
  text() { return this.entries.map((e) => `${e.frame}:${e.buttons}:${e.x}:${e.y}`).join(','); }
}

module.exports = { Script };
