// A static file server for the generator page, on localhost only:
//   node demo/serve.mjs [PORT]      then open http://localhost:PORT/demo/
// It serves the package folder, so the page loads ../src and ../dist.
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const packageRoot = fileURLToPath(new URL('..', import.meta.url));
const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
};

async function fileFor(urlPath) {
    const relative = path.normalize(decodeURIComponent(urlPath)).replace(/^([/\\])+/, '');
    let file = path.join(packageRoot, relative);
    // Nothing outside the package, and not its dependencies.
    if (!file.startsWith(packageRoot) || relative.startsWith('node_modules')) return null;
    const info = await stat(file).catch(() => null);
    if (info?.isDirectory()) file = path.join(file, 'index.html');
    return (await stat(file).catch(() => null))?.isFile() ? file : null;
}

// Starts serving; resolves to the server and its base URL.
export function startServer(port = 0) {
    const server = createServer(async (request, response) => {
        const file = await fileFor(new URL(request.url, 'http://localhost').pathname);
        if (file === null) {
            response.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
            return;
        }
        response.writeHead(200, { 'content-type': types[path.extname(file)] ?? 'application/octet-stream' });
        createReadStream(file).pipe(response);
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}` }));
    });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const { url } = await startServer(Number(process.argv[2] ?? 8417));
    console.log(`the generator page: ${url}/demo/`);
}
