// The socket page in the module: each editor kind driven through its commands gives the
// record and description its desktop test expects (tests/unit/editors), refusals come back
// as the desktop's messages, and Cancel puts the stored record back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { core, texts, withEditor } from './module.mjs';

const kindCode = (name) => core.editorKinds().find((k) => k.name === name).code;
const DIGITAL_OUTPUT = 16;
const DRUM = 6;
const NONE = 0;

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

const CHORD = 3;
const CONTROLLER = 5;

test('chord: a new chord applied unchanged is the example record', () => {
  const newChordOnSocket3 = [
    0x23, 0x25, 0x8A, 0x00, 0x3F, 0x00, 0x49, 0x0F, 0x90, 0x30, 0x64, 0x90, 0x3C,
    0x64, 0x90, 0x40, 0x64, 0x90, 0x43, 0x64, 0x90, 0x48, 0x64, 0x0F, 0x80, 0x30,
    0x64, 0x80, 0x3C, 0x64, 0x80, 0x40, 0x64, 0x80, 0x43, 0x64, 0x80, 0x48, 0x64];
  withEditor((doc, editor) => {
    editor.selectSocket(3);
    const loaded = editor.changeKind(CHORD).state;
    assert.deepEqual(loaded.notes.map((n) => n.note), [48, 60, 64, 67, 72]);
    assert.equal(editor.apply().ok, true);
    assert.deepEqual([...doc.socketRecord(3)], newChordOnSocket3);
    assert.equal(doc.sockets()[3].description, 'Chord - Ch1 : C2, C3, E3, G3, C4');
  });
});

test('chord: without notes Apply shows the error and writes nothing', () => {
  withEditor((doc, editor) => {
    const before = doc.toBytes();
    editor.selectSocket(3);
    editor.changeKind(CHORD);
    for (const n of [48, 60, 64, 67, 72]) {
      run(editor, 'pressKey', n);
    }
    assert.deepEqual(editor.state().notes, []);
    const refused = editor.apply();
    assert.equal(refused.ok, false);
    assert.deepEqual(refused.messages,
      [{ text: texts.kNoNoteSelected, caption: 'Chord Configuration', icon: 'error' }]);
    assert.equal(refused.state.applyEnabled, true);
    assert.deepEqual(doc.toBytes(), before);
  });
});

test('controller: as its desktop tests drive it', () => {
  withEditor((doc, editor) => {
    editor.selectSocket(8);
    const loaded = editor.changeKind(CONTROLLER).state;
    assert.equal(loaded.controllerListEnabled, true);
    assert.equal(loaded.controllerListSelection, 0);
    assert.equal(editor.apply().ok, true);
    assert.deepEqual([...doc.socketRecord(8)], [0x50, 0x0E, 0x80, 0x00, 0x00, 0xFE, 0x80, 0x00,
      0x00, 0x00, 0x04, 0xB0, 0x00, 0xFF, 0x01, 0x00]);

    run(editor, 'selectController', 7);
    run(editor, 'pressChannel', 3);
    assert.equal(editor.apply().ok, true);
    const templates = (r) => [...r.subarray(11, 11 + r[10])];
    assert.deepEqual(templates(doc.socketRecord(8)),
      [0xB0, 0x07, 0xFF, 0x01, 0xB2, 0x07, 0xFF, 0x01]);
    run(editor, 'pressChannel', 1);
    const state = run(editor, 'pressChannel', 1).state;
    assert.deepEqual(state.activeChannels, [2, 0]);
    assert.equal(editor.apply().ok, true);
    assert.deepEqual(templates(doc.socketRecord(8)),
      [0xB2, 0x07, 0xFF, 0x01, 0xB0, 0x07, 0xFF, 0x01]);
    assert.match(doc.sockets()[8].description, /Channel\(s\) - 3, 1$/);
    assert.equal(doc.describe(8), doc.sockets()[8].description);
  });
  withEditor((doc, editor) => {
    editor.selectSocket(8);
    editor.changeKind(CONTROLLER);
    run(editor, 'pressChannel', 1);
    run(editor, 'pressChannel', 16);
    run(editor, 'chooseMessageKind', 1); // pitch bend
    run(editor, 'setFalling', true);
    assert.equal(editor.apply().ok, true);
    const r = doc.socketRecord(8);
    assert.deepEqual([...r.subarray(11, 15)], [0xEF, 0x00, 0xFF, 0x01]);
    assert.equal(r[3], 0x01);
    assert.equal(editor.command('chooseMessageKind', [3]).ok, false);
  });
});

const SCALE = 4;

// A drag over the keys from one note to another, key by key, as the mouse gives it.
function dragRange(editor, from, to) {
  run(editor, 'beginRangeDrag', from);
  const step = from < to ? 1 : -1;
  for (let n = from + step; n !== to + step; n += step) {
    run(editor, 'dragOntoKey', n);
  }
  run(editor, 'endRangeDrag');
}

test('scale: as its desktop tests drive it', () => {
  withEditor((doc, editor) => {
    editor.selectSocket(8);
    assert.equal(editor.changeKind(SCALE).state.changed, true);
    assert.equal(editor.apply().ok, true);
    assert.deepEqual([...doc.socketRecord(8)], [0x50, 0x12, 0x8A, 0xC0, 0x05, 0xFE, 0x18, 0x3C,
      0x00, 0x00, 0x04, 0x90, 0xFF, 0x01, 0x64, 0x04, 0x80, 0xFF, 0x00, 0x64]);
    assert.equal(doc.sockets()[8].description,
      'Chromatic Scale in C, on Channel 1, from note C3 to B4');
    assert.equal(editor.state().velocityText, '100');

    run(editor, 'selectScale', 1, 2);
    dragRange(editor, 60, 72);
    assert.equal(editor.apply().ok, true);
    const r = doc.socketRecord(8);
    assert.deepEqual([r[6], r[7]], [7, 20]);
    assert.equal(doc.sockets()[8].description, 'Major Scale in D, on Channel 1, from note C#/Db3 to B3');
  });
  withEditor((doc, editor) => {
    editor.selectSocket(8);
    editor.changeKind(SCALE);
    run(editor, 'selectScale', 8, 0); // arpeggio major: 60, 64, 67...
    dragRange(editor, 61, 63);
    const refused = editor.apply();
    assert.equal(refused.ok, false);
    assert.deepEqual(refused.messages,
      [{ text: texts.kNoNoteSelected, caption: 'Scale Configuration', icon: 'error' }]);
    assert.deepEqual([refused.state.lowNote, refused.state.highNote], [61, 63]);
    assert.deepEqual([...doc.socketRecord(8)], []);
  });
});

const MULTIPLE_CHORDS = 17;
const USER_SEQUENCE = 18;

test('multiple chords: two chords at 42 and 84; the only enabled one stays', () => {
  withEditor((doc, editor) => {
    editor.selectSocket(9);
    const loaded = editor.changeKind(MULTIPLE_CHORDS).state;
    assert.deepEqual(loaded.chords.map((c) => (c.enabled ? c.point : -1)), [42, 84, -1, -1]);
    assert.equal(loaded.timeout, 0x8A);
    assert.equal(editor.apply().ok, true);
    assert.equal(doc.sockets()[9].kind, texts.kKindMultipleChords);
    assert.equal(doc.sockets()[9].description, 'Multiple Chords.');

    const unticked = run(editor, 'setChordEnabled', 1, false).state;
    assert.deepEqual(unticked.chords.map((c) => (c.enabled ? c.point : -1)), [64, -1, -1, -1]);
    assert.equal(editor.apply().ok, true);
    const refused = editor.command('setChordEnabled', [0, false]);
    assert.deepEqual(refused.messages, [{ text: 'At least one chord must be enabled.',
      caption: 'Multiple Chord Configuration', icon: 'warning' }]);
    assert.equal(refused.state.chords[0].enabled, true);
    assert.equal(refused.state.changed, false);
    assert.equal(editor.command('setChordEnabled', [4, true]).ok, false);
  });
});

test('user sequence: a new one takes block 0; keys and the list edit it', () => {
  withEditor((doc, editor) => {
    editor.selectSocket(8);
    assert.equal(editor.changeKind(USER_SEQUENCE).state.blockNumber, 0);
    assert.equal(editor.apply().ok, true);
    assert.deepEqual([...doc.socketRecord(8)], [0x50, 0x12, 0x8A, 0x00, 0x05, 0xFE, 0x03, 0x00,
      0x40, 0x00, 0x04, 0x90, 0xFF, 0x01, 0x64, 0x04, 0x80, 0xFF, 0x00, 0x64]);
    assert.equal(doc.sockets()[8].description, 'User Defined Scale');
    assert.match(doc.toJson(), /"inUse": true/, 'the block is taken in the document');

    run(editor, 'pressChannel', 3);
    run(editor, 'moveVelocity', 90);
    run(editor, 'setSelection', [2], 2);
    assert.deepEqual(run(editor, 'insert').state.listLines, ['C 3', 'D 3', '---', 'E 3']);
    assert.equal(editor.command('setSelection', [[-1], null]).ok, false);
  });
  withEditor((doc, editor) => {
    editor.selectSocket(8);
    editor.changeKind(USER_SEQUENCE);
    run(editor, 'setSelection', [0, 1, 2], 0);
    assert.deepEqual(run(editor, 'removeSelected').state.listLines, []);
    const refused = editor.apply();
    assert.equal(refused.ok, false);
    assert.deepEqual(refused.messages, [{ text: texts.kNoNoteSelected,
      caption: 'User Defined Scale Configuration', icon: 'error' }]);
    assert.deepEqual([...doc.socketRecord(8)], []);
  });
});

test('an editor stays usable when its document reads another file', () => {
  withEditor((doc, editor) => {
    editor.selectSocket(2);
    editor.changeKind(DRUM);
    const example = core.examples().find((e) => e.fileName === 'drum-kit.VRZ');
    assert.equal(doc.load(example.bytes).ok, true);
    const shown = editor.selectSocket(0).state;
    assert.equal(shown.kindName, doc.sockets()[0].kind);
    assert.equal(shown.description, doc.sockets()[0].description);
    assert.equal(editor.apply().ok, true);
    assert.deepEqual(Buffer.from(doc.toBytes()), Buffer.from(example.bytes),
      'a stored record applied unchanged keeps the file as it was');
  });
});
