// The page's side of the platform layer in the browser: the canvas, scaled to fit; the keys, the
// mouse and the touch screen turned into the game's events; the turns given to the browser.
mergeInto(LibraryManager.library, {
  $Pagina: {
    // The kinds of PageEvent, as page.h numbers them.
    KEY_DOWN: 1,
    KEY_UP: 2,
    BUTTON_DOWN: 3,
    BUTTON_UP: 4,
    keyNames: {},
    keys: null,
    keyCount: 0,
    queue: [],
    context: null,
    turn: null,
    channel: null,

    // A text of the game, ended by a zero byte, in UTF-8.
    text: function (at) {
      var end = at;
      while (HEAPU8[end] !== 0) {
        end++;
      }
      return new TextDecoder().decode(HEAPU8.slice(at, end));
    },
    // The game's pixel under a point of the page: the canvas may be scaled.
    gamePoint: function (clientX, clientY) {
      var canvas = Module['canvas'];
      var box = canvas.getBoundingClientRect();
      return {
        x: Math.floor(((clientX - box.left) * canvas.width) / box.width),
        y: Math.floor(((clientY - box.top) * canvas.height) / box.height),
      };
    },
    push: function (kind, key, button, point) {
      Pagina.queue.push([kind, key, button, point ? point.x : 0, point ? point.y : 0]);
    },
    setHeld: function (key, held) {
      if (key > 0 && key < Pagina.keyCount) {
        HEAPU8[Pagina.keys + key] = held ? 1 : 0;
      }
    },
    keyCode: function (name) {
      if (name.length === 1) {
        return name.toLowerCase().charCodeAt(0);
      }
      return Pagina.keyNames[name] || 0;
    },
    // A key the browser repeats while it is held is one press, as SDL gives one key-down.
    onKey: function (down, e) {
      var key = Pagina.keyCode(e.key);
      if (key === 0) {
        return;
      }
      e.preventDefault();
      Pagina.setHeld(key, down);
      if (!(down && e.repeat)) {
        Pagina.push(down ? Pagina.KEY_DOWN : Pagina.KEY_UP, key, 0, null);
      }
    },
    // A key of the touch panel, held as long as the finger stays on it.
    touchKey: function (button, name) {
      var key = Pagina.keyCode(name);
      var down = false;
      var release = function (e) {
        e.preventDefault();
        if (down) {
          down = false;
          Pagina.setHeld(key, false);
          Pagina.push(Pagina.KEY_UP, key, 0, null);
        }
      };
      button.addEventListener('pointerdown', function (e) {
        e.preventDefault();
        button.setPointerCapture(e.pointerId);
        down = true;
        Pagina.setHeld(key, true);
        Pagina.push(Pagina.KEY_DOWN, key, 0, null);
      });
      button.addEventListener('pointerup', release);
      button.addEventListener('pointercancel', release);
    },
    // A mouse gives its buttons; on a touch screen a tap is a left click and a press held
    // LONG_PRESS_MS a right click.
    listenToPointer: function (canvas) {
      var LONG_PRESS_MS = 500;
      var held = null;
      canvas.addEventListener('contextmenu', function (e) {
        e.preventDefault();
      });
      canvas.addEventListener('pointerdown', function (e) {
        e.preventDefault();
        var point = Pagina.gamePoint(e.clientX, e.clientY);
        if (e.pointerType === 'mouse') {
          Pagina.push(Pagina.BUTTON_DOWN, 0, e.button + 1, point);
          return;
        }
        held = {
          point: point,
          timer: setTimeout(function () {
            Pagina.push(Pagina.BUTTON_DOWN, 0, 3, held.point);
            Pagina.push(Pagina.BUTTON_UP, 0, 3, held.point);
            held = null;
          }, LONG_PRESS_MS),
        };
      });
      var up = function (e) {
        e.preventDefault();
        if (e.pointerType === 'mouse') {
          Pagina.push(Pagina.BUTTON_UP, 0, e.button + 1, Pagina.gamePoint(e.clientX, e.clientY));
          return;
        }
        if (held !== null) {
          clearTimeout(held.timer);
          Pagina.push(Pagina.BUTTON_DOWN, 0, 1, held.point);
          Pagina.push(Pagina.BUTTON_UP, 0, 1, held.point);
          held = null;
        }
      };
      canvas.addEventListener('pointerup', up);
      canvas.addEventListener('pointercancel', function () {
        if (held !== null) {
          clearTimeout(held.timer);
          held = null;
        }
      });
    },
    // The canvas as large as the page allows beside the touch keys and above the bar of the
    // player's own levels: whole multiples of its pixels where it fits, shown without smoothing.
    fit: function () {
      var canvas = Module['canvas'];
      var panel = document.getElementById('touch');
      var bar = document.getElementById('own');
      var room = panel && !panel.hidden ? panel.offsetWidth : 0;
      var below = bar ? bar.offsetHeight : 0;
      var scale = Math.min(
        (window.innerWidth - room) / canvas.width,
        (window.innerHeight - below) / canvas.height
      );
      if (scale >= 1) {
        scale = Math.floor(scale);
      }
      canvas.style.width = canvas.width * scale + 'px';
      canvas.style.height = canvas.height * scale + 'px';
    },
  },

  page_name_key__deps: ['$Pagina'],
  page_name_key: function (name, key) {
    Pagina.keyNames[Pagina.text(name)] = key;
  },

  page_open__deps: ['$Pagina'],
  page_open: function (w, h, caption, keys, keyCount) {
    var canvas = Module['canvas'];
    canvas.width = w;
    canvas.height = h;
    document.title = Pagina.text(caption);
    Pagina.keys = keys;
    Pagina.keyCount = keyCount;
    Pagina.context = canvas.getContext('2d');
    Pagina.context.fillStyle = '#000';
    Pagina.context.fillRect(0, 0, w, h);
    window.addEventListener('keydown', function (e) {
      Pagina.onKey(true, e);
    });
    window.addEventListener('keyup', function (e) {
      Pagina.onKey(false, e);
    });
    // Losing the focus lets go of every key, as SDL does; a key still held when the focus comes
    // back only repeats, and a repeat is no press.
    window.addEventListener('blur', function () {
      HEAPU8.fill(0, Pagina.keys, Pagina.keys + Pagina.keyCount);
    });
    Pagina.listenToPointer(canvas);
    var panel = document.getElementById('touch');
    if (panel && navigator.maxTouchPoints > 0) {
      panel.hidden = false;
      panel.querySelectorAll('button[data-key]').forEach(function (button) {
        Pagina.touchKey(button, button.getAttribute('data-key'));
      });
    }
    window.addEventListener('resize', Pagina.fit);
    Pagina.fit();
    var channel = new MessageChannel();
    channel.port1.onmessage = function () {
      var turn = Pagina.turn;
      Pagina.turn = null;
      turn();
    };
    Pagina.channel = channel;
  },

  page_show__deps: ['$Pagina', '$Asyncify'],
  page_show: function (pixels, w, h) {
    return Asyncify.handleSleep(function (wakeUp) {
      var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4);
      Pagina.context.putImageData(new ImageData(bytes, w, h), 0, 0);
      Pagina.turn = wakeUp;
      // The game goes on once the browser has painted this frame: after the next animation
      // frame's callbacks, the paint, and then the message.
      requestAnimationFrame(function () {
        Pagina.channel.port2.postMessage(0);
      });
    });
  },

  page_next_event__deps: ['$Pagina'],
  page_next_event: function (into) {
    var next = Pagina.queue.shift();
    if (next === undefined) {
      return 0;
    }
    HEAP32.set(next, into >> 2);
    return 1;
  },

  page_queued__deps: ['$Pagina'],
  page_queued: function () {
    return Pagina.queue.length;
  },
  page_close__deps: ['$Pagina'],
  page_close: function () {
    Module['canvas'].hidden = true;
    var panel = document.getElementById('touch');
    if (panel) {
      panel.hidden = true;
    }
    document.getElementById('ended').hidden = false;
  },

  page_end: function () {
    document.body.setAttribute('data-game', 'ended');
  },
});
