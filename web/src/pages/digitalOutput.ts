import { h } from '../dom';
import { t } from '../texts';
import { PianoKeyboard } from '../keyboard';
import { ChannelButtonRow, EditorButtonRow } from '../widgets';
import { pageBox, type EditorPage, type PageContext } from './page';
import type { EditorState, KeyState } from '../core';

export class DigitalOutputPage implements EditorPage {
  readonly kind = 16;
  readonly help = 'editor-digital-output.html';
  readonly element: HTMLElement;
  private readonly keyboard: PianoKeyboard;
  private readonly channels: ChannelButtonRow;
  private readonly filter: HTMLInputElement;
  private readonly buttons: EditorButtonRow;

  constructor(context: PageContext) {
    this.keyboard = new PianoKeyboard(context.core, 'DigitalOutput', {
      press: (note, button) => { if (button === 'left') context.command('pressKey', note); },
      release: (_note, button) => { if (button === 'left') context.command('releaseKey'); },
    });
    this.channels = new ChannelButtonRow((_c, button) => context.command('pressChannel', button));
    this.filter = h('input', { type: 'checkbox' });
    this.filter.addEventListener('change', () => context.command('setFilter', this.filter.checked));
    this.buttons = new EditorButtonRow({ apply: () => context.apply(), cancel: () => context.cancel() });
    this.element = pageBox('kDigitalOutputCaption', 'digital-output-page',
      this.keyboard.element, this.channels.element,
      h('label', { class: 'check' }, this.filter, t('kFilterTriggerNote')), this.buttons.element);
  }

  show(state: EditorState): void {
    this.channels.show(state.channel as number, state.lamps as boolean[]);
    this.filter.checked = state.filter as boolean;
    this.keyboard.show(state.keys as KeyState[]);
    this.buttons.follow(state);
  }
}
