// Serves a folder on 127.0.0.1 as any static web host would, for the browser tests: a free
// port, the usual content types, and a log of every path asked for. Nothing but the loopback
// address is ever bound.
import { createServer } from 'node:http';
import { cpSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.woff2': 'font/woff2',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

export async function serve(folder) {
  const requests = [];
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    requests.push(path);
    const file = normalize(join(folder, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(normalize(folder) + sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      res.writeHead(200, {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return { origin, requests, close: () => new Promise((r) => server.close(r)) };
}

// A copy of a site with some of its files emptied or gone, as a broken or unfinished download
// would leave it; `remove()` deletes the copy.
export function siteVariant(folder, { empty = [], missing = [] }) {
  const copy = mkdtempSync(join(tmpdir(), 'tallyfox2-site-'));
  cpSync(folder, copy, { recursive: true });
  for (const file of empty) writeFileSync(join(copy, file), '');
  for (const file of missing) rmSync(join(copy, file));
  return { folder: copy, remove: () => rmSync(copy, { recursive: true, force: true }) };
}
