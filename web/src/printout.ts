// "Print Configuration Description": the desktop's printout (DescriptionPrinter) as a page
// the browser prints. Its places are the desktop's, in character widths and lines of the
// normal font: headings at 2, socket numbers at 5, texts at 10; the title's heading on
// line 2, the description's on 5, the switched sockets' on 8, the proportional on 18.
import { h } from './dom';
import { fill, t } from './texts';
import type { Document } from './core';

const kSocketsPerGroup = 8;

function place(className: string, x: number, y: number, text: string): HTMLElement {
  const line = h('div', { class: `print-line ${className}` }, text);
  line.style.left = `${x}ch`;
  line.style.top = `${y * 1.25}em`;
  return line;
}

export function printoutOf(doc: Document): HTMLElement {
  const lines: HTMLElement[] = [
    place('print-heading', 2, 2, t('kPrintTitleHeading')),
    place('print-text', 10, 3, doc.title()),
    place('print-heading', 2, 5, t('kPrintDescriptionHeading')),
    place('print-text', 10, 6, doc.description()),
  ];
  const sockets = doc.sockets();
  const group = (heading: string, headingY: number, first: number) => {
    lines.push(place('print-heading', 2, headingY, t(heading)));
    for (let i = 0; i < kSocketsPerGroup; i += 1) {
      const y = headingY + 1 + i;
      lines.push(place('print-number', 5, y, fill('kPrintSocketNumber', [i + 1]).trim()));
      lines.push(place('print-text', 10, y, sockets[first + i].description));
    }
  };
  group('kPrintSwitchedHeading', 8, 0);
  group('kPrintProportionalHeading', 18, kSocketsPerGroup);
  return h('section', { class: 'printout', 'aria-label': t('kPrintDocumentName') }, ...lines);
}

// The printout in the page, printed, then taken away again; the window's title is the
// document name the desktop gives the print job.
export function printDescription(doc: Document): void {
  const sheet = printoutOf(doc);
  document.body.append(sheet);
  const title = document.title;
  document.title = t('kPrintDocumentName');
  const done = () => {
    sheet.remove();
    document.title = title;
    window.removeEventListener('afterprint', done);
  };
  window.addEventListener('afterprint', done);
  window.print();
}
