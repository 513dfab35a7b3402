// The main window in a page: menu, front panel, socket and function, the editor page,
// the card gauge; files, undo and the browser's keeping of unsaved work.
import { h } from './dom';
import { ask, showMessage, showMessages } from './dialogs';
import { fill, plain, t } from './texts';
import { FrontPanel } from './frontPanel';
import { DocumentHistory } from './history';
import { FileSlot, chooseFile, fileBytes, fromBase64, toBase64 } from './files';
import { HelpPanel } from './help';
import { runAdvancedDialog } from './advanced';
import { chooseExample } from './examples';
import { runAuditionDialog } from './audition';
import { runPlayWindow } from './play';
import { AuditionOutput } from './midiSink';
import { PageSynth } from './synth';
import type { Document, Editor, EditorReply, EditorState, MessageShown, PageLists, TrimbeloCore } from './core';
import type { EditorPage, PageContext } from './pages/page';
import { NoFunctionPage } from './pages/none';
import { DrumPage } from './pages/drum';
import { DigitalOutputPage } from './pages/digitalOutput';
import { ChordPage } from './pages/chord';
import { PendingPage } from './pages/pending';
import { ProgrammingMenu } from './card/programming';
import { editDescription } from './descriptionDialog';
import { editProgramMap } from './programMapDialog';
import { printDescription } from './printout';
import { compareWithFile } from './compare';
import { ScalePage } from './pages/scale';
import { ControllerPage } from './pages/controller';
import { MultipleChordsPage } from './pages/multipleChords';
import { UserSequencePage } from './pages/userSequence';

// The card size shown with no box: 16 Kbit, as the desktop's.
const kCardSize = 2048;
const kUnsavedKey = 'trimbelo.unsaved';
const kHelpPages: Record<number, string> = {
  0: 'editor-none.html', 3: 'editor-chord.html', 4: 'editor-scale.html', 5: 'editor-controller.html',
  6: 'editor-drum.html', 16: 'editor-digital-output.html', 17: 'editor-multiple-chords.html',
  18: 'editor-user-sequence.html',
};

type PageMaker = (context: PageContext) => EditorPage;
// The kinds this page has; a socket holding another shows it on the pending page, and
// the function list does not offer them.
const pageMakers = new Map<number, PageMaker>([
  [0, (c) => new NoFunctionPage(c)],
  [6, (c) => new DrumPage(c)],
  [16, (c) => new DigitalOutputPage(c)],
  [3, (c) => new ChordPage(c)],
  [4, (c) => new ScalePage(c)],
  [5, (c) => new ControllerPage(c)],
  [17, (c) => new MultipleChordsPage(c)],
  [18, (c) => new UserSequencePage(c)],
]);

interface KeptWork {
  fileName: string;
  bytes: string;
  saved: string;
  socket: number;
}

export class App {
  private readonly doc: Document;
  private readonly editor: Editor;
  private readonly history: DocumentHistory;
  private readonly file = new FileSlot();
  private readonly lists: PageLists;
  private readonly panel: FrontPanel;
  private readonly help: HelpPanel;
  private readonly socketText: HTMLInputElement;
  private readonly functionList: HTMLSelectElement;
  private readonly pageHolder: HTMLElement;
  private readonly gauge: HTMLElement;
  private readonly gaugeBar: HTMLElement;
  private readonly cardSize: HTMLElement;
  private readonly undoButton: HTMLButtonElement;
  private readonly redoButton: HTMLButtonElement;
  private readonly programming: ProgrammingMenu;
  private readonly statusLine: HTMLElement;
  private readonly pages = new Map<number, EditorPage>();
  // What the editors' keys and the audition sound through.
  readonly audition = new AuditionOutput(new PageSynth());
  private shown: EditorPage | null = null;
  private state!: EditorState;
  private busy = false;
  // Off until the work the browser kept has been offered back: the first drawing must not
  // clear it.
  private keeping = false;
  // The bytes the file held when it was read or saved: kept with unsaved work, so that a
  // restored document knows what differs from its file.
  private savedOnOpen: Uint8Array;

  constructor(private readonly core: TrimbeloCore, root: HTMLElement) {
    this.doc = new core.Document();
    this.editor = new core.Editor(this.doc);
    this.history = new DocumentHistory(this.doc, this.editor);
    this.lists = core.pageLists();
    this.savedOnOpen = this.doc.toBytes();
    this.help = new HelpPanel();

    const button = (name: string, action: () => void, shortcut?: string) =>
      h('button', { type: 'button', 'aria-keyshortcuts': shortcut ?? null, onclick: () => void this.guarded(action) }, plain(name));
    this.undoButton = button('kMenuUndo', () => this.undo(), 'Control+Z');
    this.redoButton = button('kMenuRedo', () => this.redo(), 'Control+Shift+Z Control+Y');
    this.statusLine = h('p', { class: 'status-line', role: 'status' });
    this.programming = new ProgrammingMenu({
      doc: this.doc,
      askToSave: () => this.askToSave(),
      documentRead: () => this.documentRead(),
      openHelp: (topic) => this.openHelp(topic),
      status: (text) => { this.statusLine.textContent = text; },
      audition: this.audition,
    });
    const menu = h('nav', { class: 'menu', 'aria-label': t('kWebMenuBar') },
      button('kMenuNew', () => this.newFile()),
      button('kMenuOpen', () => this.openFile(), 'Control+O'),
      button('kMenuSave', () => this.save(false), 'Control+S'),
      button('kMenuSaveAs', () => this.save(true)),
      button('kOpenExampleMenu', () => this.openExample()),
      button('kCompareMenu', () => compareWithFile(this.core, this.doc)),
      button('kMenuEditDescription', () => this.documentDialog(editDescription(this.core, this.doc, 'file-menu.html#description'))),
      button('kMenuPrintDescription', () => printDescription(this.doc), 'Control+P'),
      button('kMenuProgramMap', () => this.documentDialog(editProgramMap(this.core, this.doc, 'midi-menu.html'))),
      this.programming.element,
      h('span', { class: 'menu-gap' }), this.undoButton, this.redoButton,
      button('kPlayMenuItem', () => runPlayWindow(this.core, this.doc, this.audition)),
      h('span', { class: 'menu-gap' }),
      h('button', { type: 'button', 'aria-keyshortcuts': 'F1', onclick: () => this.openHelp() }, t('kWebHelpButton')),
      h('a', { class: 'menu-link', href: 'synth/index.html', target: '_blank' }, t('kWebLicences')));

    this.panel = new FrontPanel((s) => void this.guarded(() => this.selectSocket(s)));
    this.socketText = h('input', { id: 'socket-text', class: 'socket-text', readonly: true, tabindex: -1 });
    this.functionList = h('select', { id: 'function-list' });
    for (const kind of core.editorKinds()) {
      this.functionList.append(h('option', { value: kind.code, disabled: !pageMakers.has(kind.code) }, kind.name));
    }
    this.functionList.addEventListener('change', () => void this.guarded(() => this.changeKind(Number(this.functionList.value))));
    const socketRow = h('div', { class: 'socket-line' },
      h('label', { for: 'socket-text' }, t('kSocketLabel')), this.socketText,
      h('label', { for: 'function-list' }, t('kConfigurationLabel')), this.functionList);

    this.pageHolder = h('div', { class: 'page-holder' });
    this.gaugeBar = h('div', { class: 'gauge-fill' });
    this.gauge = h('div', { class: 'gauge-bar', role: 'progressbar', 'aria-valuemin': 0, 'aria-valuemax': 100, 'aria-label': t('kGaugeName') }, this.gaugeBar);
    this.cardSize = h('span', { class: 'card-size' });
    const gaugeRow = h('div', { class: 'gauge' },
      h('span', { 'aria-hidden': 'true' }, t('kGaugeEmpty')), this.gauge, h('span', { 'aria-hidden': 'true' }, t('kGaugeFull')),
      h('span', { class: 'card-size-label' }, t('kCardSizeLabel'), this.cardSize));

    const main = h('main', { class: 'main' }, this.panel.element, socketRow, this.pageHolder, gaugeRow);
    root.replaceChildren(
      h('header', { class: 'title-bar' }, h('h1', {}, t('kAppTitle')), menu),
      main, this.statusLine, this.help.element,
      h('div', { class: 'drop-hint', 'aria-hidden': 'true' }, t('kWebDropHere')));
    this.listen();
    this.show(this.editor.selectSocket(0));
    this.refresh();
  }

  // Offers back what the browser kept of unsaved work, then the page is the user's.
  async start(): Promise<void> {
    const kept = localStorage.getItem(kUnsavedKey);
    if (!kept) {
      this.keeping = true;
      return;
    }
    try {
      await this.offerKept(kept);
    } finally {
      this.keeping = true;
      this.refresh();
    }
  }

  private async offerKept(kept: string): Promise<void> {
    let work: KeptWork;
    try {
      work = JSON.parse(kept) as KeptWork;
    } catch {
      localStorage.removeItem(kUnsavedKey);
      return;
    }
    const answer = await ask(t('kAppTitle'), fill('kWebRestoreUnsaved', [work.fileName || t('kUntitled')]), false);
    if (answer !== 'yes' || !this.doc.load(fromBase64(work.bytes)).ok) {
      localStorage.removeItem(kUnsavedKey);
      return;
    }
    this.file.opened(work.fileName);
    this.doc.setFileName(work.fileName);
    this.history.read();
    this.history.restored(fromBase64(work.saved));
    this.show(this.editor.selectSocket(work.socket));
    this.refresh();
  }

  private listen(): void {
    document.addEventListener('keydown', (e) => {
      const ctrl = e.ctrlKey || e.metaKey;
      const key = e.key.toLowerCase();
      if (e.key === 'F1') {
        e.preventDefault();
        this.openHelp(this.topicOf(document.activeElement));
      } else if (ctrl && key === 'z' && !this.inDialog()) {
        e.preventDefault();
        void this.guarded(() => (e.shiftKey ? this.redo() : this.undo()));
      } else if (ctrl && key === 'y' && !this.inDialog()) {
        e.preventDefault();
        void this.guarded(() => this.redo());
      } else if (ctrl && key === 's' && !this.inDialog()) {
        e.preventDefault();
        void this.guarded(() => this.save(e.shiftKey));
      } else if (ctrl && key === 'o' && !this.inDialog()) {
        e.preventDefault();
        void this.guarded(() => this.openFile());
      } else if (ctrl && key === 'p' && !this.inDialog()) {
        // The configuration's printout, not a print of the page on screen.
        e.preventDefault();
        printDescription(this.doc);
      }
    });
    window.addEventListener('beforeunload', (e) => {
      if (this.history.modified()) {
        e.preventDefault();
        e.returnValue = '';
      }
    });
    document.addEventListener('dragover', (e) => {
      if (e.dataTransfer?.types.includes('Files')) {
        e.preventDefault();
        document.body.classList.add('dropping');
      }
    });
    document.addEventListener('dragleave', (e) => {
      if (e.relatedTarget === null) {
        document.body.classList.remove('dropping');
      }
    });
    document.addEventListener('drop', (e) => {
      e.preventDefault();
      document.body.classList.remove('dropping');
      const dropped = e.dataTransfer?.files[0];
      if (dropped) {
        void this.guarded(() => this.openDropped(dropped));
      }
    });
  }

  private inDialog(): boolean {
    return document.querySelector('dialog[open]') !== null;
  }

  // One command at a time: a second click while a dialog of the first is up waits for it.
  private async guarded(action: () => unknown): Promise<void> {
    if (this.busy) {
      return;
    }
    this.busy = true;
    try {
      await action();
    } finally {
      this.busy = false;
    }
  }

  private topicOf(element: Element | null): string {
    const dialog = element?.closest('[data-help]');
    if (dialog) {
      return dialog.getAttribute('data-help')!;
    }
    if (element && this.shown && this.shown.element.contains(element)) {
      return this.shown.help;
    }
    // The whole window's F1 is the help of the editor it shows.
    return this.shown?.help ?? 'main-window.html';
  }

  private openHelp(topic = 'index.html'): void {
    this.help.open(topic);
  }

  // --- the editor ---------------------------------------------------------------------

  private pageContext(): PageContext {
    return {
      core: this.core,
      lists: this.lists,
      command: (name, ...args) => void this.guarded(() => this.reply(this.editor.command(name, args))),
      apply: () => void this.guarded(() => this.apply()),
      cancel: () => void this.guarded(() => this.cancel()),
      advanced: () => void this.guarded(() => runAdvancedDialog(this.editor, this.shown?.help ?? '', (r) => this.reply(r))),
      audition: () => void this.guarded(() => runAuditionDialog(this.editor, this.audition, this.shown?.help ?? '', (r) => this.reply(r))),
    };
  }

  private page(kind: number): EditorPage {
    const code = pageMakers.has(kind) ? kind : -1;
    let page = this.pages.get(code);
    if (!page) {
      const make = pageMakers.get(code) ?? ((c: PageContext) => new PendingPage(c, (k) => kHelpPages[k] ?? 'main-window.html'));
      page = make(this.pageContext());
      this.pages.set(code, page);
    }
    return page;
  }

  // The state of a reply drawn, then its messages shown one after another.
  private async reply(reply: EditorReply): Promise<void> {
    this.show(reply);
    await showMessages(reply.messages);
  }

  private show(reply: EditorReply): void {
    this.audition.send(reply.midi, performance.now());
    this.state = reply.state;
    const page = this.page(this.state.kind);
    if (page !== this.shown) {
      this.pageHolder.replaceChildren(page.element);
      this.shown = page;
    }
    page.show(this.state);
    this.functionList.value = String(this.state.kind);
    const socket = this.state.socket;
    this.panel.setCurrent(socket);
    this.socketText.value = this.doc.sockets()[socket].name;
  }

  private selectSocket(socket: number): void {
    this.show(this.editor.selectSocket(socket));
  }

  private async changeKind(kind: number): Promise<void> {
    await this.reply(this.editor.changeKind(kind));
    this.functionList.value = String(this.state.kind);
  }

  private async apply(): Promise<void> {
    await this.reply(this.editor.apply());
    this.refresh();
  }

  private async cancel(): Promise<void> {
    await this.reply(this.editor.cancel());
    this.refresh();
  }

  private async undo(): Promise<void> {
    await this.historyStep(this.history.undo());
  }

  private async redo(): Promise<void> {
    await this.historyStep(this.history.redo());
  }

  private async historyStep(reply: EditorReply | null): Promise<void> {
    if (reply) {
      // A card read's step carries the file name.
      if (this.doc.fileName() !== this.file.name) {
        this.file.opened(this.doc.fileName());
      }
      await this.reply(reply);
      this.refresh();
    }
  }

  // A dialog over the document (description, program map) has ended: its messages, then
  // the document drawn again (its title, the sockets' tips, Undo).
  private async documentDialog(ended: Promise<{ messages: MessageShown[] }>): Promise<void> {
    const { messages } = await ended;
    await showMessages(messages);
    this.refresh();
  }

  // --- the document -------------------------------------------------------------------

  // Everything drawn from the document: title, sockets, gauge, Undo and Redo, and the
  // unsaved work kept in the browser.
  private refresh(): void {
    const modified = this.history.modified();
    document.title = fill(modified ? 'kCaptionModified' : 'kCaption', [t('kAppTitle'), this.file.name || t('kUntitled')]);
    this.panel.showSockets(this.doc.sockets());
    const usage = this.doc.cardUsage();
    const percent = Math.min(100, Math.max(0, usage.percent16Kbit));
    this.gaugeBar.style.width = `${percent}%`;
    this.gauge.setAttribute('aria-valuenow', String(percent));
    this.gauge.setAttribute('aria-valuetext', fill('kGaugeTip', [usage.percent16Kbit, usage.bytes, kCardSize]));
    this.gauge.title = fill('kGaugeTip', [usage.percent16Kbit, usage.bytes, kCardSize]);
    this.cardSize.textContent = this.core.cardSizeText(kCardSize);
    const undo = this.history.undoText();
    const redo = this.history.redoText();
    this.undoButton.disabled = undo === null;
    this.redoButton.disabled = redo === null;
    this.undoButton.textContent = undo === null ? plain('kMenuUndo') : fill('kMenuUndoChange', [undo]).replace(/&(.)/g, '$1');
    this.redoButton.textContent = redo === null ? plain('kMenuRedo') : fill('kMenuRedoChange', [redo]).replace(/&(.)/g, '$1');
    if (!this.keeping) {
      return;
    }
    if (modified) {
      const kept: KeptWork = {
        fileName: this.file.name, bytes: toBase64(this.doc.toBytes()),
        saved: toBase64(this.history.savedBytes() ?? this.savedOnOpen), socket: this.state.socket,
      };
      localStorage.setItem(kUnsavedKey, JSON.stringify(kept));
    } else {
      localStorage.removeItem(kUnsavedKey);
    }
  }

  // Configuration has changed: Save? Yes saves (false when that did not happen), No goes
  // on, Cancel stops.
  private async askToSave(): Promise<boolean> {
    if (!this.history.modified()) {
      return true;
    }
    const answer = await ask(t('kAppTitle'), t('kAskToSave'), true);
    if (answer === 'yes') {
      return this.save(false);
    }
    return answer === 'no';
  }

  private async newFile(): Promise<void> {
    if (!(await this.askToSave())) {
      return;
    }
    const fresh = new this.core.Document();
    this.doc.load(fresh.toBytes());
    fresh.delete();
    this.file.opened('');
    this.doc.setFileName('');
    this.history.read();
    this.savedOnOpen = this.doc.toBytes();
    this.show(this.editor.selectSocket(0));
    this.refresh();
  }

  private async openFile(): Promise<void> {
    if (!(await this.askToSave())) {
      return;
    }
    const file = await chooseFile();
    if (file) {
      await this.read(file.name, await fileBytes(file));
    }
  }

  private async openDropped(file: File): Promise<void> {
    if (await this.askToSave()) {
      await this.read(file.name, await fileBytes(file));
    }
  }

  private async openExample(): Promise<void> {
    if (!(await this.askToSave())) {
      return;
    }
    const example = await chooseExample(this.core);
    if (example) {
      // A copy: untitled.
      await this.read('', example.bytes);
    }
  }

  // A failed read leaves the page as it was: document, name, modified state.
  private async read(name: string, bytes: Uint8Array): Promise<boolean> {
    const result = this.doc.load(bytes);
    if (!result.ok) {
      await showMessage({ text: result.message, caption: t('kAppTitle'), icon: 'error' });
      return false;
    }
    this.file.opened(name);
    this.doc.setFileName(name);
    this.history.read();
    this.savedOnOpen = this.doc.toBytes();
    this.show(this.editor.selectSocket(this.state.socket));
    this.refresh();
    await showMessages(result.warnings.map((w) => ({ text: w.text, caption: t('kAppTitle'), icon: 'warning' as const })));
    return true;
  }

  // The card's configuration is the document now (one undo step), named as the desktop
  // names it, unmodified.
  private documentRead(): void {
    this.file.opened(this.doc.fileName());
    this.history.read();
    this.savedOnOpen = this.doc.toBytes();
    this.show(this.editor.selectSocket(this.state.socket));
    this.refresh();
  }

  private async save(saveAs: boolean): Promise<boolean> {
    if (!(await this.file.save(this.doc.toBytes(), saveAs))) {
      return false;
    }
    this.doc.setFileName(this.file.name);
    this.history.noteSaved();
    this.savedOnOpen = this.doc.toBytes();
    this.refresh();
    return true;
  }
}
