// The module as every test file loads it, and the helpers they share.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const wasmDir = process.env.TRIMBELO_WASM_DIR;
const { default: createTrimbeloCore } = await import(join(wasmDir, 'trimbelo-core.js'));
export const core = await createTrimbeloCore({
  wasmBinary: readFileSync(join(wasmDir, 'trimbelo-core.wasm')),
});
export const texts = core.texts();

// All Notes Off on the sixteen channels: the set-up of a new configuration.
export const ALL_NOTES_OFF = Array.from({ length: 16 }, (_, c) => [0xB0 + c, 0x7B, 0x00]).flat();

// A new document and an editor on it; both freed after body.
export function withEditor(body) {
  const doc = new core.Document();
  const editor = new core.Editor(doc);
  try {
    body(doc, editor);
  } finally {
    editor.delete();
    doc.delete();
  }
}

// Puts records (socket: bytes as stored) on a document through the JSON import.
export function storeRecords(doc, records) {
  const json = JSON.parse(doc.toJson());
  for (const [socket, bytes] of Object.entries(records)) {
    json.sockets[socket].record = Buffer.from(bytes).toString('hex');
  }
  assert.equal(doc.loadJson(JSON.stringify(json)).ok, true);
}
