// Files in a browser: Open through the file picker or a file dropped on the page; Save
// through the File System Access API where the browser has it (the same file again on the
// next Save), a download elsewhere. The name is kept either way.
interface SaveHandle {
  name: string;
  createWritable(): Promise<{ write(data: BufferSource): Promise<void>; close(): Promise<void> }>;
}

interface PickerWindow {
  showSaveFilePicker?: (options: unknown) => Promise<SaveHandle>;
}

export const kFileTypes = [{ description: 'Trimbelo configuration', accept: { 'application/octet-stream': ['.vrz', '.VRZ'] } }];

export class FileSlot {
  name = '';
  private handle: SaveHandle | null = null;

  // A file just opened or made: its name, and no handle to write to yet.
  opened(name: string): void {
    this.name = name;
    this.handle = null;
  }

  // Writes bytes to the file; false when the user cancelled the picker.
  async save(bytes: Uint8Array, saveAs: boolean): Promise<boolean> {
    const picker = (window as PickerWindow).showSaveFilePicker;
    if (picker) {
      if (saveAs || !this.handle) {
        try {
          this.handle = await picker({ suggestedName: this.name || 'untitled.vrz', types: kFileTypes });
        } catch (e) {
          if ((e as DOMException).name === 'AbortError') {
            return false;
          }
          throw e;
        }
      }
      const writable = await this.handle!.createWritable();
      await writable.write(bytes as BufferSource);
      await writable.close();
      this.name = this.handle!.name;
      return true;
    }
    download(bytes, this.name || 'untitled.vrz');
    if (!this.name) {
      this.name = 'untitled.vrz';
    }
    return true;
  }
}

export function download(bytes: Uint8Array, name: string): void {
  const url = URL.createObjectURL(new Blob([bytes as BlobPart], { type: 'application/octet-stream' }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  a.style.display = 'none';
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10_000);
}

// The file picker for Open: the file chosen, or null.
export function chooseFile(): Promise<File | null> {
  return new Promise((resolve) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.vrz,.VRZ';
    input.style.display = 'none';
    input.addEventListener('change', () => {
      resolve(input.files?.[0] ?? null);
      input.remove();
    });
    input.addEventListener('cancel', () => {
      resolve(null);
      input.remove();
    });
    document.body.append(input);
    input.click();
  });
}

export async function fileBytes(file: File): Promise<Uint8Array> {
  return new Uint8Array(await file.arrayBuffer());
}

export function toBase64(bytes: Uint8Array): string {
  let text = '';
  for (const b of bytes) {
    text += String.fromCharCode(b);
  }
  return btoa(text);
}

export function fromBase64(text: string): Uint8Array {
  return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
}
