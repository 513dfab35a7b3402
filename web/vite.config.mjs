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

// The synthesiser in the page: FluidSynth's WebAssembly build (LGPL-2.1) and js-synthesizer's
// worklet (BSD-3-Clause) from npm, Debian's TimGM6mb SoundFont (GPL-2), with their licences.
function synthFiles() {
  const synth = resolve(top, 'node_modules/js-synthesizer');
  const files = {
    'libfluidsynth-2.4.6.js': resolve(synth, 'externals/libfluidsynth-2.4.6.js'),
    'js-synthesizer.worklet.min.js': resolve(synth, 'dist/js-synthesizer.worklet.min.js'),
    'LICENSE.fluidsynth.txt': resolve(synth, 'externals/LICENSE.fluidsynth.txt'),
    'LICENSE.js-synthesizer.txt': resolve(synth, 'LICENSE'),
    'TimGM6mb.sf2': process.env.TRIMBELO_SOUNDFONT ?? '/usr/share/sounds/sf2/TimGM6mb.sf2',
    'TimGM6mb.copyright.txt': '/usr/share/doc/timgm6mb-soundfont/copyright',
    'GPL-2.txt': '/usr/share/common-licenses/GPL-2',
    'index.html': resolve(import.meta.dirname, 'notices/index.html'),
    'probe.js': resolve(import.meta.dirname, 'synth/probe.js'),
  };
  return {
    name: 'trimbelo-synth',
    generateBundle() {
      for (const [name, path] of Object.entries(files)) {
        this.emitFile({ type: 'asset', fileName: `synth/${name}`, source: readFileSync(path) });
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
  plugins: [helpPages(), synthFiles(), offline()],
});
