import { h, newId } from '../dom';
import { t } from '../texts';
import { PianoKeyboard } from '../keyboard';
import { ChannelButtonRow, EditorButtonRow, velocityGroup, type SliderGroup } from '../widgets';
import { PredefinedChordGroup, chordKeyboard } from './chordParts';
import { pageBox, type EditorPage, type PageContext } from './page';
import type { EditorState, KeyState } from '../core';

const kChordCount = 4;

export class MultipleChordsPage implements EditorPage {
  readonly kind = 17;
  readonly help = 'editor-multiple-chords.html';
  readonly element: HTMLElement;
  private readonly keyboard: PianoKeyboard;
  private readonly predefined: PredefinedChordGroup;
  private readonly enabled: HTMLInputElement[] = [];
  private readonly displayed: HTMLInputElement[] = [];
  private readonly channels: ChannelButtonRow;
  private readonly velocity: SliderGroup;
  private readonly buttons: EditorButtonRow;

  constructor(context: PageContext) {
    this.keyboard = chordKeyboard(context, 'MultipleChords');
    this.predefined = new PredefinedChordGroup(context);
    // The chords enabled (tick boxes), then the chord displayed (one of four), as the
    // desktop reads them with Tab.
    const enabledGroup = h('fieldset', { class: 'chord-enabled' }, h('legend', {}, t('kChordEnabledGroup')));
    const displayedGroup = h('fieldset', { class: 'chord-displayed' }, h('legend', {}, t('kChordDisplayedGroup')));
    const name = newId('displayed');
    for (let c = 0; c < kChordCount; c += 1) {
      const number = String(c + 1);
      const box = h('input', { type: 'checkbox', 'aria-label': `${t('kChordEnabledGroup')} ${number}` });
      box.addEventListener('change', () => context.command('setChordEnabled', c, box.checked));
      const radio = h('input', { type: 'radio', name, 'aria-label': `${t('kChordDisplayedGroup')} ${number}` });
      radio.addEventListener('change', () => context.command('displayChord', c));
      this.enabled.push(box);
      this.displayed.push(radio);
      enabledGroup.append(h('label', { class: 'check' }, box, h('span', { 'aria-hidden': 'true' }, number)));
      displayedGroup.append(h('label', { class: 'check' }, radio, h('span', { 'aria-hidden': 'true' }, number)));
    }
    this.channels = new ChannelButtonRow((c) => context.command('selectChannel', c));
    this.velocity = velocityGroup(context.lists.velocity, (v) => context.command('moveVelocity', v));
    this.buttons = new EditorButtonRow({
      apply: () => context.apply(), cancel: () => context.cancel(), advanced: () => context.advanced(),
      audition: () => context.audition(),
    });
    this.element = pageBox('kMultipleChordCaption', 'multiple-chords-page',
      h('div', { class: 'page-top' }, this.keyboard.element,
        h('div', { class: 'page-side' }, this.predefined.element, enabledGroup, displayedGroup)),
      this.channels.element, this.velocity.element, this.buttons.element);
  }

  show(state: EditorState): void {
    this.predefined.show(state);
    const chords = state.chords as { enabled: boolean }[];
    this.enabled.forEach((box, c) => { box.checked = chords[c].enabled; });
    this.displayed.forEach((radio, c) => { radio.checked = c === state.displayedChord; });
    this.channels.show(state.channel as number, state.lamps as boolean[]);
    const v = state.velocity as number;
    this.velocity.show(v, String(v));
    this.keyboard.show(state.keys as KeyState[]);
    this.buttons.follow(state);
  }
}
