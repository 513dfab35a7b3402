// Read Configuration from Card in the module, as the desktop's CardCommandsTest has it: the
// configuration read is one undo step with the menu's words, named "From Memory Card" and
// unmodified; Undo gives back the document before it with its name (clean when it was
// saved), Redo the card's again; a read that fails leaves everything as it was.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { core, texts, withEditor } from './module.mjs';

const CHORD = 3;
const bytes = (doc) => Buffer.from(doc.toBytes());

// The bytes the card module hands over: a file as Save writes it, without descriptions.
function cardFile() {
  const [example] = core.examples();
  return example.bytes;
}

test('a card read is one undo step that carries the file name', () => {
  withEditor((doc, editor) => {
    doc.setFileName('mine.vrz');
    editor.selectSocket(2);
    editor.changeKind(CHORD);
    editor.apply();
    doc.markSaved();
    const before = bytes(doc);

    const read = doc.readFromCard(cardFile());
    assert.equal(read.ok, true);
    const described = new core.Document();
    described.load(cardFile());
    described.describeAll();
    const fromCard = bytes(described);
    described.delete();
    assert.deepEqual(bytes(doc), fromCard, 'the card\'s configuration, described');
    assert.equal(doc.fileName(), texts.kFromMemoryCard);
    assert.equal(doc.history().modified, false);
    assert.equal(doc.history().undoText, texts.kChangeCardRead);
    assert.equal(doc.history().steps, 2);

    assert.equal(doc.undo().ok, true);
    assert.deepEqual(bytes(doc), before);
    assert.equal(doc.fileName(), 'mine.vrz');
    assert.equal(doc.history().modified, false, 'the saved state, clean');
    assert.equal(doc.history().redoText, texts.kChangeCardRead);
    // The editor follows the document it was made on.
    assert.equal(editor.selectSocket(2).state.kind, CHORD);

    assert.equal(doc.redo().ok, true);
    assert.deepEqual(bytes(doc), fromCard);
    assert.equal(doc.fileName(), texts.kFromMemoryCard);
    assert.equal(doc.history().modified, false);
  });
});

test('a read of changed work undoes to the changed work, modified', () => {
  withEditor((doc, editor) => {
    editor.selectSocket(0);
    editor.changeKind(CHORD);
    editor.apply();
    const changed = bytes(doc);
    doc.readFromCard(cardFile());
    assert.equal(doc.history().modified, false);
    doc.undo();
    assert.deepEqual(bytes(doc), changed);
    assert.equal(doc.fileName(), '');
    assert.equal(doc.history().modified, true);
  });
});

test('a read that fails keeps the document, its name and history', () => {
  withEditor((doc, editor) => {
    doc.setFileName('mine.vrz');
    editor.selectSocket(1);
    editor.changeKind(CHORD);
    editor.apply();
    const before = bytes(doc);
    const history = doc.history();
    for (const damaged of [new Uint8Array(3), new Uint8Array(cardFile().length)]) {
      const read = doc.readFromCard(damaged);
      assert.equal(read.ok, false);
      assert.deepEqual(bytes(doc), before);
      assert.equal(doc.fileName(), 'mine.vrz');
      assert.deepEqual(doc.history(), history);
    }
  });
});
