// The core for node's tests: build-web/wasm/web/tolvane-core.js with the
// bytes of its .wasm handed over (the module is built for the page and a
// worker, without node's own loader).
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const wasmDir = process.env.TOLVANE_CORE_DIR || path.join(root, 'build-web/wasm/web');
export const nativeTool = process.env.TOLVANE_GA || path.join(root, 'build/tolvane-ga');

export async function loadCore() {
  const { default: factory } = await import(path.join(wasmDir, 'tolvane-core.js'));
  return factory({ wasmBinary: readFileSync(path.join(wasmDir, 'tolvane-core.wasm')) });
}

// A method's JSON answer.
export function ask(run, method, ...args) {
  return JSON.parse(run[method](...args));
}
