// "Edit Configuration Description" in the module, driven as DescriptionDialogTest drives
// the dialog: each box cut to its field with its message in the boxes' order, what 8-bit
// text cannot hold replaced with one message, OK one undo step, Cancel nothing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { core, texts } from './module.mjs';

function withDescription(body) {
  const doc = new core.Document();
  const dialog = new core.Description(doc);
  try {
    body(doc, dialog);
  } finally {
    dialog.delete();
    doc.delete();
  }
}

const truncated = (tooMany) => `${tooMany}\n${texts.kStringTruncated}`;

function edit(dialog, name, ...args) {
  const reply = dialog.command(name, args);
  assert.equal(reply.ok, true, `${name} ${args}`);
  return reply.state;
}

test('opens on the document; OK cuts each box in their order, as one step', () => {
  withDescription((doc, dialog) => {
    const opened = dialog.state();
    assert.equal(opened.title, 'Default Configuration.');
    assert.equal(opened.sockets[0], 'No configuration set.');
    assert.equal(opened.sockets.length, 16);
    assert.deepEqual([opened.changed, opened.open], [false, true]);

    edit(dialog, 'setSocket', 14, 'b'.repeat(120));
    edit(dialog, 'setSocket', 2, 'a'.repeat(120));
    edit(dialog, 'setDescription', 'd'.repeat(100));
    edit(dialog, 'setTitle', 't'.repeat(60));
    for (const [name, args] of [['setSocket', [16, 'x']], ['setTitle', [5]], ['noSuch', []]]) {
      assert.equal(dialog.command(name, args).ok, false, `${name} ${args}`);
    }
    const ok = dialog.ok();
    assert.equal(ok.ok, true);
    assert.deepEqual(ok.messages.map((m) => [m.text, m.icon]), [
      [truncated(texts.kTooManyTitleCharacters), 'information'],
      [truncated(texts.kTooManyDescriptionCharacters), 'information'],
      [truncated(texts.kTooManySocketCharacters), 'information'],
      [truncated(texts.kTooManySocketCharacters), 'information'],
    ]);
    assert.equal(doc.title(), 't'.repeat(49));
    assert.equal(doc.sockets()[14].description, 'b'.repeat(99));
    assert.equal(ok.history.undoText, texts.kChangeDescription);
    assert.equal(ok.state.open, false);
    assert.equal(dialog.ok().ok, false, 'ended');

    doc.undo();
    assert.equal(doc.title(), 'Default Configuration.');
    assert.equal(doc.history().modified, false);
  });
});

test('what 8-bit text cannot hold is replaced; no edit, no step; Cancel changes nothing', () => {
  withDescription((doc, dialog) => {
    edit(dialog, 'setTitle', 'Piano \u266B');
    edit(dialog, 'setSocket', 0, 'two\nlines');
    edit(dialog, 'setSocket', 1, 'Caf\u00E9');
    assert.deepEqual(dialog.ok().messages.map((m) => m.text), [texts.kTextsReplaced]);
    assert.equal(doc.title(), 'Piano ?');
    assert.deepEqual(doc.sockets().slice(0, 2).map((s) => s.description), ['two lines', 'Café']);
  });
  withDescription((doc, dialog) => {
    assert.equal(dialog.ok().ok, true);
    assert.deepEqual([doc.history().steps, doc.history().modified], [0, false]);
  });
  withDescription((doc, dialog) => {
    edit(dialog, 'setTitle', 'x'.repeat(80));
    assert.equal(dialog.cancel().ok, true);
    assert.equal(doc.title(), 'Default Configuration.');
    assert.equal(doc.history().steps, 0);
  });
});
