// What the chord and multiple chords pages share: the pre-defined chord group (root and
// type lists) and the keyboard, whose left press edits the chord and right press takes
// the note's velocity.
import { h, newId } from '../dom';
import { t } from '../texts';
import { PianoKeyboard } from '../keyboard';
import { choiceList, showChoice } from '../widgets';
import type { PageContext } from './page';
import type { EditorState, KeyboardVariant } from '../core';

export class PredefinedChordGroup {
  readonly element: HTMLElement;
  private readonly roots: HTMLSelectElement;
  private readonly types: HTMLSelectElement;

  constructor(context: PageContext) {
    this.roots = choiceList(t('kWebChordRoot'), context.lists.chordRoots, (i) => context.command('selectRoot', i));
    this.types = choiceList(t('kWebChordType'), context.lists.chordTypes, (i) => context.command('selectType', i));
    const groupId = newId('predefined');
    this.element = h('fieldset', { class: 'predefined', 'aria-labelledby': groupId },
      h('legend', { id: groupId }, t('kPredefinedChordGroup')), this.roots, this.types);
  }

  show(state: EditorState): void {
    showChoice(this.roots, state.rootEntry as number);
    showChoice(this.types, state.typeEntry as number, state.typeListEnabled as boolean);
  }
}

export function chordKeyboard(context: PageContext, variant: KeyboardVariant): PianoKeyboard {
  return new PianoKeyboard(context.core, variant, {
    press: (note, button) => context.command(button === 'left' ? 'pressKey' : 'pickVelocity', note),
    release: (_note, button) => { if (button === 'left') context.command('releaseKey'); },
  });
}
