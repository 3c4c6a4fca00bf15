// The player's own levels in the page: a collection opened from the player's disk, its levels
// chosen by the level tool's use in a worker, the level file kept in this tab for the game to
// play from its next start, and what use said shown under the game. Nothing leaves the machine.
'use strict';
var Own = (function () {
  var KEPT = 'pellimar.own'; // the tab's level file of its own: { name, levels, skipped, said }
  var input = document.getElementById('collection');
  var gameLevels = document.getElementById('game-levels');
  var state = document.getElementById('own-state');
  var messages = document.getElementById('own-messages');

  // What the tab keeps, when it is whole.
  function kept() {
    var value = null;
    try {
      value = JSON.parse(sessionStorage.getItem(KEPT));
    } catch (error) {
      return null;
    }
    var whole = value !== null && ['name', 'levels', 'skipped', 'said'].every(function (field) {
      return typeof value[field] === 'string';
    });
    return whole ? value : null;
  }

  function lines(text) {
    return text.split('\n').filter(function (line) {
      return line !== '';
    });
  }

  // The bar says what it is at and, under it, what use said; the canvas is fitted again to the
  // room the bar leaves.
  function say(what, skipped, said, open) {
    state.textContent = what;
    messages.hidden = skipped === '' && said === '';
    messages.open = open;
    messages.querySelector('summary').textContent = 'Niveluri sărite: ' + lines(skipped).length;
    messages.querySelector('pre').textContent = skipped + said;
    window.dispatchEvent(new Event('resize'));
  }

  // The levels of a collection that use takes are kept, and the page starts again to play them;
  // a collection it cannot use leaves the game as it is.
  function choose(file) {
    var failed = function (error) {
      // A worker that cannot load gives a bare error event, without a message.
      var why = error.message || 'pellimar-levels.js: ' + error.type;
      say('Nivelurile din ' + file.name + ' nu s-au putut alege.', '', why + '\n', true);
    };
    say('Se aleg nivelurile din ' + file.name + '…', '', '', false);
    file.arrayBuffer().then(function (bytes) {
      var worker = new Worker('pellimar-levels.js');
      worker.onmessage = function (message) {
        worker.terminate();
        var answer = message.data;
        if (answer.status === 0) {
          sessionStorage.setItem(KEPT, JSON.stringify({
            name: file.name,
            levels: answer.levels,
            skipped: answer.skipped,
            said: answer.said,
          }));
          location.assign(location.pathname);
        } else {
          say('Nivelurile din ' + file.name + ' nu se pot juca; jocul rămâne cum era.',
              answer.skipped, answer.said, true);
        }
      };
      worker.onerror = function (error) {
        worker.terminate();
        failed(error);
      };
      worker.postMessage({ name: file.name, bytes: bytes }, [bytes]);
    }, failed);
  }

  document.getElementById('open-own').addEventListener('click', function (e) {
    e.currentTarget.blur();
    input.click();
  });
  input.addEventListener('change', function () {
    if (input.files.length > 0) {
      choose(input.files[0]);
    }
    input.value = '';
  });
  gameLevels.addEventListener('click', function () {
    sessionStorage.removeItem(KEPT);
    location.assign(location.pathname);
  });
  messages.addEventListener('toggle', function () {
    window.dispatchEvent(new Event('resize'));
  });

  // The set that the page's address names (the page's sets), when it names one, is played instead.
  var own = sets === '' ? kept() : null;
  if (own !== null) {
    gameLevels.hidden = false;
    say('Nivelurile tale, din ' + own.name + '.', own.skipped, own.said, false);
  }

  return {
    // The level file of the player's own collection that the game is to play, or null.
    levels: function () {
      return own !== null ? own.levels : null;
    },
  };
})();
