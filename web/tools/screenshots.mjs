// The browser edition's pictures in docs/: the page after a whole run, at
// 1366x768 and at a phone's 390x844, in Spanish and in English, and the
// plot window.  node tools/screenshots.mjs  (after bash scripts/web.sh --build)
import path from 'node:path';
import { fill, launch, open, press, root, runToEnd, setEquation } from '../tests/page/browser.mjs';

const docs = path.join(root, 'docs');
const { browser, url, close } = await launch();
try {
  for (const language of ['es', 'en']) {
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
