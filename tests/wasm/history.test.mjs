// The document's undo history in the module, driven as the desktop test drives Edit >
// Undo and Redo (tests/gui/EverydayUseTest): every Apply one step with the menu's words,
// the bytes of each state back on undo and redo, and unmodified at the saved state.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { core, withEditor } from './module.mjs';

const NONE = 0;
const CHORD = 3;
const DRUM = 6;

const bytes = (doc) => Buffer.from(doc.toBytes());

test('undo and redo restore the bytes and the clean state', () => {
  withEditor((doc, editor) => {
    assert.deepEqual(doc.history(), { canUndo: false, canRedo: false, undoText: '',
      redoText: '', steps: 0, modified: false });
    const states = [bytes(doc)];
    editor.selectSocket(2);
    editor.changeKind(CHORD);
    assert.equal(editor.apply().ok, true);
    states.push(bytes(doc));
    assert.equal(doc.history().undoText, 'Apply Chord Builder on Switched socket 3');
    editor.changeKind(NONE);
    editor.apply();
    states.push(bytes(doc));
    editor.selectSocket(9);
    editor.changeKind(DRUM);
    editor.apply();
    states.push(bytes(doc));
    editor.command('selectSound', [40]);
    editor.apply();
    states.push(bytes(doc));
    for (let i = 1; i < states.length; ++i) {
      assert.notDeepEqual(states[i], states[i - 1]);
    }
    // An Apply that leaves the configuration as it was makes no step.
    editor.apply();
    assert.equal(doc.history().steps, 4);
    assert.equal(doc.history().modified, true);

    for (let i = states.length - 1; i > 0; --i) {
      assert.equal(doc.undo().ok, true);
      assert.deepEqual(bytes(doc), states[i - 1]);
    }
    const start = doc.undo();
    assert.equal(start.ok, false, 'nothing more to undo');
    assert.equal(start.history.redoText, 'Apply Chord Builder on Switched socket 3');
    assert.equal(start.history.modified, false, 'back at the start: as new');

    for (let i = 1; i < states.length; ++i) {
      const step = doc.redo();
      assert.equal(step.ok, true);
      assert.deepEqual(bytes(doc), states[i]);
      assert.equal(step.history.modified, true);
    }
    assert.equal(doc.history().canRedo, false);

    // Saved here: undoing one step marks it changed, redoing it is the saved state again.
    assert.equal(doc.markSaved().modified, false);
    assert.equal(doc.undo().history.modified, true);
    assert.equal(doc.redo().history.modified, false);
    // A change after an undo drops what could be redone.
    doc.undo();
    editor.selectSocket(9);
    editor.command('selectSound', [41]);
    editor.apply();
    assert.deepEqual(doc.history(), { canUndo: true, canRedo: false,
      undoText: 'Apply Drum Configuration on Proportional socket 2', redoText: '', steps: 4,
      modified: true });
  });
});

test('the editor undoes and shows the socket from what the document then holds', () => {
  withEditor((doc, editor) => {
    editor.selectSocket(2);
    editor.changeKind(CHORD);
    editor.apply();
    editor.command('pressKey', [61]);
    editor.apply();
    const applied = [...doc.socketRecord(2)];
    let shown = editor.undo();
    assert.equal(shown.ok, true);
    assert.equal(shown.state.kind, CHORD);
    assert.equal(shown.state.changed, false);
    assert.equal(shown.state.notes.some((n) => n.note === 61), false);
    shown = editor.undo();
    assert.equal(shown.state.kind, NONE, 'the empty socket again');
    assert.equal(editor.undo().ok, false);
    editor.redo();
    shown = editor.redo();
    assert.deepEqual([...shown.state.workingRecord], applied);
    assert.equal(editor.redo().ok, false);

    editor.openAdvanced();
    assert.equal(editor.undo().ok, false, 'refused while the advanced dialog is open');
    assert.deepEqual([...doc.socketRecord(2)], applied);
    editor.closeAdvanced(false);
  });
});

test('a file read starts the history anew', () => {
  withEditor((doc, editor) => {
    editor.selectSocket(2);
    editor.changeKind(CHORD);
    editor.apply();
    const example = core.examples()[0];
    assert.equal(doc.load(example.bytes).ok, true);
    assert.deepEqual(doc.history(), { canUndo: false, canRedo: false, undoText: '',
      redoText: '', steps: 0, modified: false });
    editor.selectSocket(0);
    editor.changeKind(NONE);
    editor.apply();
    assert.equal(doc.undo().history.modified, false, 'the file as read');
    assert.deepEqual(bytes(doc), Buffer.from(example.bytes));
    assert.equal(doc.loadJson(doc.toJson()).ok, true);
    assert.equal(doc.history().steps, 0);
  });
});
