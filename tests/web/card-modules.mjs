// The core and the card module in Node, for the card tests and the card benchmark.
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

const wasmDir = process.env.TRIMBELO_WASM_DIR ?? 'build/wasm/web';
const { default: createTrimbeloCore } = await import(resolve(wasmDir, 'trimbelo-core.js'));
const { default: createTrimbeloCard } = await import(resolve(wasmDir, 'trimbelo-card.js'));
export const core = await createTrimbeloCore({ wasmBinary: readFileSync(join(wasmDir, 'trimbelo-core.wasm')) });
export const card = await createTrimbeloCard({ wasmBinary: readFileSync(join(wasmDir, 'trimbelo-card.wasm')) });
