// Serves the web game's folder on 127.0.0.1, gzipped where the browser takes it:
// node serve.js FOLDER [PORT]. It prints the address to open (PORT 0: a free port of the system's).
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.txt': 'text/plain; charset=utf-8',
  '.bmp': 'image/bmp',
};

const [folder, port = '8033'] = process.argv.slice(2);
const root = path.resolve(folder);

// Each file is compressed once, before the first request, and again only when it changes: a
// first load does not wait for the compression of its pictures.
const compressed = new Map();
function gzipped(file) {
  const changed = fs.statSync(file).mtimeMs;
  const kept = compressed.get(file);
  if (kept && kept.changed === changed) {
    return kept.body;
  }
  const made = zlib.gzipSync(fs.readFileSync(file), { level: 9 });
  compressed.set(file, { changed, body: made });
  return made;
}

function eachFile(folder, visit) {
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const file = path.join(folder, entry.name);
    if (entry.isDirectory()) {
      eachFile(file, visit);
    } else if (entry.isFile()) {
      visit(file);
    }
  }
}
eachFile(root, gzipped);

http
  .createServer((request, answer) => {
    let wanted;
    try {
      wanted = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    } catch (error) {
      answer.writeHead(400).end();
      return;
    }
    const file = path.join(root, wanted.endsWith('/') ? wanted + 'index.html' : wanted);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      answer.writeHead(404).end();
      return;
    }
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' };
    if (!/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      answer.writeHead(200, headers).end(fs.readFileSync(file));
      return;
    }
    headers['Content-Encoding'] = 'gzip';
    answer.writeHead(200, headers).end(gzipped(file));
  })
  .listen(Number(port), '127.0.0.1', function () {
    console.log(`web: serving ${root} at http://127.0.0.1:${this.address().port}/`);
  });
