// The socket page in the module: an editor driven through its commands gives the record
// and description its desktop test expects (tests/unit/editors), refusals come back as the
// desktop's messages, and Cancel puts the stored record back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const wasmDir = process.env.TRIMBELO_WASM_DIR;
const { default: createTrimbeloCore } = await import(join(wasmDir, 'trimbelo-core.js'));
const core = await createTrimbeloCore({
  wasmBinary: readFileSync(join(wasmDir, 'trimbelo-core.wasm')),
});
const texts = core.texts();
const kindCode = (name) => core.editorKinds().find((k) => k.name === name).code;
const DIGITAL_OUTPUT = 16;
const DRUM = 6;
const NONE = 0;

// A new document and an editor on it; both freed after body.
function withEditor(body) {
  const doc = new core.Document();
  const editor = new core.Editor(doc);
  try {
    body(doc, editor);
  } finally {
    editor.delete();
    doc.delete();
  }
}

function run(editor, name, ...args) {
  const reply = editor.command(name, args);
  assert.equal(reply.ok, true, `${name} ${args}`);
  return reply;
}

test('the function list is the desktop one', () => {
  assert.deepEqual(core.editorKinds().map((k) => k.code), [0, 3, 4, 5, 6, 16, 17, 18]);
  assert.equal(kindCode(texts.kKindDigitalOutput), DIGITAL_OUTPUT);
  assert.equal(kindCode(texts.kKindDrum), DRUM);
});

test('digital output: as its desktop tests drive it', () => {
  const cases = [
    { socket: 0, commands: [], record: [0xA0, 0x04, 0x00, 0x00, 0x00, 0x3C],
      description: 'Digital Output - Trigger note is Ch1, C3. (note filtering OFF)' },
    { socket: 5,
      commands: [['pressChannel', 10], ['setFilter', true], ['pressKey', 36], ['releaseKey']],
      record: [0xA5, 0x04, 0x00, 0x00, 0x89, 0x24],
      description: 'Digital Output - Trigger note is Ch10, C1. (note filtering ON)' },
  ];
  for (const { socket, commands, record, description } of cases) {
    withEditor((doc, editor) => {
      editor.selectSocket(socket);
      const loaded = editor.changeKind(DIGITAL_OUTPUT);
      assert.equal(loaded.ok, true);
      assert.equal(loaded.state.changed, true, 'a new record waits for Apply');
      assert.equal(loaded.state.applyEnabled, true);
      for (const [name, ...args] of commands) {
        run(editor, name, ...args);
      }
      const applied = editor.apply();
      assert.deepEqual(applied.messages, []);
      assert.equal(applied.ok, true);
      assert.equal(applied.state.applyEnabled, false);
      assert.deepEqual([...doc.socketRecord(socket)], record);
      assert.equal(doc.sockets()[socket].description, description);
      // The describer agrees with what Apply wrote.
      assert.equal(doc.describe(socket), description);
    });
  }
  withEditor((doc, editor) => {
    editor.selectSocket(5);
    editor.changeKind(DIGITAL_OUTPUT);
    const state = run(editor, 'pressChannel', 10).state;
    assert.equal(state.channel, 9);
    assert.equal(state.lamps.filter(Boolean).length, 1);
    assert.equal(state.lamps[9], true);
  });
});

test('drum: sound and velocity go into the record at once', () => {
  withEditor((doc, editor) => {
    editor.selectSocket(9);
    assert.equal(editor.changeKind(DRUM).ok, true);
    assert.equal(editor.apply().ok, true);
    let state = run(editor, 'selectSound', 2).state;
    assert.equal(state.workingRecord[9], 2);
    assert.equal(state.changed, true);
    state = run(editor, 'moveVelocity', 127).state;
    assert.equal(state.workingRecord[10], 127);
    assert.equal(state.velocity, 127);
    state = run(editor, 'releaseKey', 81).state;
    assert.equal(state.sound, 81);
    assert.equal(editor.apply().ok, true);
    const stored = doc.socketRecord(9);
    assert.deepEqual([...stored], [...state.workingRecord]);
    assert.equal(doc.sockets()[9].description, doc.describe(9));
    assert.match(doc.describe(9), /^Drum sound \S/, 'the shipped list names sound 81');
  });
});

test('a kind the socket does not take is refused with the desktop words', () => {
  withEditor((doc, editor) => {
    const before = doc.toBytes();
    editor.selectSocket(0);
    const switched = editor.changeKind(kindCode(texts.kKindScale));
    assert.equal(switched.ok, false);
    assert.deepEqual(switched.messages.map((m) => [m.text, m.icon]),
      [[texts.kSwitchedRefused, 'warning']]);
    assert.equal(switched.state.kind, NONE);
    editor.selectSocket(8);
    const proportional = editor.changeKind(DIGITAL_OUTPUT);
    assert.deepEqual(proportional.messages.map((m) => m.text), [texts.kProportionalRefused]);
    assert.deepEqual(doc.toBytes(), before);
  });
});

test('cancel puts the stored record back; bad commands are refused', () => {
  withEditor((doc, editor) => {
    editor.selectSocket(3);
    editor.changeKind(DRUM);
    editor.apply();
    const stored = [...doc.socketRecord(3)];
    run(editor, 'selectSound', 40);
    assert.equal(editor.state().changed, true);
    const cancelled = editor.cancel();
    assert.equal(cancelled.state.kind, DRUM);
    assert.equal(cancelled.state.changed, false);
    assert.deepEqual([...cancelled.state.workingRecord], stored);
    assert.deepEqual([...doc.socketRecord(3)], stored);
    for (const [name, args] of [['noSuchCommand', []], ['selectSound', []],
      ['selectSound', ['40']], ['pressChannel', [1]]]) {
      assert.equal(editor.command(name, args).ok, false, `${name} ${args}`);
    }
  });
});
