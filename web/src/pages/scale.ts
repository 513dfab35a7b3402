import { h, newId } from '../dom';
import { t } from '../texts';
import { PianoKeyboard } from '../keyboard';
import { ChannelButtonRow, EditorButtonRow, choiceList, showChoice, velocityGroup, type SliderGroup } from '../widgets';
import { pageBox, type EditorPage, type PageContext } from './page';
import type { EditorState, KeyState } from '../core';

export class ScalePage implements EditorPage {
  readonly kind = 4;
  readonly help = 'editor-scale.html';
  readonly element: HTMLElement;
  private readonly keyboard: PianoKeyboard;
  private readonly keys: HTMLSelectElement;
  private readonly scales: HTMLSelectElement;
  private readonly channels: ChannelButtonRow;
  private readonly velocity: SliderGroup;
  private readonly buttons: EditorButtonRow;

  constructor(context: PageContext) {
    // A pointer press starts the range drag and the key under the pointer is its other end;
    // Space on a key (or a tap) moves the other end there, as the desktop's accessible
    // press does; Shift+Space starts a range on the key, so the keys alone reach any range.
    let dragging = false;
    this.keyboard = new PianoKeyboard(context.core, 'Scale', {
      press: (note, button, fromPointer) => {
        if (button === 'left' && !fromPointer) {
          context.command('endRangeAt', note);
          return;
        }
        if (button === 'left' || !fromPointer) {
          dragging = true;
          context.command('beginRangeDrag', note);
        }
      },
      drag: (note) => { if (dragging) context.command('dragOntoKey', note); },
      release: () => {
        if (dragging) {
          dragging = false;
          context.command('endRangeDrag');
        }
      },
    });
    const chosen = () => context.command('selectScale', this.scales.selectedIndex, this.keys.selectedIndex);
    this.keys = choiceList(t('kWebScaleKey'), context.lists.scaleKeys, chosen);
    this.scales = choiceList(t('kWebScaleName'), context.lists.scales, chosen);
    const groupId = newId('predefined');
    const predefined = h('fieldset', { class: 'predefined', 'aria-labelledby': groupId },
      h('legend', { id: groupId }, t('kPredefinedScale')), this.keys, this.scales);
    this.channels = new ChannelButtonRow((_c, button) => context.command('pressChannel', button));
    this.velocity = velocityGroup(context.lists.velocity, (v) => context.command('moveVelocity', v));
    this.buttons = new EditorButtonRow({
      apply: () => context.apply(), cancel: () => context.cancel(), advanced: () => context.advanced(),
      audition: () => context.audition(),
    });
    this.element = pageBox('kScaleCaption', 'scale-page',
      h('div', { class: 'page-top' }, this.keyboard.element, h('div', { class: 'page-side' }, predefined)),
      this.channels.element, this.velocity.element, this.buttons.element);
  }

  show(state: EditorState): void {
    showChoice(this.keys, state.keyEntry as number, state.keyListEnabled as boolean);
    showChoice(this.scales, state.scale as number);
    this.channels.show(state.channel as number, state.lamps as boolean[]);
    this.velocity.show(state.velocity as number, state.velocityText as string, state.velocityEnabled as boolean);
    this.keyboard.show(state.keys as KeyState[]);
    this.buttons.follow(state);
  }
}
