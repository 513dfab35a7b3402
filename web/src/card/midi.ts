// Web MIDI for the box: access asked for once, when the user first wants the box; the
// input and output chosen by name (kept in the browser's storage) and followed as ports
// come and go. Only whole System Exclusive messages go to the card operations.
const kInputKey = 'trimbelo.midi.input';
const kOutputKey = 'trimbelo.midi.output';

export type MidiAccessResult = 'granted' | 'refused' | 'missing';

export interface PortNames {
  inputs: string[];
  outputs: string[];
  input: string;
  output: string;
}

type Listener = (bytes: Uint8Array) => void;

export class MidiLink {
  private access: MIDIAccess | null = null;
  private asking: Promise<MidiAccessResult> | null = null;
  private input: MIDIInput | null = null;
  private output: MIDIOutput | null = null;
  private followed = false;
  private readonly listeners = new Set<Listener>();
  // After every look at the ports: the chosen ones that went or came back (names, for the
  // status line), and the outputs there are (for the audition's port).
  onPortsChanged: (gone: string[], back: string[], outputs: MIDIOutputMap) => void = () => {};

  // Asks the browser once; a refusal is asked again on the next command, as the user may
  // have changed the site's setting since.
  request(): Promise<MidiAccessResult> {
    if (this.access) {
      return Promise.resolve('granted');
    }
    if (typeof navigator.requestMIDIAccess !== 'function') {
      return Promise.resolve('missing');
    }
    this.asking ??= navigator.requestMIDIAccess({ sysex: true }).then((access) => {
      this.access = access;
      access.onstatechange = () => this.follow();
      this.follow();
      return 'granted' as const;
    }, () => 'refused' as const).finally(() => { this.asking = null; });
    return this.asking;
  }

  get granted(): boolean {
    return this.access !== null;
  }

  ports(): PortNames {
    const names = (map: MIDIInputMap | MIDIOutputMap | undefined) =>
      map ? [...map.values()].filter((p) => p.state === 'connected').map((p) => p.name ?? '') : [];
    return {
      inputs: names(this.access?.inputs), outputs: names(this.access?.outputs),
      input: this.chosen(kInputKey), output: this.chosen(kOutputKey),
    };
  }

  choose(input: string, output: string): void {
    localStorage.setItem(kInputKey, input);
    localStorage.setItem(kOutputKey, output);
    this.follow();
  }

  listen(listener: Listener): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  // One whole message to the box; false when no output is open.
  send(bytes: Uint8Array): boolean {
    if (!this.output || this.output.state !== 'connected') {
      return false;
    }
    this.output.send(bytes);
    return true;
  }

  // The name kept, else the first port there is.
  private chosen(key: string): string {
    const kept = localStorage.getItem(key);
    if (kept !== null) {
      return kept;
    }
    const map = key === kInputKey ? this.access?.inputs : this.access?.outputs;
    const first = map ? [...map.values()].find((p) => p.state === 'connected') : undefined;
    return first?.name ?? '';
  }

  private find<T extends MIDIPort>(map: Map<string, T> | undefined, name: string): T | null {
    if (!map || !name) {
      return null;
    }
    return [...map.values()].find((p) => p.name === name && p.state === 'connected') ?? null;
  }

  // The chosen ports opened again by name whenever the port list changes.
  private follow(): void {
    const before = [this.input, this.output];
    const input = this.find(this.access?.inputs as Map<string, MIDIInput> | undefined, this.chosen(kInputKey));
    const output = this.find(this.access?.outputs as Map<string, MIDIOutput> | undefined, this.chosen(kOutputKey));
    if (input !== this.input) {
      if (this.input) {
        this.input.onmidimessage = null;
      }
      this.input = input;
      if (input) {
        input.onmidimessage = (e) => {
          const data = e.data;
          if (data && data[0] === 0xf0) {
            for (const listener of this.listeners) {
              listener(data);
            }
          }
        };
      }
    }
    this.output = output;
    // Ports opened when access is first given are not "back"; a name said once.
    const first = !this.followed;
    this.followed = true;
    const names = (ports: (MIDIPort | null)[]) => [...new Set(ports.map((p) => p!.name ?? ''))];
    const gone = names(before.filter((p, i) => p && p !== [input, output][i]));
    const back = first ? [] : names([input, output].filter((p, i) => p && p !== before[i]));
    if (this.access) {
      this.onPortsChanged(gone, back, this.access.outputs);
    }
  }
}
