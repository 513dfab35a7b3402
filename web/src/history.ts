// Undo and Redo as the desktop's Edit menu: each change a step holding the configuration
// before and after it; a change that leaves the bytes as they were is no step. The
// document is modified when its bytes differ from what its file holds.
import type { Document } from './core';

const kUndoLimit = 200;

interface Step {
  text: string;
  before: Uint8Array;
  after: Uint8Array;
}

function same(a: Uint8Array, b: Uint8Array): boolean {
  return a.length === b.length && a.every((v, i) => v === b[i]);
}

export class DocumentHistory {
  private done: Step[] = [];
  private undone: Step[] = [];
  private saved: Uint8Array;

  constructor(private readonly doc: Document) {
    this.saved = doc.toBytes();
  }

  // edit changes the document; true when it did.
  change(text: string, edit: () => void): boolean {
    const before = this.doc.toBytes();
    edit();
    const after = this.doc.toBytes();
    if (same(before, after)) {
      return false;
    }
    this.done.push({ text, before, after });
    if (this.done.length > kUndoLimit) {
      this.done.shift();
    }
    this.undone = [];
    return true;
  }

  undo(): boolean {
    const step = this.done.pop();
    if (!step) {
      return false;
    }
    this.put(step.before);
    this.undone.push(step);
    return true;
  }

  redo(): boolean {
    const step = this.undone.pop();
    if (!step) {
      return false;
    }
    this.put(step.after);
    this.done.push(step);
    return true;
  }

  undoText(): string | null {
    return this.done.at(-1)?.text ?? null;
  }

  redoText(): string | null {
    return this.undone.at(-1)?.text ?? null;
  }

  // Another file (New, Open): nothing of the old one to undo.
  reset(): void {
    this.done = [];
    this.undone = [];
    this.noteSaved();
  }

  // What the file holds now (after a save or a read).
  noteSaved(): void {
    this.saved = this.doc.toBytes();
  }

  // Unsaved work restored from the browser: what its file held, as it was kept.
  setSaved(bytes: Uint8Array): void {
    this.saved = bytes;
  }

  savedBytes(): Uint8Array {
    return this.saved;
  }

  modified(): boolean {
    return !same(this.doc.toBytes(), this.saved);
  }

  private put(bytes: Uint8Array): void {
    this.doc.load(bytes);
  }
}
