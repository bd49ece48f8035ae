// The parity of the browser's core with the native tolvane-ga: the same run
// bred by both, generation by generation, from the --trace records and the
// CSV tables.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { ask, nativeTool } from './core.mjs';

// The trace's keys that hold reals; every other number is a count or an
// index and must be equal.
const REAL = new Set(['x', 'fitness', 'scaled_fitness', 'raw_fitness', 'wheel_total', 'target', 'a', 'b']);

// The keys that hold a fitness (or a sum or point of the wheel over them),
// against whose largest one in the record a difference is also measured.
const FITNESS = new Set(['fitness', 'scaled_fitness', 'raw_fitness', 'wheel_total', 'target']);

function largest(o, keys, m = 0, key = '') {
  if (typeof o === 'number') return keys.has(key) ? Math.max(m, Math.abs(o)) : m;
  if (o && typeof o === 'object') for (const [k, v] of Object.entries(o)) m = largest(v, keys, m, Array.isArray(o) ? key : k);
  return m;
}

// Walks two records side by side: the same keys, the same strings (the
// chromosomes, masks) and integers; for reals, the largest relative
// difference (maxRel), leaving out fitness values a millionth of the
// record's largest or less, which linear scaling makes by cancellation
// (a*v + b with a*v nearly -b), and the largest difference relative to the
// record's largest fitness (maxScale), which takes them in.
export function compare(a, b, where = '') {
  const acc = { ok: true, where: '', maxRel: 0, maxScale: 0, reals: 0, unequal: 0 };
  const scale = Math.max(largest(a, FITNESS), largest(b, FITNESS));
  const walk = (a, b, where, key) => {
    if (!acc.ok) return;
    const fail = (why) => Object.assign(acc, { ok: false, where: `${where}: ${why}` });
    if (typeof a === 'number' && typeof b === 'number') {
      if (!REAL.has(key)) {
        if (a !== b) fail(`${a} != ${b}`);
        return;
      }
      ++acc.reals;
      if (a === b) return;
      ++acc.unequal;
      const d = Math.abs(a - b), m = Math.max(Math.abs(a), Math.abs(b));
      if (FITNESS.has(key)) acc.maxScale = Math.max(acc.maxScale, d / scale);
      if (!FITNESS.has(key) || m > 1e-6 * scale) acc.maxRel = Math.max(acc.maxRel, d / m);
    } else if (Array.isArray(a) && Array.isArray(b)) {
      if (a.length !== b.length) return fail(`length ${a.length} != ${b.length}`);
      a.forEach((v, i) => walk(v, b[i], `${where}[${i}]`, key));
    } else if (a && b && typeof a === 'object' && typeof b === 'object') {
      const ka = Object.keys(a).join(','), kb = Object.keys(b).join(',');
      if (ka !== kb) return fail(`keys ${ka} != ${kb}`);
      for (const k of Object.keys(a)) walk(a[k], b[k], `${where}.${k}`, k);
    } else if (a !== b) fail(`${JSON.stringify(a)} != ${JSON.stringify(b)}`);
  };
  walk(a, b, where, '');
  return acc;
}

// A row of the table: fields for the page, and tolvane-ga's options.
export function fieldsOf(core, row) {
  const f = ask(new core.Run(), 'defaults');
  return {
    ...f, formula: row.formula, min: row.min, max: row.max, population: String(row.population ?? 30),
    length: String(row.length ?? 10), crossover: row.crossover ?? '0.6', mutation: row.mutation ?? '0.02',
    generations: String(row.generations ?? 30), seed: String(row.seed), scaling: !!row.scaling,
    selection: row.selection ?? 'roulette', elitism: row.elitism ?? 0,
    recombination: row.recombination ?? 'one-point', coding: row.coding ?? 'binary',
  };
}

export function optionsOf(f) {
  const o = ['--formula', f.formula, '--min', f.min, '--max', f.max, '--population', f.population,
    '--length', f.length, '--crossover', f.crossover, '--mutation', f.mutation, '--generations', f.generations,
    '--seed', f.seed, '--selection', f.selection, '--elitism', String(f.elitism),
    '--recombination', f.recombination, '--coding', f.coding];
  if (f.scaling) o.push('--scaling');
  return o;
}

// The run in the browser's core as tolvane-ga makes it: Inicializar, then a
// tick at a time, "Correr" pressed whenever the run pauses.
export function browserRun(core, f) {
  const run = new core.Run();
  const fields = JSON.stringify(f);
  const init = ask(run, 'inicializar', fields);
  if (init.error) throw new Error(init.error);
  const traces = [];
  for (;;) {
    const t = ask(run, 'tick');
    if (t.error) throw new Error(t.error);
    traces.push(JSON.parse(t.trace));
    if (t.state.finished) break;
    if (t.state.paused) ask(run, 'correr', fields);
  }
  const exported = ask(run, 'exportRun');
  const command = ask(run, 'command').text;
  run.delete();
  return { traces, csv: exported.csv, command };
}

// The same run by the native tool: its trace and its CSV tables.
export function nativeRun(f, env = process.env) {
  const dir = mkdtempSync(path.join(tmpdir(), 'tolvane-parity-'));
  const trace = path.join(dir, 'trace.jsonl');
  const csv = execFileSync(nativeTool, [...optionsOf(f), '--format', 'csv', '--individuals', '--trace', trace],
    { encoding: 'utf8', env });
  const traces = readFileSync(trace, 'utf8').trim().split('\n').map((l) => JSON.parse(l));
  return { traces, csv };
}

// The CSV tables cell by cell: text equal, numbers within the relative
// difference measured (returned).
export function compareCsv(a, b) {
  const ra = a.split('\n'), rb = b.split('\n');
  if (ra.length !== rb.length) return { ok: false, where: `lines ${ra.length} != ${rb.length}` };
  let maxRel = 0;
  for (let i = 0; i < ra.length; ++i) {
    const ca = ra[i].split(','), cb = rb[i].split(',');
    if (ca.length !== cb.length) return { ok: false, where: `line ${i + 1}` };
    // A line's largest magnitude: a scaled fitness near 0 is measured against it.
    const top = Math.max(...ca.map((c) => Math.abs(Number(c)) || 0));
    for (let j = 0; j < ca.length; ++j) {
      if (ca[j] === cb[j]) continue;
      const x = Number(ca[j]), y = Number(cb[j]);
      if (ca[j] === '' || Number.isNaN(x) || Number.isNaN(y)) return { ok: false, where: `line ${i + 1}: ${ca[j]} != ${cb[j]}` };
      maxRel = Math.max(maxRel, Math.abs(x - y) / Math.max(Math.abs(x), Math.abs(y), 1e-6 * top));
    }
  }
  return { ok: true, maxRel };
}
