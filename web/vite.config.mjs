// The page and the core's module: `npm run build` makes build/web-page, a folder any
// static host serves (no special headers). The module comes from the wasm preset's build.
import { defineConfig } from 'vite';
import { readdirSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { offline } from './offline.mjs';

const top = resolve(import.meta.dirname, '..');
const wasmDir = process.env.TRIMBELO_WASM_DIR ?? resolve(top, 'build/wasm/web');

// The project's help pages, as Blent shows them, under help/.
function helpPages() {
  const folder = resolve(top, 'resources/help');
  return {
    name: 'trimbelo-help',
    generateBundle() {
      for (const name of readdirSync(folder)) {
        this.emitFile({ type: 'asset', fileName: `help/${name}`, source: readFileSync(resolve(folder, name)) });
      }
    },
  };
}

export default defineConfig({
  root: resolve(import.meta.dirname),
  base: './',
  resolve: { alias: { 'trimbelo-core': wasmDir } },
  build: {
    outDir: resolve(top, 'build/web-page'),
    emptyOutDir: true,
    target: 'es2022',
    assetsInlineLimit: 0,
    chunkSizeWarningLimit: 1024,
  },
  plugins: [helpPages(), offline()],
});
