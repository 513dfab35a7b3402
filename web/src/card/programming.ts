// The Programming menu: the card operations of the desktop over Web MIDI, each the core's
// (trimbelo-card's CardBox), one at a time, with its questions, messages and a progress box.
import { h, newId } from '../dom';
import { openDialog, showMessage } from '../dialogs';
import { chooseFile, download, fileBytes } from '../files';
import { plain, t } from '../texts';
import type { Document } from '../core';
import type { AuditionOutput } from '../midiSink';
import { newCardBox, type CardBox, type CardOutcome, type TransferProgress } from './cardModule';
import { askCardMessage, chooseFormat, portsText, ProgressBox, showAbout } from './cardDialogs';
import { WorkerClock } from './clock';
import { MidiLink } from './midi';
import { AuditionPort } from './auditionPort';

// What the menu needs of the main window.
export interface CardHost {
  readonly doc: Document;
  // Configuration has changed: Save? false when the user cancelled.
  askToSave(): Promise<boolean>;
  // The card's configuration replaced the document (one undo step).
  documentRead(): void;
  openHelp(topic: string): void;
  // A line for the status of the box's ports.
  status(text: string): void;
  // Where the editors' keys sound: a port chosen here, else the page's synthesiser.
  readonly audition: AuditionOutput;
}

type Operation = (box: CardBox) => Promise<unknown>;

export class ProgrammingMenu {
  readonly element: HTMLElement;
  private readonly list: HTMLElement;
  private readonly toggle: HTMLButtonElement;
  private readonly verify: HTMLInputElement;
  private readonly careful: HTMLInputElement;
  private readonly midi = new MidiLink();
  private readonly auditionPort: AuditionPort;
  private box: CardBox | null = null;
  private progress: ProgressBox | null = null;
  private running = false;

  constructor(private readonly host: CardHost) {
    const listId = newId('programming-menu');
    this.toggle = h('button', { type: 'button', 'aria-expanded': 'false', 'aria-controls': listId,
      onclick: () => this.open(this.list.hidden) }, plain('kMenuProgramming'));
    const item = (name: string, action: () => Promise<unknown>) => h('button', { type: 'button', class: 'menu-item',
      onclick: () => { this.open(false); void this.guard(action); } }, plain(name));
    const check = (name: string, on: boolean) => {
      const box = h('input', { type: 'checkbox', checked: on });
      return { box, label: h('label', { class: 'menu-item' }, box, plain(name)) };
    };
    const verify = check('kMenuVerifyAfterWriting', true);
    const careful = check('kMenuCarefulReading', false);
    this.verify = verify.box;
    this.careful = careful.box;
    this.list = h('div', { id: listId, class: 'menu-list', hidden: true },
      item('kMenuWriteCard', () => this.run((b) => this.write(b))),
      item('kMenuReadCard', () => this.read()),
      verify.label, careful.label,
      item('kMenuBackUpCard', () => this.run((b) => this.backup(b))),
      item('kMenuRestoreCard', () => this.restore()),
      item('kMenuFormatCard', () => this.run((b) => b.format())),
      item('kMenuEraseCard', () => this.run((b) => b.erase())),
      item('kMenuWriteProtect', () => this.run((b) => b.toggleWriteProtect())),
      item('kMenuCopyProtect', () => this.run((b) => b.toggleCopyProtect())),
      item('kWebMidiPorts', () => this.choosePorts()),
      item('kMenuAbout', () => this.about()));
    this.list.addEventListener('keydown', (e) => {
      if (e.key === 'Escape') {
        this.open(false);
        this.toggle.focus();
      }
    });
    this.element = h('div', { class: 'menu-drop' }, this.toggle, this.list);
    this.auditionPort = new AuditionPort(host.audition);
    this.midi.onPortsChanged = (gone, back, outputs) => {
      const line = [portsText(gone, back), this.auditionPort.follow(outputs)].filter((l) => l).join(' ');
      if (line) {
        this.host.status(line);
      }
    };
    // Leaving the page while the box is written to asks first.
    window.addEventListener('beforeunload', (e) => {
      if (this.running) {
        e.preventDefault();
        e.returnValue = '';
      }
    });
  }

  get busy(): boolean {
    return this.running;
  }

  private open(on: boolean): void {
    this.list.hidden = !on;
    this.toggle.setAttribute('aria-expanded', String(on));
    if (on) {
      this.list.querySelector<HTMLElement>('button')?.focus();
    }
  }

  // One card operation at a time; a second command while one runs is not started.
  private async guard(action: () => Promise<unknown>): Promise<void> {
    if (this.running) {
      return;
    }
    this.running = true;
    document.documentElement.dataset.cardBusy = 'true';
    try {
      await action();
    } finally {
      this.running = false;
      document.documentElement.dataset.cardBusy = 'false';
    }
  }

  // Web MIDI (asked for the first time now) and the box over it; null when the browser
  // refused or has none, after saying so.
  private async cardBox(): Promise<CardBox | null> {
    const access = await this.midi.request();
    if (access !== 'granted') {
      await showMessage({ text: t(access === 'missing' ? 'kWebMidiMissing' : 'kWebMidiRefused'),
        caption: t('kAppTitle'), icon: 'information' });
      return null;
    }
    if (!this.box) {
      const box = await newCardBox({
        transport: { send: (bytes) => this.midi.send(bytes) },
        ask: (message) => askCardMessage(message, (topic) => this.host.openHelp(topic)),
        chooseFormat,
        progress: (p) => this.showProgress(p),
        clock: new WorkerClock(),
      });
      this.midi.listen((bytes) => box.receive(bytes));
      this.box = box;
    }
    this.box.verifyAfterWriting = this.verify.checked;
    this.box.carefulReading = this.careful.checked;
    return this.box;
  }

  private showProgress(p: TransferProgress): void {
    this.progress ??= new ProgressBox(plain('kMenuProgramming'));
    this.progress.show(p);
  }

  private async run(operation: Operation): Promise<void> {
    const box = await this.cardBox();
    if (!box) {
      return;
    }
    try {
      await operation(box);
    } finally {
      this.progress?.close();
      this.progress = null;
    }
  }

  private write(box: CardBox): Promise<CardOutcome> {
    return box.write(this.host.doc);
  }

  // As the desktop: a changed configuration is offered for saving first; the card's
  // replaces the document as one undo step, and a failed read leaves it as it was.
  private async read(): Promise<void> {
    if (!(await this.host.askToSave())) {
      return;
    }
    const doc = this.host.doc;
    let replaced = false;
    await this.run(async (box) => {
      const outcome = await box.read({
        toBytes: () => doc.toBytes(),
        load: (bytes) => {
          const loaded = doc.readFromCard(bytes);
          replaced = loaded.ok;
          return loaded;
        },
        describeAll: () => {}, // readFromCard has described the sockets
      });
      return outcome;
    });
    if (replaced) {
      this.host.documentRead();
    }
  }

  private async backup(box: CardBox): Promise<void> {
    const outcome = await box.backup();
    if (outcome.ok && outcome.bytes) {
      download(outcome.bytes, t('kWebBackupName'));
    }
  }

  private async restore(): Promise<void> {
    const file = await chooseFile(t('kBackupFileSuffix'));
    if (!file) {
      return;
    }
    const bytes = await fileBytes(file);
    await this.run((box) => box.restore(bytes));
  }

  private async about(): Promise<void> {
    let status = null;
    await this.run(async (box) => {
      const outcome = await box.status();
      status = outcome.ok ? outcome.status ?? null : null;
    });
    await showAbout(status);
  }

  private async choosePorts(): Promise<void> {
    const access = await this.midi.request();
    if (access !== 'granted') {
      await showMessage({ text: t(access === 'missing' ? 'kWebMidiMissing' : 'kWebMidiRefused'),
        caption: t('kAppTitle'), icon: 'information' });
      return;
    }
    const ports = this.midi.ports();
    const list = (names: string[], chosen: string, none?: string) => {
      const select = h('select', {});
      if (none !== undefined) {
        select.append(h('option', { value: '', selected: chosen === '' }, none));
      }
      for (const name of names.includes(chosen) || !chosen ? names : [chosen, ...names]) {
        select.append(h('option', { value: name, selected: name === chosen }, name));
      }
      return select;
    };
    const input = list(ports.inputs, ports.input);
    const output = list(ports.outputs, ports.output);
    // The synthesiser in the page, or any output.
    const audition = list(ports.outputs, this.auditionPort.chosen, t('kWebSynthInPage'));
    const inputId = newId('midi-input');
    const outputId = newId('midi-output');
    const auditionId = newId('midi-audition');
    input.id = inputId;
    output.id = outputId;
    audition.id = auditionId;
    const { done } = openDialog(t('kWebMidiPorts'), [
      h('div', { class: 'about-row' }, h('label', { for: inputId }, plain('kMenuInput')), input),
      h('div', { class: 'about-row' }, h('label', { for: outputId }, plain('kMenuOutput')), output),
      h('div', { class: 'about-row' }, h('label', { for: auditionId }, plain('kMenuAuditionOutput')), audition),
    ], [{ text: t('kOk'), answer: 'ok', primary: true }, { text: plain('kCancel'), answer: 'cancel' }],
    'midi-menu.html');
    if ((await done) === 'ok') {
      this.auditionPort.choose(audition.value);
      this.midi.choose(input.value, output.value);
    }
  }
}
