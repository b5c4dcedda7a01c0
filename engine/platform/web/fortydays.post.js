// The page's side of the web platform: drawing on the canvas, the hidden input element,
// Web Audio, the IndexedDB flush, and window.fortydays for the page and its tests.
// engine/platform/web/README.md documents what a page may rely on.
(function () {
  'use strict';

  var FONTS = '"Noto Sans CJK SC", "Noto Sans SC", "Source Han Sans SC", "PingFang SC", ' +
    '"Hiragino Sans GB", "Microsoft YaHei", "WenQuanYi Micro Hei", "Droid Sans Fallback", ' +
    'sans-serif';

  function css(color) {
    return 'rgba(' + (color >>> 24) + ',' + ((color >>> 16) & 255) + ',' +
      ((color >>> 8) & 255) + ',' + ((color & 255) / 255) + ')';
  }

  function roundedPath(ctx, x, y, w, h, r) {
    r = Math.min(r, w / 2, h / 2);
    ctx.beginPath();
    ctx.moveTo(x + r, y);
    ctx.arcTo(x + w, y, x + w, y + h, r);
    ctx.arcTo(x + w, y + h, x, y + h, r);
    ctx.arcTo(x, y + h, x, y, r);
    ctx.arcTo(x, y, x + w, y, r);
    ctx.closePath();
  }

  // ---- Drawing ---------------------------------------------------------------------
  var canvas = {
    el: null,
    ctx: null,
    font: 0,
    lines: {},     // pixel size -> {ascent, height}
    pictures: {},  // file -> {image, tinted: {rgb: canvas}}

    element: function () {
      if (!this.el) {
        this.el = document.getElementById('canvas');
        this.ctx = this.el.getContext('2d', { alpha: false });
      }
      return this.el;
    },
    cssWidth: function () { return this.element().getBoundingClientRect().width; },
    cssHeight: function () { return this.element().getBoundingClientRect().height; },
    setSize: function (w, h) {
      var el = this.element();
      if (el.width === w && el.height === h) return 0;
      el.width = w;
      el.height = h;
      this.font = 0; // a resized canvas forgets its context's state
      return 1;
    },
    begin: function (color) {
      var ctx = this.ctx, el = this.el;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = css(color | 255);
      ctx.fillRect(0, 0, el.width, el.height);
      ctx.save();
    },
    end: function () { this.ctx.restore(); },
    clip: function (x, y, w, h) {
      var ctx = this.ctx;
      ctx.restore();
      ctx.save();
      ctx.beginPath();
      ctx.rect(x, y, w, h);
      ctx.clip();
      this.font = 0;
    },
    fill: function (x, y, w, h, r, color) {
      var ctx = this.ctx;
      ctx.fillStyle = css(color);
      if (r > 0) {
        roundedPath(ctx, x, y, w, h, r);
        ctx.fill();
      } else {
        ctx.fillRect(x, y, w, h);
      }
    },
    useFont: function (pixels) {
      if (this.font === pixels) return;
      this.ctx.font = pixels + 'px ' + FONTS;
      this.font = pixels;
    },
    line: function (pixels) {
      var line = this.lines[pixels];
      if (line) return line;
      this.element();
      this.useFont(pixels);
      var m = this.ctx.measureText('国Ag');
      var ascent = m.fontBoundingBoxAscent, descent = m.fontBoundingBoxDescent;
      if (!(ascent > 0)) { ascent = pixels * 0.88; descent = pixels * 0.24; }
      line = { ascent: ascent, height: Math.ceil(ascent + descent) };
      this.lines[pixels] = line;
      return line;
    },
    lineHeight: function (pixels) { return this.line(pixels).height; },
    measure: function (text, pixels) {
      this.element();
      this.useFont(pixels);
      return this.ctx.measureText(text).width;
    },
    // A scaled run (a dialog growing into place) keeps its font size and is drawn through
    // the transform, so it is as wide, relative to its box, as the game laid it out.
    text: function (text, x, y, pixels, scale, color) {
      var ctx = this.ctx;
      var line = this.line(pixels);
      this.useFont(pixels);
      ctx.textBaseline = 'alphabetic';
      ctx.fillStyle = css(color);
      if (scale === 1) {
        ctx.fillText(text, x, y + Math.round(line.ascent));
        return;
      }
      ctx.setTransform(scale, 0, 0, scale, x, y);
      ctx.fillText(text, 0, Math.round(line.ascent));
      ctx.setTransform(1, 0, 0, 1, 0, 0);
    },
    // A picture is decoded once, off the frame; until then it draws nothing and the game
    // is asked for a frame when it is in.
    picture: function (file, x, y, w, h, r, tint) {
      var p = this.pictures[file];
      if (!p) {
        p = this.pictures[file] = { image: null, tinted: {} };
        var blob = new Blob([FS.readFile(file)], { type: 'image/png' });
        createImageBitmap(blob).then(function (image) {
          p.image = image;
          _fortydays_redraw();
        }, function (error) { err('fortydays: cannot decode ' + file + ': ' + error); });
        return 0;
      }
      if (!p.image) return 0;
      var rgb = tint >>> 8, source = p.image;
      if (rgb !== 0xFFFFFF) source = p.tinted[rgb] || (p.tinted[rgb] = this.tinted(p.image, tint));
      var ctx = this.ctx;
      ctx.save();
      if (r > 0) {
        roundedPath(ctx, x, y, w, h, r);
        ctx.clip();
      }
      ctx.globalAlpha = (tint & 255) / 255;
      ctx.drawImage(source, x, y, w, h);
      ctx.restore();
      this.font = 0;
      return 1;
    },
    // The picture multiplied by the tint's colour, its own alpha kept.
    tinted: function (image, tint) {
      var c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      var t = c.getContext('2d');
      t.drawImage(image, 0, 0);
      t.globalCompositeOperation = 'multiply';
      t.fillStyle = css(tint | 255);
      t.fillRect(0, 0, c.width, c.height);
      t.globalCompositeOperation = 'destination-in';
      t.drawImage(image, 0, 0);
      return c;
    },
    // The last frame as a PNG, written whole under a temporary name and then renamed.
    savePng: function (file) {
      try {
        var data = this.element().toDataURL('image/png');
        var bytes = Uint8Array.from(atob(data.slice(data.indexOf(',') + 1)), function (ch) {
          return ch.charCodeAt(0);
        });
        var slash = file.lastIndexOf('/');
        if (slash > 0) FS.mkdirTree(file.slice(0, slash));
        FS.writeFile(file + '.tmp', bytes);
        FS.rename(file + '.tmp', file);
        return 1;
      } catch (error) {
        err('fortydays: ' + error);
        return 0;
      }
    },
  };
  Module.fortydaysCanvas = canvas;

  // ---- The hidden input element ----------------------------------------------------
  // Phone keyboards and input methods type into a real element. It sits over the focused
  // field, invisible; whatever it commits goes to the game as typed text and the element
  // is emptied again, so the game's field stays the one place the text lives. It covers
  // the whole field and takes its touches (the page around it takes none of a text's
  // gestures): a long press there is the browser's own, whose menu pastes into the
  // element, and so into the field. Its empty line starts at the field's caret, where an
  // input method looks for it.
  var input = {
    el: null,
    composing: false,

    element: function () {
      if (this.el) return this.el;
      var el = document.createElement('input');
      el.type = 'text';
      el.id = 'fortydays-input';
      el.autocomplete = 'off';
      el.spellcheck = false;
      el.setAttribute('autocapitalize', 'off');
      el.setAttribute('autocorrect', 'off');
      el.setAttribute('enterkeyhint', 'done');
      el.setAttribute('aria-label', 'text');
      // 16px keeps phones from zooming into the page when it takes focus.
      el.style.cssText = 'position:fixed;display:none;opacity:0;border:0;margin:0;padding:0;' +
        'box-sizing:border-box;font-size:16px;background:transparent;color:transparent;' +
        'caret-color:transparent;outline:none;pointer-events:auto;z-index:2;' +
        '-webkit-user-select:text;user-select:text;-webkit-touch-callout:default;';
      var self = this;
      el.addEventListener('compositionstart', function () { self.composing = true; });
      el.addEventListener('compositionupdate', function (e) {
        self.composition(e.data || '');
      });
      el.addEventListener('compositionend', function (e) {
        self.composing = false;
        self.commit(e.data || el.value);
      });
      el.addEventListener('input', function (e) {
        if (self.composing || e.isComposing) return;
        self.commit(el.value);
      });
      // A phone's backspace on an empty element sends no key the game knows.
      el.addEventListener('beforeinput', function (e) {
        if (e.inputType !== 'deleteContentBackward' || self.composing || el.value !== '') return;
        e.preventDefault();
        self.key('Backspace');
      });
      document.body.appendChild(el);
      this.el = el;
      return el;
    },
    composition: function (text) {
      withString(text, function (ptr) { _fortydays_composition(ptr, Array.from(text).length); });
    },
    commit: function (text) {
      this.el.value = '';
      this.composition('');
      if (text) withString(text, function (ptr) { _fortydays_text(ptr); });
    },
    key: function (code) {
      withString(code, function (ptr) {
        _fortydays_key(1, ptr);
        _fortydays_key(0, ptr);
      });
    },
    // A quantity field brings up the phone's number pad.
    digits: function (digits) {
      this.element().setAttribute('inputmode', digits ? 'numeric' : 'text');
    },
    // The field's box in CSS pixels from the canvas's corner, and its caret's left edge.
    place: function (shown, x, y, w, h, caretX) {
      var el = this.element();
      if (!shown) {
        if (document.activeElement === el) el.blur();
        el.style.display = 'none';
        return;
      }
      var r = canvas.element().getBoundingClientRect();
      el.style.left = (r.left + x) + 'px';
      el.style.top = (r.top + y) + 'px';
      el.style.width = w + 'px';
      el.style.height = h + 'px';
      el.style.paddingLeft = Math.max(0, Math.min(w - 1, (caretX === undefined ? x : caretX) - x)) + 'px';
      el.style.display = 'block';
      if (document.activeElement !== el) el.focus({ preventScroll: true });
    },
  };
  Module.fortydaysInput = input;

  function withString(text, use) {
    var length = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(length);
    try {
      stringToUTF8(text, ptr, length);
      return use(ptr);
    } finally {
      _free(ptr);
    }
  }

  // ---- Web Audio -------------------------------------------------------------------
  var audio = {
    ctx: null,
    unlocked: false,
    buffers: {}, // file -> Promise of AudioBuffer
    voices: {},  // source -> {node, gain, start, duration, loop, token}
    volumes: {}, // source -> its volume, 0 to 1; absent: 1
    token: 0,

    context: function () {
      if (!this.ctx) {
        var Context = window.AudioContext || window.webkitAudioContext;
        this.ctx = Context ? new Context() : null;
      }
      return this.ctx;
    },
    // Every clip comes as Ogg Vorbis and as MP3 under the same name; the game names the
    // Ogg one, and a browser that says it cannot play Ogg Vorbis (Safari) gets the other.
    playsOgg: function () {
      if (this.ogg === undefined) {
        var probe = document.createElement('audio');
        this.ogg = !!(probe.canPlayType && probe.canPlayType('audio/ogg; codecs="vorbis"'));
      }
      return this.ogg;
    },
    variant: function (file) {
      return this.playsOgg() ? file : file.replace(/\.ogg$/, '.mp3');
    },
    // The audio is not in the package (only an empty stand-in under each clip's name, so
    // that the game finds it): music/ and sounds/ beside the page hold the files. Sounds
    // are fetched as soon as the first frame is drawn, as they must answer the first tap;
    // a track when it is first played. Either is decoded when first played.
    fetched: {}, // address -> Promise of its bytes
    address: function (file) {
      var m = /^\/resources\/(Music|Sounds)\/([^/]+)$/.exec(this.variant(file));
      return m ? m[1].toLowerCase() + '/' + encodeURIComponent(m[2]) : null;
    },
    download: function (address) {
      if (!this.fetched[address]) {
        this.fetched[address] = api.firstFrame.then(function () { return fetch(address); }).then(function (response) {
          if (!response.ok) throw new Error(address + ': ' + response.status);
          return response.arrayBuffer();
        });
      }
      return this.fetched[address];
    },
    prefetchSounds: function () {
      var self = this;
      FS.readdir('/resources/Sounds').forEach(function (name) {
        if (/\.ogg$/.test(name)) self.download(self.address('/resources/Sounds/' + name)).catch(function () {});
      });
    },
    bytes: function (file) {
      var address = this.address(file);
      if (address) {
        // Asked for once (the decoded clip is kept), and not held twice.
        var bytes = this.download(address);
        delete this.fetched[address];
        return bytes;
      }
      var packed = this.variant(file);
      return new Promise(function (resolve) {
        var bytes = FS.readFile(packed);
        resolve(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length));
      });
    },
    buffer: function (file) {
      var ctx = this.context();
      if (!this.buffers[file]) {
        this.buffers[file] = this.bytes(file).then(function (bytes) {
          return new Promise(function (resolve, reject) {
            ctx.decodeAudioData(bytes, resolve, reject);
          });
        });
        this.buffers[file].catch(function (error) {
          err('fortydays: cannot decode ' + file + ': ' + error);
        });
      }
      return this.buffers[file];
    },
    level: function (source) {
      var volume = this.volumes[source];
      return volume === undefined ? 1 : volume;
    },
    start: function (buffer, loop, muted, volume) {
      var ctx = this.ctx;
      var gain = ctx.createGain();
      gain.gain.value = muted ? 0 : volume;
      gain.connect(ctx.destination);
      var node = ctx.createBufferSource();
      node.buffer = buffer;
      node.loop = loop;
      node.connect(gain);
      node.start();
      return { node: node, gain: gain, start: ctx.currentTime, duration: buffer.duration, loop: loop };
    },
    play: function (source, file, loop, muted) {
      if (!this.context()) return;
      this.stop(source);
      var self = this, token = ++this.token;
      var voice = this.voices[source] = { token: token, muted: muted, node: null };
      this.buffer(file).then(function (buffer) {
        if (self.voices[source] !== voice) return;
        var started = self.start(buffer, loop, voice.muted, self.level(source));
        started.token = token;
        started.muted = voice.muted;
        self.voices[source] = started;
      }, function () {});
    },
    shot: function (source, file, muted) {
      if (muted || !this.context()) return;
      var self = this;
      var volume = this.level(source);
      this.buffer(file).then(function (buffer) { self.start(buffer, false, false, volume); },
        function () {});
    },
    mute: function (source, muted) {
      var voice = this.voices[source];
      if (!voice) return;
      voice.muted = muted;
      if (voice.gain) voice.gain.gain.value = muted ? 0 : this.level(source);
    },
    volume: function (source, volume) {
      this.volumes[source] = volume;
      var voice = this.voices[source];
      if (voice && voice.gain) voice.gain.gain.value = voice.muted ? 0 : volume;
    },
    stop: function (source) {
      var voice = this.voices[source];
      if (!voice) return;
      delete this.voices[source];
      if (voice.node) {
        try { voice.node.stop(); } catch (e) { /* never started */ }
        voice.node.disconnect();
        voice.gain.disconnect();
      }
    },
    position: function (source) {
      var voice = this.voices[source];
      if (!voice || !voice.node) return 0;
      var t = this.ctx.currentTime - voice.start;
      if (voice.loop) return voice.duration > 0 ? t % voice.duration : 0;
      return t < voice.duration ? t : 0;
    },
    // Browsers start a context only from the player's own touch, click or key.
    unlock: function () {
      var ctx = audio.context();
      if (!ctx) return;
      audio.unlocked = true;
      if (ctx.state !== 'running' && !document.hidden) ctx.resume();
    },
  };
  Module.fortydaysAudio = audio;
  // The title's music asks for the context in the first frame; made there it costs that
  // frame tens of milliseconds on a phone. Made now, it is made while the browser still
  // compiles the wasm and the page has nothing else to do.
  audio.context();
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, audio.unlock, true);
  });
  document.addEventListener('visibilitychange', function () {
    var ctx = audio.ctx;
    if (!ctx) return;
    if (document.hidden) ctx.suspend();
    else if (audio.unlocked) ctx.resume();
  });

  // ---- The data folder's flush (fortydays.pre.js) ------------------------------
  var store = Module.fortydaysStore;
  // The store's answer for every write so far: "" once stored, else why it is not.
  Module.fortydaysStored = function (failure) {
    withString(failure, function (ptr) { _fortydays_data_stored(ptr); });
  };

  // ---- The accessible copy of the screen ------------------------------------------
  // A screen reader sees a canvas as one picture. Beside it the page keeps a copy of the
  // screen in the document: each control of the layer that takes input as a real button,
  // switch or slider named by its own text, each text as text, placed over where it is
  // drawn (so a reader's explore-by-touch finds it there) but invisible and letting every
  // touch through to the canvas. Pressing a copy taps the control's middle. A dialog that
  // opens is read out through a live region. The copy follows each frame that was drawn.
  var mirror = {
    root: null,
    live: null,
    nodes: {}, // key -> element
    last: '',
    said: '',
    timer: 0,
    setUp: function () {
      if (this.root) return;
      var host = canvas.element();
      this.root = document.createElement('div');
      this.root.id = 'fortydays-screen';
      this.root.setAttribute('role', 'application');
      this.root.setAttribute('aria-label', document.title || 'game');
      this.root.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;overflow:visible;' +
        'pointer-events:none;z-index:1';
      this.live = document.createElement('div');
      this.live.setAttribute('aria-live', 'polite');
      this.live.setAttribute('role', 'status');
      this.live.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;overflow:hidden;' +
        'clip-path:inset(50%);white-space:nowrap';
      host.setAttribute('aria-hidden', 'true');
      host.parentNode.insertBefore(this.root, host.nextSibling);
      document.body.appendChild(this.live);
      // Keys that press or move between the copies are theirs; the game's own focus ring
      // would act on the same key a second time (and its handler, listening first, would
      // cancel the press). Escape and the rest go on to the game.
      var root = this.root;
      var own = function (event) {
        if (root.contains(event.target) && (event.key === 'Enter' || event.key === ' ' ||
            event.key === 'Tab' || event.key.indexOf('Arrow') === 0))
          event.stopPropagation();
      };
      window.addEventListener('keydown', own, true);
      window.addEventListener('keyup', own, true);
    },
    drawn: function () {
      var self = this;
      if (self.timer) return;
      self.timer = setTimeout(function () {
        self.timer = 0;
        self.update();
      }, 30);
    },
    element: function (item) {
      var el;
      if (item.role === 'text') {
        el = document.createElement('div');
      } else if (item.role === 'slider') {
        el = document.createElement('input');
        el.type = 'range';
        el.addEventListener('change', function () { mirror.slide(el); });
      } else {
        el = document.createElement('button');
        el.type = 'button';
        if (item.role === 'switch') el.setAttribute('role', 'switch');
        el.addEventListener('click', function () { mirror.press(el); });
      }
      el.dataset.role = item.role;
      el.style.cssText = 'position:absolute;margin:0;padding:0;border:0;background:transparent;' +
        'color:transparent;font-size:14px;overflow:hidden;opacity:0;pointer-events:none;' +
        'appearance:none;-webkit-appearance:none';
      return el;
    },
    update: function () {
      this.setUp();
      var json = UTF8ToString(_fortydays_outline());
      if (!json || json === this.last) return;
      this.last = json;
      var outline = JSON.parse(json);
      var hadFocus = this.root.contains(document.activeElement);
      var box = canvas.element().getBoundingClientRect();
      var seen = {};
      var before = null;
      for (var i = outline.items.length - 1; i >= 0; --i) {
        var item = outline.items[i];
        var el = this.nodes[item.key];
        if (el && el.dataset.role !== item.role) {
          el.remove();
          el = null;
        }
        if (!el) el = this.nodes[item.key] = this.element(item);
        seen[item.key] = true;
        var x0 = _fortydays_css_x(item.x, item.y), y0 = _fortydays_css_y(item.x, item.y);
        var x1 = _fortydays_css_x(item.x + item.w, item.y + item.h);
        var y1 = _fortydays_css_y(item.x + item.w, item.y + item.h);
        el.style.left = box.left + x0 + 'px';
        el.style.top = box.top + y0 + 'px';
        el.style.width = Math.max(1, x1 - x0) + 'px';
        el.style.height = Math.max(1, y1 - y0) + 'px';
        el.dataset.x = item.x + item.w / 2;
        el.dataset.y = item.y + item.h / 2;
        if (item.role === 'text') {
          if (el.textContent !== item.name) el.textContent = item.name;
        } else if (item.role === 'slider') {
          el.min = item.min;
          el.max = item.max;
          el.step = 1;
          el.value = item.value;
          el.setAttribute('aria-label', item.name || item.key.split('/').pop().split('#')[0]);
          el.disabled = !item.enabled;
        } else {
          if (el.textContent !== item.name) el.textContent = item.name;
          el.setAttribute('aria-label', item.name || item.key.split('/').pop().split('#')[0]);
          if (item.role === 'switch') el.setAttribute('aria-checked', String(item.on));
          el.disabled = !item.enabled;
        }
        // Reading order is drawing order; elements are only moved when out of place, so
        // the one the reader is on keeps its focus.
        if (el.nextSibling !== before || el.parentNode !== this.root) this.root.insertBefore(el, before);
        before = el;
      }
      for (var key in this.nodes) {
        if (!seen[key]) {
          this.nodes[key].remove();
          delete this.nodes[key];
        }
      }
      // A dialog that opened, or the next report in it, is read out.
      var said = outline.dialog ? outline.items.filter(function (it) { return it.role === 'text'; })
        .map(function (it) { return it.name; }).join('。') : '';
      if (said !== this.said) {
        this.said = said;
        if (said) this.live.textContent = said;
      }
      // The control a reader was on went with its screen: the new screen's first one
      // takes the focus, not the page's body.
      if (hadFocus && !this.root.contains(document.activeElement)) {
        var first = this.root.querySelector('button:not([disabled]), input:not([disabled])');
        if (first) first.focus();
      }
    },
    press: function (el) {
      _fortydays_press(Number(el.dataset.x), Number(el.dataset.y));
    },
    // A slider's new value, set by a reader's swipe or the arrow keys: the slider is
    // dragged there, the way a finger sets it.
    slide: function (el) {
      var item = null;
      var outline = JSON.parse(this.last);
      for (var i = 0; i < outline.items.length; ++i)
        if (this.nodes[outline.items[i].key] === el) item = outline.items[i];
      if (!item || item.max <= item.min) return;
      var x = item.x + (item.w * (Number(el.value) - item.min)) / (item.max - item.min);
      _fortydays_press(Math.min(item.x + item.w - 0.5, Math.max(item.x + 0.5, x)), item.y + item.h / 2);
    },
  };
  Module.fortydaysMirror = mirror;

  // ---- window.fortydays ------------------------------------------------------------
  // The address's ?seed=N replays a game, as --seed does on the desktop; -1: none.
  Module.fortydaysSeed = function () {
    var text = new URLSearchParams(window.location.search).get('seed');
    var seed = text === null || text.trim() === '' ? NaN : Number(text);
    return Number.isSafeInteger(seed) && seed >= 0 ? seed : -1;
  };
  var api = window.fortydays = window.fortydays || {};
  api.ready = new Promise(function (resolve, reject) {
    Module.fortydaysStarted = function () {
      // Address bar shown or hidden, rotation: the canvas's CSS size changes.
      if (window.ResizeObserver) new ResizeObserver(function () { _fortydays_resized(); })
        .observe(canvas.element());
      if (window.visualViewport) {
        window.visualViewport.addEventListener('resize', function () { _fortydays_resized(); });
      }
      resolve();
    };
    Module.fortydaysFailed = function (reason) { reject(new Error(reason)); };
  });
  api.firstFrame = new Promise(function (resolve) {
    Module.fortydaysFirstFrame = function () { resolve(performance.now()); };
  });
  api.firstFrame.then(function () { audio.prefetchSounds(); });
  api.quit = new Promise(function (resolve) {
    Module.fortydaysQuit = function () {
      input.place(false);
      store.idle().then(resolve);
    };
  });
  api.script = function (text) {
    return api.ready.then(function () {
      var status = withString(String(text), function (ptr) { return _fortydays_script(ptr); });
      return { status: status, output: UTF8ToString(_fortydays_script_output()) };
    });
  };
  api.toPage = function (x, y) {
    var r = canvas.element().getBoundingClientRect();
    return { x: r.left + _fortydays_css_x(x, y), y: r.top + _fortydays_css_y(x, y) };
  };
  api.stats = function () {
    return { framesRun: _fortydays_frames_run(), framesDrawn: _fortydays_frames_drawn() };
  };
  api.saved = function () { return store.idle(); };
  // Settled once the saved data is read back: whether this page keeps what is played
  // in it, and if not, why (another tab of the game keeps the save, or the browser keeps
  // nothing for this page). The page shows `why` to the player.
  function storageState() {
    return { saves: store.role === 'writer', role: store.role, why: store.why };
  }
  api.storage = new Promise(function (resolve) {
    Module.fortydaysStorageKnown = function () { resolve(storageState()); };
  });
  // A reader that became the tab keeping the save (the other closed, having stored
  // nothing since): `fortydays-storage` on window, with the new state as its detail.
  Module.fortydaysStorageChanged = function () {
    window.dispatchEvent(new CustomEvent('fortydays-storage', { detail: storageState() }));
  };
})();
