// What `npm pack` puts in the package: the loader, the WebAssembly binary,
// the sources and types, nothing of the tests, demo or benchmarks; every
// entry point the manifest names is in it; the version is CMake's.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

const here = new URL('.', import.meta.url);
const manifest = JSON.parse(readFileSync(new URL('../package.json', here), 'utf8'));
const packageDir = new URL('..', here);

// The file list `npm pack` would write, computed once (npm takes seconds).
let packed;
function packedFiles() {
    if (!packed) {
        const output = execFileSync('npm', ['pack', '--dry-run', '--json', '--ignore-scripts'], {
            cwd: packageDir,
            encoding: 'utf8',
        });
        packed = JSON.parse(output)[0].files.map((file) => file.path);
    }
    return packed;
}

test('the version is the one CMakeLists.txt gives the project', () => {
    const cmake = readFileSync(new URL('../../CMakeLists.txt', here), 'utf8');
    const [, version] = cmake.match(/project\(pdf417 VERSION ([0-9]+\.[0-9]+\.[0-9]+)/);
    assert.equal(manifest.version, version);
});

test('the package holds the binary, the loader, the sources and types, and no tests', () => {
    const files = packedFiles();
    for (const required of ['dist/pdf417.wasm', 'dist/pdf417.js', 'dist/pdf417-baseline.wasm', 'dist/pdf417-baseline.js',
        'src/index.js', 'src/index.d.ts', 'README.md', 'package.json']) {
        assert.ok(files.includes(required), `${required} is not packed: ${files.join(', ')}`);
    }
    const strays = files.filter((file) => /(^|\/)(test|browser-test|bench|demo|node_modules)\/|\.test\.js$/.test(file));
    assert.deepEqual(strays, []);
});

test('every entry point of the manifest is packed', () => {
    const files = new Set(packedFiles());
    const targets = [manifest.main, manifest.types];
    for (const target of Object.values(manifest.exports)) {
        targets.push(...(typeof target === 'string' ? [target] : Object.values(target)));
    }
    for (const target of targets) assert.ok(files.has(target.replace(/^\.\//, '')), `${target} is not packed`);
    assert.equal(manifest.license, 'MIT');
});
