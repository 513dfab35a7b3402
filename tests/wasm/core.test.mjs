// The WebAssembly module against the native blent-cli: the same bytes, texts and JSON
// for the same inputs. Run by tests/wasm/run, which makes the native side's files first:
//   TRIMBELO_WASM_DIR (trimbelo-core.js and .wasm), TRIMBELO_GOLDEN_DIR (make-goldens).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';

const wasmDir = process.env.TRIMBELO_WASM_DIR;
const goldenDir = process.env.TRIMBELO_GOLDEN_DIR;
const { default: createTrimbeloCore } = await import(join(wasmDir, 'trimbelo-core.js'));
const core = await createTrimbeloCore({
  wasmBinary: readFileSync(join(wasmDir, 'trimbelo-core.wasm')),
});

const golden = (name) => readFileSync(join(goldenDir, name));
const goldenText = (name) => golden(name).toString('utf8');
const inputs = readdirSync(join(goldenDir, 'files')).sort();

// A document read from a file's bytes; the caller deletes it.
function read(bytes) {
  const doc = new core.Document();
  const result = doc.load(bytes);
  assert.equal(result.ok, true, result.message);
  return { doc, warnings: result.warnings };
}

test('the examples built in are the files the native build made', () => {
  const examples = core.examples();
  const natives = inputs.filter((name) => goldenText(`${name}.json`) && examples.some(
    (e) => e.fileName === name));
  assert.equal(natives.length, examples.length, 'every built-in example has a native file');
  for (const example of examples) {
    assert.deepEqual(Buffer.from(example.bytes), golden(`files/${example.fileName}`),
      example.fileName);
  }
});

test('every input gives the native JSON, descriptions, warnings and bytes', () => {
  assert.ok(inputs.length >= 6, 'the examples and fixtures are there');
  for (const name of inputs) {
    const { doc, warnings } = read(golden(`files/${name}`));
    try {
      // show --json prints the JSON and a line end.
      assert.equal(doc.toJson() + '\n', goldenText(`${name}.json`), `${name}: show --json`);
      const described = doc.sockets()
        .map((s) => `${s.socket + 1}\t${s.kind}\t${doc.describe(s.socket)}\n`).join('');
      assert.equal(described, goldenText(`${name}.describe`), `${name}: describe`);
      assert.equal(warnings.map((w) => w.text + '\n').join(''), goldenText(`${name}.warnings`),
        `${name}: the reader's mends`);
      // Bytes to bytes: what import writes of the JSON, the file itself when nothing mended.
      const bytes = Buffer.from(doc.toBytes());
      assert.deepEqual(bytes, golden(`${name}.import`), `${name}: bytes`);
      if (warnings.length === 0) {
        assert.deepEqual(bytes, golden(`files/${name}`), `${name}: unchanged`);
      }
    } finally {
      doc.delete();
    }
  }
});

test('the JSON form imports to the bytes native import writes', () => {
  for (const name of inputs) {
    const doc = new core.Document();
    try {
      assert.deepEqual(doc.loadJson(goldenText(`${name}.json`)), { ok: true }, name);
      assert.deepEqual(Buffer.from(doc.toBytes()), golden(`${name}.import`), name);
    } finally {
      doc.delete();
    }
  }
});

test('a bad JSON import names its key and leaves the document as it was', () => {
  const doc = new core.Document();
  try {
    const before = doc.toBytes();
    const result = doc.loadJson('{"title": "a", "title": "b"}');
    assert.equal(result.ok, false);
    assert.equal(result.error, 'InvalidJson');
    assert.match(result.message, /^title: /);
    assert.deepEqual(doc.toBytes(), before);
  } finally {
    doc.delete();
  }
});

test('the comparison is the JSON of native diff', () => {
  const pairs = readdirSync(join(goldenDir, 'diff')).sort();
  assert.equal(pairs.length, inputs.length - 1);
  for (const pair of pairs) {
    const [a, b] = pair.replace(/\.json$/, '').split('--');
    const left = read(golden(`files/${a}`)).doc;
    const right = read(golden(`files/${b}`)).doc;
    try {
      assert.equal(left.compare(right) + '\n', goldenText(`diff/${pair}`), pair);
    } finally {
      left.delete();
      right.delete();
    }
  }
});

test('a new document is what native new writes', () => {
  const doc = new core.Document();
  try {
    assert.deepEqual(Buffer.from(doc.toBytes()), golden('new.VRZ'));
    assert.equal(doc.cardUsage().bytes > 0, true);
  } finally {
    doc.delete();
  }
});

test('a bad file gives its typed error and the text the programs show', () => {
  const texts = core.texts();
  const good = golden(`files/${inputs[0]}`);
  const cases = [
    ['empty', new Uint8Array(0), 'NotConfigurationFile', 'kNotConfigurationFile'],
    ['cut short', good.subarray(0, good.length - 10), 'TooShort', 'kFileTooShort'],
    ['bytes after the end', Buffer.concat([good, Buffer.from([0])]), 'TooLong', 'kFileTooLong'],
    ['another file', Buffer.from('not a configuration at all, but longer than a header'),
      'NotConfigurationFile', 'kNotConfigurationFile'],
  ];
  for (const [what, bytes, error, text] of cases) {
    const doc = new core.Document();
    try {
      const before = doc.toBytes();
      const result = doc.load(bytes);
      assert.deepEqual(result, { ok: false, error, message: texts[text] }, what);
      assert.deepEqual(doc.toBytes(), before, `${what}: the document is unchanged`);
    } finally {
      doc.delete();
    }
  }
});

test('card usage is the figure show --json gives', () => {
  for (const name of inputs) {
    const { doc } = read(golden(`files/${name}`));
    try {
      const shown = JSON.parse(goldenText(`${name}.json`)).cardUsage;
      const usage = doc.cardUsage();
      assert.equal(usage.bytes, shown.bytes, name);
      assert.deepEqual([usage.percent4Kbit, usage.percent16Kbit, usage.percent64Kbit],
        [shown.percent['4'], shown.percent['16'], shown.percent['64']], name);
    } finally {
      doc.delete();
    }
  }
});

test('the texts table is every text of the programs', () => {
  const texts = core.texts();
  const header = readFileSync(new URL('../../src/core/common/Texts.h', import.meta.url), 'utf8');
  const names = [...header.matchAll(/inline constexpr std::string_view (k\w+)/g)].map((m) => m[1]);
  assert.deepEqual(Object.keys(texts).sort(), names.sort());
  assert.equal(texts.kAppTitle, 'Trimbelo Configuration Builder');
});
