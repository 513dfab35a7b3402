// The audition output chosen in the ports dialog, as the desktop's Setup menu has it: the
// synthesiser in the page or any Web MIDI output, kept by name in the browser's storage,
// followed as the port goes and comes back; Web MIDI is asked for only when the dialog opens.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { core } from './card-modules.mjs';
import { startBrowser, openApp } from './support.mjs';
import { scriptedMidi } from './midi-script.mjs';

const texts = core.texts();
const plain = (name) => texts[name].replace(/&(.)/g, '$1');
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const chordName = core.editorKinds().find((k) => k.code === 3).name;
const kPort = 'Sound Module';
// The chord page's first press of key 62: the new chord with the key.
const FIRST_PRESS = [0x30, 0x3C, 0x40, 0x43, 0x48, 0x3E].flatMap((n) => [0x90, n, 0x64]);

// One more output beside the scripted box's, which keeps what it is sent and can be
// unplugged; the page's synthesiser swapped for a recorder, and every message the audition
// sends seen through its tap.
function soundModule(name) {
  const asked = navigator.requestMIDIAccess;
  window.__port = { sent: [] };
  navigator.requestMIDIAccess = async (options) => {
    const access = await asked(options);
    const port = { id: 'sound-module', name, manufacturer: '', type: 'output', state: 'connected',
      connection: 'open', open: async () => {}, close: async () => {},
      send: (bytes) => { window.__port.sent.push(...bytes); } };
    access.outputs.set(port.id, port);
    const set = (state) => { port.state = state; access.onstatechange?.({ port }); };
    window.__port.unplug = () => set('disconnected');
    window.__port.plugIn = () => set('connected');
    return access;
  };
}

async function spy(page) {
  await page.evaluate(() => {
    const audition = window.trimbelo.app.audition;
    window.__synthSent = [];
    window.__tapped = [];
    // The synthesiser in the page (the output's fallback) replaced by a recorder.
    audition.fallback = { send: (bytes) => window.__synthSent.push(...bytes) };
    audition.tap((bytes) => window.__tapped.push(...bytes));
  });
}

// What went to the port, to the synthesiser, and what the audition sent, since last asked.
const taken = (page) => page.evaluate(() => ({
  port: window.__port.sent.splice(0), synth: window.__synthSent.splice(0), tapped: window.__tapped.splice(0),
}));

async function pressKey62(page) {
  const key = page.locator('[data-note="62"]');
  await key.scrollIntoViewIfNeeded();
  const box = await key.boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height - 10);
  await page.mouse.down();
  await page.mouse.up();
}

async function portsDialog(page) {
  await page.locator('.menu-drop > button').click();
  await page.getByRole('button', { name: texts.kWebMidiPorts }).click();
  const dialog = page.getByRole('dialog', { name: texts.kWebMidiPorts });
  await dialog.waitFor();
  return { dialog, audition: dialog.getByLabel(plain('kMenuAuditionOutput')) };
}

const asked = (page) => page.evaluate(() => window.__midiTest.accessAsked);

let env;
before(async () => { env = await startBrowser(); });
after(async () => { await env.close(); });

test('the audition output is chosen, kept, followed, and asked for only when chosen', async () => {
  const context = await env.browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.addInitScript(scriptedMidi, ['granted', false]);
  await context.addInitScript(soundModule, kPort);
  const { page, errors } = await openApp(env, { context });
  await spy(page);
  await page.locator('.socket[data-socket="3"]').click();
  await page.selectOption('#function-list', { label: chordName });
  await taken(page);
  assert.equal(await asked(page), 0, 'no Web MIDI at page load');

  // Opening the choice asks; the synthesiser is chosen at first; axe on the dialog.
  let { dialog, audition } = await portsDialog(page);
  assert.equal(await asked(page), 1);
  assert.equal(await audition.inputValue(), '');
  assert.equal(await audition.locator('option:checked').innerText(), texts.kWebSynthInPage);
  await page.evaluate(axeSource);
  const violations = await page.evaluate(async () => {
    const r = await window.axe.run(document.querySelector('dialog[open]'), { runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] });
    return r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`);
  });
  assert.deepEqual(violations, []);
  // By keyboard: the list focused, the port chosen with the arrow keys, Enter on OK.
  await audition.focus();
  await audition.press('End');
  assert.equal(await audition.inputValue(), kPort);
  await dialog.getByRole('button', { name: texts.kOk }).press('Enter');
  await page.waitForFunction((n) => localStorage.getItem('trimbelo.midi.audition') === n, kPort);

  // The key's exact bytes go to the port, none to the synthesiser.
  await pressKey62(page);
  let sent = await taken(page);
  assert.deepEqual(sent.port.slice(0, FIRST_PRESS.length), FIRST_PRESS);
  assert.deepEqual(sent.port, sent.tapped);
  assert.deepEqual(sent.synth, []);

  // The port goes: the synthesiser plays and the status line says so; back: the port again.
  await page.evaluate(() => window.__port.unplug());
  assert.equal(await page.locator('.status-line').innerText(), texts.kWebAuditionGone.replace('%s', kPort));
  await pressKey62(page);
  sent = await taken(page);
  assert.ok(sent.tapped.length > 0);
  assert.deepEqual([sent.port, sent.synth], [[], sent.tapped]);
  await page.evaluate(() => window.__port.plugIn());
  assert.equal(await page.locator('.status-line').innerText(), texts.kDeviceBack.replace('%s', kPort));
  await pressKey62(page);
  sent = await taken(page);
  assert.ok(sent.tapped.length > 0);
  assert.deepEqual([sent.port, sent.synth], [sent.tapped, []]);

  // A reload keeps the choice; Web MIDI still waits for the dialog.
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  await spy(page);
  assert.equal(await asked(page), 0);
  ({ dialog, audition } = await portsDialog(page));
  assert.equal(await audition.inputValue(), kPort);
  await dialog.getByRole('button', { name: plain('kCancel') }).click();
  await page.locator('.socket[data-socket="3"]').click();
  await page.selectOption('#function-list', { label: chordName });
  await taken(page);
  await pressKey62(page);
  sent = await taken(page);
  assert.deepEqual(sent.port.slice(0, FIRST_PRESS.length), FIRST_PRESS);
  assert.deepEqual([sent.port, sent.synth], [sent.tapped, []]);

  // The synthesiser chosen again: nothing to the port.
  ({ dialog, audition } = await portsDialog(page));
  await audition.selectOption('');
  await dialog.getByRole('button', { name: texts.kOk }).click();
  await page.waitForFunction(() => localStorage.getItem('trimbelo.midi.audition') === '');
  await pressKey62(page);
  sent = await taken(page);
  assert.ok(sent.tapped.length > 0);
  assert.deepEqual([sent.port, sent.synth], [[], sent.tapped]);
  assert.deepEqual(errors, []);
  await context.close();
});
