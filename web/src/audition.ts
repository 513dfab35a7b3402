// The Audition dialog: the editor's record played from the stimulus slider, with the
// time-out timer the editor asks for run on the page's clock. Every reply's bytes go to
// the audition output.
import { h } from './dom';
import { openDialog } from './dialogs';
import { plain, t } from './texts';
import { SliderGroup } from './widgets';
import type { Editor, EditorReply } from './core';
import type { MidiSink } from './midiSink';

type AuditionState = { position: number; level: number; timerPeriod: number | null };

export async function runAuditionDialog(editor: Editor, output: MidiSink, helpTopic: string,
  shown: (reply: EditorReply) => Promise<void>): Promise<void> {
  const opened = editor.audition(true);
  await shown(opened);
  const first = opened.state.audition as AuditionState | null;
  if (!opened.ok || !first) {
    return;
  }
  let timer: ReturnType<typeof setTimeout> | null = null;
  let period: number | null = null;
  const stimulus = new SliderGroup(t('kAuditionStimulus'), { min: 0, max: 100, tick: 10 },
    (v) => follow(editor.auditionSlider(v)), [t('kAuditionLow'), t('kAuditionHigh')]);
  // The editor's timer runs while it has a period; a new period starts it again.
  const follow = (reply: EditorReply) => {
    output.send(reply.midi, performance.now());
    const state = reply.state.audition as AuditionState | null;
    if (!state) {
      return;
    }
    stimulus.show(state.position, `${state.position}%`);
    if (state.timerPeriod !== period) {
      if (timer !== null) {
        clearTimeout(timer);
        timer = null;
      }
      period = state.timerPeriod;
      if (period !== null) {
        const tick = () => {
          timer = null;
          period = null;
          follow(editor.auditionTimer());
        };
        timer = setTimeout(tick, period);
      }
    }
  };
  stimulus.show(first.position, `${first.position}%`);
  stimulus.slider.setAttribute('autofocus', '');
  const body = [stimulus.element, h('p', { class: 'audition-note' }, t('kAuditionVelocityNote'))];
  const { done } = openDialog(t('kAuditionTitle'), body,
    [{ text: plain('kAuditionClose'), answer: 'ok', primary: true }], helpTopic, 'audition-dialog', 'ok');
  await done;
  if (timer !== null) {
    clearTimeout(timer);
  }
  await shown(editor.closeAudition());
}
