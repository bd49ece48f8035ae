// The page's benchmark (not a test): in headless chromium, with both charts
// fed, does the tick keep its pace at 50 ms over a run of 1,000
// generations (no tick later than one interval), and how much does a first
// visit download?  Then the same at 100 individuals of 10 genes with the
// step-by-step view shown on each of its pages (two schemata followed on
// "Esquemas"): its pace, and a tick's work over that of the hidden view.
// Prints the figures; exits 1 when a tick came too late.
//   node bench/web/bench_page.mjs        (after bash scripts/web.sh --build)
import { readFileSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { fill, launch, open, press, site } from '../../web/tests/page/browser.mjs';

const interval = 50;
const generations = Number(process.env.BENCH_GENERATIONS || 1000);
const { browser, url, close } = await launch({ width: 1366, height: 768 });
let late = false;
try {
  // A first visit: every byte the page asks for, on a fresh profile.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.setCacheDisabled', { cacheDisabled: true });
  const bytes = new Map();
  session.on('Network.loadingFinished', (e) => bytes.set(e.requestId, e.encodedDataLength));
  const names = new Map();
  session.on('Network.responseReceived', (e) => names.set(e.requestId, new URL(e.response.url).pathname));
  await page.goto(url, { waitUntil: 'networkidle0' });
  await page.waitForSelector('body[data-ready="true"]');
  let total = 0;
  const rows = [];
  for (const [id, size] of bytes) {
    total += size;
    rows.push([names.get(id) ?? id, size]);
  }
  rows.sort((a, b) => b[1] - a[1]);
  console.log('First visit (uncompressed, as the test server sends it):');
  for (const [name, size] of rows) console.log(`  ${name.padEnd(28)} ${(size / 1024).toFixed(1).padStart(8)} KiB`);
  console.log(`  ${'total'.padEnd(28)} ${(total / 1024).toFixed(1).padStart(8)} KiB`);
  let gzipped = 0;
  const walk = (dir) =>
    readdirSync(dir).flatMap((n) => (statSync(path.join(dir, n)).isDirectory() ? walk(path.join(dir, n)) : [path.join(dir, n)]));
  const firstVisit = ['index.html', 'page.js', 'page.css', 'tolvane-core.js', 'tolvane-core.wasm', 'manifest.webmanifest', 'icon.svg', 'sw.js'];
  for (const file of walk(site)) if (firstVisit.includes(path.relative(site, file))) gzipped += gzipSync(readFileSync(file), { level: 9 }).length;
  console.log(`  the same files gzipped (a host that compresses): ${(gzipped / 1024).toFixed(1)} KiB`);
  await context.close();

  for (const [population, length] of [
    ['6', '4'],
    ['100', '10'],
  ]) {
    const { page: p, context: c } = await open(browser, url);
    await fill(p, 'Intervalo', String(interval));
    await fill(p, 'Tamaño Población (Max 100)', population);
    await fill(p, 'Tamaño cadena (Max 10)', length);
    await fill(p, 'Generaciones', String(generations - 1));
    await fill(p, 'Semilla', '1');
    await press(p, 'Inicializar');
    await p.waitForFunction(() => document.body.dataset.generation === '1' && document.body.dataset.running === 'false');
    await p.evaluate(() => {
      globalThis.tolvaneTicks.length = 0;
      globalThis.tolvaneWork.length = 0;
    });
    const started = Date.now();
    await press(p, 'Correr');
    await p.waitForFunction((last) => document.body.dataset.generation === String(last) && document.body.dataset.running === 'false', {
      timeout: (generations * interval) * 4,
      polling: 200,
    }, generations);
    const wall = (Date.now() - started) / 1000;
    const lateness = await p.evaluate(() => [...globalThis.tolvaneTicks]);
    // The time a tick's work takes (the core's generation, the table, the
    // statistics and both charts), as the page measures it.
    const work = (await p.evaluate(() => [...globalThis.tolvaneWork])).sort((a, b) => a - b);
    const sorted = [...lateness].sort((a, b) => a - b);
    const q = (f) => sorted[Math.min(sorted.length - 1, Math.floor(f * sorted.length))];
    const worst = sorted[sorted.length - 1];
    const over = lateness.filter((x) => x > interval).length;
    console.log(
      `\nTick at ${interval} ms, population ${population} of ${length} genes, ${lateness.length} ticks in ${wall.toFixed(1)} s ` +
        `(ideal ${(lateness.length * interval / 1000).toFixed(1)} s):\n` +
        `  late by: median ${q(0.5).toFixed(1)} ms, 99th percentile ${q(0.99).toFixed(1)} ms, worst ${worst.toFixed(1)} ms; ` +
        `${over} ticks late by more than one interval\n` +
        `  a tick's work: median ${work[Math.floor(work.length / 2)].toFixed(2)} ms, worst ${work[work.length - 1].toFixed(2)} ms`,
    );
    if (over > 0) late = true;
    await c.close();
  }

  // The step-by-step view shown on each page, against it hidden, one after
  // the other, twice: in a browser of their own whose accessibility tree is
  // off, as in a browser without assistive technology (the fields are set
  // through their ids, since asking for an element by its accessible name
  // turns the tree on), and with the tree on, as with a screen reader.
  for (const accessibility of [false, true]) {
    const own = await launch({ width: 1366, height: 768 });
    try {
      if (await stepViewRuns(own.browser, own.url, accessibility)) late = true;
    } finally {
      await own.close();
    }
  }
} finally {
  await close();
}
process.exit(late ? 1 : 0);

// The step view's runs in `browser`; whether a tick came too late.
async function stepViewRuns(browser, url, accessibility) {
  let late = false;
  const medians = {};
  const thread = {};
  for (const shown of ['hidden', 'poblacion', 'ruleta', 'parejas', 'diversidad', 'esquemas']) {
    const { page: p, context: c } = await open(browser, url);
    const cdp = await p.createCDPSession();
    const set = (id, value) =>
      p.$eval(`#${id}`, (e, v) => {
        e.value = v;
        e.dispatchEvent(new Event('change', { bubbles: true }));
      }, value);
    if (accessibility) {
      await cdp.send('Accessibility.enable');
      await fill(p, 'Intervalo', String(interval));
      await fill(p, 'Tamaño Población (Max 100)', '100');
      await fill(p, 'Tamaño cadena (Max 10)', '10');
      await fill(p, 'Generaciones', String(generations - 1));
      await fill(p, 'Semilla', '1');
    } else {
      await set('Intervalo', String(interval));
      await set('No_ind', '100');
      await set('Tam_cad', '10');
      await set('Max_gen', String(generations - 1));
      await set('Semilla', '1');
    }
    if (shown !== 'hidden') await p.click('#Paso_a_paso');
    await p.click('#Inicializar');
    await p.waitForFunction(() => document.body.dataset.generation === '1' && document.body.dataset.running === 'false');
    if (shown !== 'hidden') {
      await p.click(`#tab-${shown}`);
      if (shown === 'esquemas') {
        await p.$eval('#Esquema', (e) => {
          e.value = '1*********,1********1';
          e.dispatchEvent(new Event('change', { bubbles: true }));
        });
      }
    }
    await p.evaluate(() => {
      globalThis.tolvaneTicks.length = 0;
      globalThis.tolvaneWork.length = 0;
    });
    // The renderer's own count of its main thread's time: the scripts and
    // also the style, layout and painting that follow each tick.
    await cdp.send('Performance.enable');
    const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    const before = await metrics();
    await p.click('#Todo_boton');
    await p.waitForFunction((last) => document.body.dataset.generation === String(last) && document.body.dataset.running === 'false', {
      timeout: generations * interval * 6,
      polling: 200,
    }, generations);
    const after = await metrics();
    const lateness = await p.evaluate(() => [...globalThis.tolvaneTicks]);
    const work = (await p.evaluate(() => [...globalThis.tolvaneWork])).sort((a, b) => a - b);
    const over = lateness.filter((x) => x > interval).length;
    medians[shown] = work[Math.floor(work.length / 2)];
    const perTick = (name) => ((after[name] - before[name]) * 1000) / lateness.length;
    thread[shown] = perTick('TaskDuration');
    const worst = Math.max(...lateness);
    console.log(
      `\nStep view ${shown === 'hidden' ? 'hidden' : `shown on ${shown}`}, 100 of 10 genes, accessibility tree ${accessibility ? 'on' : 'off'}, ${lateness.length} ticks: ` +
        `worst ${worst.toFixed(1)} ms late, ${over} late by more than one interval; ` +
        `a tick's work: median ${medians[shown].toFixed(2)} ms, worst ${work[work.length - 1].toFixed(2)} ms` +
        (shown === 'hidden' ? '' : ` (${(medians[shown] / medians.hidden).toFixed(2)}x the hidden tick)`) +
        `\n  the main thread a tick: ${thread[shown].toFixed(1)} ms (scripts ${perTick('ScriptDuration').toFixed(1)}, ` +
        `layout ${perTick('LayoutDuration').toFixed(1)}, style ${perTick('RecalcStyleDuration').toFixed(1)})` +
        (shown === 'hidden' ? '' : `, ${(thread[shown] / thread.hidden).toFixed(2)}x the hidden tick's`),
    );
    if (over > 0) late = true;
    await c.close();
  }
  return late;
}

