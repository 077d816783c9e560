// The page's own web server: serves a built page folder the way a well-set static host does.
// - A file whose name carries a content hash (index.1a2b3c4d5e6f7a8b.wasm) never changes: it is
//   kept for a year without asking again. Every other file (index.html, sw.js, the manifest) is
//   asked for again each time, and answered "304 Not Modified" while its validators (ETag,
//   Last-Modified) still hold, so a second visit downloads almost nothing.
// - Compressed where the browser takes it: the precompressed .br or .gz beside a file (the page's
//   build writes them), else gzip made on the way for text and data.
// - On 127.0.0.1 by default; --lan also on the machine's network addresses (each is printed), so
//   a phone on the same network can play. A port the system chooses unless --port names one.
// Used by the page tests (startServer) and by scripts/web.sh:
//   node tests/web/serve.mjs [--lan] [--port N] <page folder>
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {fileURLToPath} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.ogg': 'audio/ogg',
  '.txt': 'text/plain; charset=utf-8', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.ico': 'image/x-icon',
};
// Worth compressing on the way when no precompressed file lies beside it.
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.data', '.txt', '.json', '.webmanifest', '.svg']);
// The content hash the page's build puts into a versioned file's name.
export const VERSIONED = /\.[0-9a-f]{16}\.[a-z0-9]+$/;

function encodingsAccepted(header) {
  const accepted = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map(p => p.trim()).find(p => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) accepted.add(name);
  }
  return accepted;
}

// What answers a request for `file`: the precompressed sibling the browser takes, or the file.
function representation(file, info, accepted) {
  for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (!accepted.has(encoding)) continue;
    try {
      const sibling = fs.statSync(file + suffix);
      if (sibling.isFile() && sibling.mtimeMs >= info.mtimeMs) return {path: file + suffix, info: sibling, encoding};
    } catch (e) { /* none beside it */ }
  }
  if (accepted.has('gzip') && COMPRESSIBLE.has(path.extname(file)) && info.size > 1024)
    return {path: file, info, encoding: 'gzip', onTheWay: true};
  return {path: file, info, encoding: null};
}

function answer(root, req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, {Allow: 'GET, HEAD'}).end();
    return;
  }
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  } catch (e) {
    res.writeHead(400).end();
    return;
  }
  let file = path.join(root, pathname);
  if (file !== root && !file.startsWith(root + path.sep)) {
    res.writeHead(403).end();
    return;
  }
  if (pathname.endsWith('/')) file = path.join(file, 'index.html');
  fs.stat(file, (error, info) => {
    if (error || !info.isFile()) {
      res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
      return;
    }
    const chosen = representation(file, info, encodingsAccepted(req.headers['accept-encoding']));
    const tag = `"${chosen.info.size.toString(36)}-${Math.floor(chosen.info.mtimeMs).toString(36)}` +
                `${chosen.encoding ? '-' + chosen.encoding : ''}${chosen.onTheWay ? '-otw' : ''}"`;
    const modified = new Date(Math.floor(info.mtimeMs / 1000) * 1000);
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': VERSIONED.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      'ETag': tag,
      'Last-Modified': modified.toUTCString(),
      'Vary': 'Accept-Encoding',
    };
    const ifNoneMatch = req.headers['if-none-match'];
    const ifModifiedSince = Date.parse(req.headers['if-modified-since'] || '');
    const fresh = ifNoneMatch !== undefined
      ? ifNoneMatch.split(',').map(t => t.trim().replace(/^W\//, '')).some(t => t === tag || t === '*')
      : !Number.isNaN(ifModifiedSince) && modified.getTime() <= ifModifiedSince;
    if (fresh) {
      res.writeHead(304, headers).end();
      return;
    }
    if (chosen.encoding) headers['Content-Encoding'] = chosen.encoding;
    if (!chosen.onTheWay) headers['Content-Length'] = chosen.info.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    const stream = fs.createReadStream(chosen.path);
    stream.on('error', () => res.destroy());
    if (chosen.onTheWay) stream.pipe(zlib.createGzip()).pipe(res);
    else stream.pipe(res);
  });
}

// Serves `folder` (setRoot changes it, as a new version put on a host would). `sent()` is every
// byte written to the browser so far, headers included: what a visit transferred.
export function startServer(folder, {host = '127.0.0.1', port = 0} = {}) {
  let root = path.resolve(folder);
  let written = 0;
  const open = new Set();
  const server = http.createServer((req, res) => answer(root, req, res));
  server.on('connection', socket => {
    open.add(socket);
    socket.on('close', () => {
      written += socket.bytesWritten;
      open.delete(socket);
    });
  });
  const sent = () => written + [...open].reduce((sum, s) => sum + s.bytesWritten, 0);
  const setRoot = next => { root = path.resolve(next); };
  // Ends every connection too, as a network gone away would.
  const stop = () => new Promise(resolve => {
    server.close(() => resolve());
    server.closeAllConnections();
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      server.off('error', reject);
      const p = server.address().port;
      resolve({server, port: p, url: `http://127.0.0.1:${p}/`, sent, setRoot, stop});
    });
  });
}

// The machine's addresses on its networks (IPv4, not the loopback).
function networkAddresses() {
  return Object.values(os.networkInterfaces()).flat().filter(a => a && a.family === 'IPv4' && !a.internal)
    .map(a => a.address);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  let lan = false, port = 0, folder = null;
  for (const args = process.argv.slice(2); args.length;) {
    const a = args.shift();
    if (a === '--lan') lan = true;
    else if (a === '--port') port = Number(args.shift());
    else folder = a;
  }
  if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node serve.mjs [--lan] [--port N] <page folder>');
    process.exit(2);
  }
  const root = path.resolve(folder);
  const {port: chosen} = await startServer(root, {host: lan ? '0.0.0.0' : '127.0.0.1', port}).catch(error => {
    console.error(`Cannot serve on port ${port}: ${error.message}`);
    process.exit(1);
  });
  console.log(`Bastiron is served at http://127.0.0.1:${chosen}/`);
  if (lan) {
    const addresses = networkAddresses();
    for (const a of addresses) console.log(`  and on this machine's network at http://${a}:${chosen}/`);
    if (!addresses.length) console.log('  (this machine has no network address besides 127.0.0.1)');
    console.log('  A browser installs the page and keeps it for playing offline only from 127.0.0.1 or https;\n' +
                '  from a network address it plays while this server runs.');
  }
}
