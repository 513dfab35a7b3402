// The card operations in the page: trimbelo-card's CardBox over a JavaScript transport to
// the core's virtual box (trimbelo-core's VirtualBox), in virtual time. The same cards,
// files and backups as the native blent-cli gives (make-goldens), and under a link that
// repeats, delays and loses replies the exact result or the message the native tests name.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';

const wasmDir = process.env.TRIMBELO_WASM_DIR;
const goldenDir = process.env.TRIMBELO_GOLDEN_DIR;
const { default: createTrimbeloCore } = await import(join(wasmDir, 'trimbelo-core.js'));
const { default: createTrimbeloCard } = await import(join(wasmDir, 'trimbelo-card.js'));
const core = await createTrimbeloCore({
  wasmBinary: readFileSync(join(wasmDir, 'trimbelo-core.wasm')),
});
const card = await createTrimbeloCard({
  wasmBinary: readFileSync(join(wasmDir, 'trimbelo-card.wasm')),
});
const texts = core.texts();
const withHelp = (text) => `${text}\n${texts.kHelpLine}`;
const golden = (name) => readFileSync(join(goldenDir, name));

const kCard4Kbit = 512;
const kCard16Kbit = 2048;
const kCard64Kbit = 8192;
const kCommandOffset = 4;
const kCommandRead = 0x42;
const kCommandWrite = 0x43;
const kProtectionAddress = 3;

// Timers fire one at a time in the order of their time, each once everything else the page
// had to do is done: a transfer's 150 ms waits and 3 s of resends take no time, and go the
// same way every run.
class VirtualTime {
  constructor() {
    this.time = 0;
    this.timers = [];
    this.next = 0;
    this.pending = false;
  }
  now() {
    return this.time;
  }
  setTimeout(callback, ms) {
    const id = ++this.next;
    this.timers.push({ at: this.time + Math.max(0, ms), id, callback });
    this.schedule();
    return id;
  }
  clearTimeout(id) {
    this.timers = this.timers.filter((t) => t.id !== id);
  }
  schedule() {
    if (!this.pending) {
      this.pending = true;
      setImmediate(() => this.fire());
    }
  }
  fire() {
    this.pending = false;
    if (this.timers.length === 0) {
      return;
    }
    this.timers.sort((a, b) => a.at - b.at || a.id - b.id);
    const timer = this.timers.shift();
    this.time = Math.max(this.time, timer.at);
    timer.callback();
    this.schedule();
  }
}

// A page with a box on a virtual box. Every message shown is kept (said); answers are
// given in turn, then Yes to a question and OK to the rest. otherEvery: another program
// asks the box's status after every n-th block, as the native test's monitor does.
function page({ cardSize = kCard16Kbit, faults, otherEvery = 0, answers = [],
                clock, ask } = {}) {
  const formats = []; // the FORMAT dialog's answers in turn
  const time = clock ?? new VirtualTime();
  const vbox = new core.VirtualBox(cardSize);
  const said = [];
  const events = [];
  let statusRequest = null;
  let blocks = 0;
  let box = null;
  const deliver = (replies) => {
    for (const reply of replies) {
      time.setTimeout(() => box.receive(reply.bytes), reply.at - time.now());
    }
  };
  const transport = {
    send(bytes) {
      events.push('send');
      statusRequest ??= bytes.slice(); // every operation here starts with the status
      deliver(vbox.respond(bytes, time.now()));
      const command = bytes[kCommandOffset];
      if (otherEvery > 0 && (command === kCommandRead || command === kCommandWrite) &&
          ++blocks % otherEvery === 0) {
        deliver(vbox.respond(statusRequest, time.now()));
      }
      return true;
    },
  };
  box = new card.CardBox({
    transport,
    clock: time,
    ask: ask ?? ((message) => {
      said.push(message);
      const answer = answers.shift();
      return answer ?? (message.buttons === 'YesNo' ? 'Yes' : 'Ok');
    }),
    progress: (p) => events.push(p),
    chooseFormat: () => formats.shift() ?? null,
  });
  if (faults) {
    vbox.setFaults(faults);
  }
  const texts = () => said.map((m) => m.text);
  const done = () => {
    box.close();
    vbox.delete();
  };
  return { box, vbox, said, answers, formats, texts, events, time, done };
}

function documentOf(bytes) {
  const doc = new core.Document();
  assert.equal(doc.load(bytes).ok, true);
  return doc;
}

const cardInputs = readdirSync(join(goldenDir, 'card'))
  .filter((name) => name.endsWith('.card')).map((name) => name.slice(0, -'.card'.length)).sort();

test('write, read, backup and restore of every input give the native card, file and backup',
  async () => {
    assert.ok(cardInputs.length >= 6, 'the native side wrote the examples to cards');
    for (const name of cardInputs) {
      const p = page();
      const doc = documentOf(golden(`files/${name}`));
      const back = new core.Document();
      try {
        assert.deepEqual(await p.box.write(doc), { ok: true, result: 'Success' }, name);
        assert.deepEqual(p.texts(), [texts.kConfirmWriteCard, texts.kWriteCardDone], name);
        const written = golden(`card/${name}.card`);
        assert.deepEqual(Buffer.from(p.vbox.cardMemory()), written, `${name}: the card`);

        const read = await p.box.read(back);
        assert.equal(read.result, 'Success', name);
        assert.equal(p.said.at(-1).text, texts.kReadCardDone);
        // read-card saves the document once its sockets are described.
        assert.deepEqual(Buffer.from(back.toBytes()), golden(`card/${name}.read`),
          `${name}: the file read`);

        const backup = await p.box.backup();
        assert.equal(backup.result, 'Success', name);
        assert.deepEqual(Buffer.from(backup.bytes), golden(`card/${name}.backup`),
          `${name}: the backup`);

        const fresh = page();
        try {
          assert.equal((await fresh.box.restore(backup.bytes)).result, 'Success', name);
          assert.deepEqual(fresh.texts(), [texts.kConfirmRestore, texts.kRestoreDone]);
          assert.deepEqual(Buffer.from(fresh.vbox.cardMemory()), written, `${name}: restored`);
        } finally {
          fresh.done();
        }
      } finally {
        doc.delete();
        back.delete();
        p.done();
      }
    }
  });

// The native CheckedTransferTest's cases, on a 4 Kbit card.
const kWriteRequests = 1 + 32 + 31 + 1; // status, the blocks, the read-back, select
const kReadRequests = 1 + 31;
const linkCases = [
  { name: 'no faults', outcome: 'one pass' },
  { name: 'every reply twice', faults: { duplicateEvery: 1 }, outcome: 'exact' },
  { name: 'every seventh reply twice', faults: { duplicateEvery: 7 }, outcome: 'exact' },
  { name: 'every third reply late', faults: { lateEvery: 3, lateDelay: 700 }, outcome: 'exact' },
  { name: 'every third reply very late', faults: { lateEvery: 3, lateDelay: 3000 },
    outcome: 'exact' },
  { name: 'every fifth reply lost', faults: { dropEvery: 5 }, outcome: 'exact' },
  { name: 'another program asks', otherEvery: 4, outcome: 'message',
    write: texts.kWriteRepliesUnmatched, read: texts.kReadRepliesUnmatched,
    result: 'RepliesUnmatched' },
  { name: 'card removed at the last block behind repeats', faults: { duplicateEvery: 1 },
    removedAtLast: true, outcome: 'message', write: texts.kCardRemoved, read: texts.kCardRemoved,
    result: 'Failed' },
];

// The card a write without faults leaves, and the document a read of it gives.
async function cleanlyWritten(bytes) {
  const p = page({ cardSize: kCard4Kbit });
  const doc = documentOf(bytes);
  try {
    assert.equal((await p.box.write(doc)).result, 'Success');
    assert.equal((await p.box.read(doc)).result, 'Success');
    return { card: p.vbox.cardMemory(), read: doc.toBytes() };
  } finally {
    doc.delete();
    p.done();
  }
}

test('under a faulty link a write and a read are exact or fail with their message', async () => {
  const sample = golden('files/every-kind.VRZ');
  const clean = await cleanlyWritten(sample);
  for (const c of linkCases) {
    for (const operation of ['write', 'read']) {
      const label = `${c.name}: ${operation}`;
      const last = operation === 'write' ? 32 : 31;
      const faults = { ...c.faults, ...(c.removedAtLast ? { cardRemovedAtTransfer: last } : {}) };
      const p = page({ cardSize: kCard4Kbit, otherEvery: c.otherEvery });
      // The document open before a read: another configuration, which a failed read keeps.
      const doc = documentOf(operation === 'write' ? sample : golden('files/scales.VRZ'));
      const before = doc.toBytes();
      try {
        if (operation === 'read') {
          assert.equal(p.vbox.insertCard(clean.card), true);
        }
        p.vbox.setFaults(faults);
        const outcome = operation === 'write' ? await p.box.write(doc) : await p.box.read(doc);
        const done = operation === 'write' ? texts.kWriteCardDone : texts.kReadCardDone;
        if (c.outcome === 'message') {
          assert.equal(outcome.result, c.result, label);
          assert.equal(p.said.at(-1).text, withHelp(c[operation]), label);
          assert.equal(p.said.at(-1).icon, 'Error', label);
          assert.ok(!p.texts().includes(done), `${label}: no success said`);
          if (operation === 'read') {
            assert.deepEqual(doc.toBytes(), before, `${label}: the document is kept`);
          }
          continue;
        }
        assert.equal(outcome.result, 'Success', `${label}: ${p.texts().join(' | ')}`);
        assert.equal(p.said.at(-1).text, done, label);
        if (operation === 'write') {
          assert.deepEqual(p.vbox.cardMemory(), clean.card, `${label}: the card`);
        } else {
          assert.deepEqual(doc.toBytes(), clean.read, `${label}: the document read`);
        }
        const requests = operation === 'write' ? kWriteRequests : kReadRequests;
        if (c.outcome === 'one pass') {
          assert.equal(p.vbox.requestsReceived(), requests, label);
        } else {
          assert.ok(p.vbox.requestsReceived() > requests, `${label}: resent`);
        }
      } finally {
        doc.delete();
        p.done();
      }
    }
  }
});

test('a read that fails for want of a card or a configuration keeps the document', async () => {
  const cases = [
    { name: 'no card', setUp: (vbox) => vbox.removeCard(), text: withHelp(texts.kNoCard) },
    { name: 'an empty card', setUp: () => {}, text: withHelp(texts.kNoConfigurationOnCard) },
    { name: 'no box', setUp: (vbox) => vbox.setFaults({ dropEvery: 1 }),
      text: withHelp(texts.kUnableToCommunicate) },
  ];
  for (const c of cases) {
    const p = page();
    const doc = documentOf(golden('files/drum-kit.VRZ'));
    const before = doc.toBytes();
    try {
      c.setUp(p.vbox);
      const outcome = await p.box.read(doc);
      assert.equal(outcome.ok, false, c.name);
      assert.equal(outcome.bytes, undefined, c.name);
      assert.equal(p.said.at(-1).text, c.text, c.name);
      assert.deepEqual(doc.toBytes(), before, `${c.name}: the document is kept`);
    } finally {
      doc.delete();
      p.done();
    }
  }
});

test('progress reaches the page block by block as the transfer goes', async () => {
  const p = page({ cardSize: kCard4Kbit });
  const doc = documentOf(golden('files/ode-to-joy.VRZ'));
  try {
    assert.equal((await p.box.write(doc)).result, 'Success');
    // status, then each block's request followed by its progress, then select.
    const blocks = p.events.slice(1, -1);
    assert.equal(p.events[0], 'send');
    assert.equal(p.events.at(-1), 'send');
    assert.equal(blocks.length, 2 * (32 + 31));
    const expected = [];
    for (let n = 1; n <= 32; ++n) {
      expected.push('send', { phase: 'Writing', block: n, blocks: 32,
        text: texts.kTransferWriting.replace('%d', n).replace('%d', 32) });
    }
    for (let n = 1; n <= 31; ++n) {
      expected.push('send', { phase: 'Verifying', block: n, blocks: 31,
        text: texts.kTransferVerifying.replace('%d', n).replace('%d', 31) });
    }
    assert.deepEqual(blocks, expected);
  } finally {
    doc.delete();
    p.done();
  }
});

test('the page goes on while a transfer runs on its own clock: describe, timers, the box',
  async () => {
    // The page's real clock (performance.now, setTimeout): nothing waits but the transfer.
    const real = {
      now: () => performance.now(),
      setTimeout: (f, ms) => setTimeout(f, ms),
      clearTimeout: (id) => clearTimeout(id),
    };
    const p = page({ cardSize: kCard4Kbit, clock: real });
    const name = 'every-kind.VRZ';
    const doc = documentOf(golden(`files/${name}`));
    const described = [];
    let ticks = 0;
    const ticker = setInterval(() => ++ticks, 0);
    try {
      const writing = p.box.write(doc);
      let finished = false;
      writing.then(() => { finished = true; });
      // Once the first blocks have gone, while the rest are on their way.
      while (!p.events.some((e) => e.block === 4)) {
        await new Promise((resolve) => setTimeout(resolve, 1));
      }
      assert.equal(finished, false);
      assert.equal(p.box.busy, true);
      for (const s of doc.sockets()) {
        described.push(`${s.socket + 1}\t${s.kind}\t${doc.describe(s.socket)}\n`);
      }
      // The size seen is taken once the write is done.
      assert.equal(p.box.cardSize, kCard16Kbit, 'the box answers while its operation waits');
      const ticksDuring = ticks;
      assert.equal((await writing).result, 'Success');
      assert.ok(ticksDuring > 0, 'the page\'s timers ran during the transfer');
      assert.equal(described.join(''), golden(`${name}.describe`).toString('utf8'));
      assert.equal(p.box.busy, false);
      assert.equal(p.box.cardSize, kCard4Kbit);
    } finally {
      clearInterval(ticker);
      doc.delete();
      p.done();
    }
  });

test('a second operation while one runs is refused, of this box or another', async () => {
  const p = page({ cardSize: kCard4Kbit });
  const other = page({ cardSize: kCard4Kbit });
  const doc = documentOf(golden('files/scales.VRZ'));
  const kept = documentOf(golden('files/drum-kit.VRZ'));
  const keptBytes = kept.toBytes();
  try {
    const writing = p.box.write(doc);
    const refused = { name: 'CardOperationRunning', message: /one runs at a time/ };
    await assert.rejects(p.box.read(kept), refused);
    await assert.rejects(other.box.status(), refused);
    assert.equal(p.box.close(), false, 'no close while it runs');
    assert.deepEqual(kept.toBytes(), keptBytes);
    assert.equal((await writing).result, 'Success');
    assert.equal(other.vbox.requestsReceived(), 0, 'the refused one sent nothing');
    // Afterwards each goes again.
    assert.equal((await p.box.read(kept)).result, 'Success');
    const records = (d) => Array.from({ length: 16 }, (_, s) => Array.from(d.socketRecord(s)));
    assert.deepEqual(records(kept), records(doc), 'the card holds what was written');
    assert.equal((await other.box.status()).result, 'Success');
  } finally {
    doc.delete();
    kept.delete();
    p.done();
    other.done();
  }
});

test('status, protections, erase and format ask and say what the desktop does', async () => {
  const p = page();
  const doc = documentOf(golden('files/expression.VRZ'));
  try {
    assert.deepEqual(await p.box.status(), {
      ok: true, result: 'Success',
      status: { firmware: '2.1', cardSize: '16 Kbit', cardState: 'ready',
                writeProtected: false, copyProtected: false },
    });
    assert.equal((await p.box.toggleWriteProtect()).result, 'Success');
    assert.equal(p.said.at(-1).text, texts.kApplyWriteProtection);
    assert.equal(p.said.at(-1).defaultButton, 'Yes');
    assert.equal((await p.box.status()).status.writeProtected, true);
    p.said.length = 0;
    assert.equal((await p.box.write(doc)).result, 'Failed');
    assert.deepEqual(p.texts(), [texts.kConfirmWriteCard, withHelp(texts.kCardWriteProtected)]);
    assert.equal(p.said[1].helpTopic.startsWith('card-messages.html#'), true);
    assert.equal((await p.box.toggleCopyProtect()).result, 'Failed');
    assert.equal((await p.box.toggleWriteProtect()).result, 'Success');
    assert.equal(p.said.at(-1).text, texts.kRemoveWriteProtection);
    assert.equal(p.vbox.cardMemory()[kProtectionAddress], 0);

    assert.equal((await p.box.write(doc)).result, 'Success');
    const written = p.vbox.cardMemory();
    p.said.length = 0;
    p.answers.push('Yes', 'No');
    assert.equal((await p.box.erase()).result, 'Failed');
    assert.deepEqual(p.texts(), [texts.kConfirmErase, texts.kConfirmEraseAgain]);
    assert.deepEqual(p.vbox.cardMemory(), written);
    p.said.length = 0;
    assert.equal((await p.box.erase()).result, 'Success');
    assert.deepEqual(p.texts(), [texts.kConfirmErase, texts.kConfirmEraseAgain]);
    const erased = written.slice();
    erased[16] = 0xff;
    assert.deepEqual(p.vbox.cardMemory(), erased);

    // Format: the two steps, the FORMAT dialog (cancelled, then 4 Kbit), the question.
    p.said.length = 0;
    p.formats.push(null, 4);
    assert.equal((await p.box.format()).result, 'Failed');
    assert.deepEqual(p.texts(), [texts.kRemoveCardForFormat, texts.kInsertCardForFormat]);
    p.said.length = 0;
    assert.equal((await p.box.format()).result, 'Success');
    assert.deepEqual(p.texts(), [texts.kRemoveCardForFormat, texts.kInsertCardForFormat,
      texts.kConfirmFormat, texts.kCardFormatted]);
    assert.equal((await p.box.status()).status.cardSize, '4 Kbit');
    assert.equal(p.vbox.lastSelectedConfiguration(), 0);
  } finally {
    doc.delete();
    p.done();
  }
});

test('a dialog that fails, a refused answer or a closed port decline safely', async () => {
  const cases = [
    { name: 'the dialog throws', ask: () => { throw new Error('closed'); } },
    { name: 'the dialog rejects', ask: () => Promise.reject(new Error('closed')) },
    { name: 'an answer the buttons do not offer', ask: () => 'Ok' },
  ];
  for (const c of cases) {
    const p = page({ ask: c.ask });
    const doc = documentOf(golden('files/scales.VRZ'));
    try {
      assert.equal((await p.box.write(doc)).result, 'Failed', c.name);
      assert.equal(p.vbox.requestsReceived(), 0, `${c.name}: nothing sent`);
    } finally {
      doc.delete();
      p.done();
    }
  }
  const p = page();
  const closed = new card.CardBox({
    transport: { send: () => false },
    clock: p.time,
    ask: (message) => { p.said.push(message); return 'Yes'; },
  });
  try {
    assert.equal((await closed.status()).result, 'Failed');
    assert.deepEqual(p.texts(), [texts.kUnableToCommunicate]);
  } finally {
    closed.close();
    p.done();
  }
});

test('trimbelo-card.d.ts declares what CardBox has', () => {
  const declarations = readFileSync(join(wasmDir, 'trimbelo-card.d.ts'), 'utf8');
  const block = declarations.match(/export declare class CardBox \{([\s\S]*?)\n\}/)[1];
  const declared = [...block.matchAll(/^\s+(?:readonly )?(\w+)[(:]/gm)].map((m) => m[1])
    .filter((name) => name !== 'constructor').sort();
  const own = Object.getOwnPropertyNames(card.CardBox.prototype)
    .filter((name) => name !== 'constructor').sort();
  assert.deepEqual(declared, own);
});

// The native SafeCardWorkTest's cases: the read-back of a write, and the second reading of
// a backup and of a careful read, which alone see a byte the card or the link got wrong.
test('verify and careful reading see what the card holds wrong', async () => {
  const sample = golden('files/every-kind.VRZ');
  const cardHoldsWrong = withHelp('The Trimbelo memory card does not hold what was written ' +
    '(first difference at address 300, 0x012C). The card may be faulty.');
  const writes = [
    { name: 'verify', verify: true, faults: { wrongByteAt: 300 }, result: 'Failed',
      text: cardHoldsWrong, requests: 1 + 128 + 127 },
    { name: 'no verify', verify: false, faults: { wrongByteAt: 300 }, result: 'Success',
      text: texts.kWriteCardDone, requests: 1 + 128 + 1 },
    { name: 'a careful run reads back without verify', verify: false,
      faults: { wrongByteAt: 300, duplicateEvery: 40 }, result: 'Failed', text: cardHoldsWrong },
  ];
  for (const c of writes) {
    const p = page();
    const doc = documentOf(sample);
    try {
      p.vbox.setFaults(c.faults);
      p.box.verifyAfterWriting = c.verify;
      assert.equal(p.box.verifyAfterWriting, c.verify);
      assert.equal((await p.box.write(doc)).result, c.result, c.name);
      assert.equal(p.said.at(-1).text, c.text, c.name);
      if (c.requests) {
        assert.equal(p.vbox.requestsReceived(), c.requests, c.name);
      }
    } finally {
      doc.delete();
      p.done();
    }
  }

  const written = page();
  const doc = documentOf(sample);
  assert.equal((await written.box.write(doc)).result, 'Success');
  const card = written.vbox.cardMemory();
  const cleanBackup = (await written.box.backup()).bytes;
  written.done();
  doc.delete();
  const differ = (at) => `(at address ${at}, 0x${at.toString(16).toUpperCase().padStart(4, '0')})`;
  const reads = [
    { name: 'backup, every 7th read wrong', backup: true, every: 7, result: 'Success',
      text: texts.kBackupDone },
    { name: 'backup, every read wrong', backup: true, every: 1, result: 'ReadsDiffer',
      text: withHelp(texts.kReadsDifferOnBackup.replace('(at address %d, 0x%04X)', differ(0))) },
    { name: 'careful read, every 7th read wrong', backup: false, every: 7, result: 'Success',
      text: texts.kReadCardDone },
    { name: 'careful read, every read wrong', backup: false, every: 1, result: 'ReadsDiffer',
      text: withHelp(texts.kReadsDifferOnRead.replace('(at address %d, 0x%04X)', differ(16))) },
  ];
  for (const c of reads) {
    const p = page();
    const before = documentOf(golden('files/drum-kit.VRZ'));
    const beforeBytes = before.toBytes();
    try {
      assert.equal(p.vbox.insertCard(card), true);
      p.vbox.setFaults({ corruptReplyEvery: c.every, corruption: 'Nibble' });
      p.box.carefulReading = true;
      const outcome = c.backup ? await p.box.backup() : await p.box.read(before);
      assert.equal(outcome.result, c.result, c.name);
      assert.equal(p.said.at(-1).text, c.text, c.name);
      if (c.backup && outcome.ok) {
        assert.deepEqual(outcome.bytes, cleanBackup, `${c.name}: the card's own bytes`);
      }
      if (!c.backup && !outcome.ok) {
        assert.deepEqual(before.toBytes(), beforeBytes, `${c.name}: the document is kept`);
      }
    } finally {
      before.delete();
      p.done();
    }
  }
});
