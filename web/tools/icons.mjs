// Draws the app's PNG icons (web/static/icons/icon-192.png and
// icon-512.png, which the manifest names for installing the page) from the
// program's scalable icon, desktop/tolvane.svg, in headless chromium.  Run
// again after the icon changes:  node tools/icons.mjs
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { launch } from '../tests/page/browser.mjs';

const web = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..');
const svg = readFileSync(path.join(web, '../desktop/tolvane.svg'), 'utf8');
const { browser, close } = await launch({ width: 512, height: 512 });
try {
  mkdirSync(path.join(web, 'static/icons'), { recursive: true });
  for (const size of [192, 512]) {
    const page = await browser.newPage();
    await page.setViewport({ width: size, height: size });
    const data = `data:image/svg+xml;base64,${Buffer.from(svg).toString('base64')}`;
    await page.setContent(`<body style="margin:0;background:#fff"><img src="${data}" width="${size}" height="${size}"></body>`);
    await page.screenshot({ path: path.join(web, `static/icons/icon-${size}.png`), omitBackground: false });
    await page.close();
  }
} finally {
  await close();
}
