// Undo and Redo as the desktop's Edit menu: the core's history of the document (every
// Apply one step; a read or New starts it anew; modified when the document differs from
// what was last read or saved). Unsaved work the browser gave back is modified until it
// is saved, though its history was not kept.
import type { Document, Editor, EditorReply } from './core';

function same(a: Uint8Array, b: Uint8Array): boolean {
  return a.length === b.length && a.every((v, i) => v === b[i]);
}

export class DocumentHistory {
  // What the file held, for work restored from the browser's storage.
  private keptSaved: Uint8Array | null = null;

  constructor(private readonly doc: Document, private readonly editor: Editor) {}

  undo(): EditorReply | null {
    return this.doc.history().canUndo ? this.editor.undo() : null;
  }

  redo(): EditorReply | null {
    return this.doc.history().canRedo ? this.editor.redo() : null;
  }

  undoText(): string | null {
    const h = this.doc.history();
    return h.canUndo ? h.undoText : null;
  }

  redoText(): string | null {
    const h = this.doc.history();
    return h.canRedo ? h.redoText : null;
  }

  // Another file was read (or New): the core's history began anew with it.
  read(): void {
    this.keptSaved = null;
  }

  noteSaved(): void {
    this.keptSaved = null;
    this.doc.markSaved();
  }

  restored(savedBytes: Uint8Array): void {
    this.keptSaved = savedBytes;
  }

  // What the file holds: the saved bytes of restored work, else the document's own.
  savedBytes(): Uint8Array | null {
    return this.modified() ? this.keptSaved : null;
  }

  modified(): boolean {
    if (this.keptSaved !== null && !same(this.doc.toBytes(), this.keptSaved)) {
      return true;
    }
    return this.doc.history().modified;
  }
}
