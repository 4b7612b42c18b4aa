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
    // The page's size in device pixels, told to events.cpp, which fits the playfield into it and
    // places the canvas (WebCanvasPlace); again whenever the window, the zoom or the screen change.
    function layOut() {
      var ratio = window.devicePixelRatio || 1;
      _WebOnResize(Math.round(window.innerWidth * ratio), Math.round(window.innerHeight * ratio));
    }
    window.addEventListener('resize', layOut);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', layOut);
    layOut();
    return 1;
  },

  // The box is in device pixels; the canvas keeps its 640 x 480 pixels and the browser scales
  // them: sharp at a whole scale, filtered at any other, so no row or column is doubled unevenly.
  WebCanvasPlace__deps: ['$webBackend'],
  WebCanvasPlace: function (x, y, w, h, whole) {
    var canvas = webBackend.canvas;
    var ratio = window.devicePixelRatio || 1;
    canvas.style.left = (x / ratio) + 'px';
    canvas.style.top = (y / ratio) + 'px';
    canvas.style.width = (w / ratio) + 'px';
    canvas.style.height = (h / ratio) + 'px';
    canvas.classList.toggle('whole', !!whole);
    if (Module['onCanvasPlaced']) Module['onCanvasPlaced'](x / ratio, y / ratio, w / ratio, h / ratio);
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

  // The title is up: the rest of the page's files come now, a group after the other (the game's
  // pictures, then the sounds), each file into the module's files as it comes.
  WebFirstFrameShown__deps: ['$webBackend', '$FS', '$webAudioStart'],
  WebFirstFrameShown: function () {
    if (Module['onFirstFrame']) Module['onFirstFrame']();
    // After the title is painted; before any late file can have come.
    setTimeout(webAudioStart, 0);
    var groups = Module['lateFiles'] || [];
    webBackend.late = {};
    groups.forEach(function (group) { group.forEach(function (name) { webBackend.late[name] = 'coming'; }); });
    function fetchGroup(index) {
      if (index >= groups.length) {
        if (Module['onLateFiles']) Module['onLateFiles']();
        return;
      }
      var left = groups[index].length;
      function settled(name, state) {
        webAudioStart();  // if the timer has not yet run: the file's sound is decoded at once
        webBackend.late[name] = state;
        _WebOnLateFile();
        if (--left === 0) fetchGroup(index + 1);
      }
      if (left === 0) fetchGroup(index + 1);
      groups[index].forEach(function (name) {
        fetch(name).then(function (response) {
          if (!response.ok) throw new Error('HTTP ' + response.status);
          return response.arrayBuffer();
        }).then(function (bytes) {
          var slash = name.lastIndexOf('/');
          if (slash > 0) FS.createPath('/', name.substring(0, slash), true, true);
          FS.writeFile('/' + name, new Uint8Array(bytes));
          settled(name, 'in');
        }).catch(function (error) {
          console.warn('cannot fetch ' + name + ': ' + error.message);
          settled(name, 'failed');
        });
      });
    }
    setTimeout(function () { fetchGroup(0); }, 0);  // once the title is painted
  },

  // Before the title is up every late file is still to come. A name ending in / asks for any
  // file of that folder.
  WebLateFileComing__deps: ['$webBackend'],
  WebLateFileComing: function (pathPointer) {
    var path = UTF8ToString(pathPointer).replace(/^\/+/, '');
    var folder = path.charAt(path.length - 1) === '/';
    var names = [].concat.apply([], Module['lateFiles'] || []);
    return names.some(function (name) {
      var matches = folder ? name.indexOf(path) === 0 : name === path;
      return matches && (!webBackend.late || webBackend.late[name] === 'coming');
    }) ? 1 : 0;
  },

  // ---- input: every event is handed to the module at once, held there until a frame reads it ----

  // The game follows one pointer at a time: the mouse, or the first finger or pen that went down
  // on the page (its bars count too, as the nearest edge of the playfield); a second finger is
  // left alone. Positions go over in device pixels, which events.cpp maps onto the playfield.
  WebInputInstall__deps: ['$webBackend'],
  WebInputInstall: function () {
    var follow = null;  // {id, bit} of the press the game follows
    function pointer(event) {
      var ratio = window.devicePixelRatio || 1;
      _WebOnPointer(Math.floor(event.clientX * ratio), Math.floor(event.clientY * ratio));
    }
    function bit(button) { return button === 0 ? 1 : button === 2 ? 2 : button === 1 ? 4 : 0; }
    function ours(event) { return !(event.target && event.target.closest && event.target.closest('.page-control')); }
    // A finger or a pen touches down where it was not hovering; a mouse has been there already.
    function finger(event) { return event.pointerType === 'touch' || event.pointerType === 'pen'; }
    document.addEventListener('pointerdown', function (event) {
      if (!ours(event)) return;
      if (finger(event) && follow && follow.id !== event.pointerId) return;
      follow = {id: event.pointerId, bit: bit(event.button)};
      if (document.body.setPointerCapture) {
        try { document.body.setPointerCapture(event.pointerId); } catch (e) {}
      }
      var ratio = window.devicePixelRatio || 1;
      // A finger is aimed first, its press held back a frame (events.cpp).
      _WebOnPress(Math.floor(event.clientX * ratio), Math.floor(event.clientY * ratio), follow.bit,
                  finger(event) ? 0 : 1);
      event.preventDefault();
    });
    function release(event, cancelled) {
      if (finger(event)) {
        if (!follow || follow.id !== event.pointerId) return;
        if (!cancelled) pointer(event);
        _WebOnButton(follow.bit, 0);
        follow = null;
        return;
      }
      follow = null;
      if (cancelled) {
        _WebOnButton(7, 0);  // a cancelled press names no button: whatever the mouse held is let go
        return;
      }
      pointer(event);
      _WebOnButton(bit(event.button), 0);
    }
    window.addEventListener('pointerup', function (event) { release(event, false); });
    window.addEventListener('pointercancel', function (event) { release(event, true); });
    window.addEventListener('pointermove', function (event) {
      if (finger(event)) {
        if (follow && follow.id === event.pointerId) pointer(event);
        return;
      }
      pointer(event);
      // A release made while another window had the focus never comes: the buttons say so.
      if ((event.buttons & 1) === 0) _WebOnButton(1, 0);
    });
    // A long press neither selects nor opens a menu (the page's style keeps it from zooming).
    document.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    document.addEventListener('selectstart', function (event) { event.preventDefault(); });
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

  // Whether this browser has WebAudio. Its context is made only once the title is up
  // (WebFirstFrameShown): the first one of a browser can take half a second to make, and no sound
  // could play before then anyway, the sounds coming after the title.
  WebAudioOpen__deps: ['$webBackend'],
  WebAudioOpen: function () {
    webBackend.hasAudio = !!(window.AudioContext || window.webkitAudioContext);
    webBackend.wantsAudio = webBackend.hasAudio;
    return webBackend.hasAudio ? 1 : 0;
  },

  $webAudioStart__deps: ['$webBackend'],
  $webAudioStart: function () {
    if (!webBackend.wantsAudio) return;
    webBackend.wantsAudio = false;
    var Context = window.AudioContext || window.webkitAudioContext;
    try {
      webBackend.audio = new Context();
    } catch (e) {
      console.log('no audio in this browser after all: sounds are off (' + e.message + ')');
      return;
    }
    console.log('audio: ' + webBackend.audio.sampleRate + ' Hz');
    if (webBackend.suspended) webBackend.audio.suspend().catch(function () {});
    // Browsers hold audio until the player's first gesture: the first press or key lets it sound.
    function wake() {
      if (webBackend.audio && !webBackend.suspended && webBackend.audio.state === 'suspended') {
        webBackend.audio.resume().catch(function () {});
      }
    }
    window.addEventListener('pointerdown', wake, true);
    window.addEventListener('keydown', wake, true);
    Module['audioState'] = function () { return webBackend.audio.state; };
  },

  // Samples: frames * channels floats, the channels one after the other. Ready at once.
  WebAudioBufferFromSamples__deps: ['$webBackend'],
  WebAudioBufferFromSamples: function (samples, frames, channels, rate, into) {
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
    if (into >= 0) {
      webBackend.buffers[into] = buffer;
      return into;
    }
    webBackend.buffers.push(buffer);
    return webBackend.buffers.length - 1;
  },

  WebAudioBufferPending__deps: ['$webBackend'],
  WebAudioBufferPending: function () {
    if (!webBackend.hasAudio) return -1;
    webBackend.buffers.push(null);
    return webBackend.buffers.length - 1;
  },

  // A compressed file the browser decodes itself; until it has, the handle plays nothing.
  WebAudioBufferFromFile__deps: ['$webBackend', 'WebAudioStartMusic'],
  WebAudioBufferFromFile: function (data, size, pathPointer, into) {
    if (!webBackend.audio) return -1;
    var path = UTF8ToString(pathPointer);
    var bytes = HEAPU8.slice(data, data + size).buffer;
    var handle = into;
    if (handle < 0) {
      handle = webBackend.buffers.length;
      webBackend.buffers.push(null);
    }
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
    if (!buffer || music.source || !webBackend.audio) return;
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
    if (!webBackend.hasAudio || handle < 0 || handle >= webBackend.buffers.length) return -1;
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
