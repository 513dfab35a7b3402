// "Compare With...": a configuration file chosen, compared with this one as a save would
// write it; the core's report in a window as the desktop's (its caption names the file).
import { h } from './dom';
import { openDialog, showMessage } from './dialogs';
import { chooseFile, fileBytes } from './files';
import { fill, plain, t } from './texts';
import type { Document, TrimbeloCore } from './core';

export async function compareWithFile(core: TrimbeloCore, doc: Document): Promise<void> {
  const file = await chooseFile();
  if (!file) {
    return;
  }
  const other = new core.Document();
  const current = new core.Document();
  try {
    const read = other.load(await fileBytes(file));
    if (!read.ok) {
      await showMessage({ text: read.message, caption: t('kAppTitle'), icon: 'error' });
      return;
    }
    current.load(doc.toBytes());
    const report = core.compareReport(current, other);
    const caption = fill('kCompareCaption', [file.name]);
    const text = h('pre', { class: 'compare-report', tabindex: 0, 'aria-label': caption }, report || t('kDiffEqual'));
    const { done } = openDialog(caption, [text], [{ text: plain('kCloseButton'), answer: 'ok', primary: true }],
      'examples.html', 'compare-dialog');
    await done;
  } finally {
    other.delete();
    current.delete();
  }
}
