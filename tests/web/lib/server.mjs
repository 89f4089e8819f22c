// A static file server on 127.0.0.1 at a free port, as any static host would serve
// build/web/: no server code, the right content types, and a count of the bytes sent
// (each response's header and every piece of its body, with the time it went out).
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.jpg': 'image/jpeg', '.mp3': 'audio/mpeg', '.wav': 'audio/wav', '.ttf': 'font/ttf',
  '.data': 'application/octet-stream', '.css': 'text/css', '.gz': 'application/gzip',
};

// What a response put on the wire by `epoch` (ms on Date.now()'s clock).
export function sentBy(request, epoch) {
  return (request.sent || []).filter(([at]) => at <= epoch).reduce((n, [, bytes]) => n + bytes, 0);
}

export async function serve(root) {
  const stats = { bytes: 0, requests: [] };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let rel = decodeURIComponent(url.pathname);
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(root, path.normalize(rel).replace(/^(\.\.[/\\])+/, ''));
    if (!file.startsWith(path.resolve(root))) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        stats.requests.push({ path: rel, status: 404, bytes: 0 });
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      // Revalidation as static hosts do it: a file the browser has is answered 304.
      const tag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}"`;
      const headerBytes = (headers) => Buffer.byteLength(
        `HTTP/1.1 200 OK\r\n${Object.entries(headers).map(([k, v]) => `${k}: ${v}\r\n`).join('')}\r\n`);
      if (req.headers['if-none-match'] === tag) {
        const headers = { ETag: tag, 'Cache-Control': 'no-cache' };
        stats.requests.push({ path: rel, status: 304, bytes: 0, at: Date.now(), sent: [[Date.now(), headerBytes(headers)]] });
        res.writeHead(304, headers).end();
        return;
      }
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': st.size,
        'Cache-Control': 'no-cache',
        ETag: tag,
      };
      const entry = { path: rel, status: 200, bytes: st.size, at: Date.now(), sent: [[Date.now(), headerBytes(headers)]] };
      stats.bytes += st.size;
      stats.requests.push(entry);
      res.writeHead(200, headers);
      const body = fs.createReadStream(file);
      body.on('data', (chunk) => entry.sent.push([Date.now(), chunk.length]));
      body.pipe(res);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  const close = () => new Promise((r) => {
    server.closeAllConnections();
    server.close(() => r());
  });
  return { url: `http://127.0.0.1:${port}/`, stats, close };
}
