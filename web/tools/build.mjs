// Builds the browser edition into build-web/site/: the page bundled by
// esbuild (its English texts read from the desktop's catalogue now, at
// build time), the core's module and WebAssembly, the lessons, the
// manifest and the service worker that keeps all of these for offline use.
//   node tools/build.mjs [--core DIR] [--out DIR]
import { createHash } from 'node:crypto';
import { copyFileSync, cpSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild';
import { mergeCatalogues, readCatalogue } from './catalogue.mjs';

const web = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const root = path.resolve(web, '..');
const option = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? path.resolve(process.argv[i + 1]) : fallback;
};
const coreDir = option('--core', process.env.TOLVANE_CORE_DIR || path.join(root, 'build-web/wasm/web'));
const out = option('--out', path.join(root, 'build-web/site'));

for (const file of ['tolvane-core.js', 'tolvane-core.wasm'])
  if (!existsSync(path.join(coreDir, file))) {
    console.error(`build: ${path.join(coreDir, file)} is missing; build the core first (bash scripts/web-core.sh)`);
    process.exit(1);
  }

// The windows the page does the job of, and the page's own texts.
const contexts = [
  'TVentana_ppal',
  'TFrm_Ecuacion',
  'TFrm_Grafica',
  'TFrm_Nota',
  'TFrm_Operadores',
  'TFrm_PasoAPaso',
  'TFrm_evo_fitness',
  'TFrm_evo_grafica',
  'TAboutBox',
  'TPaginaEsquemas',
  'TablasTraza::TModeloRuleta',
  'TablasTraza::TModeloParejas',
  'TablasTraza::TModeloTorneos',
  'Pagina',
];
const catalogue = Object.fromEntries(
  Object.entries(
    mergeCatalogues(
      readCatalogue(path.join(root, 'translations/tolvane_en.ts')),
      readCatalogue(path.join(web, 'translations/web_en.ts')),
    ),
  ).filter(([context]) => contexts.includes(context)),
);

const virtualCatalogue = {
  name: 'catalogue',
  setup(build) {
    build.onResolve({ filter: /^virtual:catalogue$/ }, () => ({ path: 'catalogue', namespace: 'catalogue' }));
    build.onLoad({ filter: /.*/, namespace: 'catalogue' }, () => ({ contents: JSON.stringify(catalogue), loader: 'json' }));
  },
};

rmSync(out, { recursive: true, force: true });
mkdirSync(path.join(out, 'lessons'), { recursive: true });

await esbuild.build({
  entryPoints: { page: path.join(web, 'src/main.ts') },
  bundle: true,
  format: 'esm',
  target: ['es2020'],
  minify: true,
  sourcemap: false,
  legalComments: 'linked',
  outdir: out,
  plugins: [virtualCatalogue],
  logLevel: 'warning',
});

copyFileSync(path.join(web, 'static/index.html'), path.join(out, 'index.html'));
copyFileSync(path.join(web, 'static/manifest.webmanifest'), path.join(out, 'manifest.webmanifest'));
copyFileSync(path.join(root, 'desktop/tolvane.svg'), path.join(out, 'icon.svg'));
for (const file of ['tolvane-core.js', 'tolvane-core.wasm']) copyFileSync(path.join(coreDir, file), path.join(out, file));
for (const lesson of readdirSync(path.join(root, 'docs/lessons')))
  if (lesson.endsWith('.tolvane')) copyFileSync(path.join(root, 'docs/lessons', lesson), path.join(out, 'lessons', lesson));
if (existsSync(path.join(web, 'static/icons'))) cpSync(path.join(web, 'static/icons'), path.join(out, 'icons'), { recursive: true });

// Every file of the site, which the service worker keeps; its cache is
// named after their digest, so that a new build replaces the old files.
function listFiles(dir, prefix = '') {
  return readdirSync(dir).flatMap((name) => {
    const full = path.join(dir, name);
    return statSync(full).isDirectory() ? listFiles(full, `${prefix}${name}/`) : [`${prefix}${name}`];
  });
}
const files = listFiles(out).sort();
const digest = createHash('sha256');
for (const file of files) digest.update(file).update(readFileSync(path.join(out, file)));
const cacheName = `tolvane-${digest.digest('hex').slice(0, 16)}`;
await esbuild.build({
  entryPoints: { sw: path.join(web, 'src/sw.ts') },
  bundle: true,
  format: 'iife',
  target: ['es2020'],
  minify: true,
  outdir: out,
  define: {
    TOLVANE_CACHE: JSON.stringify(cacheName),
    TOLVANE_FILES: JSON.stringify(['./', ...files.filter((f) => !f.endsWith('.LEGAL.txt'))]),
  },
  logLevel: 'warning',
});
console.log(`build: ${out} (${files.length + 1} files, cache ${cacheName})`);
