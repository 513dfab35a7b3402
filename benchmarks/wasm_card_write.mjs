// The card module's figures: load and instantiate (this process, from its start), then a
// 64 Kbit write-card (the write alone, as device_write_card's BM_WriteCard64Kbit) to
// trimbelo-core's virtual box answering at once: the software cost of an exchange through
// the JavaScript transport, the Asyncify suspension and the page's event loop. Both
// include the transfer's closing quiet time (150 ms), as the native figure does.
//   node benchmarks/wasm_card_write.mjs WEB_DIR ROUNDS
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [webDir, roundsArg] = process.argv.slice(2);
const load = async (name) => {
  const { default: create } = await import(pathToFileURL(resolve(webDir, `${name}.js`)).href);
  return create({ wasmBinary: readFileSync(join(webDir, `${name}.wasm`)) });
};
const start = performance.now();
const card = await load('trimbelo-card');
const loadMs = performance.now() - start;
const core = await load('trimbelo-core');

// Replies are due at once; a timer fires on the next turn of the event loop.
const clock = {
  now: () => performance.now(),
  setTimeout: (f, ms) => setTimeout(f, ms),
  clearTimeout: (id) => clearTimeout(id),
};
const doc = new core.Document();
doc.load(core.examples().find((e) => e.fileName === 'every-kind.VRZ').bytes);
const rounds = Number(roundsArg);
const perExchange = [];
const cpuPerExchange = [];
for (let r = 0; r < rounds; ++r) {
  const vbox = new core.VirtualBox(8192);
  let box = null;
  const transport = {
    send(bytes) {
      for (const reply of vbox.respond(bytes, clock.now())) {
        queueMicrotask(() => box.receive(reply.bytes));
      }
      return true;
    },
  };
  box = new card.CardBox({ transport, clock, ask: () => 'Yes' });
  box.verifyAfterWriting = false;
  const t0 = performance.now();
  const cpu0 = process.cpuUsage();
  const outcome = await box.write(doc);
  const us = (performance.now() - t0) * 1000;
  const cpu = process.cpuUsage(cpu0);
  if (!outcome.ok) {
    throw new Error(`write-card failed: ${outcome.result}`);
  }
  perExchange.push(us / vbox.requestsReceived());
  cpuPerExchange.push((cpu.user + cpu.system) / vbox.requestsReceived());
  box.close();
  vbox.delete();
}
const median = (list) => list.sort((a, b) => a - b)[Math.floor(list.length / 2)];
console.log(JSON.stringify({ loadMs, usPerExchange: median(perExchange),
  cpuUsPerExchange: median(cpuPerExchange) }));
