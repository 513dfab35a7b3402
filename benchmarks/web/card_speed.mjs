// A 16 Kbit card write with verify, one run: the page's Programming menu over the scripted
// Web MIDI (tests/web/midi-script.mjs: replies through a MessageChannel, no wire model)
// against the same core's write in Node over a JavaScript transport (replies by
// queueMicrotask), both on the core's virtual box, real clocks: the transfer, from the
// confirmation answered to the message that it is done (so the time a person takes over a
// box is not counted on either side). Prints the medians and their ratio beside the goal
// (at most 1.2); reported, never asserted.
//   node benchmarks/web/card_speed.mjs   (the page built; TRIMBELO_WASM_DIR the module)
import { core, card } from '../../tests/web/card-modules.mjs';
import { startBrowser, openApp } from '../../tests/web/support.mjs';
import { scriptedMidi } from '../../tests/web/midi-script.mjs';

const texts = core.texts();
const example = core.examples()[0];
const kCard16Kbit = 2048;
const kRuns = 7;
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

async function nodeWrite() {
  const vbox = new core.VirtualBox(kCard16Kbit);
  const asked = [];
  const box = new card.CardBox({
    transport: { send: (bytes) => { for (const r of vbox.respond(bytes, performance.now())) queueMicrotask(() => box.receive(r.bytes)); } },
    ask: (m) => { asked.push(performance.now()); return m.buttons === 'YesNo' ? 'Yes' : 'Ok'; },
  });
  const doc = new core.Document();
  doc.load(example.bytes);
  const outcome = await box.write(doc);
  const took = asked[1] - asked[0];
  box.close();
  vbox.delete();
  doc.delete();
  if (!outcome.ok) throw new Error(outcome.result);
  return took;
}

const env = await startBrowser();
const context = await env.browser.newContext({ viewport: { width: 1280, height: 800 } });
await context.addInitScript(scriptedMidi, ['granted', false]);
const { page } = await openApp(env, { context });
await page.evaluate(async (bytes) => {
  const transfer = new DataTransfer();
  transfer.items.add(new File([new Uint8Array(bytes)], 'bench.vrz'));
  document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
}, [...example.bytes]);
await page.waitForFunction(() => document.title.includes('bench.vrz'));
const pageTimes = [];
const nodeTimes = [];
const item = texts.kMenuWriteCard.replace(/&(.)/g, '$1');
for (let i = 0; i < kRuns; i += 1) {
  nodeTimes.push(await nodeWrite());
  pageTimes.push(await page.evaluate(async ([item, yes, size]) => {
    window.__midiTest.attach(new window.trimbelo.core.VirtualBox(size));
    window.__cardMessageTimes = [];
    await window.__runCardCommand([item, [yes]]);
    const [confirm, done] = window.__cardMessageTimes;
    return done - confirm;
  }, [item, texts.kWebYes, kCard16Kbit]).catch(async () => {
    throw new Error('the page could not run the write');
  }));
}
await context.close();
await env.close();
const ratio = median(pageTimes) / median(nodeTimes);
console.log(`16 Kbit write with verify, median of ${kRuns}: page over Web MIDI ${median(pageTimes).toFixed(1)} ms, ` +
  `Node over a JS transport ${median(nodeTimes).toFixed(1)} ms: ${ratio.toFixed(2)} x (goal at most 1.2 x)`);
