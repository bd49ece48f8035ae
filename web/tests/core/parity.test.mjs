// The browser's run breeds the same chromosomes as tolvane-ga in every
// generation, for a table of formulas and seeds, and its reals agree to
// the relative difference measured here (printed; bounded below).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { loadCore, nativeTool } from './core.mjs';
import { browserRun, compare, compareCsv, fieldsOf, nativeRun } from './parity.mjs';

const core = await loadCore();
const formulas = [
  { formula: 'x^2', min: '0', max: '15' },
  { formula: 'x^3 - 2*x^2 + x/3', min: '-1', max: '2' },
  { formula: '0.25*x^4 - 3*x^3 + 7', min: '-3', max: '10' },
  { formula: 'x*sin(10*pi*x)+1', min: '-1', max: '2' },
  { formula: 'cos(x)^2 + sqrt(x)', min: '0', max: '20' },
  { formula: 'exp(-(x-1)^2)', min: '-2', max: '4' },
  { formula: 'exp(x/2)', min: '0', max: '30' },
  { formula: 'ln(x+1)*x', min: '0', max: '15' },
  { formula: 'x^1.5 + x^0.3', min: '0', max: '15' },
  { formula: '2^x - x^2.5', min: '0', max: '9' },
];
const seeds = [1, 7, 42, 2024];
// The operators a course compares, each on one formula.
const operators = [
  { scaling: true }, { selection: 'sus' }, { selection: 'tournament:3' }, { selection: 'rank:1.7' },
  { elitism: 2 }, { recombination: 'two-point' }, { recombination: 'uniform' }, { coding: 'gray' },
];
const rows = [
  ...formulas.flatMap((f) => seeds.map((seed) => ({ ...f, seed }))),
  ...operators.map((op, i) => ({ ...formulas[i % formulas.length], seed: 100 + i, ...op })),
];

// The largest relative difference allowed: a few units in the last place
// of a double (measured: see the report this test prints).
const BOUND = 1e-13;
let worst = 0, worstScale = 0, worstTable = 0, reals = 0, unequal = 0;

test('tolvane-ga is built', () => assert.ok(existsSync(nativeTool), `${nativeTool} (bash scripts/build.sh)`));

for (const row of rows) {
  const label = `${row.formula} on [${row.min}, ${row.max}], seed ${row.seed}` +
    (row.selection || row.recombination || row.coding || row.scaling || row.elitism ? ` ${JSON.stringify(row)}` : '');
  test(label, { skip: !existsSync(nativeTool) }, () => {
    const f = fieldsOf(core, row);
    const web = browserRun(core, f);
    const native = nativeRun(f);
    assert.equal(web.traces.length, native.traces.length, 'generations');
    for (let g = 0; g < native.traces.length; ++g) {
      const r = compare(web.traces[g], native.traces[g], `generation ${g + 1}`);
      assert.ok(r.ok, r.where);
      assert.ok(r.maxRel <= BOUND, `generation ${g + 1}: relative difference ${r.maxRel}`);
      assert.ok(r.maxScale <= BOUND, `generation ${g + 1}: difference ${r.maxScale} of the largest fitness`);
      worst = Math.max(worst, r.maxRel);
      worstScale = Math.max(worstScale, r.maxScale);
      reals += r.reals;
      unequal += r.unequal;
    }
    const t = compareCsv(web.csv, native.csv);
    assert.ok(t.ok, t.where);
    assert.ok(t.maxRel <= BOUND, `tables: relative difference ${t.maxRel}`);
    worstTable = Math.max(worstTable, t.maxRel);
  });
}

test('the measured difference', { skip: !existsSync(nativeTool) }, (t) => {
  t.diagnostic(`${rows.length} runs, ${reals} reals in the traces, ${unequal} not equal to the bit; ` +
    `largest relative difference ${worst.toExponential(3)}, ${worstScale.toExponential(3)} of the record's ` +
    `largest fitness, ${worstTable.toExponential(3)} in the tables`);
});
