// trimbelo-core.d.ts is kept by hand: it must declare what the module has, no more.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const wasmDir = process.env.TRIMBELO_WASM_DIR;
const { default: createTrimbeloCore } = await import(join(wasmDir, 'trimbelo-core.js'));
const core = await createTrimbeloCore({
  wasmBinary: readFileSync(join(wasmDir, 'trimbelo-core.wasm')),
});
const declarations = readFileSync(join(wasmDir, 'trimbelo-core.d.ts'), 'utf8');
// What embind gives every class handle.
const HANDLE = ['constructor', 'clone', 'delete', 'deleteLater', 'isAliasOf', 'isDeleted'];

function declaredMembers(block) {
  return [...block.matchAll(/^\s+(\w+)\(/gm)].map((m) => m[1])
    .filter((name) => !HANDLE.includes(name)).sort();
}

test('every class declared has the methods the module binds', () => {
  const classes = [...declarations.matchAll(/export declare class (\w+) \{([\s\S]*?)\n\}/g)];
  assert.deepEqual(classes.map((c) => c[1]).sort(), ['Description', 'Document', 'Editor', 'Player', 'ProgramMap', 'Recorder', 'VirtualBox']);
  for (const [, name, body] of classes) {
    const bound = Object.getOwnPropertyNames(core[name].prototype)
      .filter((member) => !HANDLE.includes(member)).sort();
    assert.deepEqual(declaredMembers(body), bound, name);
  }
});

test('the module object has the functions declared', () => {
  const block = declarations.match(/export interface TrimbeloCore \{([\s\S]*?)\n\}/)[1];
  const declared = [...block.matchAll(/^\s+(\w+)[(:]/gm)].map((m) => m[1]).sort();
  for (const name of declared) {
    assert.equal(typeof core[name], 'function', name);
  }
  assert.ok(declared.length >= 5, 'the interface was read');
});
