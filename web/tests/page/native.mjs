// The native tolvane-ga's last generation for a command line: what the
// desktop shows at the end of the same run.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { root } from './browser.mjs';

export const tool = process.env.TOLVANE_GA || path.join(root, 'build/tolvane-ga');

export function lastGeneration(args) {
  const text = execFileSync(tool, [...args, '--format', 'text'], { encoding: 'utf8', env: { ...process.env, LC_ALL: 'C' } });
  const blocks = text.trim().split(/\n\s*\n/);
  const lines = blocks[blocks.length - 1].split('\n').slice(2);
  const rows = lines.map((line) => line.split('\t').slice(0, 3));
  const statistics = lines.slice(0, 4).map((line) => line.split('\t')[3]);
  return { rows, statistics };
}

// Shell words of a "Copiar orden" command (single quotes, as it writes them).
export function words(command) {
  const out = [];
  for (const m of command.matchAll(/'((?:[^']|'\\'')*)'|(\S+)/g)) out.push(m[1] !== undefined ? m[1].replace(/'\\''/g, "'") : m[2]);
  return out;
}
