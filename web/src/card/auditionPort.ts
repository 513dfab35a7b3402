// The audition output's Web MIDI port, as the desktop's Setup menu has it beside the box's:
// chosen by name (kept in the browser's storage), "" for the synthesiser in the page, and
// followed as ports come and go; the synthesiser stands in while the chosen port is away.
import { webMidiSink, type AuditionOutput } from '../midiSink';
import { fill } from '../texts';

const kAuditionKey = 'trimbelo.midi.audition';

export class AuditionPort {
  private port: MIDIOutput | null = null;
  // The chosen port went; its coming back is said.
  private away = false;

  constructor(private readonly output: AuditionOutput) {}

  get chosen(): string {
    return localStorage.getItem(kAuditionKey) ?? '';
  }

  choose(name: string): void {
    localStorage.setItem(kAuditionKey, name);
    this.away = false;
  }

  // The chosen port opened again by name; a line for the status when it went or came back.
  follow(outputs: MIDIOutputMap | undefined): string {
    const name = this.chosen;
    const port = name && outputs
      ? [...outputs.values()].find((p) => p.name === name && p.state === 'connected') ?? null : null;
    if (port === this.port) {
      return '';
    }
    const had = this.port;
    this.port = port;
    this.output.use(port ? webMidiSink(port) : null);
    if (had && !port && had.name === name) {
      this.away = true;
      return fill('kWebAuditionGone', [name]);
    }
    if (port && this.away) {
      this.away = false;
      return fill('kDeviceBack', [name]);
    }
    return '';
  }
}
