// The WebAssembly module's figures: load and instantiate (this process, from its start),
// then describe of every socket of every example, as corejson_describe_examples does.
// Rounds are timed after a warm-up, as Google Benchmark times the native loop only after
// its runs that settle the iteration count: V8 first runs the module's code from its
// baseline compiler (Liftoff) and swaps in the optimised code (TurboFan) as it gets hot.
//   node benchmarks/wasm_describe.mjs WEB_DIR ROUNDS
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [webDir, roundsArg] = process.argv.slice(2);
const start = performance.now();
const { default: createTrimbeloCore } = await import(pathToFileURL(resolve(webDir, 'trimbelo-core.js')).href);
const core = await createTrimbeloCore({ wasmBinary: readFileSync(join(webDir, 'trimbelo-core.wasm')) });
const loadMs = performance.now() - start;

const docs = core.examples().map((example) => {
  const doc = new core.Document();
  doc.load(example.bytes);
  return doc;
});
const describeEverySocket = () => {
  for (const doc of docs) {
    for (let s = 0; s < 16; ++s) {
      doc.describe(s);
    }
  }
};
const warmUpMs = 1000;
for (const warmUpStart = performance.now(); performance.now() - warmUpStart < warmUpMs; ) {
  describeEverySocket();
}
const rounds = Number(roundsArg);
const times = [];
for (let r = 0; r < rounds; ++r) {
  const t0 = performance.now();
  describeEverySocket();
  times.push((performance.now() - t0) * 1000);
}
times.sort((a, b) => a - b);
console.log(JSON.stringify({ loadMs, describeUs: times[Math.floor(times.length / 2)] }));
