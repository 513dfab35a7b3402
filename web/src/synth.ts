// The synthesiser in the page: FluidSynth built to WebAssembly (js-synthesizer) in an
// AudioWorklet with the TimGM6mb General MIDI SoundFont, loaded on first use with its
// progress shown. Messages that come while it loads are dropped, as a box not yet on
// would drop them.
import { AudioWorkletNodeSynthesizer } from 'js-synthesizer';
import { h } from './dom';
import { t } from './texts';
import { midiMessages } from './midiMessages';
import type { MidiSink } from './midiSink';

const base = new URL('synth/', document.baseURI);
export const kSoundFontUrl = new URL('TimGM6mb.sf2', base).href;

// The synthesiser's calls the page makes, on any context (a live one or an offline render).
export interface SynthTarget {
  midiNoteOn(chan: number, key: number, vel: number): void;
  midiNoteOff(chan: number, key: number): void;
  midiKeyPressure(chan: number, key: number, val: number): void;
  midiControl(chan: number, ctrl: number, val: number): void;
  midiProgramChange(chan: number, prognum: number): void;
  midiChannelPressure(chan: number, val: number): void;
  midiPitchBend(chan: number, val: number): void;
  midiSysEx(data: Uint8Array): void;
}

export function playMessage(synth: SynthTarget, m: Uint8Array): void {
  const channel = m[0] & 0x0f;
  switch (m[0] & 0xf0) {
    case 0x80: synth.midiNoteOff(channel, m[1]); break;
    case 0x90: if (m[2] === 0) { synth.midiNoteOff(channel, m[1]); } else { synth.midiNoteOn(channel, m[1], m[2]); } break;
    case 0xa0: synth.midiKeyPressure(channel, m[1], m[2]); break;
    case 0xb0: synth.midiControl(channel, m[1], m[2]); break;
    case 0xc0: synth.midiProgramChange(channel, m[1]); break;
    case 0xd0: synth.midiChannelPressure(channel, m[1]); break;
    case 0xe0: synth.midiPitchBend(channel, m[1] | (m[2] << 7)); break;
    default:
      // FluidSynth takes System Exclusive without its F0 and F7.
      if (m[0] === 0xf0) { synth.midiSysEx(m.subarray(1, m[m.length - 1] === 0xf7 ? m.length - 1 : m.length)); }
  }
}

// FluidSynth in a worklet of the context, the SoundFont loaded. heard: the latency probe's
// reports (the wall clock of each first sounding quantum after silence), for measuring.
export async function startSynth(context: BaseAudioContext, soundFont: ArrayBuffer,
  heard?: (wallClock: number) => void): Promise<AudioWorkletNodeSynthesizer> {
  if (heard) {
    await context.audioWorklet.addModule(new URL('probe.js', base).href);
  }
  await context.audioWorklet.addModule(new URL('libfluidsynth-2.4.6.js', base).href);
  await context.audioWorklet.addModule(new URL('js-synthesizer.worklet.min.js', base).href);
  const synth = new AudioWorkletNodeSynthesizer();
  synth.init(context.sampleRate);
  const node = synth.createAudioNode(context as AudioContext);
  node.connect(context.destination);
  if (heard) {
    node.port.addEventListener('message', (e: MessageEvent) => {
      if (typeof e.data?.trimbeloHeard === 'number') {
        heard(e.data.trimbeloHeard);
      }
    });
  }
  await synth.loadSFont(soundFont);
  return synth;
}

export async function fetchWithProgress(url: string, progress: (fraction: number) => void): Promise<ArrayBuffer> {
  const response = await fetch(url);
  if (!response.ok || !response.body) {
    throw new Error(`${url}: ${response.status}`);
  }
  const total = Number(response.headers.get('content-length')) || 0;
  const reader = response.body.getReader();
  const chunks: Uint8Array[] = [];
  let got = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) {
      break;
    }
    chunks.push(value);
    got += value.length;
    progress(total ? got / total : 0);
  }
  const all = new Uint8Array(got);
  let at = 0;
  for (const c of chunks) {
    all.set(c, at);
    at += c.length;
  }
  return all.buffer;
}

export class PageSynth implements MidiSink {
  private synth: AudioWorkletNodeSynthesizer | null = null;
  private context: AudioContext | null = null;
  private starting: Promise<void> | null = null;

  // heard: the latency probe's reports, when it is measured.
  constructor(private readonly heard?: (wallClock: number) => void) {}

  send(bytes: Uint8Array, time: number): void {
    if (!this.synth) {
      void this.start();
      return;
    }
    const synth = this.synth;
    const play = () => midiMessages(bytes).forEach((m) => playMessage(synth, m));
    const wait = time - performance.now();
    if (wait > 1) {
      setTimeout(play, wait);
    } else {
      play();
    }
  }

  // What the browser says of its output path (there is no other measure of it here).
  latency(): { base: number; output: number } | null {
    return this.context ? { base: this.context.baseLatency, output: this.context.outputLatency } : null;
  }

  loaded(): boolean {
    return this.synth !== null;
  }

  start(): Promise<void> {
    this.starting ??= this.load();
    return this.starting;
  }

  private async load(): Promise<void> {
    const bar = h('progress', { max: 1, value: 0, 'aria-label': t('kWebSynthLoading') });
    const shown = h('div', { class: 'synth-loading', role: 'status' }, t('kWebSynthLoading'), ' ', bar);
    document.body.append(shown);
    try {
      this.context = new AudioContext({ latencyHint: 'interactive' });
      const soundFont = await fetchWithProgress(kSoundFontUrl, (f) => { bar.value = f; });
      this.synth = await startSynth(this.context, soundFont, this.heard);
      shown.remove();
    } catch (e) {
      shown.textContent = t('kWebSynthFailed');
      shown.setAttribute('role', 'alert');
      this.starting = null;
      console.error(e);
    }
  }
}
export { midiMessages } from './midiMessages';
