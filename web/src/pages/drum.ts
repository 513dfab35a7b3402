import { h } from '../dom';
import { t } from '../texts';
import { PianoKeyboard } from '../keyboard';
import { EditorButtonRow, choiceList, showChoice, velocityGroup, type SliderGroup } from '../widgets';
import { pageBox, type EditorPage, type PageContext } from './page';
import type { EditorState, KeyState } from '../core';

export class DrumPage implements EditorPage {
  readonly kind = 6;
  readonly help = 'editor-drum.html';
  readonly element: HTMLElement;
  private readonly keyboard: PianoKeyboard;
  private readonly sounds: HTMLSelectElement;
  private readonly velocity: SliderGroup;
  private readonly buttons: EditorButtonRow;

  constructor(context: PageContext) {
    // The key counts when it is let go; the list follows it.
    this.keyboard = new PianoKeyboard(context.core, 'Drum', {
      press: () => {},
      release: (note, button) => { if (button === 'left') context.command('releaseKey', note); },
    });
    this.sounds = choiceList(t('kWebDrumSound'), context.lists.percussion, (i) => context.command('selectSound', i));
    this.velocity = velocityGroup(context.lists.velocity, (v) => context.command('moveVelocity', v));
    this.buttons = new EditorButtonRow({
      apply: () => context.apply(), cancel: () => context.cancel(), advanced: () => context.advanced(),
      audition: () => context.audition(),
    });
    this.element = pageBox('kDrumCaption', 'drum-page',
      h('div', { class: 'page-top' }, this.keyboard.element, h('div', { class: 'page-side' }, this.sounds)),
      this.velocity.element, this.buttons.element);
  }

  show(state: EditorState): void {
    showChoice(this.sounds, state.soundListSelection as number | null);
    const v = state.velocity as number;
    this.velocity.show(v, String(v));
    this.keyboard.show(state.keys as KeyState[]);
    this.buttons.follow(state);
  }
}
