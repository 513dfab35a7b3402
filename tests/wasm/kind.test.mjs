// The change of kind in the module is the main window's (core's showKindOnSocket): a
// refusal shows the stored kind again, a foreign record the socket does not take shows
// None with the warning, and choosing the kind shown changes nothing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { core, storeRecords, texts, withEditor } from './module.mjs';

const NONE = 0;
const CHORD = 3;
const SCALE = 4;
const DRUM = 6;

test('a refused kind shows the stored record again; the kind shown changes nothing', () => {
  withEditor((doc, editor) => {
    editor.selectSocket(2);
    editor.changeKind(CHORD);
    editor.apply();
    const stored = [...doc.socketRecord(2)];
    editor.command('pressKey', [61]);
    const same = editor.changeKind(CHORD);
    assert.equal(same.ok, true);
    assert.equal(same.state.changed, true, 'the edit stays');
    const refused = editor.changeKind(SCALE);
    assert.equal(refused.ok, false);
    assert.deepEqual(refused.messages.map((m) => m.text), [texts.kSwitchedRefused]);
    assert.equal(refused.state.kind, CHORD);
    assert.equal(refused.state.changed, false, 'the stored chord loaded again');
    assert.deepEqual([...refused.state.workingRecord], stored);
  });
});

test('a foreign record the socket does not take shows None with the warning', () => {
  withEditor((doc, editor) => {
    // A digital output on a proportional socket.
    storeRecords(doc, { 8: [0xA8, 0x04, 0x00, 0x00, 0x00, 0x3C] });
    const shown = editor.selectSocket(8);
    assert.equal(shown.ok, true);
    assert.equal(shown.state.kind, NONE);
    assert.deepEqual(shown.messages.map((m) => [m.text, m.icon]),
      [[texts.kProportionalRefused, 'warning']]);
    assert.equal(editor.apply().ok, true);
    assert.deepEqual([...doc.socketRecord(8)], [], "None's Apply clears it");
    assert.equal(editor.changeKind(DRUM).ok, true);
  });
});
