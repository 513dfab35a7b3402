import { h } from '../dom';
import { PianoKeyboard } from '../keyboard';
import { ChannelButtonRow, EditorButtonRow, velocityGroup, type SliderGroup } from '../widgets';
import { PredefinedChordGroup, chordKeyboard } from './chordParts';
import { pageBox, type EditorPage, type PageContext } from './page';
import type { EditorState, KeyState } from '../core';

export class ChordPage implements EditorPage {
  readonly kind = 3;
  readonly help = 'editor-chord.html';
  readonly element: HTMLElement;
  private readonly keyboard: PianoKeyboard;
  private readonly predefined: PredefinedChordGroup;
  private readonly channels: ChannelButtonRow;
  private readonly velocity: SliderGroup;
  private readonly buttons: EditorButtonRow;

  constructor(context: PageContext) {
    this.keyboard = chordKeyboard(context, 'Chord');
    this.predefined = new PredefinedChordGroup(context);
    this.channels = new ChannelButtonRow((c) => context.command('selectChannel', c));
    this.velocity = velocityGroup(context.lists.velocity, (v) => context.command('moveVelocity', v));
    this.buttons = new EditorButtonRow({
      apply: () => context.apply(), cancel: () => context.cancel(), advanced: () => context.advanced(),
      audition: () => context.audition(),
    });
    this.element = pageBox('kChordCaption', 'chord-page',
      h('div', { class: 'page-top' }, this.keyboard.element, h('div', { class: 'page-side' }, this.predefined.element)),
      this.channels.element, this.velocity.element, this.buttons.element);
  }

  show(state: EditorState): void {
    this.predefined.show(state);
    this.channels.show(state.channel as number, state.lamps as boolean[]);
    const v = state.velocity as number;
    this.velocity.show(v, String(v));
    this.keyboard.show(state.keys as KeyState[]);
    this.buttons.follow(state);
  }
}
