// The core's texts (Texts.h by name) and the desktop's way of filling them in.
export type Texts = Record<string, string>;

let table: Texts = {};

export function setTexts(texts: Texts): void {
  table = texts;
}

// The text of that name; a missing name is a fault of ours, shown as the name.
export function t(name: string): string {
  return table[name] ?? name;
}

// A menu text without its accelerator mark ("&Open..." -> "Open...").
export function plain(name: string): string {
  return t(name).replace(/&(.)/g, '$1');
}

// "%s" and "%d" filled from values in turn, as the desktop's fillText does.
export function fill(name: string, values: (string | number)[]): string {
  let next = 0;
  return t(name).replace(/%[sd]/g, (m) => (next < values.length ? String(values[next++]) : m));
}
