// library.js -- the browser's side of the web backend: canvas, pointer and keys, WebAudio, localStorage, console
//
// Linked into punyura.js with --js-library. Each function is called from the C++ files of
// platform/web; the browser events are handed back to the module through the functions it
// exports (input.cpp, events.cpp, main.cpp).

mergeInto(LibraryManager.library, {
  $webBackend: {
    canvas: null,
    context2d: null,
    image: null,       // ImageData over the module's pixel buffer; made again when memory grows
    imageBuffer: null,
    audio: null,       // the AudioContext, or null: no sound
    buffers: [],       // AudioBuffer (or null while the browser decodes it), by sound handle
    music: null,       // {handle, source}: the looping music, started once its buffer is ready
    effect: null,      // the AudioBufferSourceNode of the one effect channel
    suspended: false,  // the page is hidden or unfocused: sounds stay paused
  },

  // ---- canvas ----

  WebCanvasOpen__deps: ['$webBackend'],
  WebCanvasOpen: function (width, height) {
    var canvas = document.getElementById('canvas');
    if (!canvas) return 0;
    canvas.width = width;
    canvas.height = height;
    var context = canvas.getContext('2d', {alpha: false});
    if (!context) return 0;
    webBackend.canvas = canvas;
    webBackend.context2d = context;
    return 1;
  },

  // pixels: width * height RGBA bytes in the module's memory, of which the box (x, y, w, h) is put in.
  WebCanvasPresent__deps: ['$webBackend'],
  WebCanvasPresent: function (pixels, width, height, x, y, w, h) {
    if (!webBackend.context2d) return;
    if (!webBackend.image || webBackend.imageBuffer !== HEAPU8.buffer || webBackend.imagePixels !== pixels) {
      var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
      webBackend.image = new ImageData(bytes, width, height);
      webBackend.imageBuffer = HEAPU8.buffer;
      webBackend.imagePixels = pixels;
    }
    webBackend.context2d.putImageData(webBackend.image, 0, 0, x, y, w, h);
  },

  // ---- input: every event is handed to the module at once, held there until a frame reads it ----

  WebInputInstall__deps: ['$webBackend'],
  WebInputInstall: function () {
    var canvas = webBackend.canvas;
    if (!canvas) return;
    // Canvas pixels whatever the canvas's size on the page; outside it the numbers run on.
    function pointer(event) {
      var box = canvas.getBoundingClientRect();
      var x = box.width > 0 ? (event.clientX - box.left) * canvas.width / box.width : 0;
      var y = box.height > 0 ? (event.clientY - box.top) * canvas.height / box.height : 0;
      _WebOnPointer(Math.floor(x), Math.floor(y));
    }
    function bit(button) { return button === 0 ? 1 : button === 2 ? 2 : button === 1 ? 4 : 0; }
    canvas.addEventListener('pointerdown', function (event) {
      pointer(event);
      if (canvas.setPointerCapture) {
        try { canvas.setPointerCapture(event.pointerId); } catch (e) {}
      }
      _WebOnButton(bit(event.button), 1);
      event.preventDefault();
    });
    window.addEventListener('pointerup', function (event) {
      pointer(event);
      _WebOnButton(bit(event.button), 0);
    });
    window.addEventListener('pointercancel', function (event) { _WebOnButton(bit(event.button), 0); });
    window.addEventListener('pointermove', function (event) {
      pointer(event);
      // A release made while another window had the focus never comes: the buttons say so.
      if ((event.buttons & 1) === 0) _WebOnButton(1, 0);
    });
    canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    window.addEventListener('keydown', function (event) {
      if (event.key === 'Escape' || event.code === 'Escape') {
        _WebOnEscape(1);
        event.preventDefault();
      }
    });
    window.addEventListener('keyup', function (event) {
      if (event.key === 'Escape' || event.code === 'Escape') _WebOnEscape(0);
    });
    // A hidden or unfocused page stands still, as an inactive window does.
    function activity() {
      var active = document.visibilityState === 'visible' && !webBackend.blurred;
      _WebOnActive(active ? 1 : 0);
    }
    window.addEventListener('blur', function () { webBackend.blurred = true; activity(); });
    window.addEventListener('focus', function () { webBackend.blurred = false; activity(); });
    document.addEventListener('visibilitychange', activity);
    // Closing or reloading the tab is the window's close button: a new best is kept.
    window.addEventListener('pagehide', function () { _WebOnPageHide(); });
  },

  // ---- sound ----

  WebAudioOpen__deps: ['$webBackend'],
  WebAudioOpen: function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
      webBackend.audio = new Context();
    } catch (e) {
      return 0;
    }
    // Browsers hold audio until the player's first gesture: the first press or key lets it sound.
    function wake() {
      if (webBackend.audio && !webBackend.suspended && webBackend.audio.state === 'suspended') {
        webBackend.audio.resume().catch(function () {});
      }
    }
    window.addEventListener('pointerdown', wake, true);
    window.addEventListener('keydown', wake, true);
    Module['audioState'] = function () { return webBackend.audio.state; };
    return webBackend.audio.sampleRate | 0;
  },

  // Samples: frames * channels floats, the channels one after the other. Ready at once.
  WebAudioBufferFromSamples__deps: ['$webBackend'],
  WebAudioBufferFromSamples: function (samples, frames, channels, rate) {
    if (!webBackend.audio) return -1;
    var buffer;
    try {
      buffer = webBackend.audio.createBuffer(channels, frames, rate);
    } catch (e) {
      return -1;
    }
    for (var c = 0; c < channels; ++c) {
      buffer.getChannelData(c).set(HEAPF32.subarray((samples >> 2) + c * frames,
                                                    (samples >> 2) + (c + 1) * frames));
    }
    webBackend.buffers.push(buffer);
    return webBackend.buffers.length - 1;
  },

  // A compressed file the browser decodes itself; until it has, the handle plays nothing.
  WebAudioBufferFromFile__deps: ['$webBackend', 'WebAudioStartMusic'],
  WebAudioBufferFromFile: function (data, size, pathPointer) {
    if (!webBackend.audio) return -1;
    var path = UTF8ToString(pathPointer);
    var bytes = HEAPU8.slice(data, data + size).buffer;
    var handle = webBackend.buffers.length;
    webBackend.buffers.push(null);
    webBackend.audio.decodeAudioData(bytes).then(function (buffer) {
      webBackend.buffers[handle] = buffer;
      console.log('sound ' + path + ': ' + buffer.length + ' frames at ' + buffer.sampleRate + ' Hz, ' +
                  buffer.numberOfChannels + ' channels');
      if (webBackend.music && webBackend.music.handle === handle && !webBackend.music.source) {
        _WebAudioStartMusic();
      }
    }, function (error) {
      console.warn('cannot decode sound ' + path + ': ' + error);
    });
    return handle;
  },

  WebAudioStartMusic__deps: ['$webBackend'],
  WebAudioStartMusic: function () {
    var music = webBackend.music;
    var buffer = music ? webBackend.buffers[music.handle] : null;
    if (!buffer || music.source) return;
    // One source looping the whole buffer: the loop has no gap.
    var source = webBackend.audio.createBufferSource();
    source.buffer = buffer;
    source.loop = true;
    source.connect(webBackend.audio.destination);
    source.start();
    music.source = source;
  },

  WebAudioPlayLooping__deps: ['$webBackend', 'WebAudioStartMusic'],
  WebAudioPlayLooping: function (handle) {
    if (!webBackend.audio || handle < 0 || handle >= webBackend.buffers.length) return -1;
    if (webBackend.music && webBackend.music.source) webBackend.music.source.stop();
    webBackend.music = {handle: handle, source: null};
    _WebAudioStartMusic();
    return 0;
  },

  // The one effect channel: the effect before is stopped first, whatever happens to this one.
  WebAudioPlayEffect__deps: ['$webBackend'],
  WebAudioPlayEffect: function (handle) {
    if (!webBackend.audio) return -1;
    if (webBackend.effect) {
      try { webBackend.effect.stop(); } catch (e) {}
      webBackend.effect.disconnect();
      webBackend.effect = null;
    }
    var buffer = handle >= 0 ? webBackend.buffers[handle] : null;
    if (!buffer) return -1;
    var source = webBackend.audio.createBufferSource();
    source.buffer = buffer;
    source.connect(webBackend.audio.destination);
    source.start();
    webBackend.effect = source;
    return 0;
  },

  WebAudioSetPaused__deps: ['$webBackend'],
  WebAudioSetPaused: function (paused) {
    webBackend.suspended = !!paused;
    if (!webBackend.audio) return;
    var done = function () {};
    if (paused) {
      webBackend.audio.suspend().catch(done);
    } else {
      webBackend.audio.resume().catch(done);
    }
  },

  // ---- storage ----

  // Copies the stored value into out (NUL-terminated, cut to size - 1 bytes). Returns its
  // length in bytes, -1 when nothing is stored, -2 when the browser keeps no storage for us.
  WebStorageRead: function (keyPointer, out, size) {
    var value;
    try {
      value = window.localStorage.getItem(UTF8ToString(keyPointer));
    } catch (e) {
      return -2;
    }
    if (value === null) return -1;
    stringToUTF8(value, out, size);
    return lengthBytesUTF8(value);
  },

  // One setItem of the whole value: a tab closed in the middle leaves the old value or the new.
  WebStorageWrite: function (keyPointer, valuePointer) {
    try {
      window.localStorage.setItem(UTF8ToString(keyPointer), UTF8ToString(valuePointer));
      return 0;
    } catch (e) {
      return -1;
    }
  },

  // ---- the page ----

  WebLogLine: function (line, length) {
    console.log(UTF8ToString(line, length));
  },

  // 1: this page holds the one-copy lock; 0: the browser has no Web Locks, nothing was checked.
  WebLockHeld: function () {
    return Module['punyuraLock'] === 'held' ? 1 : 0;
  },

  WebSetTitle: function (title) {
    document.title = UTF8ToString(title);
  },

  // Called once the game has ended (Escape, or a start-up that failed): the page says so.
  WebGameEnded: function (status, began) {
    if (Module['onGameEnded']) Module['onGameEnded'](status, !!began);
  },

  // A query parameter of the page's address (test hooks), or -1 when it is not given.
  WebQueryParameter: function (namePointer, out, size) {
    var value = new URLSearchParams(window.location.search).get(UTF8ToString(namePointer));
    if (value === null) return -1;
    stringToUTF8(value, out, size);
    return lengthBytesUTF8(value);
  },

  WebNowMs: function () {
    return performance.now();
  },
});
