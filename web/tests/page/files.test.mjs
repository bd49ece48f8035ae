// Run files and links: lessons by link, runs in the fragment, files opened
// by the picker and by drag and drop, saved and exported as downloads, the
// command copied; bad ones refused whole, and nothing from them ever taken
// as markup.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { errorText, fill, launch, named, open, press, root, runToEnd, shown } from './browser.mjs';
import { lastGeneration, tool, words } from './native.mjs';

let browser;
let url;
let close;
let downloads;
before(async () => {
  ({ browser, url, close } = await launch());
  downloads = mkdtempSync(path.join(tmpdir(), 'tolvane-downloads-'));
});
after(async () => {
  await close?.();
  rmSync(downloads, { recursive: true, force: true });
});

const lesson = (name) => readFileSync(path.join(root, 'docs/lessons', `${name}.tolvane`), 'utf8');
const base64url = (text) => Buffer.from(text, 'utf8').toString('base64url');
const fieldValues = (page) =>
  page.evaluate(() =>
    Object.fromEntries(
      ['No_ind', 'Tam_cad', 'Pro_cruce', 'Pro_mut', 'Max_gen', 'Semilla', 'Seleccion', 'TamTorneo', 'Elite', 'Recombinacion', 'Codificacion'].map(
        (id) => [id, document.getElementById(id).value],
      ),
    ),
  );
const inForce = (page) => page.$eval('#formula-en-vigor', (e) => e.textContent);
const defaults = { No_ind: '6', Tam_cad: '4', Pro_cruce: '0,6', Pro_mut: '0,033', Max_gen: '10', Semilla: '', Seleccion: 'roulette' };

// The files an action downloads, by name, in a page opened with
// { downloads: dir }.
async function downloaded(dir, action, count = 1) {
  await action();
  const deadline = Date.now() + 10_000;
  for (;;) {
    const files = readdirSync(dir).filter((f) => !f.endsWith('.crdownload'));
    if (files.length >= count) return Object.fromEntries(files.map((f) => [f, readFileSync(path.join(dir, f), 'utf8')]));
    if (Date.now() > deadline) throw new Error(`no download in ${dir}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

describe('a lesson by link', () => {
  test('?lesson=selection-pressure sets the fields, shows the note, and runs the desktop’s run', async () => {
    const { page, problems, context } = await open(browser, url, '?lesson=selection-pressure');
    assert.equal(await inForce(page), 'x*sin(10*pi*x)+1');
    const file = JSON.parse(lesson('selection-pressure'));
    const [kind, parameter] = file.selection.split(':');
    const values = await fieldValues(page);
    assert.deepEqual(
      [values.No_ind, values.Tam_cad, values.Pro_cruce, values.Pro_mut, values.Max_gen, values.Semilla],
      [file.population, file.length, file.crossover, file.mutation, file.generations, file.seed].map((v) => String(v).replace('.', ',')),
    );
    assert.equal(values.Seleccion, kind);
    if (kind === 'tournament') assert.equal(values.TamTorneo, parameter ?? '2');
    assert.equal(values.Recombinacion, file.recombination);
    assert.equal(await page.$eval('#Frm_Nota', (d) => d.open), true);
    assert.notEqual(await page.$eval('#nota-texto', (e) => e.textContent), '');
    await press(page, 'Cerrar');
    await fill(page, 'Intervalo', '50');
    await runToEnd(page, file.generations);
    const desktop = lastGeneration(['--settings', path.join(root, 'docs/lessons/selection-pressure.tolvane')]);
    const ours = await shown(page);
    assert.deepEqual(ours.rows.map((r) => r.map((t) => t.replace(',', '.'))), desktop.rows);
    assert.deepEqual(problems, []);
    await context.close();
  });

  // A lesson's note in the page's language, where the file has one for it.
  test('the note of a lesson in the page’s language', async () => {
    for (const language of ['es', 'en']) {
      const { page, context } = await open(browser, url, '?lesson=selection-pressure', { language });
      const note = JSON.parse(lesson('selection-pressure')).note;
      assert.equal(await page.$eval('#nota-texto', (e) => e.textContent), typeof note === 'string' ? note : note[language]);
      await context.close();
    }
  });

  const bad = [
    ['?lesson=../index', '«../index.tolvane»'],
    ['?lesson=Selection-Pressure', '«Selection-Pressure.tolvane»'],
    ['?lesson=no-such-lesson', '«no-such-lesson.tolvane»: no existe esa lección'],
    ['#run=%%%', '«enlace»: el enlace no es un texto UTF-8 en base64url'],
    [`#run=${base64url('{"formula": 3}')}`, '«enlace»: formula: debe ser una cadena, no un número'],
    [`#run=${base64url('{\n  "population": 30,\n  "length": \n}')}`, /«enlace»: línea 4, columna 1: /],
    [`#run=${base64url('{"population": 30, "elitism": 30}')}`, /«enlace»: elitism: /],
    [`#run=${Buffer.from([0xff, 0xfe, 0x7b]).toString('base64url')}`, 'el enlace no es un texto UTF-8 en base64url'],
  ];
  test('a bad link is refused with its reason, and the page keeps its defaults', async () => {
    for (const [address, reason] of bad) {
      const { page, problems, context } = await open(browser, url, address);
      const message = await errorText(page);
      assert.match(message, /^No se pudo abrir la corrida «/, address);
      if (typeof reason === 'string') assert.ok(message.includes(reason), `${address}: ${message}`);
      else assert.match(message, reason, address);
      const values = await fieldValues(page);
      for (const [id, text] of Object.entries(defaults)) assert.equal(values[id], text, `${address} ${id}`);
      assert.equal(await inForce(page), 'x^2', address);
      assert.deepEqual(problems.filter((p) => !p.includes('404')), [], address);
      await context.close();
    }
  });
});

describe('a run in the link', () => {
  test('Copiar enlace carries the fields; the link opens them and its note as text', async () => {
    const { page, context } = await open(browser, url, '', { clipboard: true });
    const note = '<img src=x id=injected onerror="document.title=1">\n<script>document.title=2</script> «ñ» 🧬';
    const run = {
      formula: 'sin(x)*x',
      min: -3.5,
      max: 12,
      population: 20,
      length: 8,
      crossover: 0.75,
      mutation: 0.02,
      generations: 12,
      seed: 99,
      selection: 'rank:1.8',
      elitism: 2,
      recombination: 'uniform',
      coding: 'gray',
      scaling: true,
      note,
    };
    // A file first (through the picker), so that the note travels too.
    const file = path.join(downloads, 'with-note.tolvane');
    writeFileSync(file, JSON.stringify(run, null, 2));
    const [chooser] = await Promise.all([page.waitForFileChooser(), press(page, 'Abrir corrida...')]);
    await chooser.accept([file]);
    await page.waitForSelector('#Frm_Nota[open]');
    await press(page, 'Cerrar');
    const opened = await fieldValues(page);
    await press(page, 'Copiar enlace');
    await page.waitForFunction(() => document.getElementById('estado').textContent !== '');
    const link = await page.evaluate(() => navigator.clipboard.readText());
    assert.match(link, /^http:\/\/127\.0\.0\.1:\d+\/#run=[A-Za-z0-9_-]+$/);
    const text = Buffer.from(link.split('#run=')[1], 'base64url').toString('utf8');
    assert.equal(JSON.parse(text).note, note);

    const second = await open(browser, url, link);
    assert.equal(await errorText(second.page), '');
    assert.deepEqual(await fieldValues(second.page), opened);
    assert.equal(await inForce(second.page), 'sin(x)*x');
    assert.equal(await second.page.$eval('#Escalar', (e) => e.checked), true);
    assert.equal(await second.page.$eval('#nota-texto', (e) => e.textContent), note);
    assert.equal(await second.page.$$eval('#injected, #nota-texto *', (e) => e.length), 0);
    assert.equal(await second.page.title(), 'Algoritmo Genético Simple');
    assert.deepEqual(second.problems, []);
    await second.context.close();
    await context.close();
  });
});

describe('run files', () => {
  test('a file dropped on the page opens; a bad one is refused whole, naming line and column', async () => {
    const { page, problems, context } = await open(browser, url);
    const drop = (name, text) =>
      page.evaluate(
        (name, text) => {
          const data = new DataTransfer();
          data.items.add(new File([text], name, { type: 'application/json' }));
          for (const type of ['dragenter', 'dragover', 'drop'])
            document.querySelector('main').dispatchEvent(new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true }));
        },
        name,
        text,
      );
    await drop('bad.tolvane', '{\n  "formula": "x^3",\n  "population": 12,\n  "min": "0"\n}');
    await page.waitForFunction(() => document.getElementById('error').textContent !== '');
    assert.equal(await errorText(page), 'No se pudo abrir la corrida «bad.tolvane»: min: debe ser un número, no una cadena');
    assert.equal(await inForce(page), 'x^2');
    assert.equal((await fieldValues(page)).No_ind, '6');
    await drop('syntax.tolvane', '{\n  "formula": "x^3",\n  "population": 12,,\n}');
    await page.waitForFunction(() => document.getElementById('error').textContent.includes('syntax'));
    assert.match(await errorText(page), /^No se pudo abrir la corrida «syntax\.tolvane»: línea 3, columna 20: /);
    assert.equal((await fieldValues(page)).No_ind, '6');
    await drop('good.tolvane', '{"formula": "x^3", "population": 12, "max": 2.5}');
    await page.waitForFunction(() => document.getElementById('formula-en-vigor').textContent === 'x^3');
    assert.equal((await fieldValues(page)).No_ind, '12');
    assert.equal(await page.$eval('#xmax-en-vigor', (e) => e.textContent), '2,5');
    assert.equal(await page.$eval('#Frm_Nota', (d) => d.open), false);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('Guardar corrida downloads the run file the desktop writes; it opens again to the same fields', async () => {
    const dir = mkdtempSync(path.join(downloads, 'd-'));
    const { page, context } = await open(browser, url, '', { downloads: dir });
    await fill(page, 'Tamaño Población (Max 100)', '40');
    await fill(page, 'Pro Mut', '0,125');
    await fill(page, 'Semilla', '5');
    await page.select('#Seleccion', 'sus');
    const files = await downloaded(dir, () => press(page, 'Guardar corrida...'));
    const [name] = Object.keys(files);
    assert.equal(name, 'corrida.tolvane');
    const saved = files[name];
    const written = path.join(dir, 'desktop.tolvane');
    execFileSync(tool, ['--population', '40', '--mutation', '0.125', '--seed', '5', '--selection', 'sus', '--save-settings', written]);
    assert.deepEqual(JSON.parse(saved), JSON.parse(readFileSync(written, 'utf8')));
    const again = await open(browser, url, `#run=${base64url(saved)}`);
    assert.deepEqual(await fieldValues(again.page), await fieldValues(page));
    await again.context.close();
    // A run that Inicializar would refuse is not saved.
    await fill(page, 'Tamaño Población (Max 100)', '0');
    await press(page, 'Guardar corrida...');
    assert.equal(await errorText(page), "Tamaño Población debe estar entre 1 y 100; se escribió '0'.");
    await context.close();
  });

  test('Copiar orden repeats the run, and Exportar writes tolvane-ga’s CSV', async () => {
    const dir = mkdtempSync(path.join(downloads, 'd-'));
    const { page, context } = await open(browser, url, '', { clipboard: true, downloads: dir });
    await press(page, 'Copiar orden');
    assert.equal(await errorText(page), 'No hay corrida que repetir: pulse Inicializar.');
    await press(page, 'Exportar...');
    assert.equal(await errorText(page), 'No hay generaciones que exportar: pulse Inicializar.');
    await fill(page, 'Intervalo', '50');
    await fill(page, 'Semilla', '31');
    await fill(page, 'Generaciones', '6');
    await runToEnd(page, 6);
    await press(page, 'Copiar orden');
    await page.waitForFunction(() => document.getElementById('estado').textContent !== '');
    const command = await page.evaluate(() => navigator.clipboard.readText());
    const args = words(command);
    assert.equal(args[0], 'tolvane-ga');
    const desktop = lastGeneration(args.slice(1));
    assert.deepEqual((await shown(page)).rows.map((r) => r.map((t) => t.replace(',', '.'))), desktop.rows);
    const files = await downloaded(dir, () => press(page, 'Exportar...'), 2);
    const csv = execFileSync(tool, [...args.slice(1), '--format', 'csv', '--individuals'], { encoding: 'utf8' });
    assert.equal(files['corrida.csv'], csv);
    const traceFile = path.join(downloads, 'desktop.jsonl');
    execFileSync(tool, [...args.slice(1), '--trace', traceFile, '--format', 'csv']);
    const trace = readFileSync(traceFile, 'utf8');
    const traceLines = files['corrida.jsonl'].trim().split('\n');
    assert.equal(traceLines.length, 7);
    assert.ok(trace.includes(traceLines[0]), 'the first generation’s record is tolvane-ga’s');
    assert.match(await page.$eval('#estado', (e) => e.textContent), /corrida\.csv.*corrida\.jsonl/);
    // A choice changed between generations applies to the next one: no
    // command repeats that run any more.
    await page.select('#Seleccion', 'sus');
    await press(page, 'Correr');
    await page.waitForFunction(() => document.body.dataset.generation === '8' && document.body.dataset.running === 'false');
    await press(page, 'Copiar orden');
    assert.equal(
      await errorText(page),
      'Los ajustes, la fórmula o el intervalo cambiaron durante la corrida: ninguna orden la repite.  Pulse Inicializar para empezar otra.',
    );
    await context.close();
  });
});
