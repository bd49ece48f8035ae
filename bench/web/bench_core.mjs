// The browser's core against the native one and against plain JavaScript:
// the time of a generation over 10,000 generations of 100 individuals of 10
// genes (roulette, one-point crossover, bit mutation), never a timed test.
//   NODE_PATH=... node bench/web/bench_core.mjs   (after scripts/web-core.sh --build and scripts/build.sh)
// The native figure is build/tolvane-ga's run (10,000 generations less one
// of no generation, so that start-up drops out); the core's, the same run in
// WebAssembly through the binding (benchAdvance: the core alone; tick: with
// the page's view and the --trace record of every generation); the plain
// loop breeds the same way in doubles with a 32-bit generator.
import { execFileSync } from 'node:child_process';
import { performance } from 'node:perf_hooks';
import { loadCore, nativeTool, ask } from '../../web/tests/core/core.mjs';

const GENERATIONS = 10000, POPULATION = 100, LENGTH = 10;
// The ticks with their views and records are timed over fewer generations:
// today each takes tens of milliseconds (the portable shortest-text search of
// rtl/Chars, up to 17 printf and strtod per real).
const TICKS = 300;
const formulas = [
  { formula: 'x^2', min: 0, max: 15, js: (x) => x * x },
  { formula: 'x*sin(10*pi*x)+1', min: -1, max: 2, js: (x) => x * Math.sin(10 * Math.PI * x) + 1 },
];
const best = (f, n = 3) => Math.min(...Array.from({ length: n }, f));

function native(row) {
  const time = (g) => best(() => {
    const t = performance.now();
    execFileSync(nativeTool, ['--formula', row.formula, '--min', String(row.min), '--max', String(row.max),
      '--population', String(POPULATION), '--length', String(LENGTH), '--generations', String(g), '--seed', '1',
      '--output', '/dev/null']);
    return performance.now() - t;
  });
  // generations g breeds g + 1 of them, and 0 breeds 2.
  return (time(GENERATIONS - 1) - time(0)) / (GENERATIONS - 2);
}

function wasm(core, row, full) {
  return best(() => {
    const run = new core.Run();
    const f = { ...ask(run, 'defaults'), formula: row.formula, min: String(row.min), max: String(row.max),
      population: String(POPULATION), length: String(LENGTH), generations: String(GENERATIONS - 1), seed: '1' };
    ask(run, 'inicializar', JSON.stringify(f));
    const t = performance.now();
    if (full) {
      for (let g = 0; g < TICKS; ++g) {
        const tick = JSON.parse(run.tick());
        if (tick.state.paused && !tick.state.finished) run.correr(JSON.stringify(f));
      }
    } else {
      run.benchAdvance(GENERATIONS);
    }
    const ms = performance.now() - t;
    run.delete();
    return ms / (full ? TICKS : GENERATIONS);
  });
}

// The simple genetic algorithm in plain JavaScript, doubles throughout.
function plain(row) {
  let s = 0x9e3779b9 | 0;
  const random = () => {  // mulberry32
    s = (s + 0x6d2b79f5) | 0;
    let t = Math.imul(s ^ (s >>> 15), 1 | s);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const flip = (p) => p === 1 || random() <= p;
  const n = POPULATION, L = LENGTH, pc = 0.6, pm = 0.033;
  const decode = (c) => { let v = 0; for (let j = 0; j < L; ++j) v = v * 2 + c[j]; return row.min + v * (row.max - row.min) / (2 ** L - 1); };
  const score = (c) => Math.max(row.js(decode(c)), 0);
  let pop = Array.from({ length: n }, () => Uint8Array.from({ length: L }, () => (flip(0.5) ? 1 : 0)));
  let fit = pop.map(score);
  return best(() => {
    const t = performance.now();
    for (let g = 0; g < GENERATIONS; ++g) {
      const sum = fit.reduce((a, b) => a + b, 0);
      const select = () => { const target = random() * sum; let acc = 0, j = 0; while (j < n - 1 && (acc += fit[j]) < target) ++j; return j; };
      const next = [], nextFit = [];
      for (let k = 0; k < n; k += 2) {
        const a = pop[select()], b = pop[select()];
        const site = flip(pc) ? 1 + Math.floor(random() * (L - 2)) : L;
        for (const [p, q] of [[a, b], [b, a]]) {
          const c = new Uint8Array(L);
          for (let j = 0; j < L; ++j) { c[j] = j < site ? p[j] : q[j]; if (flip(pm)) c[j] ^= 1; }
          next.push(c);
          nextFit.push(score(c));
        }
      }
      pop = next.slice(0, n);
      fit = nextFit.slice(0, n);
    }
    return (performance.now() - t) / GENERATIONS;
  });
}

const core = await loadCore();
const us = (ms) => `${(ms * 1000).toFixed(2)} µs`;
for (const row of formulas) {
  const n = native(row), w = wasm(core, row, false), wt = wasm(core, row, true), js = plain(row);
  console.log(`${row.formula} on [${row.min}, ${row.max}], ${POPULATION} individuals of ${LENGTH} genes, ` +
    `${GENERATIONS} generations, per generation:`);
  console.log(`  native tolvane-ga        ${us(n)}`);
  console.log(`  WebAssembly core         ${us(w)}   ${(w / n).toFixed(2)}x native   ${(w / js).toFixed(2)}x plain JS`);
  console.log(`  WebAssembly tick (page)  ${us(wt)}   ${(wt / n).toFixed(2)}x native (over ${TICKS} generations)`);
  console.log(`  plain JavaScript         ${us(js)}`);
}
