// The step-by-step view against tolvane-ga --trace and --schema: the same
// seeded run made in the page and by the native tool, and every cell of
// every page of the view compared, for several generations and operator
// choices.  What the trace gives as numbers the page shows as the desktop
// writes them; the expected texts are worked out here from the trace, by
// the rules the desktop's window states (the wheel's walk, the copies, the
// plain binary of Gray), independently of the core.  Also: refusals of the
// schema field, displays for values a formula can produce, the keyboard, and
// axe-core on every page.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fill, launch, named, open, setEquation } from './browser.mjs';
import { tool } from './native.mjs';

const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

let browser;
let url;
let close;
before(async () => ({ browser, url, close } = await launch()));
after(async () => close?.());

// ---- The desktop's number format and rules, from the trace ----

// FormatFixed: 4 decimals; a value that would read 0 although it is not in
// C's %.4g.
function real(v, sep) {
  let text = v.toFixed(4);
  if (v !== 0 && !/[1-9]/.test(text)) {
    text = v.toExponential(3).replace(/\.?0+e/, 'e').replace(/e([-+])(\d)$/, 'e$10$2');
  }
  return sep === ',' ? text.replace('.', ',') : text;
}

// %g with 6 significant digits (the ranks).
function general(v, sep) {
  const text = String(Number(v.toPrecision(6)));
  return sep === ',' ? text.replace('.', ',') : text;
}

// The wheel's walk: a target in [0, total) goes to the first individual
// whose running sum reaches it, the last takes what the sums never reach,
// and a total of 0 sends every spin to individual 1.
function wheelShares(weights, total) {
  const shares = weights.map(() => 0);
  if (weights.length === 0) return shares;
  if (!(total > 0)) {
    shares[0] = 1;
    return shares;
  }
  let previous = 0;
  let sum = 0;
  weights.forEach((w, j) => {
    sum += w;
    const reached = Math.min(sum, total);
    shares[j] = Math.max(0, reached - previous) / total;
    previous = Math.max(previous, reached);
  });
  shares[weights.length - 1] += Math.max(0, total - previous) / total;
  return shares;
}

// Linear ranking: ranks 1 (the worst) up, ties sharing their mean; the best
// expects S copies, the worst 2 − S.
function ranks(fitness) {
  const order = fitness.map((f, i) => [f, i]).sort((a, b) => a[0] - b[0]);
  const rank = fitness.map(() => 0);
  for (let k = 0; k < order.length; ) {
    let m = k;
    while (m < order.length && order[m][0] === order[k][0]) m++;
    const mean = (k + 1 + m) / 2;
    for (let q = k; q < m; q++) rank[order[q][1]] = mean;
    k = m;
  }
  return rank;
}
function rankCopies(fitness, s) {
  const n = fitness.length;
  if (n === 1) return [1];
  return ranks(fitness).map((r) => 2 - s + (2 * (s - 1) * (r - 1)) / (n - 1));
}

function plainBinary(gray) {
  let bit = 0;
  return [...gray].map((g) => String((bit ^= Number(g)))).join('');
}

function expectedWheel(t, sep, selection) {
  const fitness = t.parents.map((p) => p.fitness);
  const kind = selection.split(':')[0];
  const gray = t.coding === 'gray';
  const shares =
    kind === 'tournament' ? [] : wheelShares(kind === 'rank' ? rankCopies(fitness, Number(selection.split(':')[1])) : fitness, t.wheel_total);
  const rank = kind === 'rank' ? ranks(fitness) : [];
  const copies = t.parents.map(() => 0);
  for (const p of t.pairs) {
    copies[p.parent1 - 1]++;
    copies[p.parent2 - 1]++;
  }
  const header = ['Individuo', 'Cromosoma', ...(gray ? ['Binario'] : []), 'x', 'Fitness'];
  if (t.scaling) header.push('Fitness escalado');
  if (kind === 'rank') header.push('Rango', 'Probabilidad');
  if (kind !== 'tournament') header.push('Parte %', 'Copias esperadas');
  header.push('Copias obtenidas');
  const rows = t.parents.map((p, j) => {
    const row = [String(j + 1), p.chromosome, ...(gray ? [p.binary] : []), real(p.x, sep), real(p.fitness, sep)];
    if (t.scaling) row.push(real(p.scaled_fitness, sep));
    if (kind === 'rank') row.push(general(rank[j], sep), real(shares[j], sep));
    if (kind !== 'tournament') row.push(real(100 * shares[j], sep), real(t.population * shares[j], sep));
    row.push(String(copies[j]));
    return row;
  });
  const tournaments = (t.tournaments ?? []).map((k, i) => [
    String(i + 1),
    k.entrants.join(', '),
    `${k.winner}: ${t.parents[k.winner - 1].chromosome}`,
  ]);
  return { header, rows, tournaments };
}

function expectedPairs(t, recombination) {
  const gray = t.coding === 'gray';
  const uniform = recombination === 'uniform';
  const header = ['Pareja', 'Padre 1', 'Padre 2', 'Cruce', ...(uniform ? ['Máscara'] : []), 'Hijo 1', ...(gray ? ['Binario 1'] : []), 'Hijo 2', ...(gray ? ['Binario 2'] : []), 'Mutados 1', 'Mutados 2'];
  const elites = t.elites ?? [];
  const placeOf = (place) => elites.find((e) => e.place === place);
  const rows = t.pairs.map((p, k) => {
    let cut;
    if (uniform) cut = /1/.test(p.mask) ? 'máscara' : 'sin cruce';
    else if (recombination === 'two-point') cut = p.sites ? p.sites.join(', ') : 'sin cruce';
    else cut = p.site === null ? 'sin cruce' : String(p.site);
    const child = (h) => {
      let text = h === 1 ? p.child1 : p.child2;
      if (h === 2 && !p.child2_kept) text += ' (no se conserva)';
      const elite = placeOf(2 * k + h);
      if (elite) text += ` (su lugar es de la élite ${elite.parent})`;
      return text;
    };
    const loci = (list) => (list.length ? list.join(', ') : '-');
    return [
      String(k + 1),
      `${p.parent1}: ${t.parents[p.parent1 - 1].chromosome}`,
      `${p.parent2}: ${t.parents[p.parent2 - 1].chromosome}`,
      cut,
      ...(uniform ? [p.mask] : []),
      child(1),
      ...(gray ? [plainBinary(p.child1)] : []),
      child(2),
      ...(gray ? [plainBinary(p.child2)] : []),
      loci(p.mutated1),
      loci(p.mutated2),
    ];
  });
  for (const e of elites) {
    const genes = t.parents[e.parent - 1].chromosome;
    rows.push([
      'élite',
      `${e.parent}: ${genes}`,
      '-',
      `al lugar ${e.place}`,
      ...(uniform ? ['-'] : []),
      genes,
      ...(gray ? [plainBinary(genes)] : []),
      '-',
      ...(gray ? ['-'] : []),
      '-',
      '-',
    ]);
  }
  return { header, rows };
}

function expectedPoints(t, sep) {
  const y = (o) => (t.scaling ? o.raw_fitness : o.fitness);
  let best = 0;
  t.offspring.forEach((o, j) => {
    if (o.fitness > t.offspring[best].fitness) best = j;
  });
  const elites = new Set((t.elites ?? []).map((e) => e.place));
  const groups = new Map();
  t.offspring.forEach((o, j) => {
    const key = `${o.x} ${y(o)}`;
    if (!groups.has(key)) groups.set(key, { x: o.x, y: y(o), individuals: [] });
    groups.get(key).individuals.push(j + 1);
  });
  return [...groups.values()]
    .sort((a, b) => a.x - b.x || a.y - b.y)
    .map((g) => {
      const marks = [];
      if (g.individuals.includes(best + 1)) marks.push('el mejor');
      if (g.individuals.some((i) => elites.has(i))) marks.push('élite');
      return [real(g.x, sep), real(g.y, sep), g.individuals.join(', '), String(g.individuals.length), marks];
    });
}

function expectedDiversity(t, sep) {
  const chromosomes = t.offspring.map((o) => o.chromosome);
  const n = chromosomes.length;
  const ones = [...chromosomes[0]].map((_, i) => chromosomes.filter((c) => c[i] === '1').length / n);
  let distance = 0;
  for (let a = 0; a < n; a++)
    for (let b = a + 1; b < n; b++) distance += [...chromosomes[a]].filter((g, i) => g !== chromosomes[b][i]).length;
  const hamming = n > 1 ? distance / ((n * (n - 1)) / 2) : 0;
  const perLocus = ones.map((u, i) => `${i + 1}: ${real(u, sep)}`).join('; ');
  return `Cromosomas distintos = ${new Set(chromosomes).size} de ${n}.  Distancia de Hamming media = ${real(hamming, sep)}.  Proporción de unos por locus: ${perLocus}.`;
}

// tolvane-ga's schemata table: generation -> rows of the page's columns.
function expectedSchemata(text, sep) {
  const block = text.replace(/\n+$/, '').split(/\n[ \t]*\n/).find((b) => b.startsWith('run\tgeneration\tschema'));
  const byGeneration = new Map();
  for (const line of block.split('\n').slice(1)) {
    const [, generation, schema, order, defining, count, average, bound] = line.split('\t');
    const row = [generation, schema, order, defining, count, average === '' ? '-' : real(Number(average), sep), bound === '' ? 'no aplica' : real(Number(bound), sep)];
    if (!byGeneration.has(generation)) byGeneration.set(generation, []);
    byGeneration.get(generation).push(row);
  }
  return byGeneration;
}

// ---- The page ----

async function setValue(page, id, value) {
  await page.$eval(
    `#${id}`,
    (e, v) => {
      e.value = v;
      e.dispatchEvent(new Event('change', { bubbles: true }));
    },
    value,
  );
}

async function table(page, id) {
  return page.$eval(`#${id}`, (t) => ({
    header: [...t.querySelectorAll('thead th')].map((th) => th.textContent),
    rows: [...t.querySelectorAll('tbody tr')].map((tr) => [...tr.cells].map((td) => td.textContent)),
  }));
}

async function showGeneration(page, generation) {
  await setValue(page, 'Generacion', String(generation));
  await page.waitForFunction((g) => document.getElementById('Frm_PasoAPaso').dataset.generation === String(g), { timeout: 5000 }, generation);
}

async function showPage(page, name) {
  await page.click(`#tab-${name}`);
  await page.waitForFunction((n) => document.getElementById('Frm_PasoAPaso').dataset.page === n, { timeout: 5000 }, name);
}

// A seeded run in the page, the view open: Inicializar, then Correr to its end.
async function runInPage(page, c) {
  await setValue(page, 'Intervalo', '50');
  if (c.formula) await setEquation(page, c.formula, c.min ?? '0', c.max ?? '15');
  await setValue(page, 'No_ind', c.population);
  await setValue(page, 'Tam_cad', c.length);
  await setValue(page, 'Max_gen', String(c.generations));
  await setValue(page, 'Semilla', c.seed);
  const [kind, parameter] = (c.selection ?? 'roulette').split(':');
  await setValue(page, 'Seleccion', kind);
  if (kind === 'tournament') await setValue(page, 'TamTorneo', parameter);
  if (kind === 'rank') await setValue(page, 'Presion', parameter);
  await setValue(page, 'Elite', String(c.elitism ?? 0));
  await setValue(page, 'Recombinacion', c.recombination ?? 'one-point');
  await setValue(page, 'Codificacion', c.coding ?? 'binary');
  if (c.scaling) await page.click('#Escalar');
  if (!(await page.$eval('#Paso_a_paso', (e) => e.checked))) await page.click('#Paso_a_paso');
  await page.click('#Inicializar');
  await page.waitForFunction(() => document.body.dataset.generation === '1' && document.body.dataset.running === 'false', { timeout: 20_000 });
  if (c.schemata) {
    await showPage(page, 'esquemas');
    await setValue(page, 'Esquema', c.schemata);
  }
  await page.click('#Todo_boton');
  await page.waitForFunction(
    (last) => document.body.dataset.running === 'false' && Number(document.body.dataset.generation) === last,
    { timeout: 60_000 },
    c.generations + 1,
  );
}

function nativeRun(c) {
  const dir = mkdtempSync(path.join(tmpdir(), 'tolvane-step-'));
  const trace = path.join(dir, 'trace.jsonl');
  const args = ['--seed', c.seed, '--population', c.population, '--length', c.length, '--generations', String(c.generations)];
  if (c.formula) args.push('--formula', c.formula, '--min', c.min ?? '0', '--max', c.max ?? '15');
  if (c.selection) args.push('--selection', c.selection);
  if (c.elitism) args.push('--elitism', String(c.elitism));
  if (c.recombination) args.push('--recombination', c.recombination);
  if (c.coding) args.push('--coding', c.coding);
  if (c.scaling) args.push('--scaling');
  if (c.schemata) args.push('--schema', c.schemata);
  args.push('--trace', trace);
  const out = execFileSync(tool, args, { encoding: 'utf8', env: { ...process.env, LC_ALL: 'C' } });
  const lines = readFileSync(trace, 'utf8').trim().split('\n').map((l) => JSON.parse(l));
  rmSync(dir, { recursive: true, force: true });
  return { lines, schemata: c.schemata ? expectedSchemata(out, ',') : null };
}

describe('every cell of every page is the trace’s', () => {
  const cases = [
    { name: 'the defaults', population: '6', length: '4', generations: 5, seed: '7', schemata: '1***,**01' },
    { name: 'a tournament with elitism and uniform recombination', population: '10', length: '6', generations: 6, seed: '11', selection: 'tournament:3', elitism: 2, recombination: 'uniform' },
    { name: 'ranking with Gray coding', population: '8', length: '5', generations: 5, seed: '3', selection: 'rank:1.7', coding: 'gray', schemata: '1****' },
    { name: 'universal sampling with scaling', population: '10', length: '6', generations: 5, seed: '5', selection: 'sus', scaling: true, schemata: '1*****,*****1' },
    { name: 'an odd population, two cuts', population: '7', length: '5', generations: 5, seed: '9', recombination: 'two-point' },
    { name: 'every fitness 0', population: '5', length: '4', generations: 3, seed: '2', formula: '0', schemata: '1***' },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const { page, problems, context } = await open(browser, url);
      await runInPage(page, c);
      const native = nativeRun(c);
      const sep = ',';
      const last = c.generations + 1;
      for (const generation of [1, 2, Math.ceil(last / 2) + 1, last]) {
        const t = native.lines[generation - 1];
        assert.equal(t.generation, generation);
        await showGeneration(page, generation);
        const where = `${c.name}, generation ${generation}`;
        assert.equal(
          await page.$eval('#Resumen', (e) => e.textContent),
          `Generación ${generation}: ${c.population} individuos de ${c.length} genes${t.scaling ? `, con escalamiento lineal; la generación nueva se escala con a = ${real(t.coefficients.a, sep)}, b = ${real(t.coefficients.b, sep)}` : ''}.`,
          where,
        );

        await showPage(page, 'poblacion');
        const points = await table(page, 'TablaPuntos');
        const expectedP = expectedPoints(t, sep);
        assert.deepEqual(
          points.rows.map((r) => r.slice(0, 4)),
          expectedP.map((r) => r.slice(0, 4)),
          `${where}: Población`,
        );
        points.rows.forEach((r, i) => {
          for (const mark of expectedP[i][4]) assert.ok(r[4].includes(mark), `${where}: ${mark} in ${r[4]}`);
        });

        await showPage(page, 'ruleta');
        const wheel = expectedWheel(t, sep, c.selection ?? 'roulette');
        const shownWheel = await table(page, 'TablaRuleta');
        // What the walk leaves to the last individual when the total and the
        // running sums differ only in their last bits is rounding's: any
        // such crumb (a share below 1e-9 %) reads as the same.
        const crumb = (text) => /e-\d\d+$/.test(text) && Math.abs(Number(text.replace(',', '.'))) < 1e-9;
        const rowsAsShown = shownWheel.rows.map((row, j) => row.map((text, i) => (crumb(text) && crumb(wheel.rows[j][i]) ? wheel.rows[j][i] : text)));
        assert.deepEqual({ header: shownWheel.header, rows: rowsAsShown }, { header: wheel.header, rows: wheel.rows }, `${where}: Ruleta`);
        if ((c.selection ?? '').startsWith('tournament')) {
          assert.deepEqual((await table(page, 'TablaTorneos')).rows, wheel.tournaments, `${where}: Torneos`);
          assert.equal(await page.$eval('#RuedaCaja', (e) => e.hidden), true);
        } else {
          const spins = (t.spins ?? t.pointers).length;
          assert.equal(await page.$eval('#Rueda', (e) => Number(e.dataset.spins)), spins, `${where}: a mark at every spin`);
          // Each spin's red mark stands outside the wheel at its angle.
          const fractions = t.spins ? t.spins.map((g) => (t.wheel_total > 0 ? Math.min(1, Math.max(0, g.target / t.wheel_total)) : 0)) : null;
          if (fractions) {
            const unmarked = await page.$eval('#Rueda', (canvas, fs) => {
              const ctx = canvas.getContext('2d');
              const scale = canvas.width / 220;
              return fs.filter((f) => {
                const x = Math.round((110 + 103 * Math.sin(2 * Math.PI * f)) * scale);
                const y = Math.round((110 - 103 * Math.cos(2 * Math.PI * f)) * scale);
                const d = ctx.getImageData(x - 1, y - 1, 3, 3).data;
                for (let i = 0; i < d.length; i += 4) if (d[i] > 120 && d[i + 1] < 100 && d[i + 2] < 100 && d[i + 3] > 128) return false;
                return true;
              });
            }, fractions);
            assert.deepEqual(unmarked, [], `${where}: a red mark at every spin`);
          }
        }
        const note = await page.$eval('#ResumenRuleta', (e) => e.textContent);
        if (Number(c.population) % 2 === 1) assert.match(note, new RegExp(`las copias obtenidas suman ${Number(c.population) + 1}`));
        if (t.wheel_total === 0) assert.match(note, /Con total 0 todos los giros caen en 0 y eligen al individuo 1\./);

        await showPage(page, 'parejas');
        assert.deepEqual(await table(page, 'TablaParejas'), expectedPairs(t, c.recombination ?? 'one-point'), `${where}: Parejas`);
        // The flipped genes and the cut are marked on the children.
        const marks = await page.$$eval('#TablaParejas tbody tr', (rows) =>
          rows.map((r) => [...r.cells].map((td) => ({
            flipped: [...td.querySelectorAll('.gene.flipped')].map((g) => Number(g.dataset.locus)),
            cuts: [...td.querySelectorAll('.gene.cut')].map((g) => Number(g.dataset.locus)),
          }))),
        );
        const uniform = c.recombination === 'uniform';
        const gray = c.coding === 'gray';
        const child1 = 4 + (uniform ? 1 : 0);
        const child2 = child1 + (gray ? 2 : 1);
        t.pairs.forEach((p, k) => {
          assert.deepEqual(marks[k][child1].flipped, p.mutated1, `${where}: pair ${k + 1} child 1 flipped`);
          assert.deepEqual(marks[k][child2].flipped, p.mutated2, `${where}: pair ${k + 1} child 2 flipped`);
          const cuts = uniform ? [] : p.sites ?? (p.site ? [p.site] : []);
          assert.deepEqual(marks[k][1].cuts, c.recombination === 'two-point' ? (p.sites ?? []) : cuts, `${where}: pair ${k + 1} cut`);
        });

        await showPage(page, 'diversidad');
        assert.equal(await page.$eval('#ResumenDiversidad', (e) => e.textContent), expectedDiversity(t, sep), `${where}: Diversidad`);

        if (native.schemata) {
          await showPage(page, 'esquemas');
          const shown = await table(page, 'TablaEsquemas');
          assert.deepEqual(shown.header, ['Generación', 'Esquema', 'Orden', 'Longitud de definición', 'Instancias', 'Fitness medio', 'Cota']);
          const first = Math.max(1, generation - 9);
          const expected = [];
          for (let g = first; g <= generation; g++) expected.push(...native.schemata.get(String(g)));
          assert.deepEqual(shown.rows, expected, `${where}: Esquemas`);
        }
      }
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});

describe('the view’s controls', () => {
  test('Anterior, Siguiente, the number, Siguiente generación, closing; refused schemata with the desktop’s reasons', async () => {
    const { page, problems, context } = await open(browser, url);
    await runInPage(page, { population: '6', length: '4', generations: 3, seed: '1' });
    const shownGeneration = () => page.$eval('#Frm_PasoAPaso', (e) => Number(e.dataset.generation));
    assert.equal(await shownGeneration(), 4);
    assert.equal(await page.$eval('#rango-generaciones', (e) => e.textContent), 'de 1 a 4');
    assert.equal(await page.$eval('#Siguiente', (b) => b.disabled), true);
    await page.click('#Anterior');
    assert.equal(await shownGeneration(), 3);
    await setValue(page, 'Generacion', '99');
    assert.equal(await shownGeneration(), 4, 'a number past the last shows the last');
    await setValue(page, 'Generacion', '1');
    assert.equal(await page.$eval('#Anterior', (b) => b.disabled), true);
    await page.click('#Siguiente');
    assert.equal(await shownGeneration(), 2);
    // One generation more, the run paused, the view on it.
    await page.click('#SiguienteGeneracion');
    await page.waitForFunction(() => document.body.dataset.generation === '5');
    // The view takes it in with the page's next frame.
    await page.waitForFunction(() => document.getElementById('rango-generaciones').textContent === 'de 1 a 5', { timeout: 5000 });
    assert.equal(await page.$eval('body', (b) => b.dataset.running), 'false');
    // A running run is paused first.
    await fill(page, 'Generaciones', '200');
    await fill(page, 'Intervalo', '500');
    await page.click('#Todo_boton');
    await page.waitForFunction(() => document.body.dataset.running === 'true');
    await page.click('#SiguienteGeneracion');
    await page.waitForFunction(() => document.body.dataset.running === 'false');
    const after = Number(await page.$eval('body', (b) => b.dataset.generation));
    await new Promise((resolve) => setTimeout(resolve, 700));
    assert.equal(Number(await page.$eval('body', (b) => b.dataset.generation)), after, 'no tick after the pause');

    await showPage(page, 'esquemas');
    for (const [text, message] of [
      ['1*,,0*', 'El esquema 1 («1*») tiene 2 posiciones, pero el cromosoma tiene 4 genes.'],
      ['1***,,', 'El esquema 2 está vacío.'],
      ['1**2', 'El esquema 1 («1**2») tiene «2» en la posición 4: solo se admiten 0, 1 y *.'],
      ['1***, 0*', 'El esquema 2 («0*») tiene 2 posiciones, pero el cromosoma tiene 4 genes.'],
    ]) {
      await setValue(page, 'Esquema', text);
      assert.equal(await page.$eval('#esquema-mensaje', (e) => e.textContent), message, text);
      assert.equal(await page.$eval('#Esquema', (e) => e.getAttribute('aria-invalid')), 'true');
    }
    await setValue(page, 'Esquema', ' 1*** , ***0 ');
    assert.equal(await page.$eval('#esquema-mensaje', (e) => e.textContent), '');
    assert.deepEqual((await table(page, 'TablaEsquemas')).rows.at(-1).slice(0, 2).concat([]).length, 2);
    assert.match(await page.$eval('#LeyendaEsquemas', (e) => e.textContent), /^Línea continua: instancias/);

    await page.click('#CerrarPaso');
    assert.equal(await page.$eval('#Frm_PasoAPaso', (e) => e.hidden), true);
    assert.equal(await page.$eval('#Paso_a_paso', (e) => e.checked), false);
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'Paso_a_paso');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the schema whose instances Población marks: the first, one chosen in its list, one chosen by a row', async () => {
    const c = { population: '8', length: '4', generations: 3, seed: '4', schemata: '1***,***0' };
    const { page, problems, context } = await open(browser, url);
    await runInPage(page, c);
    // The first generation, whose population is still varied.
    await showGeneration(page, 1);
    const t = nativeRun(c).lines[0];
    const instances = (schema) =>
      new Set(t.offspring.filter((o) => [...schema].every((g, i) => g === '*' || g === o.chromosome[i])).map((o) => String(o.individual)));
    const marked = async (schema) => {
      await showPage(page, 'poblacion');
      const rows = (await table(page, 'TablaPuntos')).rows;
      const expected = instances(schema);
      assert.ok(expected.size > 0 && expected.size < t.offspring.length, `${schema} has some instances, not all`);
      for (const r of rows)
        assert.equal(r[4].includes(`instancia del esquema ${schema}`), r[2].split(', ').some((i) => expected.has(i)), `${schema}: ${r.join(' | ')}`);
      assert.match(await page.$eval('#NotaInstancias', (e) => e.textContent), new RegExp(`esquema ${schema.replaceAll('*', '\\*')} `));
    };
    await marked('1***');
    await showPage(page, 'esquemas');
    await (await named(page, 'Instancias marcadas en «Población»')).select('1');
    await marked('***0');
    // A row of the table chooses its schema: the first row is the first schema's.
    await showPage(page, 'esquemas');
    await page.click('#TablaEsquemas tbody tr:first-child td:nth-child(2)');
    assert.equal(await page.$eval('#EsquemaMarcado', (e) => e.value), '0');
    assert.deepEqual(await page.$$eval('#TablaEsquemas tbody tr.marked td:nth-child(2)', (cells) => [...new Set(cells.map((td) => td.textContent))]), ['1***']);
    await marked('1***');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the tabs by keyboard: arrows move between pages, Tab leaves the tabs and every table', async () => {
    const { page, problems, context } = await open(browser, url, '', { language: 'en' });
    await runInPage(page, { population: '6', length: '4', generations: 2, seed: '4' });
    await page.focus('#tab-poblacion');
    const names = [];
    for (let i = 0; i < 5; i++) {
      names.push(await page.evaluate(() => document.activeElement.textContent));
      await page.keyboard.press('ArrowRight');
    }
    assert.deepEqual(names, ['Population', 'Wheel', 'Pairs', 'Diversity', 'Schemata']);
    assert.equal(await page.$eval('#Frm_PasoAPaso', (e) => e.dataset.page), 'poblacion', 'the arrows wrap round');
    for (const [name, box] of [
      ['ruleta', '#TablaRuleta'],
      ['parejas', '#TablaParejas'],
      ['poblacion', '#TablaPuntos'],
    ]) {
      await showPage(page, name);
      await page.focus(`#tab-${name}`);
      // Tab reaches the table's scrolling box, and the next Tab leaves it.
      const path = [];
      for (let i = 0; i < 4; i++) {
        await page.keyboard.press('Tab');
        path.push(await page.evaluate(() => ({ inBox: !!document.activeElement.closest('.table-box'), tag: document.activeElement.tagName })));
      }
      const inside = path.findIndex((p) => p.inBox);
      assert.ok(inside >= 0, `${name}: the table is reached (${box})`);
      assert.ok(path.slice(inside + 1).some((p) => !p.inBox), `${name}: and left`);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('displays survive every value', () => {
  const formulas = [
    { formula: 'x*1e300', check: /^\d,\d{6}E\+030\d$/, column: 4 },
    { formula: '1e-320', check: /e-32\d$/, column: 4 },
    { formula: '-x', check: /^0,0000$/, column: 4 },
    { formula: 'x-7', check: /^\d+,\d{4}$/, column: 4, scaling: true },
  ];
  for (const f of formulas) {
    test(`${f.formula}${f.scaling ? ', scaled' : ''}`, async () => {
      const { page, problems, context } = await open(browser, url);
      await runInPage(page, { formula: f.formula, population: '6', length: '4', generations: 2, seed: '8', scaling: f.scaling, schemata: '1***' });
      for (const name of ['poblacion', 'ruleta', 'parejas', 'diversidad', 'esquemas']) {
        await showPage(page, name);
        assert.equal(await page.$eval(`#pagina-${name}`, (e) => e.hidden), false);
      }
      await showPage(page, 'ruleta');
      const rows = (await table(page, 'TablaRuleta')).rows;
      for (const row of rows) assert.match(row[f.column - 1], f.check, `${f.formula}: ${row.join(' | ')}`);
      // Shares add up to 100 % whatever the values.
      const total = rows.reduce((s, r) => s + Number(r[r.length - 3].replace(',', '.')), 0);
      assert.ok(Math.abs(total - 100) < 0.01, `${f.formula}: shares ${total}`);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});

// axe-core's violations of the page as it stands.
async function violations(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const r = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] },
    });
    return r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

describe('every page of the view, at a desktop’s and a phone’s width', () => {
  test('axe-core finds no violation, and nothing goes off the screen', async () => {
    for (const [language, width, height] of [
      ['es', 1366, 768],
      ['en', 390, 844],
    ]) {
      const { page, problems, context } = await open(browser, url, '', { language });
      await page.setViewport({ width, height });
      await runInPage(page, { population: '9', length: '6', generations: 3, seed: '6', selection: 'tournament:2', elitism: 1, coding: 'gray', recombination: 'uniform', schemata: '1*****' });
      for (const name of ['poblacion', 'ruleta', 'parejas', 'diversidad', 'esquemas']) {
        await showPage(page, name);
        assert.deepEqual(await violations(page), [], `${language} ${width}: ${name}`);
        const wide = await page.evaluate(() => document.documentElement.scrollWidth);
        assert.ok(wide <= width, `${language} ${width}: ${name} is ${wide} px wide`);
      }
      assert.deepEqual(problems, []);
      await context.close();
    }
  });
});
