/// <reference types="vite/client" />
declare module 'trimbelo-core/trimbelo-core.js' {
  import type { TrimbeloCore } from 'trimbelo-core/trimbelo-core.d.ts';
  const createTrimbeloCore: (options?: { locateFile?: (path: string, prefix: string) => string }) => Promise<TrimbeloCore>;
  export default createTrimbeloCore;
}
declare module 'trimbelo-core/trimbelo-card.js' {
  const createTrimbeloCard: unknown;
  export default createTrimbeloCard;
}
