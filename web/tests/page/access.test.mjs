// Using the page as people do: axe-core's WCAG A and AA rules on every
// state, the keyboard alone, a phone's width, the language switch; and what
// the page keeps to itself: its Content-Security-Policy, no request
// elsewhere, nothing stored but the user's choices, offline once opened,
// installable.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { fill, launch, named, open, press, runToEnd, setEquation } from './browser.mjs';

const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

let browser;
let url;
let close;
before(async () => ({ browser, url, close } = await launch()));
after(async () => close?.());

// axe-core's violations of the page as it stands, as "rule: target" lines.
// It is evaluated through the debugging protocol, which the page's
// Content-Security-Policy does not govern (the page itself runs no
// injected script).
async function violations(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(axeSource);
  const result = await page.evaluate(async () => {
    const r = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] },
    });
    return r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
  return result;
}

describe('axe-core finds no violation', () => {
  test('in every state of the page, in both languages and at a phone’s width', async () => {
    for (const [language, width] of [
      ['es', 1366],
      ['en', 360],
    ]) {
      const { page, problems, context } = await open(browser, url, '', { language });
      await page.setViewport({ width, height: 800 });
      const es = language === 'es';
      const states = {};
      states.start = await violations(page);
      await fill(page, es ? 'Intervalo' : 'Interval', '50');
      await fill(page, es ? 'Generaciones' : 'Generations', '4');
      await runToEnd(page, 4);
      states.run = await violations(page);
      await page.select('#Seleccion', 'tournament');
      states.tournament = await violations(page);
      await fill(page, es ? 'Tamaño Población (Max 100)' : 'Population size (Max 100)', '0');
      await press(page, es ? 'Inicializar' : 'Initialise');
      states.refused = await violations(page);
      await press(page, es ? ' Ecuación' : ' Equation');
      await fill(page, es ? 'Ecuación a Trabajar' : 'Equation to Work On', '2x', 'textbox');
      await press(page, es ? 'Regresar' : 'Back');
      states.equation = await violations(page);
      await press(page, es ? 'Graficar' : 'Plot');
      states.plot = await violations(page);
      await page.keyboard.press('Escape');
      await page.keyboard.press('Escape');
      await press(page, es ? 'Acerca De' : 'About');
      states.about = await violations(page);
      await press(page, 'OK');
      for (const [state, found] of Object.entries(states)) assert.deepEqual(found, [], `${language} ${width}: ${state}`);
      const lesson = await open(browser, url, '?lesson=narrow-peak', { language });
      assert.deepEqual(await violations(lesson.page), [], 'the note');
      await lesson.context.close();
      assert.deepEqual(problems, []);
      await context.close();
    }
  });
});

describe('the keyboard alone', () => {
  test('Tab follows the page, and a whole run is made without the pointer', async () => {
    const { page, problems, context } = await open(browser, url);
    const order = [];
    await page.evaluate(() => document.activeElement?.blur());
    for (let i = 0; i < 40; i++) {
      await page.keyboard.press('Tab');
      const id = await page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);
      if (order.includes(id)) break;
      order.push(id);
    }
    // The focusable controls in the order the page shows them.
    const expected = await page.evaluate(() =>
      [...document.querySelectorAll('main button, main input, main select, main [tabindex="0"], header select')]
        .filter((e) => !e.disabled && e.tabIndex >= 0 && e.offsetParent !== null)
        .map((e) => e.id || e.tagName),
    );
    assert.deepEqual(order.slice(0, expected.length), expected);
    assert.ok(order.indexOf('Ecuacion') < order.indexOf('No_ind'));
    assert.ok(order.indexOf('Inicializar') < order.indexOf('Seleccion'));

    // Focus " Ecuación" and open it with Enter; type; Enter confirms.
    await page.focus('#Ecuacion');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#Frm_Ecuacion[open]');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Ecuacion_edit');
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.up('Control');
    await page.keyboard.type('x*(15-x)');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#Frm_Ecuacion', (d) => d.open), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Ecuacion');
    assert.equal(await page.$eval('#formula-en-vigor', (e) => e.textContent), 'x*(15-x)');
    // To "Generaciones", a new number, then Space on Inicializar and Correr.
    await page.focus('#Max_gen');
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.up('Control');
    await page.keyboard.type('3');
    await page.focus('#Intervalo');
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.up('Control');
    await page.keyboard.type('50');
    await page.keyboard.press('Tab');
    await page.focus('#Inicializar');
    await page.keyboard.press('Space');
    await page.waitForFunction(() => document.body.dataset.generation === '1' && document.body.dataset.running === 'false');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Todo_boton');
    await page.keyboard.press('Space');
    await page.waitForFunction(() => document.body.dataset.generation === '4' && document.body.dataset.running === 'false');
    // The population's table scrolls by keyboard too: its box takes the focus.
    assert.equal(await page.$eval('.table-box', (e) => e.tabIndex), 0);
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('the page keeps to itself', () => {
  test('a Content-Security-Policy without inline script, no request elsewhere, only the choices stored', async () => {
    const { browser: b } = { browser };
    const context = await b.createBrowserContext();
    const page = await context.newPage();
    const requests = [];
    page.on('request', (r) => requests.push(r.url()));
    await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'languages', { get: () => ['es-AR', 'en'] }));
    await page.goto(new URL('?lesson=premature-convergence', url).href);
    await page.waitForSelector('body[data-ready="true"]');
    const csp = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
    assert.match(csp, /script-src 'self' 'wasm-unsafe-eval'(;|$)/);
    assert.doesNotMatch(csp, /'unsafe-inline'|'unsafe-eval'|\*/);
    assert.equal(await page.$$eval('script:not([src])', (s) => s.length), 0);
    // An inline script is refused by the page's policy.
    const ran = await page.evaluate(() => {
      const s = document.createElement('script');
      s.textContent = 'window.injected = true';
      document.body.append(s);
      return 'injected' in window;
    });
    assert.equal(ran, false);
    if (await page.$('#Frm_Nota[open]')) await page.keyboard.press('Escape');
    await fill(page, 'Intervalo', '100');
    await page.select('#idioma', 'en');
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    assert.equal(await page.$eval('html', (h) => h.lang), 'en');
    assert.equal(await page.$eval('#Intervalo', (e) => e.value), '100');
    const stored = await page.evaluate(() => Object.keys(localStorage).sort());
    assert.deepEqual(stored, ['tolvane.language', 'tolvane.tick']);
    assert.deepEqual(await page.cookies(), []);
    const origin = new URL(url).origin;
    assert.deepEqual(requests.filter((r) => !r.startsWith(origin) && !r.startsWith('data:') && !r.startsWith('blob:')), []);
    await context.close();
  });

  test('once opened the page works offline, and it can be installed', async () => {
    // In the browser's own profile: a private one installs nothing.
    const { page, context } = await open(browser, url, '', { incognito: false });
    await page.evaluate(() => navigator.serviceWorker.ready);
    // The worker keeps the files once it is active; a reload puts the page under it.
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    await page.setOfflineMode(true);
    await page.goto(new URL('?lesson=selection-pressure', url).href);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 20_000 });
    assert.equal(await page.$eval('#formula-en-vigor', (e) => e.textContent), 'x*sin(10*pi*x)+1');
    if (await page.$('#Frm_Nota[open]')) await page.keyboard.press('Escape');
    await fill(page, 'Intervalo', '50');
    await fill(page, 'Generaciones', '2');
    assert.equal(await runToEnd(page, 2), 3);
    await page.setOfflineMode(false);
    await page.close();
  });
});

describe('the layout', () => {
  test('from a phone to a wide screen nothing runs off the side', async () => {
    const { page, context } = await open(browser, url);
    for (const [width, height] of [
      [360, 740],
      [390, 844],
      [768, 1024],
      [1366, 768],
      [1920, 1080],
    ]) {
      await page.setViewport({ width, height });
      await new Promise((resolve) => setTimeout(resolve, 150));
      const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
      assert.ok(overflow <= 0, `${width}px: ${overflow}px too wide`);
      const small = await page.evaluate(() =>
        [...document.querySelectorAll('main button:not(:disabled), main input:not([type=checkbox]), main select')]
          .filter((e) => e.offsetParent !== null)
          .filter((e) => e.getBoundingClientRect().height < 24)
          .map((e) => e.id),
      );
      assert.deepEqual(small, [], `${width}px: targets too small to touch`);
    }
    await context.close();
  });

  test('the language switch changes every text and the decimal separator', async () => {
    const { page, context } = await open(browser, url);
    await page.select('#idioma', 'en');
    assert.equal(await page.$eval('#Pro_cruce', (e) => e.value), '0.6');
    assert.equal(await page.$eval('#Inicializar', (e) => e.textContent), 'Initialise');
    assert.equal(await page.title(), 'Simple Genetic Algorithm');
    await named(page, 'Population size (Max 100)');
    await setEquation(page, 'x^2', '0.5', '15');
    await page.select('#idioma', 'es');
    assert.equal(await page.$eval('#xmin-en-vigor', (e) => e.textContent), '0,5');
    assert.equal(await page.$eval('#Pro_mut', (e) => e.value), '0,033');
    assert.equal(await page.$eval('#Inicializar', (e) => e.textContent), 'Inicializar');
    await context.close();
  });
});
