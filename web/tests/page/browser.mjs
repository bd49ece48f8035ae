// The page's tests' browser: Debian's chromium, headless, driven by
// puppeteer-core (which never downloads a browser of its own), over the
// built site served on a free loopback port.
import { mkdtempSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../../tools/serve.mjs';

export const web = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const root = path.resolve(web, '..');
export const site = process.env.TOLVANE_SITE || path.join(root, 'build-web/site');
export const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

export async function launch({ width = 1366, height = 768, language = 'es' } = {}) {
  if (!existsSync(path.join(site, 'index.html'))) throw new Error(`${site} is not built: bash scripts/web.sh --build`);
  const profile = mkdtempSync(path.join(tmpdir(), 'tolvane-chromium-'));
  const args = [
    '--headless',
    '--disable-gpu',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--user-data-dir=${profile}`,
    `--lang=${language}`,
    `--window-size=${width},${height}`,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args,
    defaultViewport: { width, height },
    env: { ...process.env, LANGUAGE: language, LANG: language === 'es' ? 'es_ES.UTF-8' : 'en_US.UTF-8' },
  });
  const { server, url } = await serve(site, { port: 0 });
  const close = async () => {
    await browser.close();
    await new Promise((resolve) => server.close(resolve));
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, url, close };
}

// A new page at `address` (relative to the site), its console errors and
// the page's own errors collected, once the core is loaded.
export async function open(browser, url, address = '', { language = 'es', clipboard = false, downloads, incognito = true } = {}) {
  const context = incognito
    ? await browser.createBrowserContext(downloads ? { downloadBehavior: { policy: 'allow', downloadPath: downloads } } : {})
    : browser.defaultBrowserContext();
  if (clipboard)
    await context.overridePermissions(new URL(url).origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await context.newPage();
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.evaluateOnNewDocument((lang) => {
    Object.defineProperty(navigator, 'languages', { get: () => [lang] });
  }, language);
  await page.goto(new URL(address, url).href, { waitUntil: 'load' });
  await page.waitForSelector('body[data-ready="true"]', { timeout: 20_000 });
  return { page, problems, context };
}

// The element with this accessible name.
// A role narrows it where one name has several elements (in English the
// equation window's title and its field are both "Equation to Work On").
export async function named(page, name, role) {
  const query = role ? `[name=${JSON.stringify(name)}][role=${JSON.stringify(role)}]` : JSON.stringify(name);
  return page.waitForSelector(`::-p-aria(${query})`, { timeout: 5000 });
}

export async function press(page, name) {
  await (await named(page, name)).click();
}

// Replaces the text of the field with this name, as typed.
export async function fill(page, name, text, role) {
  const field = await named(page, name, role);
  await field.click({ clickCount: 3 });
  await field.evaluate((e) => e.select());
  await page.keyboard.press('Backspace');
  if (text !== '') await field.type(text);
  await field.evaluate((e) => e.dispatchEvent(new Event('change', { bubbles: true })));
}

export async function setEquation(page, formula, min, max, { confirm = true } = {}) {
  const es = (await page.$eval('html', (h) => h.lang)) === 'es';
  await press(page, es ? ' Ecuación' : ' Equation');
  await page.waitForSelector('#Frm_Ecuacion[open]');
  await fill(page, es ? 'Ecuación a Trabajar' : 'Equation to Work On', formula, 'textbox');
  await fill(page, 'X Min', min);
  await fill(page, 'X Max', max);
  if (confirm) await press(page, es ? 'Regresar' : 'Back');
  else await page.keyboard.press('Escape');
}

const generation = (page) => page.$eval('body', (b) => Number(b.dataset.generation ?? 0));

// Inicializar, its one generation, then Correr to the last generation.
export async function runToEnd(page, generations) {
  const es = (await page.$eval('html', (h) => h.lang)) === 'es';
  await press(page, es ? 'Inicializar' : 'Initialise');
  await page.waitForFunction(() => document.body.dataset.generation === '1' && document.body.dataset.running === 'false', { timeout: 20_000 });
  await press(page, es ? 'Correr' : 'Run');
  await page.waitForFunction(
    (last) => document.body.dataset.running === 'false' && Number(document.body.dataset.generation) === last,
    { timeout: 120_000 },
    generations + 1,
  );
  return generation(page);
}

// The population and statistics as shown: rows of [chromosome, decimal,
// fitness] and the four statistics lines.
export async function shown(page) {
  return page.evaluate(() => ({
    rows: [...document.querySelectorAll('#filas tr')].map((tr) => [...tr.cells].map((td) => td.textContent)),
    statistics: [...document.querySelectorAll('#Estadistica li')].map((li) => li.textContent),
  }));
}

export async function errorText(page) {
  return page.$eval('#error', (e) => e.textContent);
}
