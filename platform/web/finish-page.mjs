// Lays out the page's folder from what the web build made, as a static host serves it:
// - every file the page loads gets its content's hash in its name (index.<hash>.wasm), so a new
//   version never meets the old one's files in a cache, and a host may keep them for ever;
// - the game's data in two packages: "boot", the files the first screen reads (the build names
//   them), loaded before the game starts, and "rest", loaded as soon as the first screen shows;
// - index.html from the page's template, naming those files, their sizes and the packages'
//   contents (page.js unpacks them into the game's folder);
// - the service worker (sw.js) with the version and the files it keeps for playing offline, the
//   web app manifest and its icons;
// - beside every file that compresses, its .br and .gz, for hosts that serve them.
// Usage: node finish-page.mjs --out <page folder> --template shell.html --worker sw.js
//          --code index.js --wasm index.wasm --script page.js --style page.css --loader loader.js --data <folder>
//          --first-screen <path or folder/>... --music <folder> --icon <size>=<png>...
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const options = {'first-screen': [], icon: []};
for (const args = process.argv.slice(2); args.length;) {
  const name = args.shift().replace(/^--/, '');
  const value = args.shift();
  if (value === undefined) throw new Error(`--${name} wants a value`);
  if (Array.isArray(options[name])) options[name].push(value);
  else options[name] = value;
}
for (const required of ['out', 'template', 'worker', 'code', 'wasm', 'script', 'style', 'loader', 'data', 'music'])
  if (!options[required]) throw new Error(`--${required} is missing`);

const out = path.resolve(options.out);
fs.rmSync(out, {recursive: true, force: true});
fs.mkdirSync(out, {recursive: true});

const hashOf = bytes => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 16);
const versioned = [];  // every file with a hash in its name, as the page asks for it
function writeVersioned(name, bytes) {
  const ext = path.extname(name);
  const url = `${name.slice(0, name.length - ext.length)}.${hashOf(bytes)}${ext}`;
  fs.mkdirSync(path.dirname(path.join(out, url)), {recursive: true});
  fs.writeFileSync(path.join(out, url), bytes);
  versioned.push(url);
  return url;
}

// ---- the data packages
function filesUnder(folder, prefix = '') {
  return fs.readdirSync(path.join(folder, prefix), {withFileTypes: true})
    .sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0))
    .flatMap(entry => {
      const relative = prefix ? `${prefix}/${entry.name}` : entry.name;
      return entry.isDirectory() ? filesUnder(folder, relative) : [relative];
    });
}
const data = path.resolve(options.data);
const firstScreen = options['first-screen'];
const onFirstScreen = file => firstScreen.some(p => (p.endsWith('/') ? file.startsWith(p) : file === p));
const missing = firstScreen.filter(p => !fs.existsSync(path.join(data, p)));
if (missing.length) throw new Error(`the first screen's files are not in ${data}: ${missing.join(' ')}`);
const packages = {};
for (const [name, wanted] of [['boot', true], ['rest', false]]) {
  const files = [];
  const parts = [];
  let size = 0;
  for (const file of filesUnder(data).filter(f => onFirstScreen(f) === wanted)) {
    const bytes = fs.readFileSync(path.join(data, file));
    files.push([file, size, bytes.length]);
    parts.push(bytes);
    size += bytes.length;
  }
  packages[name] = {url: writeVersioned(`${name}.data`, Buffer.concat(parts)), size, files};
}
// Every folder is there from the start, the empty ones too (the game looks for its music folder).
const foldersUnder = (folder, prefix = '') => fs.readdirSync(path.join(folder, prefix), {withFileTypes: true})
  .filter(entry => entry.isDirectory()).sort((a, b) => (a.name < b.name ? -1 : 1))
  .flatMap(entry => [`${prefix}${entry.name}`, ...foldersUnder(folder, `${prefix}${entry.name}/`)]);
packages.boot.folders = foldersUnder(data);

// ---- the code, the page's script and style, the music, the icons
const read = file => fs.readFileSync(path.resolve(file));
const code = read(options.code), wasm = read(options.wasm);
const files = {
  code: {url: writeVersioned('index.js', code), size: code.length},
  wasm: {url: writeVersioned('index.wasm', wasm), size: wasm.length},
  packages,
  music: {},
  loops: [],
};
const music = path.resolve(options.music);
for (const name of fs.readdirSync(music).sort()) {
  if (name.endsWith('.ogg')) files.music[name.slice(0, -4)] = writeVersioned(`music/${name}`, read(path.join(music, name)));
}
if (fs.existsSync(path.join(music, 'loops.txt')))
  files.loops = read(path.join(music, 'loops.txt')).toString().split(/\s+/).filter(Boolean).map(n => n.replace(/\.wav$/i, ''));
const script = writeVersioned('page.js', read(options.script));
const style = writeVersioned('page.css', read(options.style));
const loader = writeVersioned('loader.js', read(options.loader));
const icons = options.icon.map(spec => {
  const [size, png] = spec.split('=');
  return {src: writeVersioned(`icons/bastiron-${size}.png`, read(png)), sizes: `${size}x${size}`, type: 'image/png'};
});

// ---- the manifest (unversioned: the browser knows an installed app by it)
const manifest = {
  id: './', name: 'Bastiron', short_name: 'Bastiron',
  description: 'Arcade missile defence: guard eight cities with three launchers through 21 missions.',
  start_url: './', scope: './', display: 'fullscreen', orientation: 'landscape',
  background_color: '#000000', theme_color: '#000000', icons,
};
fs.writeFileSync(path.join(out, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');

// ---- the version: every versioned file's name, the manifest and the worker's own code
const worker = read(options.worker).toString();
const version = hashOf(JSON.stringify([versioned, manifest, worker]));
files.version = version;

// ---- index.html
let html = read(options.template).toString();
const named = {'page.js': script, 'page.css': style};
for (const icon of icons) named[`icons/bastiron-${icon.sizes.split('x')[0]}.png`] = icon.src;
html = html.replace(/\b(src|href)="([^"]+)"/g, (all, attribute, url) => (named[url] ? `${attribute}="${named[url]}"` : all));
if (!html.includes('{{{ SCRIPT }}}')) throw new Error('the page\'s template has no {{{ SCRIPT }}}');
html = html.replace('{{{ SCRIPT }}}', () => `<script>var BastironFiles = ${JSON.stringify(files)};</script>\n` +
                                            `<script src="${loader}"></script>`);
fs.writeFileSync(path.join(out, 'index.html'), html);

// ---- the service worker: what it keeps, before its code
const kept = ['./', 'manifest.webmanifest', ...versioned.filter(url => !url.startsWith('music/'))];
fs.writeFileSync(path.join(out, 'sw.js'), `'use strict';\nconst VERSION = '${version}';\n` +
                 `const KEPT = ${JSON.stringify(kept)};\nconst MUSIC = ${JSON.stringify(Object.values(files.music))};\n${worker}`);

// ---- precompressed copies, where they are worth it
const compressible = new Set(['.html', '.js', '.css', '.wasm', '.data', '.webmanifest', '.json', '.txt', '.svg']);
for (const file of filesUnder(out).filter(f => compressible.has(path.extname(f)))) {
  const bytes = fs.readFileSync(path.join(out, file));
  const brotli = zlib.brotliCompressSync(bytes, {params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    [zlib.constants.BROTLI_PARAM_LGWIN]: 24}});
  const gzip = zlib.gzipSync(bytes, {level: 9});
  if (gzip.length < bytes.length * 0.95) fs.writeFileSync(path.join(out, `${file}.gz`), gzip);
  if (brotli.length < bytes.length * 0.95) fs.writeFileSync(path.join(out, `${file}.br`), brotli);
}
console.log(`The page in ${out}: version ${version}, first screen ${packages.boot.files.length} files ` +
            `(${packages.boot.size} bytes), then ${packages.rest.files.length} (${packages.rest.size} bytes)`);
