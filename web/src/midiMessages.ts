// Complete MIDI messages one after another, as the core hands them out, cut apart.
const dataLengths: Record<number, number> = { 0x80: 2, 0x90: 2, 0xa0: 2, 0xb0: 2, 0xc0: 1, 0xd0: 1, 0xe0: 2 };

export function midiMessages(bytes: Uint8Array): Uint8Array[] {
  const out: Uint8Array[] = [];
  let i = 0;
  while (i < bytes.length) {
    const status = bytes[i];
    let end: number;
    if (status === 0xf0) {
      end = bytes.indexOf(0xf7, i);
      end = end < 0 ? bytes.length : end + 1;
    } else if (status >= 0x80 && status < 0xf0) {
      end = i + 1 + dataLengths[status & 0xf0];
    } else {
      // A stray data or system byte: skipped, the next status starts again.
      i += 1;
      continue;
    }
    out.push(bytes.subarray(i, Math.min(end, bytes.length)));
    i = end;
  }
  return out;
}
