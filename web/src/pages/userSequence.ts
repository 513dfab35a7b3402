import { h } from '../dom';
import { plain, t } from '../texts';
import { PianoKeyboard } from '../keyboard';
import { ChannelButtonRow, EditorButtonRow, velocityGroup, type SliderGroup } from '../widgets';
import { pageBox, type EditorPage, type PageContext } from './page';
import type { EditorState, KeyState } from '../core';

type ListButton = 'moveUp' | 'moveDown' | 'insert' | 'remove';

export class UserSequencePage implements EditorPage {
  readonly kind = 18;
  readonly help = 'editor-user-sequence.html';
  readonly element: HTMLElement;
  private readonly keyboard: PianoKeyboard;
  private readonly list: HTMLSelectElement;
  private readonly listButtons = new Map<ListButton, HTMLButtonElement>();
  private readonly channels: ChannelButtonRow;
  private readonly velocity: SliderGroup;
  private readonly buttons: EditorButtonRow;
  private selected: number[] = [];

  constructor(context: PageContext) {
    // A key enters its note into the list at the current line and sounds it.
    this.keyboard = new PianoKeyboard(context.core, 'UserSequence', {
      press: (note, button) => { if (button === 'left') context.command('pressKey', note); },
      release: (note, button) => { if (button === 'left') context.command('releaseKey', note); },
    });
    // Several lines may be chosen (Shift and Ctrl, as the desktop's list); the current line
    // is the one chosen last.
    this.list = h('select', { multiple: true, size: 12, class: 'note-list', 'aria-label': t('kWebNoteList') });
    this.list.addEventListener('change', () => {
      const now = [...this.list.selectedOptions].map((o) => o.index);
      const added = now.find((i) => !this.selected.includes(i));
      context.command('setSelection', now, added ?? now[0] ?? null);
    });
    const button = (name: ListButton, text: string, command: string) => {
      const b = h('button', { type: 'button', onclick: () => context.command(command) }, plain(text));
      this.listButtons.set(name, b);
      return b;
    };
    const listColumn = h('div', { class: 'note-list-column' }, this.list,
      h('div', { class: 'note-list-buttons' },
        button('moveUp', 'kMoveUp', 'moveUp'), button('moveDown', 'kMoveDown', 'moveDown'),
        button('insert', 'kInsert', 'insert'), button('remove', 'kDelete', 'removeSelected')));
    this.channels = new ChannelButtonRow((_c, n) => context.command('pressChannel', n));
    this.velocity = velocityGroup(context.lists.velocity, (v) => context.command('moveVelocity', v));
    this.buttons = new EditorButtonRow({
      apply: () => context.apply(), cancel: () => context.cancel(), advanced: () => context.advanced(),
      audition: () => context.audition(),
    });
    this.element = pageBox('kUserSequenceCaption', 'user-sequence-page',
      h('div', { class: 'page-top' }, this.keyboard.element, h('div', { class: 'page-side' }, listColumn)),
      this.channels.element, this.velocity.element, this.buttons.element);
  }

  show(state: EditorState): void {
    const lines = state.listLines as string[];
    this.selected = state.listSelected as number[];
    // Redrawn only when the lines differ, so that the focus and scroll stay.
    const same = lines.length === this.list.options.length && lines.every((l, i) => this.list.options[i].text === l);
    if (!same) {
      this.list.replaceChildren(...lines.map((line, i) => h('option', { value: i }, line)));
    }
    [...this.list.options].forEach((o, i) => { o.selected = this.selected.includes(i); });
    const current = state.listCurrent as number | null;
    if (current !== null && this.list.options[current]) {
      this.list.options[current].scrollIntoView({ block: 'nearest' });
    }
    const enabled = state.listButtons as Record<ListButton, boolean>;
    this.listButtons.forEach((b, name) => { b.disabled = !enabled[name]; });
    this.channels.show(state.channel as number, state.lamps as boolean[]);
    this.velocity.show(state.velocity as number, state.velocityText as string, state.velocityEnabled as boolean);
    this.keyboard.show(state.keys as KeyState[]);
    this.buttons.follow(state);
  }
}
