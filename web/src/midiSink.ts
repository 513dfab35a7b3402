// Where the page's MIDI goes. A sink takes complete MIDI messages with the time they stand
// for (the page's clock, performance.now() milliseconds), as Web MIDI's timed send does.
export interface MidiSink {
  send(bytes: Uint8Array, time: number): void;
}

export type MidiTap = (bytes: Uint8Array, time: number) => void;

// The audition output: the chosen sink (a Web MIDI output port), else the page's own
// synthesiser. Taps see every message sent (the MIDI monitor's "audition" side).
export class AuditionOutput implements MidiSink {
  private chosen: MidiSink | null = null;
  private readonly taps = new Set<MidiTap>();

  constructor(private readonly fallback: MidiSink) {}

  // null goes back to the page's synthesiser.
  use(sink: MidiSink | null): void {
    this.chosen = sink;
  }

  tap(listener: MidiTap): () => void {
    this.taps.add(listener);
    return () => this.taps.delete(listener);
  }

  send(bytes: Uint8Array, time: number = performance.now()): void {
    if (bytes.length === 0) {
      return;
    }
    // A copy: the module's buffer may be reused by its next call.
    const own = bytes.slice();
    (this.chosen ?? this.fallback).send(own, time);
    this.taps.forEach((t) => t(own, time));
  }
}

// A Web MIDI output port as the audition output: its send takes the same clock's times.
export function webMidiSink(port: { send(data: Uint8Array, timestamp?: number): void }): MidiSink {
  return { send: (bytes, time) => port.send(bytes, time) };
}
