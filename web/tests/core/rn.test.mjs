// rn (and rm) seed the generator from the clock whenever a formula using them
// is compiled ("Inicializar", "Correr"), on the desktop as in the browser:
// no run of such a formula repeats unless the clock is stopped.  With both
// clocks stopped at 1 s (tolvane-ga under a preload of fixed-clock.c, the
// core with performance.now and Date.now fixed), the browser breeds the
// same chromosomes as tolvane-ga.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { loadCore, nativeTool } from './core.mjs';
import { browserRun, compare, fieldsOf, nativeRun } from './parity.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const core = await loadCore();

function preload() {
  const lib = path.join(mkdtempSync(path.join(tmpdir(), 'tolvane-clock-')), 'fixed-clock.so');
  execFileSync('cc', ['-shared', '-fPIC', '-O2', '-o', lib, path.join(here, 'fixed-clock.c')]);
  return lib;
}

// The browser core's clock at 1000 ms while `f` runs.
function stopped(f) {
  const now = performance.now, date = Date.now;
  performance.now = () => 1000;
  Date.now = () => 1000;
  try {
    return f();
  } finally {
    performance.now = now;
    Date.now = date;
  }
}

const rows = [
  { formula: 'x^2 * (1 + rn(4, 1))', min: '0', max: '15', seed: 3 },
  { formula: 'x + 5*rn(2, 0)', min: '0', max: '10', seed: 11, generations: 20 },
  { formula: 'sin(x) + rn(3, 2) + 1', min: '0', max: '6', seed: 5, selection: 'tournament:3' },
];

for (const row of rows) {
  test(`${row.formula}, clocks stopped`, { skip: !existsSync(nativeTool) }, () => {
    const lib = preload();
    const f = fieldsOf(core, row);
    const web = stopped(() => browserRun(core, f));
    const native = nativeRun(f, { ...process.env, LD_PRELOAD: lib });
    assert.equal(web.traces.length, native.traces.length);
    for (let g = 0; g < native.traces.length; ++g) {
      const r = compare(web.traces[g], native.traces[g], `generation ${g + 1}`);
      assert.ok(r.ok, r.where);
      assert.ok(r.maxRel <= 1e-13, `generation ${g + 1}: ${r.maxRel}`);
    }
  });
}
