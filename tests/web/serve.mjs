// A small HTTP server for a folder on 127.0.0.1, as any web host serves the site: each file with its
// type, gzip when asked (for the measurements), every request noted.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.png': 'image/png',
};

// `refuse`: paths answered with 404, as if the file were not there.
export async function serve(root, { compress = false, refuse = [] } = {}) {
  const site = { root, requests: [] };
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    site.requests.push(path);
    const file = normalize(join(site.root, path.endsWith('/') ? path + 'index.html' : path));
    if (request.method !== 'GET' || !file.startsWith(normalize(site.root) + sep) || refuse.includes(path)) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    let body;
    try {
      body = await readFile(file);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    if (compress && /\bgzip\b/.test(request.headers['accept-encoding'] || '') && !file.endsWith('.png')) {
      body = gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
    }
    response.writeHead(200, headers).end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  site.origin = `http://127.0.0.1:${server.address().port}`;
  site.close = () => new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  });
  return site;
}
