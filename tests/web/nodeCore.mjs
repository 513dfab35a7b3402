// The core in Node beside the page: documents built with the same commands the page's
// clicks run, to compare the page's saved bytes with.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

const wasmDir = process.env.TRIMBELO_WASM_DIR ?? 'build/wasm/web';
const { default: createTrimbeloCore } = await import(resolve(wasmDir, 'trimbelo-core.js'));
export const core = await createTrimbeloCore({ wasmBinary: readFileSync(join(wasmDir, 'trimbelo-core.wasm')) });

// A document made in Node through the same core: a socket given a kind, commands, Apply.
export function madeInNode(steps) {
  const doc = new core.Document();
  const editor = new core.Editor(doc);
  for (const { socket, kind, commands = [] } of steps) {
    editor.selectSocket(socket);
    editor.changeKind(kind);
    for (const [name, ...args] of commands) {
      // The advanced dialog: ['open'], ['advanced', name, ...args], ['close', withClose].
      const reply = name === 'open' ? editor.openAdvanced()
        : name === 'close' ? editor.closeAdvanced(args[0])
          : name === 'advanced' ? editor.advancedCommand(args[0], args.slice(1))
            : editor.command(name, args);
      assert.equal(reply.ok, true, name);
    }
    assert.equal(editor.apply().ok, true);
  }
  const bytes = [...doc.toBytes()];
  editor.delete();
  doc.delete();
  return bytes;
}

export function readBack(bytes) {
  const doc = new core.Document();
  assert.equal(doc.load(Uint8Array.from(bytes)).ok, true);
  return doc;
}

