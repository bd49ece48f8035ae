// The page's run against the desktop's: the fields' defaults and checks,
// the equation window's rule, a whole run compared line by line with the
// native tolvane-ga, and displays that survive every value a formula gives.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { errorText, fill, launch, named, open, press, runToEnd, setEquation, shown } from './browser.mjs';
import { lastGeneration } from './native.mjs';

let browser;
let url;
let close;
before(async () => ({ browser, url, close } = await launch()));
after(async () => close?.());

const value = (page, name) => named(page, name).then((e) => e.evaluate((x) => x.value));

describe('the main window at start', () => {
  test('the desktop defaults, in the language’s notation, and Correr disabled', async () => {
    for (const [language, crossover, mutation] of [
      ['es', '0,6', '0,033'],
      ['en', '0.6', '0.033'],
    ]) {
      const { page, problems, context } = await open(browser, url, '', { language });
      const names =
        language === 'es'
          ? ['Tamaño Población (Max 100)', 'Tamaño cadena (Max 10)', 'Pro Cruce', 'Pro Mut', 'Generaciones', 'Semilla']
          : ['Population size (Max 100)', 'String length (Max 10)', 'Crossover', 'Mutation', 'Generations', 'Seed'];
      const values = [];
      for (const name of names) values.push(await value(page, name));
      assert.deepEqual(values, ['6', '4', crossover, mutation, '10', '']);
      const run = await named(page, language === 'es' ? 'Correr' : 'Run');
      assert.equal(await run.evaluate((b) => b.disabled), true);
      assert.equal(await page.$eval('#formula-en-vigor', (e) => e.textContent), 'x^2');
      assert.equal(await page.title(), language === 'es' ? 'Algoritmo Genético Simple' : 'Simple Genetic Algorithm');
      assert.equal(await value(page, language === 'es' ? 'Intervalo' : 'Interval'), '500');
      assert.deepEqual(problems, []);
      await context.close();
    }
  });
});

describe('a run is the desktop’s run', () => {
  const cases = [
    { language: 'es', formula: 'x^2', min: '0', max: '15', fields: {}, seed: '7', generations: 10 },
    {
      language: 'en',
      formula: 'x*sin(10*pi*x)+1',
      min: '-1',
      max: '2',
      fields: { population: '30', length: '10', crossover: '0.8', mutation: '0.01' },
      seed: '3',
      generations: 25,
    },
    {
      language: 'es',
      formula: '-(x-3)^2+100',
      min: '0',
      max: '7,5',
      fields: { population: '11', length: '7', crossover: '0,9', mutation: '0,05' },
      seed: '123456789',
      generations: 15,
      operators: { selection: 'Torneo', tournament: '3', elite: '2', recombination: 'Dos puntos' },
    },
  ];
  for (const c of cases) {
    test(`${c.formula} on [${c.min}, ${c.max}], seed ${c.seed}, ${c.language}`, async () => {
      const { page, problems, context } = await open(browser, url, '', { language: c.language });
      const es = c.language === 'es';
      await fill(page, es ? 'Intervalo' : 'Interval', '50');
      await setEquation(page, c.formula, c.min, c.max);
      const captions = es
        ? { population: 'Tamaño Población (Max 100)', length: 'Tamaño cadena (Max 10)', crossover: 'Pro Cruce', mutation: 'Pro Mut' }
        : { population: 'Population size (Max 100)', length: 'String length (Max 10)', crossover: 'Crossover', mutation: 'Mutation' };
      for (const [key, text] of Object.entries(c.fields)) await fill(page, captions[key], text);
      await fill(page, es ? 'Generaciones' : 'Generations', String(c.generations));
      await fill(page, es ? 'Semilla' : 'Seed', c.seed);
      const args = ['--formula', c.formula, '--min', c.min.replace(',', '.'), '--max', c.max.replace(',', '.')];
      args.push('--generations', String(c.generations), '--seed', c.seed);
      for (const [key, text] of Object.entries(c.fields)) args.push(`--${key}`, text.replace(',', '.'));
      if (c.operators) {
        await page.select('#Seleccion', 'tournament');
        await fill(page, 'Tamaño del torneo', c.operators.tournament);
        await fill(page, 'Élite', c.operators.elite);
        await page.select('#Recombinacion', 'two-point');
        args.push('--selection', `tournament:${c.operators.tournament}`, '--elitism', c.operators.elite);
        args.push('--recombination', 'two-point');
      }
      assert.equal(await runToEnd(page, c.generations), c.generations + 1);
      const page_ = await shown(page);
      const desktop = lastGeneration(args);
      const sep = (text) => (es ? text.replaceAll(',', '.') : text);
      assert.deepEqual(
        page_.rows.map((row) => row.map(sep)),
        desktop.rows,
      );
      const labels = es
        ? ['Máximo = ', 'Promedio = ', 'Mínimo = ', 'Suma Fitness = ']
        : ['Maximum = ', 'Average = ', 'Minimum = ', 'Fitness sum = '];
      assert.deepEqual(
        page_.statistics.map(sep),
        desktop.statistics.map((line, i) => labels[i] + line.slice(line.indexOf('= ') + 2)),
      );
      if (es) assert.match(page_.statistics[0], /^Máximo = \d+,\d{4}$/);
      // Every generation is on the fitness chart, and the run is stopped.
      assert.equal(await page.$eval('#Todo_boton', (b) => b.getAttribute('aria-pressed')), 'false');
      assert.deepEqual(problems, []);
      await context.close();
    });
  }

  test('Correr pauses the run and goes on with the counter where it was', async () => {
    const { page, context } = await open(browser, url);
    await fill(page, 'Intervalo', '200');
    await fill(page, 'Generaciones', '30');
    await press(page, 'Inicializar');
    await page.waitForFunction(() => document.body.dataset.generation === '1' && document.body.dataset.running === 'false');
    await press(page, 'Correr');
    await page.waitForFunction(() => Number(document.body.dataset.generation) >= 3);
    await press(page, 'Correr');
    const paused = await page.$eval('body', (b) => Number(b.dataset.generation));
    assert.equal(await page.$eval('#Todo_boton', (b) => b.getAttribute('aria-pressed')), 'false');
    await new Promise((resolve) => setTimeout(resolve, 700));
    assert.equal(await page.$eval('body', (b) => Number(b.dataset.generation)), paused);
    await fill(page, 'Intervalo', '50');
    await press(page, 'Correr');
    await page.waitForFunction(() => document.body.dataset.running === 'false' && document.body.dataset.generation === '31', {
      timeout: 30_000,
    });
    // After the end each Correr breeds one more generation.
    await press(page, 'Correr');
    await page.waitForFunction(() => document.body.dataset.generation === '32' && document.body.dataset.running === 'false');
    await context.close();
  });
});

describe('the charts’ check boxes', () => {
  test('unticked, the fitness chart gets no points and Correr hides it; ticked again it goes on from there', async () => {
    const { page, context } = await open(browser, url);
    await fill(page, 'Intervalo', '150');
    await fill(page, 'Generaciones', '12');
    await press(page, 'Inicializar');
    await page.waitForFunction(() => document.body.dataset.generation === '1' && document.body.dataset.running === 'false');
    await press(page, 'Gráfica del Fitness');
    await press(page, 'Correr');
    assert.equal(await page.$eval('#vista-fitness', (e) => e.hidden), true);
    await page.waitForFunction(() => Number(document.body.dataset.generation) >= 4);
    await press(page, 'Gráfica del Fitness');
    await page.waitForFunction(() => document.body.dataset.generation === '13' && document.body.dataset.running === 'false', {
      timeout: 20_000,
    });
    const drawn = (await page.$eval('#grafica-fitness', (e) => e.dataset.generations)).split(' ').map(Number);
    assert.equal(drawn[0], 1);
    assert.ok(drawn[1] >= 5, `a gap after generation 1: ${drawn}`);
    assert.equal(drawn[drawn.length - 1], 13);
    await press(page, 'Correr');
    assert.equal(await page.$eval('#vista-fitness', (e) => e.hidden), false);
    await context.close();
  });
});

describe('the fields are checked as on the desktop', () => {
  const refusals = [
    ['es', 'Tamaño Población (Max 100)', '0', "Tamaño Población debe estar entre 1 y 100; se escribió '0'."],
    ['en', 'Population size (Max 100)', '101', "Population size must be between 1 and 100; '101' was typed."],
    ['es', 'Tamaño cadena (Max 10)', '11', "Tamaño cadena debe estar entre 2 y 10; se escribió '11'."],
    ['es', 'Pro Cruce', '1,5', "Pro Cruce debe estar entre 0 y 1; se escribió '1,5'."],
    ['en', 'Mutation', '-0.1', "Mutation must be between 0 and 1; '-0.1' was typed."],
    ['es', 'Pro Mut', 'abc', /^Pro Mut: /],
    ['en', 'Generations', 'x', /^Generations: /],
    ['es', 'Semilla', '12a', /^Semilla debe estar entre 0 y 18446744073709551615; se escribió '12a'\.$/],
  ];
  test('a refused field is named in the message, and nothing runs', async () => {
    for (const [language, name, text, message] of refusals) {
      const { page, context } = await open(browser, url, '', { language });
      await fill(page, name, text);
      await press(page, language === 'es' ? 'Inicializar' : 'Initialise');
      const shownMessage = await errorText(page);
      if (typeof message === 'string') assert.equal(shownMessage, message, name);
      else assert.match(shownMessage, message, name);
      assert.equal(await page.$eval('#Todo_boton', (b) => b.disabled), true, name);
      assert.equal(await page.$$eval('#filas tr', (rows) => rows.length), 0, name);
      await context.close();
    }
  });
});

describe('the equation window', () => {
  test('a refused formula keeps the window open; an unconfirmed one never runs', async () => {
    const { page, problems, context } = await open(browser, url);
    await press(page, ' Ecuación');
    await fill(page, 'Ecuación a Trabajar', '2x');
    await press(page, 'Regresar');
    assert.equal(await page.$eval('#ecuacion-error', (e) => e.textContent), 'Error in Expression');
    assert.equal(await page.$eval('#Frm_Ecuacion', (d) => d.open), true);
    // A bound that does not read is refused too, naming the field.
    await fill(page, 'Ecuación a Trabajar', 'x^3');
    await fill(page, 'X Max', '1e400');
    await press(page, 'Regresar');
    assert.match(await page.$eval('#ecuacion-error', (e) => e.textContent), /^X Max: /);
    // Escape: the window closes and the equation in force stays.
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('#Frm_Ecuacion', (d) => d.open), false);
    assert.equal(await page.$eval('#formula-en-vigor', (e) => e.textContent), 'x^2');
    await fill(page, 'Generaciones', '0');
    await press(page, 'Inicializar');
    await page.waitForFunction(() => document.body.dataset.generation === '1');
    const { rows } = await shown(page);
    for (const [chromosome, decimal, fitness] of rows) {
      const x = parseInt(chromosome, 2);
      assert.equal(decimal.split('- ')[1], `${x},0000`);
      assert.equal(fitness.split('- ')[1], `${x * x},0000`);
    }
    // Reopened, the window shows the equation in force, not the text left.
    await press(page, ' Ecuación');
    assert.equal(await page.$eval('#Ecuacion_edit', (e) => e.value), 'x^2');
    await page.keyboard.press('Escape');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('Graficar plots the text as typed, and a refused one leaves the plot empty with the message', async () => {
    const { page, problems, context } = await open(browser, url);
    await setEquation(page, 'x-10', '0', '15', { confirm: false });
    await press(page, ' Ecuación');
    await fill(page, 'Ecuación a Trabajar', 'x-10');
    await press(page, 'Graficar');
    await page.waitForSelector('#Frm_Grafica[open]');
    assert.equal(await page.$eval('#grafica-error', (e) => e.textContent), '');
    assert.equal(await page.$$eval('#grafica-funcion canvas', (c) => c.length), 1);
    await press(page, 'Cerrar');
    await fill(page, 'Ecuación a Trabajar', '2x');
    await press(page, 'Graficar');
    assert.equal(await page.$eval('#grafica-error', (e) => e.textContent), 'Error in Expression');
    await press(page, 'Cerrar');
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('the plot window', () => {
  test('recoloured, copied to the clipboard as a picture and downloaded', async () => {
    const dir = mkdtempSync(path.join(tmpdir(), 'tolvane-plot-'));
    const { page, problems, context } = await open(browser, url, '', { clipboard: true, downloads: dir });
    await press(page, ' Ecuación');
    await press(page, 'Graficar');
    await page.waitForSelector('#Frm_Grafica[open] canvas');
    const setColour = (id, colour) =>
      page.$eval(`#${id}`, (e, c) => {
        e.value = c;
        e.dispatchEvent(new Event('change', { bubbles: true }));
      }, colour);
    await setColour('DelFondo', '#ffff00');
    await setColour('DelaCurva', '#00ff00');
    // The picture's corner has the background's colour.
    const corner = await page.$eval('#grafica-funcion canvas', (c) => [...c.getContext('2d').getImageData(1, 1, 1, 1).data]);
    assert.deepEqual(corner, [255, 255, 0, 255]);
    await press(page, 'Portapapeles');
    await page.waitForFunction(() => document.getElementById('estado').textContent !== '');
    const copied = await page.evaluate(async () => {
      const [item] = await navigator.clipboard.read();
      const blob = await item.getType('image/png');
      const bitmap = await createImageBitmap(blob);
      const canvas = document.querySelector('#grafica-funcion canvas');
      return { type: blob.type, size: [bitmap.width, bitmap.height], canvas: [canvas.width, canvas.height] };
    });
    assert.equal(copied.type, 'image/png');
    assert.deepEqual(copied.size, copied.canvas);
    await press(page, 'Descargar');
    const deadline = Date.now() + 10_000;
    while (!readdirSync(dir).includes('corrida.png') && Date.now() < deadline) await new Promise((r) => setTimeout(r, 100));
    const png = readFileSync(path.join(dir, 'corrida.png'));
    assert.equal(png.subarray(1, 4).toString(), 'PNG');
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], copied.canvas);
    assert.deepEqual(problems, []);
    await context.close();
    rmSync(dir, { recursive: true, force: true });
  });
});

describe('every display survives every value', () => {
  const formulas = [
    ['exp(700)*x', /E\+030[0-9]$/],
    ['x*exp(-740)', /^Máximo = 0,0000$/],
    ['-x', /^Máximo = 0,0000$/],
    ['0', /^Máximo = 0,0000$/],
    ['1000000000*x', /^Máximo = \d,\d+E\+001\d$/],
    ['x/(x-x)', /^Máximo = /],
  ];
  test('huge, tiny, negative, zero and undefined fitness', async () => {
    const { page, problems, context } = await open(browser, url);
    await fill(page, 'Intervalo', '50');
    await fill(page, 'Generaciones', '3');
    for (const [formula, first] of formulas) {
      await setEquation(page, formula, '0', '15');
      assert.equal(await page.$eval('#Frm_Ecuacion', (d) => d.open), false, formula);
      assert.equal(await runToEnd(page, 3), 4, formula);
      const { statistics } = await shown(page);
      assert.equal(statistics.length, 4, formula);
      assert.match(statistics[0], first, formula);
      assert.equal(await errorText(page), '', formula);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('an overflow is reported once and leaves no run', async () => {
    const { page, problems, context } = await open(browser, url);
    await fill(page, 'Intervalo', '50');
    await fill(page, 'Generaciones', '2');
    await runToEnd(page, 2);
    await setEquation(page, 'exp(x*100)', '0', '15');
    await press(page, 'Inicializar');
    assert.match(await errorText(page), /overflow/i);
    // As on the desktop, nothing of the previous run stays.
    assert.equal(await page.$eval('#Todo_boton', (b) => b.disabled), true);
    assert.deepEqual(await shown(page), { rows: [], statistics: [] });
    assert.equal(await page.$eval('body', (b) => b.dataset.running), 'false');
    // A refused field leaves the run as it was.
    await setEquation(page, 'x^2', '0', '15');
    await runToEnd(page, 2);
    await fill(page, 'Semilla', 'x');
    await press(page, 'Inicializar');
    assert.equal(await page.$eval('#Todo_boton', (b) => b.disabled), false);
    assert.equal((await shown(page)).statistics.length, 4);
    assert.deepEqual(problems, []);
    await context.close();
  });
});
