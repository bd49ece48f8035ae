// The step-by-step view's API of the binding: every generation a tick
// breeds is kept and given back as it was recorded, Inicializar empties the
// history, the schema field refuses what the desktop refuses, and the
// schemata's table follows every kept generation.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ask, loadCore } from './core.mjs';

const core = await loadCore();

function started(changes) {
  const run = new core.Run();
  run.setSeparator('.');
  const fields = { ...ask(run, 'defaults'), seed: '5', ...changes };
  assert.equal(ask(run, 'inicializar', JSON.stringify(fields)).error, undefined);
  assert.equal(ask(run, 'correr', JSON.stringify(fields)).error, undefined);
  return { run, fields };
}

test('the kept generations are the ticks’ records, for every choice', () => {
  for (const changes of [
    {},
    { population: '7', length: '5', selection: 'tournament:3', elitism: 2, recombination: 'uniform', coding: 'gray' },
    { population: '10', length: '6', selection: 'sus', scaling: true },
    { population: '9', selection: 'rank:1.2', recombination: 'two-point' },
  ]) {
    const { run, fields } = started({ generations: '20', ...changes });
    const traces = [];
    for (let i = 0; i < 8; i++) traces.push(ask(run, 'tick').trace);
    assert.deepEqual(ask(run, 'history').count, 8);
    const history = ask(run, 'history');
    assert.equal(history.first, 1);
    assert.equal(history.last, 8);
    assert.equal(history.limit, 64 * 2 ** 20);
    assert.ok(history.bytes > 0 && history.bytes < history.limit);
    traces.forEach((line, i) => {
      assert.equal(ask(run, 'traceLine', i).trace, line, `${JSON.stringify(changes)}: generation ${i + 1}`);
      const g = ask(run, 'generation', i, 'ruleta');
      assert.equal(g.generation, i + 1);
      const t = JSON.parse(line);
      assert.equal(g.ruleta.rows.length, t.parents.length);
      // The copies obtained add up to twice the pairs: one more than an odd population.
      assert.equal(g.ruleta.copies, 2 * t.pairs.length);
      const shares = g.ruleta.shares.reduce((a, b) => a + b, 0);
      if (!fields.selection?.startsWith('tournament')) assert.ok(Math.abs(shares - 1) < 1e-9, `shares add to ${shares}`);
    });
    assert.match(ask(run, 'generation', 8, '').error, /No hay generaciones/);
    assert.match(ask(run, 'traceLine', -1).error, /No hay generaciones/);
    ask(run, 'inicializar', JSON.stringify(fields));
    assert.equal(ask(run, 'history').count, 0, 'Inicializar empties the history');
    run.delete();
  }
});

test('the schema field refuses as the desktop does, and follows every kept generation', () => {
  const before = new core.Run();
  // Before a run no length is known: only the characters are checked.
  assert.deepEqual(ask(before, 'setSchemata', '1*'), { schemata: ['1*'] });
  before.delete();

  const { run } = started({ generations: '20' });
  for (let i = 0; i < 5; i++) ask(run, 'tick');
  for (const [text, error] of [
    ['1***,,0***', { kind: 'empty', number: 2 }],
    ['1*2*', { kind: 'character', number: 1, schema: '1*2*', position: 3, character: '2' }],
    ['1***, 1é**', { kind: 'character', number: 2, schema: '1é**', position: 2, character: 'é' }],
    ['1***,1*', { kind: 'length', number: 2, schema: '1*', length: 2, expected: 4 }],
  ]) {
    const answer = ask(run, 'setSchemata', text);
    for (const [key, value] of Object.entries(error)) assert.equal(answer.error[key], value, `${text}: ${key}`);
  }
  assert.deepEqual(ask(run, 'setSchemata', ' 1*** , **01 ').schemata, ['1***', '**01']);
  const table = ask(run, 'schemaRows', 0, 4);
  assert.equal(table.rows.length, 10);
  assert.deepEqual(
    table.rows.slice(0, 2).map((r) => [r.generation, r.schema, r.order, r.definingLength]),
    [
      ['1', '1***', '1', '0'],
      ['1', '**01', '2', '1'],
    ],
  );
  table.rows.forEach((r) => {
    const instances = ask(run, 'instances', r.index, r.schema === '1***' ? 0 : 1);
    assert.equal(String(instances.length), r.instances);
    assert.ok(r.bound === null || /^\d+\.\d{4}$/.test(r.bound), r.bound);
  });
  assert.equal(table.series.length, 2);
  assert.deepEqual(table.series[0].boundGenerations, [2, 3, 4, 5, 6]);
  // A generation bred after the list is set is counted too.
  ask(run, 'tick');
  assert.equal(ask(run, 'schemaRows', 5, 5).rows.length, 2);
  // Under a tournament the theorem's bound does not apply.
  const { run: tournament } = started({ generations: '20', selection: 'tournament:2' });
  ask(tournament, 'tick');
  ask(tournament, 'setSchemata', '1***');
  assert.equal(ask(tournament, 'schemaRows', 0, 0).rows[0].bound, null);
  run.delete();
  tournament.delete();
});

test('without the ticks’ trace lines, Exportar writes the same lines from the kept generations', () => {
  const exported = [];
  for (const on of [true, false]) {
    const run = new core.Run();
    run.setSeparator('.');
    run.setTickTrace(on);
    const fields = { ...ask(run, 'defaults'), seed: '9', population: '7', generations: '12', selection: 'tournament:2', elitism: 1 };
    ask(run, 'inicializar', JSON.stringify(fields));
    ask(run, 'correr', JSON.stringify(fields));
    for (let i = 0; i < 6; i++) assert.equal(ask(run, 'tick').trace === undefined, !on);
    exported.push(ask(run, 'exportRun'));
    run.delete();
  }
  assert.equal(exported[0].trace.split('\n').length, 7);
  assert.deepEqual(exported[1], exported[0]);
});
