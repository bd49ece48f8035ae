// The browser edition's pictures in docs/: the page after a whole run, at
// 1366x768 and at a phone's 390x844, in Spanish and in English, and the
// plot window; then each page of the step-by-step view at both widths
// (docs/web-step-PAGE-LANGUAGE-WIDTH.png).
//   node tools/screenshots.mjs [--step]  (after bash scripts/web.sh --build;
//   --step: the step view's pictures alone)
import path from 'node:path';
import { fill, launch, open, press, root, runToEnd, setEquation } from '../tests/page/browser.mjs';

const docs = path.join(root, 'docs');
const { browser, url, close } = await launch();
const stepOnly = process.argv.includes('--step');

// x^2 on 0 to 15, 30 individuals of 6 genes, 20 generations, following
// 1***** and 1****1 (the README's class on schemata); the view at
// generation 12 of 21.
async function stepPictures(language, width, height) {
  const es = language === 'es';
  const { page, context } = await open(browser, url, '', { language });
  await page.setViewport({ width, height });
  await fill(page, es ? 'Intervalo' : 'Interval', '50');
  await fill(page, es ? 'Tamaño Población (Max 100)' : 'Population size (Max 100)', '30');
  await fill(page, es ? 'Tamaño cadena (Max 10)' : 'String length (Max 10)', '6');
  await fill(page, es ? 'Generaciones' : 'Generations', '20');
  await fill(page, es ? 'Semilla' : 'Seed', '4');
  await page.click('#Paso_a_paso');
  await page.$eval('#Esquema', (e) => {
    e.value = '1*****,1****1';
  });
  await runToEnd(page, 20);
  await page.$eval('#Esquema', (e) => e.dispatchEvent(new Event('change', { bubbles: true })));
  await page.$eval('#Generacion', (e) => {
    e.value = '12';
    e.dispatchEvent(new Event('change', { bubbles: true }));
  });
  for (const name of ['poblacion', 'ruleta', 'parejas', 'diversidad', 'esquemas']) {
    await page.click(`#tab-${name}`);
    await page.evaluate(() => document.activeElement?.blur());
    await page.mouse.move(width - 1, height - 1);
    await page.evaluate(() => document.getElementById('Frm_PasoAPaso').scrollIntoView());
    await new Promise((resolve) => setTimeout(resolve, 150));
    await page.screenshot({ path: path.join(docs, `web-step-${name}-${language}-${width}.png`) });
  }
  await context.close();
}

try {
  for (const [language, width, height] of [
    ['es', 1366, 768],
    ['en', 390, 844],
  ])
    await stepPictures(language, width, height);
  for (const language of stepOnly ? [] : ['es', 'en']) {
    const es = language === 'es';
    for (const [width, height] of [
      [1366, 768],
      [390, 844],
    ]) {
      const { page, context } = await open(browser, url, '', { language });
      await page.setViewport({ width, height });
      await fill(page, es ? 'Intervalo' : 'Interval', '50');
      await setEquation(page, 'x*sin(10*pi*x)+1', '-1', '2');
      await fill(page, es ? 'Tamaño Población (Max 100)' : 'Population size (Max 100)', '20');
      await fill(page, es ? 'Tamaño cadena (Max 10)' : 'String length (Max 10)', '10');
      await fill(page, es ? 'Generaciones' : 'Generations', '30');
      await fill(page, es ? 'Semilla' : 'Seed', '4');
      await runToEnd(page, 30);
      await page.evaluate(() => document.activeElement?.blur());
      await page.mouse.move(width - 1, height - 1);
      await page.evaluate(() => window.scrollTo(0, 0));
      await page.screenshot({ path: path.join(docs, `web-${language}-${width}.png`) });
      if (width < 500) {
        // On a phone the views come after the controls.
        await page.evaluate(() => document.getElementById('informacion-titulo').scrollIntoView());
        await page.screenshot({ path: path.join(docs, `web-${language}-${width}-views.png`) });
      } else if (es) {
        await press(page, ' Ecuación');
        await press(page, 'Graficar');
        await page.waitForSelector('#Frm_Grafica[open] canvas');
        await new Promise((resolve) => setTimeout(resolve, 200));
        await page.screenshot({ path: path.join(docs, 'web-plot.png') });
      }
      await context.close();
    }
  }
} finally {
  await close();
}
