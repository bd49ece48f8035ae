// Run files and the command: a file read into the fields, a bad one refused
// naming its key or its line and column with nothing applied, the fields
// written back as tolvane-ga writes them, and "Copiar orden".
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { ask, loadCore, nativeTool } from './core.mjs';
import { fieldsOf, optionsOf } from './parity.mjs';

const core = await loadCore();
const run = new core.Run();
const defaults = ask(run, 'defaults');
const current = JSON.stringify(defaults);

test('a run file fills the fields it names; the others stay', () => {
  const text = JSON.stringify({ formula: 'x*sin(10*pi*x)+1', min: -1, max: 2, population: 20, length: 10,
    mutation: 0.01, seed: 7, selection: 'tournament:4', elitism: 1, coding: 'gray', note: 'Mirad la curva.' });
  const a = ask(run, 'openRunFile', text, current);
  assert.equal(a.error, undefined);
  assert.deepEqual(a.fields, { ...defaults, formula: 'x*sin(10*pi*x)+1', min: '-1', max: '2', population: '20',
    length: '10', mutation: '0.01', seed: '7', selection: 'tournament:4', elitism: 1, coding: 'gray' });
  assert.equal(a.note, 'Mirad la curva.');
  assert.equal(a.noteGiven, true);
});

test('with a comma as separator the fields take it', () => {
  const r = new core.Run();
  r.setSeparator(',');
  const d = ask(r, 'defaults');
  assert.equal(d.crossover, '0,6');
  const a = ask(r, 'openRunFile', '{"min": -0.5, "crossover": 0.75}', JSON.stringify(d));
  assert.equal(a.fields.min, '-0,5');
  assert.equal(a.fields.crossover, '0,75');
  r.setSeparator('.');
  r.delete();
});

const refusals = [
  // The desktop window's wording, in the program's own texts.
  ['{"population": 200}', 'population: debe ser un número entero de 1 a 100; se leyó 200'],
  ['{"population": "6"}', /^population: /],
  ['{"crossover": 1.5}', /^crossover: /],
  ['{"formula": "x^"}', /^formula: /],
  ['{"colour": "red"}', /^colour: /],
  ['{"population": 6, "population": 7}', 'population: aparece más de una vez'],
  ['{"population": 4, "elitism": 4}',
    'elitism: debe ser un número entero de 0 a 3 (el tamaño de la población menos uno); se leyó 4'],
  ['{"population": 4, "selection": "tournament:5"}',
    'selection: debe ser tournament:K con K de 2 a 4 (el tamaño de la población); se leyó "tournament:5"'],
  ['{"population": 6,\n "length": }', /^línea 2, columna 12: /],
  ['[1, 2]', /./],
  ['', /./],
];
for (const [text, reason] of refusals) {
  test(`refused: ${JSON.stringify(text)}`, () => {
    const a = ask(run, 'openRunFile', text, current);
    assert.equal(a.fields, undefined, 'nothing applied');
    if (typeof reason === 'string') assert.equal(a.error, reason);
    else assert.match(a.error, reason);
  });
}

test('the fields written as a run file are the file tolvane-ga writes', { skip: !existsSync(nativeTool) }, () => {
  const f = fieldsOf(core, { formula: 'x^1.5 + x^0.3', min: '0', max: '15', seed: 42, selection: 'rank:1.7',
    recombination: 'two-point', scaling: true });
  const mine = ask(run, 'runFileText', JSON.stringify(f), 'Una nota.\nDos líneas.');
  const file = path.join(mkdtempSync(path.join(tmpdir(), 'tolvane-file-')), 'run.tolvane');
  execFileSync(nativeTool, [...optionsOf(f), '--note', 'Una nota.\nDos líneas.', '--save-settings', file]);
  assert.equal(mine.text, readFileSync(file, 'utf8'));
  // And read back, the same fields.
  const back = ask(run, 'openRunFile', mine.text, current);
  assert.deepEqual(back.fields, f);
});

test('fields a run cannot take are not written', () => {
  const bad = (over) => ask(run, 'runFileText', JSON.stringify({ ...defaults, ...over }), '').error;
  assert.equal(bad({ population: '0' }), "Tamaño Población debe estar entre 1 y 100; se escribió '0'.");
  assert.equal(bad({ length: '11' }), "Tamaño cadena debe estar entre 2 y 10; se escribió '11'.");
  assert.equal(bad({ mutation: '2' }), "Pro Mut debe estar entre 0 y 1; se escribió '2'.");
  assert.equal(bad({ crossover: 'mucho' }), "Pro Cruce: 'mucho' is not a valid floating point value");
  assert.equal(bad({ seed: '-1' }), "Semilla debe estar entre 0 y 18446744073709551615; se escribió '-1'.");
  assert.equal(bad({ selection: 'tournament:9' }), "Tamaño del torneo debe estar entre 2 y 6; se escribió '9'.");
  assert.equal(bad({ elitism: 6 }), "Élite debe estar entre 0 y 5; se escribió '6'.");
  assert.equal(bad({ formula: 'x^' }), 'Error in Expression');
  assert.equal(bad({ max: 'quince' }), "X Max: 'quince' is not a valid floating point value");
});

test('"Copiar orden": the command repeats the run, byte for byte', { skip: !existsSync(nativeTool) }, () => {
  const r = new core.Run();
  assert.equal(ask(r, 'command').error, 'No hay corrida que repetir: pulse Inicializar.');
  assert.equal(ask(r, 'exportRun').error, 'No hay generaciones que exportar: pulse Inicializar.');
  const f = { ...fieldsOf(core, { formula: "x*(15-x) + 'a'", min: '0', max: '15', seed: 9 }), seed: '' };
  f.formula = 'x*(15-x)';
  assert.equal(ask(r, 'inicializar', JSON.stringify(f)).error, undefined);
  for (let i = 0; i < 3; ++i) ask(r, 'tick');
  const command = ask(r, 'command').text;
  assert.match(command, /^tolvane-ga --formula 'x\*\(15-x\)' --min 0 --max 15 .* --state [0-9a-f]{16}:/);
  // Without a seed the generator's state: the command gives the same first generations.
  const words = command.match(/'[^']*'|\S+/g).slice(1).map((w) => w.replace(/^'(.*)'$/, '$1'));
  const csv = execFileSync(nativeTool, [...words, '--format', 'csv'], { encoding: 'utf8' }).split('\n');
  const mine = ask(r, 'exportRun').csv.split('\n');
  assert.deepEqual(mine.slice(0, 4), csv.slice(0, 4));
  // A change of the choices during the run: no command repeats it.
  ask(r, 'setOperators', JSON.stringify({ ...f, selection: 'sus' }));
  ask(r, 'tick');
  assert.match(ask(r, 'command').error, /^Los ajustes, la fórmula o el intervalo cambiaron/);
  r.delete();
});

test("a lesson's note is shown in the page's language, and saving keeps every language", () => {
  const text = readFileSync(new URL('../../../docs/lessons/selection-pressure.tolvane', import.meta.url), 'utf8');
  const notes = JSON.parse(text).note;
  assert.ok(notes.es && notes.en, 'the lesson carries both languages');
  const r = new core.Run();
  for (const language of ['es', 'en']) {
    r.setLanguage(language);
    const a = ask(r, 'openRunFile', text, current);
    assert.equal(a.error, undefined);
    assert.equal(a.noteGiven, true);
    assert.equal(a.note, notes[language], language);
    const saved = ask(r, 'runFileText', JSON.stringify(a.fields), a.note);
    assert.deepEqual(JSON.parse(saved.text).note, notes, 'both languages saved');
  }
  // A note of its own replaces them.
  const a = ask(r, 'openRunFile', text, current);
  const own = ask(r, 'runFileText', JSON.stringify(a.fields), 'Otra nota.');
  assert.equal(JSON.parse(own.text).note, 'Otra nota.');
  r.delete();
});

test('"Copiar orden" refuses a run whose formula draws random numbers, as the desktop does', () => {
  const r = new core.Run();
  const fields = { ...defaults, formula: 'x^2+rn(0,1)', seed: '3' };
  assert.equal(ask(r, 'inicializar', JSON.stringify(fields)).error, undefined);
  assert.match(ask(r, 'command').error, /^La fórmula sortea números \(rn o rm\)/);
  assert.equal(ask(r, 'inicializar', JSON.stringify({ ...fields, formula: 'x^2' })).error, undefined);
  assert.match(ask(r, 'command').text, /^tolvane-ga /);
  r.delete();
});
