// The Play window in the page, on the browser's clock made virtual (Playwright's): the
// recording saved as .mid has the events `blent-cli perform` writes for the same presses
// at the same times, Escape sends All Notes Off on sixteen channels, the keys 1-8 hold
// the switched sockets; a played script renders (offline) with sound only where notes
// play; axe-core on the window.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { startBrowser, saveBytes } from './support.mjs';

const wasmDir = process.env.TRIMBELO_WASM_DIR ?? 'build/wasm/web';
const blentCli = process.env.TRIMBELO_BLENT_CLI ?? 'build/dev/src/app/blent-cli/blent-cli';
const { default: createTrimbeloCore } = await import(resolve(wasmDir, 'trimbelo-core.js'));
const core = await createTrimbeloCore({ wasmBinary: readFileSync(resolve(wasmDir, 'trimbelo-core.wasm')) });
const texts = core.texts();
const plain = (name) => texts[name].replace(/&(.)/g, '$1');
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const ALL_NOTES_OFF = Array.from({ length: 16 }, (_, c) => [0xB0 + c, 0x7B, 0x00]).flat();

let env;
before(async () => { env = await startBrowser(); });
after(async () => { await env.close(); });

// A format 0 file's events as [tick from the start, bytes] (meta events as FF type data).
function midiEvents(bytes) {
  const b = Uint8Array.from(bytes);
  assert.equal(String.fromCharCode(...b.subarray(0, 4)), 'MThd');
  let at = 14;
  assert.equal(String.fromCharCode(...b.subarray(at, at + 4)), 'MTrk');
  const end = at + 8 + ((b[at + 4] << 24) | (b[at + 5] << 16) | (b[at + 6] << 8) | b[at + 7]);
  at += 8;
  const number = () => {
    let v = 0;
    for (;;) {
      const c = b[at++];
      v = (v << 7) | (c & 0x7f);
      if (!(c & 0x80)) return v;
    }
  };
  const lengths = { 0x80: 2, 0x90: 2, 0xa0: 2, 0xb0: 2, 0xc0: 1, 0xd0: 1, 0xe0: 2 };
  const events = [];
  let tick = 0;
  while (at < end) {
    tick += number();
    const status = b[at++];
    let data;
    if (status === 0xff) {
      const type = b[at++];
      const n = number();
      data = [0xff, type, ...b.subarray(at, at + n)];
      at += n;
    } else if (status === 0xf0) {
      const n = number();
      data = [0xf0, ...b.subarray(at, at + n)];
      at += n;
    } else {
      const n = lengths[status & 0xf0];
      data = [status, ...b.subarray(at, at + n)];
      at += n;
    }
    events.push([tick, data.map((x) => x.toString(16).padStart(2, '0')).join(' ')]);
  }
  return events;
}

// The page on a virtual clock from 0; the audition output a recorder.
async function openOnClock() {
  const context = await env.browser.newContext({ viewport: { width: 1280, height: 800 }, acceptDownloads: true });
  const page = await context.newPage();
  await page.addInitScript(() => { delete window.showSaveFilePicker; });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  await page.goto(env.url);
  await page.waitForSelector('html[data-ready="true"]');
  // From here time moves only when the test says.
  await page.clock.install({ time: 0 });
  await page.clock.pauseAt(60_000);
  await page.evaluate(() => {
    window.sent = [];
    window.trimbelo.app.audition.use({ send() {} });
    window.trimbelo.app.audition.tap((bytes, time) => window.sent.push({ bytes: [...bytes], time }));
  });
  return { page, context, errors };
}

// Socket 4 a chord with a 1.5 s time-out, socket 9 (proportional 1) a drum; applied.
async function makeConfiguration(page) {
  await page.locator('.socket[data-socket="3"]').click();
  await page.selectOption('#function-list', { value: '3' });
  await page.getByRole('button', { name: texts.kAdvancedProperties, exact: true }).click();
  const advanced = page.getByRole('dialog');
  await advanced.getByRole('checkbox', { name: texts.kTimeoutOn }).check();
  await advanced.getByRole('slider', { name: texts.kTimeoutGroup }).fill('3');
  await advanced.getByRole('button', { name: plain('kCloseButton'), exact: true }).click();
  await page.getByRole('button', { name: texts.kApply, exact: true }).click();
  await page.locator('.socket[data-socket="8"]').click();
  await page.selectOption('#function-list', { value: '6' });
  await page.getByRole('button', { name: texts.kApply, exact: true }).click();
}

const playWindow = (page) => page.getByRole('dialog', { name: texts.kPlayTitle });

test('a recorded performance saves as the file blent-cli perform writes for the same presses', async () => {
  const { page, context, errors } = await openOnClock();
  await makeConfiguration(page);
  const config = await saveBytes(page);
  await page.getByRole('button', { name: plain('kPlayMenuItem'), exact: true }).click();
  const play = playWindow(page);
  await play.waitFor();
  const proportional1 = play.getByRole('slider').first();

  await play.getByRole('button', { name: plain('kPlayRecord'), exact: true }).click();
  // [ms after Record, socket 1-16, level]: what the script says and the page does.
  const steps = [[100, 4, 127], [500, 4, 0], [700, 9, 100], [1000, 9, 0], [1100, 4, 127], [3100, 4, 0]];
  let now = 0;
  for (const [at, socket, level] of steps) {
    await page.clock.runFor(at - now);
    now = at;
    if (socket === 4) {
      await (level ? page.keyboard.down('4') : page.keyboard.up('4'));
    } else {
      await proportional1.fill(String(level));
    }
  }
  // Past the time-out that the last release started (3100 + 1500 ms).
  await page.clock.runFor(1700);
  const lit = await play.locator('.play-switched.lit').count();
  await play.getByRole('button', { name: plain('kPlayStop'), exact: true }).click();
  assert.match(await play.locator('.play-status').textContent(), /^Recorded 4\.8 s\.$/);
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    play.getByRole('button', { name: plain('kPlaySaveAs'), exact: true }).click(),
  ]);
  assert.match(download.suggestedFilename(), /\.mid$/);
  const recorded = readFileSync(await download.path());

  const dir = mkdtempSync(join(tmpdir(), 'trimbelo-play-'));
  writeFileSync(join(dir, 'config.vrz'), Uint8Array.from(config.bytes));
  writeFileSync(join(dir, 'script.txt'), steps.map((s) => s.join(' ')).join('\n') + '\n');
  execFileSync(blentCli, ['perform', join(dir, 'config.vrz'), join(dir, 'script.txt'), '--midi', join(dir, 'cli.mid')]);
  const expected = midiEvents(readFileSync(join(dir, 'cli.mid')));
  const got = midiEvents(recorded);
  // The chord falls on at a release (0 ms: 480 ticks a half second) and its time-out ends
  // it 1.5 s later: 3100 + 1500 ms is tick 4416, in both.
  const endOfTrack = ([, e]) => e === 'ff 2f';
  assert.ok(expected.some(([tick, e]) => tick === 4416 && e === '80 30 64'), 'the time-out is in the script');
  // Stop at 4800 ms ends what still sounds (the drum's note), as the desktop's Play window.
  assert.deepEqual(got.filter((e) => !endOfTrack(e)),
    [...expected.filter((e) => !endOfTrack(e)), [4608, '89 3c 40']]);
  assert.equal(lit, 0, 'nothing lit once every socket is let go');
  assert.deepEqual(errors, []);
  await context.close();
});

test('Escape sends All Notes Off on sixteen channels and leaves the window open; axe-core', async () => {
  const { page, context, errors } = await openOnClock();
  await makeConfiguration(page);
  await page.getByRole('button', { name: plain('kPlayMenuItem'), exact: true }).click();
  const play = playWindow(page);
  await play.waitFor();
  // The chord falls on when the socket is let go.
  await page.keyboard.down('4');
  await page.keyboard.up('4');
  assert.equal(await play.locator('.play-switched.lit').count(), 1, 'socket 4 lit while it sounds');
  await page.evaluate(() => { window.sent = []; });
  for (let i = 0; i < 2; i += 1) {
    await page.keyboard.press('Escape');
    assert.deepEqual(await page.evaluate(() => window.sent.splice(0).flatMap((s) => s.bytes)), ALL_NOTES_OFF);
    assert.equal(await play.isVisible(), true, 'Escape does not close it');
  }
  // axe-core runs on timers: time flows again.
  await page.clock.resume();
  await page.evaluate(axeSource);
  const violations = await page.evaluate(async () => {
    const r = await window.axe.run(document, { runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] });
    return r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`);
  });
  assert.deepEqual(violations, []);
  await play.getByRole('button', { name: plain('kPlayClose'), exact: true }).click();
  await play.waitFor({ state: 'detached' });
  assert.deepEqual(errors, []);
  await context.close();
});

test('a played script renders (offline) with sound where its notes play and silence where none do', async () => {
  const { page, context, errors } = await openOnClock();
  await makeConfiguration(page);
  await page.clock.resume();
  const peaks = await page.evaluate(async () => {
    const { core, app, synth } = window.trimbelo;
    const doc = app.doc;
    // The player on a clock of the script's own: the socket 4 chord falls on at 0.5 s
    // (released after a press) and its time-out ends it at 2.0 s.
    let now = 0;
    const out = [];
    const player = new core.Player(doc, () => now, (bytes, time) => out.push({ bytes: bytes.slice(), time }));
    player.start();
    out.length = 0;
    for (const [at, level] of [[200, 127], [500, 0]]) {
      now = at;
      player.setLevel(3, level);
    }
    now = player.state().nextDeadline;
    player.poll();
    player.stop();
    player.delete();
    const rate = 48000;
    const ctx = new OfflineAudioContext(2, rate * 4, rate);
    const s = await synth.startSynth(ctx, await synth.fetchWithProgress(synth.kSoundFontUrl, () => {}));
    // The buffers of each render quantum together, at the quantum the context can stop at.
    const due = new Map();
    for (const { bytes, time } of out) {
      const frame = Math.round((time / 1000) * rate / 128) * 128;
      due.set(frame, [...(due.get(frame) ?? []), bytes]);
    }
    for (const [frame, buffers] of due) {
      void ctx.suspend(frame / rate).then(async () => {
        buffers.forEach((bytes) => synth.midiMessages(bytes).forEach((m) => synth.playMessage(s, m)));
        await s.getSFontBankOffset(1);
        await ctx.resume();
      });
    }
    const data = (await ctx.startRendering()).getChannelData(0);
    const peak = (from, to) => {
      let p = 0;
      for (let i = Math.floor(from * rate); i < Math.floor(to * rate); i += 1) {
        p = Math.max(p, Math.abs(data[i]));
      }
      return p;
    };
    return { times: out.map((o) => o.time), before: peak(0, 0.5), during: peak(0.6, 2.0), after: peak(3.5, 4.0) };
  });
  assert.deepEqual(peaks.times, [500, 2000, 2000], 'the chord on at the release, off at its time-out, then the stop');
  assert.ok(peaks.before < 1e-4, `silent before: ${peaks.before}`);
  assert.ok(peaks.during > 0.01, `sounding: ${peaks.during}`);
  assert.ok(peaks.after < 1e-3, `silent after: ${peaks.after}`);
  assert.deepEqual(errors, []);
  await context.close();
});
