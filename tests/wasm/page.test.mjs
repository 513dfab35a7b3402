// What the web page takes from the module beside documents and editors: the keyboards'
// notes as the desktop's KeyboardModel counts them, each key's colour as the editor's
// keyFill gives it, the lists and the card size's name.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const wasmDir = process.env.TRIMBELO_WASM_DIR;
const { default: createTrimbeloCore } = await import(join(wasmDir, 'trimbelo-core.js'));
const core = await createTrimbeloCore({
  wasmBinary: readFileSync(join(wasmDir, 'trimbelo-core.wasm')),
});

test('keyboards open and end where the desktop tests say', () => {
  const cases = [
    ['Scale', 21, 14, 29, 24, 108],
    ['Chord', 21, 26, 54, 0, 127],
    ['Chord', 40, 17, 35, 0, 127],
    ['MultipleChords', 25, 25, 51, 0, 127],
    ['Drum', 25, 24, 50, 0, 127],
    ['DigitalOutput', 40, 17, 35, 0, 127],
  ];
  for (const [variant, visible, start, largest, first, last] of cases) {
    const k = core.keyboardInfo(variant, visible);
    assert.deepEqual([k.startPosition, k.largestPosition, k.firstNote, k.lastNote],
      [start, largest, first, last], `${variant} ${visible}`);
    assert.equal(k.names.length, last - first + 1);
    assert.equal(k.labels.length, k.names.length);
  }
  const chord = core.keyboardInfo('Chord', 21);
  assert.equal(chord.names[60], 'C3');
  assert.equal(chord.names[61], 'C#/Db3');
  assert.equal(chord.labels[60], 'C3');
  assert.equal(chord.labels[0], 'C-2');
  assert.equal(chord.labels[61], null);
  assert.equal(core.keyboardInfo('Piano', 21), null);
});

test('the keys carry the editor colours, their labels readable, selection named', () => {
  const doc = new core.Document();
  const editor = new core.Editor(doc);
  try {
    editor.selectSocket(3);
    let state = editor.changeKind(3).state;
    assert.equal(state.keyboard, 'Chord');
    assert.equal(state.keys.length, 128);
    const selected = state.keys.flatMap((k, note) => (k.selected ? [note] : []));
    assert.deepEqual(selected, state.notes.map((n) => n.note));
    // Black and white keys plain, a chord note tinted: a = 30 + 150 = 180 at velocity 100.
    assert.deepEqual(state.keys[62], { fill: '#ffffff', label: '#000000', selected: false });
    assert.deepEqual(state.keys[61], { fill: '#000000', label: '#ffffff', selected: false });
    assert.equal(state.keys[60].fill, '#ff4b4b');
    state = editor.command('pressKey', [60]).state;
    assert.equal(state.keys[60].selected, false);

    editor.selectSocket(5);
    state = editor.changeKind(16).state;
    assert.equal(state.keyboard, 'DigitalOutput');
    assert.deepEqual(state.keys.flatMap((k, note) => (k.selected ? [note] : [])), [state.triggerNote]);
    assert.equal(state.keys[state.triggerNote].fill, '#ff0000');

    editor.selectSocket(0);
    state = editor.changeKind(0).state;
    assert.equal(state.keys, undefined, 'None has no keyboard');
  } finally {
    editor.delete();
    doc.delete();
  }
});

test('the pages\' lists and the card size name', () => {
  const texts = core.texts();
  const lists = core.pageLists();
  assert.equal(lists.chordRoots.length, 13);
  assert.equal(lists.chordTypes.length, 7);
  assert.equal(lists.chordRoots[1], 'C');
  assert.equal(lists.percussion.length, 128);
  assert.deepEqual(lists.velocity, { min: 1, max: 127, tick: 10 });
  assert.deepEqual([512, 2048, 8192].map((n) => core.cardSizeText(n)),
    [texts.kCard4Kbit, texts.kCard16Kbit, texts.kCard64Kbit]);
});
