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

// The program map's edits through the core in Node: the bytes and OK's reply.
function mappedInNode(edits) {
  const doc = new core.Document();
  const map = new core.ProgramMap(doc);
  for (const [name, ...args] of edits) {
    assert.equal(map.command(name, args).ok, true, name);
  }
  const reply = map.ok();
  const bytes = [...doc.toBytes()];
  const json = JSON.parse(doc.toJson());
  map.delete();
  doc.delete();
  return { bytes, reply, json };
}

test('the program map dialog: the desktop test\'s edits give its block, a refused OK keeps the dialog', async () => {
  const { page, context, errors } = await openApp(env);
  const cell = (dialog, channel, column) => dialog.getByLabel(texts.kProgramMapCell.replace('%d', channel).replace('%s', texts[column]), { exact: true });
  await page.getByRole('button', { name: plain('kMenuProgramMap') }).click();
  let dialog = page.getByRole('dialog', { name: texts.kProgramMapCaption });
  // As ProgramMapDialogTest types them: each number held in its range when the box is left.
  for (const [channel, column, text, kept] of [[1, 'kProgramMapVolume', '200', '127'], [2, 'kProgramMapPan', '-70', '-64'],
    [3, 'kProgramMapPan', '70', '63'], [4, 'kProgramMapReverb', '300', '127']]) {
    const box = cell(dialog, channel, column);
    await box.fill(text);
    await box.press('Tab');
    assert.equal(await box.inputValue(), kept, `${channel} ${column}`);
  }
  await cell(dialog, 5, 'kProgramMapProgram').selectOption({ index: 12 });
  await cell(dialog, 5, 'kProgramMapIncludedName').check();
  await cell(dialog, 10, 'kProgramMapIncludedName').check();
  // Data not in the written form: refused, the dialog again with every edit.
  const data = dialog.getByLabel(texts.kAdditionalDataLabel.trim());
  await data.fill('F0 7G F7 ');
  await dialog.getByRole('button', { name: plain('kOk'), exact: true }).click();
  const refusal = page.getByRole('alertdialog');
  assert.equal(await refusal.locator('.message-text').innerText(), texts.kAdditionalDataForm);
  await refusal.getByRole('button', { name: texts.kOk }).click();
  dialog = page.getByRole('dialog', { name: texts.kProgramMapCaption });
  assert.equal(await cell(dialog, 1, 'kProgramMapVolume').inputValue(), '127');
  // The box emptied again: no additional data, as the desktop test has none.
  await dialog.getByLabel(texts.kAdditionalDataLabel.trim()).fill('');
  await dialog.getByRole('button', { name: plain('kOk'), exact: true }).click();

  const expected = mappedInNode([['setVolume', 0, 200], ['setPan', 1, -70], ['setPan', 2, 70], ['setReverb', 3, 300],
    ['selectProgram', 4, 12], ['setIncluded', 4, true], ['setIncluded', 9, true], ['setAdditionalData', 'F0 7G F7 '], ['setAdditionalData', '']]);
  // The desktop test's block: All Notes Off, then channels 5 and 10; the rows as it reads them.
  assert.equal(expected.reply.ok, true);
  assert.deepEqual([...expected.reply.midi.subarray(48, 50)], [0xC4, 12]);
  assert.equal(expected.reply.midi.length, 48 + 22);
  const rows = expected.json.programMap;
  assert.deepEqual([rows[0].volume, rows[1].pan, rows[2].pan, rows[3].reverb, rows[4].program, rows[4].used, rows[9].used],
    [127, 0, 127, 127, 12, true, true]);
  assert.deepEqual((await saveBytes(page)).bytes, expected.bytes);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the printout holds the title, the description and every socket\'s description, as the desktop places them', async () => {
  const { page, context } = await openApp(env);
  await page.evaluate(() => { window.printed = 0; window.print = () => { window.printed += 1; }; });
  await page.getByRole('button', { name: 'Open Example' }).click();
  await page.getByRole('dialog').getByRole('listbox').selectOption({ index: 0 });
  await page.getByRole('dialog').getByRole('button', { name: texts.kWebOpenButton }).click();
  const doc = new core.Document();
  assert.equal(doc.load(core.examples()[0].bytes).ok, true);
  await page.waitForFunction((text) => document.querySelector('.socket[data-socket="0"]')
    .getAttribute('aria-description') === text, doc.sockets()[0].description);
  await page.keyboard.press('Control+p');
  assert.equal(await page.evaluate(() => window.printed), 1);
  await page.emulateMedia({ media: 'print' });
  const sheet = page.locator('.printout');
  assert.equal(await sheet.isVisible(), true);
  assert.equal(await page.locator('main').isVisible(), false, 'only the printout is on paper');
  const texts8 = await sheet.locator('.print-text').allInnerTexts();
  assert.deepEqual(texts8, [doc.title(), doc.description(), ...doc.sockets().map((s) => s.description)]);
  const headings = await sheet.locator('.print-heading').allInnerTexts();
  assert.deepEqual(headings, [texts.kPrintTitleHeading, texts.kPrintDescriptionHeading, texts.kPrintSwitchedHeading,
    texts.kPrintProportionalHeading]);
  // Proportional socket 1's line is line 19, as on the desktop's page: 17 lines below the title's heading.
  const top = async (i) => (await sheet.locator('.print-text').nth(i).boundingBox()).y;
  const line = ((await top(1)) - (await top(0))) / 3;
  assert.ok(Math.abs((await top(10)) - (await top(0)) - 16 * line) < 1);
  doc.delete();
  await context.close();
});

// Compare With through the file chooser: the window's report names the regions of
// Document.compare (blent-cli diff --json, held to the native tool by tests/wasm), in order.
async function compareWith(page, name, bytes) {
  const [chooser] = await Promise.all([
    page.waitForEvent('filechooser'),
    page.getByRole('button', { name: plain('kCompareMenu') }).click(),
  ]);
  await chooser.setFiles({ name, mimeType: 'application/octet-stream', buffer: Buffer.from(bytes) });
  const dialog = page.getByRole('dialog', { name: texts.kCompareCaption.replace('%s', name) });
  return dialog.locator('.compare-report').innerText();
}

test('Compare With: the report names the regions blent-cli diff names; the same file is the same', async () => {
  const { page, context } = await openApp(env);
  await page.getByRole('button', { name: 'Open Example' }).click();
  await page.getByRole('dialog').getByRole('listbox').selectOption({ index: 0 });
  await page.getByRole('dialog').getByRole('button', { name: texts.kWebOpenButton }).click();
  const [a, b] = [0, 5].map((i) => {
    const doc = new core.Document();
    assert.equal(doc.load(core.examples()[i].bytes).ok, true);
    return doc;
  });
  await page.waitForFunction((text) => document.querySelector('.socket[data-socket="0"]')
    .getAttribute('aria-description') === text, a.sockets()[0].description);
  const report = await compareWith(page, 'every.vrz', core.examples()[5].bytes);
  const diff = JSON.parse(a.compare(b));
  const headings = report.split('\n').filter((l) => l && !l.startsWith(' '));
  const regions = [['sockets', 'kDiffSockets'], ['programMap', 'kDiffProgramMap'], ['additionalData', 'kDiffAdditionalData'],
    ['texts', 'kDiffTexts'], ['userSequenceBlocks', 'kDiffUserSequenceBlocks'], ['otherFields', 'kDiffOtherBytes']];
  const changed = regions.filter(([key]) => (Array.isArray(diff[key]) ? diff[key].length > 0 : Boolean(diff[key])));
  assert.deepEqual(headings, changed.map(([, text]) => texts[text]));
  const socketLines = report.split('\n').filter((l) => /^ {2}\S/.test(l)).slice(0, diff.sockets.length);
  assert.deepEqual(socketLines.map((l) => l.trim()), diff.sockets.map((s) => s.name));
  assert.equal(report, core.compareReport(a, b));
  await page.getByRole('button', { name: plain('kCloseButton'), exact: true }).click();

  assert.equal(await compareWith(page, 'drums.vrz', core.examples()[0].bytes), texts.kDiffEqual);
  await page.keyboard.press('Escape');
  a.delete();
  b.delete();
  await context.close();
});
