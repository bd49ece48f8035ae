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
export async function open(browser, url, address = '', { language = 'es', clipboard = false } = {}) {
  const context = await browser.createBrowserContext();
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
