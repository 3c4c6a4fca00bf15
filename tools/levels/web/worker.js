// The page's worker that makes a player's own level file: given a collection's name and bytes, it
// uses the collection as the level tool's use does and answers with the level file, the levels it
// skipped, and what else use said.
var started = new Promise(function (done) {
  Module['onRuntimeInitialized'] = done;
});

// The collection is read from a file of that name in the worker's own folder, as use reads a
// file the player names: only its last part, so that it stays in that folder.
var COLLECTIONS = '/collections';
function leafName(name) {
  var leaf = String(name).split(/[\\/]/).pop();
  return leaf === '' || leaf === '.' || leaf === '..' ? 'collection.txt' : leaf;
}

self.onmessage = function (message) {
  started.then(function () {
    var fs = Module['FS'];
    if (!fs.analyzePath(COLLECTIONS).exists) {
      fs.mkdir(COLLECTIONS);
    }
    fs.chdir(COLLECTIONS);
    var name = leafName(message.data.name);
    fs.writeFile(name, new Uint8Array(message.data.bytes));
    var status = Module['ccall']('use_collection', 'number', ['string'], [name]);
    fs.unlink(name);
    self.postMessage({
      status: status,
      levels: Module['ccall']('used_level_file', 'string', [], []),
      skipped: Module['ccall']('use_skips', 'string', [], []),
      said: Module['ccall']('use_messages', 'string', [], []),
    });
  });
};
