import { h, newId } from '../dom';
import { t } from '../texts';
import { PianoKeyboard } from '../keyboard';
import { ChannelButtonRow, EditorButtonRow, choiceList, showChoice, velocityGroup, type SliderGroup } from '../widgets';
import { pageBox, type EditorPage, type PageContext } from './page';
import type { EditorState, KeyState } from '../core';

export class ChordPage implements EditorPage {
  readonly kind = 3;
  readonly help = 'editor-chord.html';
  readonly element: HTMLElement;
  private readonly keyboard: PianoKeyboard;
  private readonly roots: HTMLSelectElement;
  private readonly types: HTMLSelectElement;
  private readonly channels: ChannelButtonRow;
  private readonly velocity: SliderGroup;
  private readonly buttons: EditorButtonRow;

  constructor(context: PageContext) {
    this.keyboard = new PianoKeyboard(context.core, 'Chord', {
      press: (note, button) => context.command(button === 'left' ? 'pressKey' : 'pickVelocity', note),
      release: (note, button) => { if (button === 'left') context.command('releaseKey'); },
    });
    this.roots = choiceList(t('kWebChordRoot'), context.lists.chordRoots, (i) => context.command('selectRoot', i));
    this.types = choiceList(t('kWebChordType'), context.lists.chordTypes, (i) => context.command('selectType', i));
    const groupId = newId('predefined');
    const predefined = h('fieldset', { class: 'predefined', 'aria-labelledby': groupId },
      h('legend', { id: groupId }, t('kPredefinedChordGroup')), this.roots, this.types);
    this.channels = new ChannelButtonRow((c) => context.command('selectChannel', c));
    this.velocity = velocityGroup(context.lists.velocity, (v) => context.command('moveVelocity', v));
    this.buttons = new EditorButtonRow({
      apply: () => context.apply(), cancel: () => context.cancel(), advanced: () => context.advanced(),
      audition: () => context.audition(),
    });
    this.element = pageBox('kChordCaption', 'chord-page',
      h('div', { class: 'page-top' }, this.keyboard.element, h('div', { class: 'page-side' }, predefined)),
      this.channels.element, this.velocity.element, this.buttons.element);
  }

  show(state: EditorState): void {
    showChoice(this.roots, state.rootEntry as number);
    showChoice(this.types, state.typeEntry as number, state.typeListEnabled as boolean);
    this.channels.show(state.channel as number, state.lamps as boolean[]);
    const v = state.velocity as number;
    this.velocity.show(v, String(v));
    this.keyboard.show(state.keys as KeyState[]);
    this.buttons.follow(state);
  }
}
