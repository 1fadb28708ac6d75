// A static server for the built site on 127.0.0.1, on a free port of 8100-8199 (others on this machine use
// theirs), that can be stopped and started again on the same port for the offline test. A test can serve a
// file of its own beside the site (a recording made natively) with serve(address, file).
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

function listen(server, port) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(port));
  });
}

export async function startSite(dir, port) {
  if (!fs.existsSync(path.join(dir, 'index.html'))) throw new Error(`no site in ${dir}: run scripts/web`);
  const sockets = new Set();
  const extra = new Map();
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = extra.get(name) || path.join(dir, name.endsWith('/') ? name + 'index.html' : name);
    if (!(extra.has(name) || file.startsWith(dir)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end('not found');
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-cache' });
    fs.createReadStream(file).pipe(res);
  });
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  const first = port || 8100 + Math.floor(Math.random() * 100);
  let bound = 0;
  for (let i = 0; i < 100 && !bound; ++i) {
    const p = port || 8100 + ((first - 8100 + i) % 100);
    try {
      bound = await listen(server, p);
    } catch (e) {
      if (e.code !== 'EADDRINUSE' || port) throw e;
    }
  }
  if (!bound) throw new Error('no free port in 8100-8199');
  return {
    port: bound,
    origin: `http://127.0.0.1:${bound}`,
    serve: (address, file) => extra.set(address, file),
    stop: () => new Promise((resolve) => { for (const s of sockets) s.destroy(); server.close(() => resolve()); }),
  };
}
