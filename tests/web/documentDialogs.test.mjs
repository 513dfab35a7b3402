// The dialogs over the whole document, driven as a user drives them: the description
// dialog's edits save to the bytes the core's Description gives for the same edits, with
// the desktop's messages; one undo step; Cancel changes nothing.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser, openApp, saveBytes } from './support.mjs';
import { core } from './nodeCore.mjs';

const texts = core.texts();
const plain = (name) => texts[name].replace(/&(.)/g, '$1');
const socketName = (s) => {
  const doc = new core.Document();
  const name = doc.sockets()[s].name;
  doc.delete();
  return name;
};

let env;
before(async () => { env = await startBrowser(); });
after(async () => { await env.close(); });

// The same edits through the core in Node: the bytes and the messages OK gives.
function describedInNode(edits) {
  const doc = new core.Document();
  const dialog = new core.Description(doc);
  for (const [name, ...args] of edits) {
    assert.equal(dialog.command(name, args).ok, true, name);
  }
  const messages = dialog.ok().messages.map((m) => m.text);
  const bytes = [...doc.toBytes()];
  dialog.delete();
  doc.delete();
  return { bytes, messages };
}

test('the description dialog: title, description and a socket\'s text saved as the core saves them', async () => {
  const { page, context, errors } = await openApp(env);
  const open = () => page.getByRole('button', { name: plain('kMenuEditDescription') }).click();
  await open();
  let dialog = page.getByRole('dialog', { name: texts.kDescriptionCaption });
  const title = dialog.getByLabel(texts.kDescriptionTitleLabel.trim());
  assert.equal(await title.inputValue(), 'Default Configuration.');
  await title.fill('Gig at the hall, with a title far too long to be kept whole');
  await dialog.getByLabel(texts.kDescriptionTextLabel.trim()).fill('Two sets.');
  const socket3 = dialog.getByRole('textbox', { name: socketName(2), exact: true });
  await socket3.fill('Pad chords');
  await dialog.getByRole('button', { name: plain('kOk'), exact: true }).click();
  // The title was cut: the desktop's message.
  const expected = describedInNode([['setTitle', 'Gig at the hall, with a title far too long to be kept whole'],
    ['setDescription', 'Two sets.'], ['setSocket', 2, 'Pad chords']]);
  assert.equal(expected.messages.length, 1);
  const message = page.getByRole('dialog').locator('.message-text');
  assert.equal(await message.innerText(), expected.messages[0]);
  await page.getByRole('button', { name: texts.kOk, exact: true }).click();
  assert.deepEqual((await saveBytes(page)).bytes, expected.bytes);
  assert.equal(await page.locator('.socket[data-socket="2"]').getAttribute('aria-description'), 'Pad chords');

  // One step back; then Cancel (here Escape) keeps the document as it is.
  await page.getByRole('button', { name: new RegExp(`^${plain('kMenuUndo')}.*${texts.kChangeDescription}`) }).click();
  assert.deepEqual((await saveBytes(page)).bytes, [...new core.Document().toBytes()]);
  await open();
  dialog = page.getByRole('dialog', { name: texts.kDescriptionCaption });
  await dialog.getByLabel(texts.kDescriptionTitleLabel.trim()).fill('Not kept');
  await page.keyboard.press('Escape');
  assert.deepEqual((await saveBytes(page)).bytes, [...new core.Document().toBytes()]);
  assert.deepEqual(errors, []);
  await context.close();
});
