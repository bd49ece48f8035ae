// The browser edition's page: the main window's job over the core compiled
// to WebAssembly.  The core decides everything the algorithm does and
// writes every number the desktop writes; the page reads the fields, asks
// the core, and shows its answers.  Text from the user, a file, a link or
// the core is only ever set as textContent.
import 'uplot/dist/uPlot.min.css';
import '../static/page.css';
import type { CoreModule, CoreRun, Fields, RunState, Tick, View } from './core-api';
import { CurveChart, FitnessChart, type Colours } from './charts';
import { StepView } from './step';
import { setText } from './text';
import { encodeBase64Url, linkedRun } from './base64url';
import {
  type Language,
  currentLanguage,
  preferredLanguage,
  separator,
  setLanguage,
  tr,
  translateMessage,
} from './i18n';

type Run = CoreRun;

function byId<T extends HTMLElement>(id: string): T {
  const element = document.getElementById(id);
  if (!element) throw new Error(`missing #${id}`);
  return element as T;
}

const input = (id: string) => byId<HTMLInputElement>(id);
const button = (id: string) => byId<HTMLButtonElement>(id);
const select = (id: string) => byId<HTMLSelectElement>(id);

const ui = {
  language: select('idioma'),
  error: byId('error'),
  status: byId('estado'),
  formulaInForce: byId('formula-en-vigor'),
  minInForce: byId('xmin-en-vigor'),
  maxInForce: byId('xmax-en-vigor'),
  ecuacion: button('Ecuacion'),
  population: input('No_ind'),
  length: input('Tam_cad'),
  crossover: input('Pro_cruce'),
  mutation: input('Pro_mut'),
  generations: input('Max_gen'),
  seed: input('Semilla'),
  inicializar: button('Inicializar'),
  correr: button('Todo_boton'),
  interval: input('Intervalo'),
  showFitness: input('Mostrar_Fitness'),
  showCurve: input('Mostrar'),
  escalar: input('Escalar'),
  stepByStep: input('Paso_a_paso'),
  selection: select('Seleccion'),
  tournament: input('TamTorneo'),
  pressure: input('Presion'),
  elite: input('Elite'),
  recombination: select('Recombinacion'),
  coding: select('Codificacion'),
  escalado: input('Escalado'),
  description: byId('Descripcion'),
  open: button('Abrir'),
  save: button('Guardar'),
  showNote: button('VerNota'),
  copyCommand: button('CopiarOrden'),
  exportRun: button('Exportar'),
  copyLink: button('CopiarEnlace'),
  file: input('archivo'),
  about: button('AcercaDe'),
  rows: byId<HTMLTableSectionElement>('filas'),
  statistics: byId('Estadistica'),
  fitnessView: byId('vista-fitness'),
  curveView: byId('vista-curva'),
  equationDialog: byId<HTMLDialogElement>('Frm_Ecuacion'),
  equationForm: byId<HTMLFormElement>('ecuacion-form'),
  equationError: byId('ecuacion-error'),
  formula: input('Ecuacion_edit'),
  min: input('X_min'),
  max: input('X_max'),
  graficar: button('Graficar'),
  plotDialog: byId<HTMLDialogElement>('Frm_Grafica'),
  plotError: byId('grafica-error'),
  curveColour: input('DelaCurva'),
  backgroundColour: input('DelFondo'),
  gridColour: input('DelaCuadricula'),
  clipboard: button('Portapapeles'),
  download: button('Descargar'),
  closePlot: button('CerrarGrafica'),
  noteDialog: byId<HTMLDialogElement>('Frm_Nota'),
  noteFile: byId('nota-archivo'),
  noteText: byId('nota-texto'),
  closeNote: button('CerrarNota'),
  aboutDialog: byId<HTMLDialogElement>('AboutBox'),
  ok: button('OKButton'),
};

// ---- Stored choices: the language and the tick, nothing else ----

const store = {
  get(key: string): string | null {
    try {
      return localStorage.getItem(`tolvane.${key}`);
    } catch {
      return null;
    }
  },
  set(key: string, value: string): void {
    try {
      localStorage.setItem(`tolvane.${key}`, value);
    } catch {
      // A browser that keeps nothing still runs the page.
    }
  },
};

// ---- Texts ----

// Every element with data-t="Context|source text" shows that text in the
// current language; the page's static captions live in index.html.
function applyTexts(): void {
  document.documentElement.lang = currentLanguage();
  for (const element of document.querySelectorAll<HTMLElement>('[data-t]')) {
    const key = element.dataset.t ?? '';
    const bar = key.indexOf('|');
    element.textContent = tr(key.slice(0, bar), key.slice(bar + 1));
  }
  for (const element of document.querySelectorAll<HTMLElement>('[data-t-label]')) {
    const key = element.dataset.tLabel ?? '';
    const bar = key.indexOf('|');
    element.setAttribute('aria-label', tr(key.slice(0, bar), key.slice(bar + 1)));
  }
  document.title = tr('TVentana_ppal', 'Algoritmo Genético Simple');
  describeSelection();
  fitnessChart.relabel(tr('TFrm_evo_fitness', 'Generaciones'), tr('TFrm_evo_fitness', 'Fitness'));
  if (lastView) showView(lastView);
  step?.relabel();
}

function showError(message: string, where: HTMLElement = ui.error): void {
  where.textContent = translateMessage(message);
  if (where === ui.error) ui.status.textContent = '';
}

function clearMessages(): void {
  ui.error.textContent = '';
  ui.status.textContent = '';
}

function showStatus(text: string): void {
  ui.error.textContent = '';
  ui.status.textContent = text;
}

// A core answer: the object, or null when it is a refusal (then shown).
function answer<T>(text: string, where: HTMLElement = ui.error): T | null {
  const parsed = JSON.parse(text) as T & { error?: string };
  if (typeof parsed.error === 'string') {
    showError(parsed.error, where);
    return null;
  }
  return parsed;
}

// ---- The run's settings ----

let run: Run;
// The equation as last confirmed ("Regresar"): the only one a run uses.
const confirmed = { formula: 'x^2', min: '0', max: '15' };
let note = '';
let noteFile = '';

function selectionName(): string {
  switch (ui.selection.value) {
    case 'tournament':
      return `tournament:${Number.parseInt(ui.tournament.value, 10) || 2}`;
    case 'rank': {
      const s = Number.parseFloat(ui.pressure.value);
      return `rank:${Number.isFinite(s) ? s : 1.5}`;
    }
    default:
      return ui.selection.value;
  }
}

function fields(): Fields {
  return {
    formula: confirmed.formula,
    min: confirmed.min,
    max: confirmed.max,
    population: ui.population.value,
    length: ui.length.value,
    crossover: ui.crossover.value,
    mutation: ui.mutation.value,
    generations: ui.generations.value,
    seed: ui.seed.value,
    scaling: ui.escalar.checked,
    selection: selectionName(),
    elitism: Number.parseInt(ui.elite.value, 10) || 0,
    recombination: ui.recombination.value,
    coding: ui.coding.value,
  };
}

function showEquation(): void {
  ui.formulaInForce.textContent = confirmed.formula;
  ui.minInForce.textContent = confirmed.min;
  ui.maxInForce.textContent = confirmed.max;
}

function setFields(f: Fields): void {
  confirmed.formula = f.formula;
  confirmed.min = f.min;
  confirmed.max = f.max;
  ui.population.value = f.population;
  ui.length.value = f.length;
  ui.crossover.value = f.crossover;
  ui.mutation.value = f.mutation;
  ui.generations.value = f.generations;
  ui.seed.value = f.seed;
  ui.escalar.checked = f.scaling;
  ui.escalado.checked = f.scaling;
  const [kind, parameter] = f.selection.split(':');
  ui.selection.value = kind;
  if (kind === 'tournament' && parameter) ui.tournament.value = parameter;
  if (kind === 'rank' && parameter) ui.pressure.value = parameter;
  ui.elite.value = String(f.elitism);
  ui.recombination.value = f.recombination;
  ui.coding.value = f.coding;
  showEquation();
  operatorsChanged(false);
}

// ---- Operators: what the next generation is bred with ----

function describeSelection(): void {
  const kind = ui.selection.value;
  ui.tournament.disabled = kind !== 'tournament';
  ui.pressure.disabled = kind !== 'rank';
  const context = 'TFrm_Operadores';
  let text: string;
  if (kind === 'sus')
    text = tr(
      context,
      'Muestreo universal: un solo giro con tantos punteros, igual de separados, como padres hacen falta; cada individuo recibe sus copias esperadas redondeadas hacia abajo o hacia arriba.',
    );
  else if (kind === 'tournament')
    text = tr(
      context,
      'Torneo: se sortean %1 participantes (pueden repetirse) y gana el de mayor fitness; cuanto mayor el torneo, más presión de selección.',
      String(Number.parseInt(ui.tournament.value, 10) || 2),
    );
  else if (kind === 'rank') {
    const s = Number.parseFloat(ui.pressure.value);
    const pressure = Number.isFinite(s) ? s : 1.5;
    const number = (v: number) => new Intl.NumberFormat(currentLanguage(), { maximumSignificantDigits: 3 }).format(v);
    text = tr(
      context,
      'Rango lineal: se ordena la población por fitness; el mejor espera %1 copias y el peor %2, sin importar por cuánto es mejor.',
      number(pressure),
      number(2 - pressure),
    );
  } else
    text = tr(
      context,
      'Ruleta: cada padre sale de un giro de la ruleta, en la que cada individuo ocupa una parte proporcional a su fitness.',
    );
  ui.description.textContent = text;
}

// The controls hold no elitism or tournament the population cannot take,
// as the desktop's window limits them.
function limitTo(population: number): void {
  if (!(population >= 1)) return;
  ui.elite.max = String(Math.min(population - 1, 99));
  ui.tournament.max = String(Math.max(Math.min(population, 100), 2));
  if (Number(ui.elite.value) > Number(ui.elite.max)) ui.elite.value = ui.elite.max;
  if (Number(ui.tournament.value) > Number(ui.tournament.max)) ui.tournament.value = ui.tournament.max;
}

// A change of the choices applies from the next generation on (the coding
// at the next Inicializar): the core takes them between ticks.
function operatorsChanged(report = true): void {
  describeSelection();
  if (!run) return;
  const ok = answer<object>(run.setOperators(JSON.stringify(fields())));
  if (ok && report) ui.error.textContent = '';
}

// ---- The run ----

let lastView: View | null = null;
let running = false;
let timer: ReturnType<typeof setTimeout> | undefined;
let due = 0;
let interval = 500;

// How late each tick came and how long its work took, for the benchmark
// (bench/web/bench_page.mjs).
const lateness: number[] = [];
const work: number[] = [];
Object.assign(globalThis, { tolvaneTicks: lateness, tolvaneWork: work });

function setRunning(on: boolean): void {
  running = on;
  document.body.dataset.running = String(on);
  ui.correr.setAttribute('aria-pressed', on ? 'true' : 'false');
  if (timer !== undefined) clearTimeout(timer);
  timer = undefined;
  if (on) {
    due = performance.now() + interval;
    schedule();
  }
}

function schedule(): void {
  timer = setTimeout(onTimer, Math.max(0, due - performance.now()));
}

// The ticks keep their pace: each is due one interval after the previous
// one was due; one that came too late does not make the next ones hurry.
function onTimer(): void {
  timer = undefined;
  const now = performance.now();
  lateness.push(now - due);
  due += interval;
  if (due < now) due = now + interval;
  tick();
  work.push(performance.now() - now);
  if (running && timer === undefined) schedule();
}

const fitnessChart = new FitnessChart(byId('grafica-fitness'), 'Generaciones', 'Fitness');
const curveChart = new CurveChart(byId('grafica-curva'));

function statisticsLines(view: View): string[] {
  const labels = ['Máximo = ', 'Promedio = ', 'Mínimo = ', 'Suma Fitness = '];
  return labels.map((label, i) => tr('TVentana_ppal', label) + view.statistics[i]);
}

function showView(view: View): void {
  lastView = view;
  const n = view.cromosomas.length;
  while (ui.rows.rows.length > n) ui.rows.deleteRow(-1);
  while (ui.rows.rows.length < n) {
    const row = ui.rows.insertRow();
    for (let c = 0; c < 3; c++) row.insertCell();
  }
  for (let i = 0; i < n; i++) {
    const cells = ui.rows.rows[i].cells;
    setText(cells[0], view.cromosomas[i] ?? '');
    setText(cells[1], view.decimal[i] ?? '');
    setText(cells[2], view.fitness[i] ?? '');
  }
  const lines = statisticsLines(view);
  while (ui.statistics.children.length > lines.length) ui.statistics.lastElementChild?.remove();
  while (ui.statistics.children.length < lines.length) ui.statistics.append(document.createElement('li'));
  lines.forEach((line, i) => setText(ui.statistics.children[i], line));
}

function drawCurve(best?: { x: number; y: number }): void {
  const points = JSON.parse(run.curve(confirmed.formula, confirmed.min, confirmed.max, 101)) as {
    x: number[];
    y: number[];
    error?: string;
  };
  curveChart.draw(points.x, points.y, best);
}

function tick(): void {
  const t = answer<Tick>(run.tick());
  if (!t) {
    // A generation that cannot be made is reported once: the run stops.
    setRunning(false);
    return;
  }
  if (ui.showFitness.checked) fitnessChart.add(t.state.counter, t.maximum, t.average);
  if (ui.showCurve.checked) drawCurve(t.best);
  if (t.state.paused) setRunning(false);
  showView(t);
  // The generation shown, for whoever drives the page (the tests).
  document.body.dataset.generation = String(t.state.counter);
  updateCommands(t.state);
  step?.bred();
}

let state: RunState = { counter: 0, paused: false, finished: false, initialised: false };

function updateCommands(next: RunState): void {
  state = next;
  ui.correr.disabled = !state.initialised && ui.correr.disabled;
  ui.showNote.disabled = note === '';
  step?.allowBreeding();
}

// A population that could not be scored (a value beyond the doubles) is
// no run: as on the desktop nothing of the previous one stays on screen,
// and there is nothing to run.  The core then holds no run to repeat.
function abandonIfNoRun(): void {
  const probe = JSON.parse(run.command()) as { error?: string };
  if (probe.error !== 'No hay corrida que repetir: pulse Inicializar.') return;
  setRunning(false);
  lastView = null;
  ui.rows.replaceChildren();
  ui.statistics.replaceChildren();
  fitnessChart.clear();
  curveChart.clear();
  ui.correr.disabled = true;
  step?.runStarted();
}

function inicializar(): void {
  clearMessages();
  const view = answer<View>(run.inicializar(JSON.stringify(fields())));
  if (!view) {
    abandonIfNoRun();
    return;
  }
  limitTo(Number.parseInt(ui.population.value, 10));
  fitnessChart.clear();
  curveChart.clear();
  ui.correr.disabled = false;
  updateCommands(view.state);
  step?.runStarted();
  setRunning(true);
}

function correr(): void {
  clearMessages();
  const next = answer<RunState>(run.correr(JSON.stringify(fields())));
  if (!next) return;
  ui.fitnessView.hidden = !ui.showFitness.checked;
  ui.curveView.hidden = !ui.showCurve.checked;
  setRunning(!running);
}

function setInterval_(text: string, keep = true): void {
  const value = Math.round(Number(text));
  interval = Number.isFinite(value) ? Math.min(5000, Math.max(50, value)) : 500;
  ui.interval.value = String(interval);
  if (keep) store.set('tick', String(interval));
  if (running) {
    due = performance.now() + interval;
    if (timer !== undefined) clearTimeout(timer);
    schedule();
  }
}

// ---- The step-by-step view ----

let step: StepView | null = null;

// The curve of the formula in force, worked out again only when the
// formula or the interval changed (a formula that draws random numbers
// too: the desktop's view draws its curve once per change as well).
let stepCurveKey = '';
let stepCurvePoints: { x: number[]; y: number[] } | null = null;
function stepCurve(): { x: number[]; y: number[] } | null {
  if (!run) return null;
  const key = `${confirmed.formula}\u0000${confirmed.min}\u0000${confirmed.max}`;
  if (key !== stepCurveKey || !stepCurvePoints) {
    stepCurveKey = key;
    stepCurvePoints = JSON.parse(run.curve(confirmed.formula, confirmed.min, confirmed.max, 101)) as { x: number[]; y: number[] };
  }
  return stepCurvePoints;
}

function showStep(on: boolean): void {
  ui.stepByStep.checked = on;
  if (!step) return;
  if (on) {
    step.show();
    byId('paso-titulo').focus();
  } else {
    step.hide();
  }
}

// ---- The equation window ----

function openEquation(): void {
  ui.formula.value = confirmed.formula;
  ui.min.value = confirmed.min;
  ui.max.value = confirmed.max;
  ui.equationError.textContent = '';
  ui.equationDialog.showModal();
  ui.formula.focus();
}

// "Regresar": the formula and the bounds are checked; a refused one keeps
// the window open with the text as typed, and the run keeps the one in force.
function confirmEquation(event: Event): void {
  event.preventDefault();
  const formula = ui.formula.value;
  const min = ui.min.value;
  const max = ui.max.value;
  const check = run.checkEquation(formula, min, max);
  if (!answer<object>(check, ui.equationError)) return;
  confirmed.formula = formula;
  confirmed.min = min;
  confirmed.max = max;
  showEquation();
  answer<object>(run.setOperators(JSON.stringify(fields())));
  ui.equationDialog.close();
  ui.ecuacion.focus();
}

// ---- The plot window ----

const plotColours: Colours = { curve: '#ff0000', background: '#ffffff', grid: '#000000' };
let plotChart: CurveChart | null = null;

// "Graficar": the function as typed in the equation window, confirmed or not.
function openPlot(): void {
  ui.plotError.textContent = '';
  ui.plotDialog.showModal();
  plotChart ??= new CurveChart(byId('grafica-funcion'), plotColours);
  drawPlot();
  ui.closePlot.focus();
}

function drawPlot(): void {
  if (!plotChart) return;
  const points = JSON.parse(run.curve(ui.formula.value, ui.min.value, ui.max.value, 101)) as {
    x: number[];
    y: number[];
    error?: string;
  };
  ui.plotError.textContent = points.error ? translateMessage(points.error) : '';
  plotChart.draw(points.x, points.y);
}

function recolour(): void {
  plotColours.curve = ui.curveColour.value;
  plotColours.background = ui.backgroundColour.value;
  plotColours.grid = ui.gridColour.value;
  plotChart?.recolour({ ...plotColours });
}

async function copyPlot(): Promise<void> {
  if (!plotChart) return;
  try {
    const blob = await plotChart.picture();
    await navigator.clipboard.write([new ClipboardItem({ 'image/png': blob })]);
    ui.plotError.textContent = '';
    showStatus(tr('Pagina', 'La gráfica está en el portapapeles.'));
  } catch (error) {
    ui.plotError.textContent = tr('Pagina', 'No se pudo copiar al portapapeles: %1', String(error));
  }
}

async function downloadPlot(): Promise<void> {
  if (!plotChart) return;
  downloadBlob(await plotChart.picture(), `${tr('Pagina', 'corrida')}.png`);
}

// ---- Files and links ----

function downloadBlob(blob: Blob, name: string): void {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10_000);
}

function downloadText(text: string, name: string, type: string): void {
  downloadBlob(new Blob([text], { type }), name);
}

function showNoteWindow(): void {
  ui.noteFile.textContent = noteFile;
  ui.noteText.textContent = note;
  ui.noteDialog.showModal();
  ui.closeNote.focus();
}

// A run file's text, as the desktop opens one: refused as a whole (the
// file's name and the core's reason) or applied whole, its note shown.
function openRunText(text: string, name: string): boolean {
  const opened = JSON.parse(run.openRunFile(text, JSON.stringify(fields()))) as {
    error?: string;
    fields?: Fields;
    note?: string;
    noteGiven?: boolean;
  };
  if (typeof opened.error === 'string' || !opened.fields) {
    refuseRun(name, opened.error ?? '');
    return false;
  }
  setFields(opened.fields);
  if (opened.noteGiven) {
    // The note in the page's language, where the file has one for it (the
    // core chooses: setLanguage).
    note = opened.note ?? '';
    noteFile = name;
  }
  ui.showNote.disabled = note === '';
  showStatus(tr('Pagina', 'Se abrió la corrida «%1».', name));
  if (opened.noteGiven && note !== '') showNoteWindow();
  return true;
}

function refuseRun(name: string, reason: string): void {
  ui.status.textContent = '';
  ui.error.textContent = tr('TVentana_ppal', 'No se pudo abrir la corrida «%1»: %2', name, translateMessage(reason));
}

async function openFile(file: File): Promise<void> {
  let text: string;
  try {
    text = new TextDecoder('utf-8', { fatal: true }).decode(await file.arrayBuffer());
  } catch (error) {
    refuseRun(file.name, String(error));
    return;
  }
  openRunText(text, file.name);
}

function runFile(): string | null {
  const saved = answer<{ text: string }>(run.runFileText(JSON.stringify(fields()), note));
  return saved ? saved.text : null;
}

function saveRun(): void {
  const text = runFile();
  if (text === null) return;
  const name = `${tr('Pagina', 'corrida')}.tolvane`;
  downloadText(text, name, 'application/json');
  showStatus(tr('Pagina', 'La corrida se guardó en «%1».', name));
}

async function toClipboard(text: string, done: string): Promise<void> {
  try {
    await navigator.clipboard.writeText(text);
    showStatus(done);
  } catch (error) {
    ui.status.textContent = '';
    ui.error.textContent = tr('Pagina', 'No se pudo copiar al portapapeles: %1', String(error));
  }
}

async function copyCommand(): Promise<void> {
  const command = answer<{ text: string }>(run.command());
  if (command) await toClipboard(command.text, tr('Pagina', 'La orden está en el portapapeles.'));
}

function exportRun(): void {
  const exported = answer<{ csv: string; trace: string }>(run.exportRun());
  if (!exported) return;
  const base = tr('Pagina', 'corrida');
  downloadText(exported.csv, `${base}.csv`, 'text/csv');
  if (exported.trace) {
    downloadText(exported.trace, `${base}.jsonl`, 'application/jsonl');
    showStatus(tr('TVentana_ppal', 'La corrida se exportó a %1, y la traza de cada generación a %2.', `${base}.csv`, `${base}.jsonl`));
  } else {
    showStatus(tr('TVentana_ppal', 'La corrida se exportó a %1.', `${base}.csv`));
  }
}

// The page's address with the run in the fragment.
async function copyLink(): Promise<void> {
  const text = runFile();
  if (text === null) return;
  const address = new URL(location.href);
  address.search = '';
  address.hash = `run=${encodeBase64Url(text)}`;
  await toClipboard(address.href, tr('Pagina', 'El enlace está en el portapapeles.'));
}

// A lesson by link, once the core is there: "#run=…" or "?lesson=NAME".
async function openLink(): Promise<void> {
  const linked = linkedRun(location.search, location.hash);
  if (!linked) return;
  if (linked.kind === 'run') {
    if (linked.text === null) refuseRun(tr('Pagina', 'enlace'), tr('Pagina', 'el enlace no es un texto UTF-8 en base64url'));
    else openRunText(linked.text, tr('Pagina', 'enlace'));
    return;
  }
  const name = `${linked.name}.tolvane`;
  if (!linked.valid) {
    refuseRun(name, tr('Pagina', 'no existe esa lección'));
    return;
  }
  let response: Response;
  try {
    response = await fetch(`lessons/${name}`, { cache: 'no-cache' });
  } catch (error) {
    refuseRun(name, String(error));
    return;
  }
  if (!response.ok) {
    refuseRun(name, tr('Pagina', 'no existe esa lección'));
    return;
  }
  let text: string;
  try {
    text = new TextDecoder('utf-8', { fatal: true }).decode(await response.arrayBuffer());
  } catch (error) {
    refuseRun(name, String(error));
    return;
  }
  openRunText(text, name);
}

// ---- Language ----

// The fields' numbers follow the language's decimal separator, as the
// desktop's follow the locale.
function withSeparator(text: string, to: string): string {
  const from = to === ',' ? '.' : ',';
  return /^\s*[-+]?\d*[.,]\d+(?:[eE][-+]?\d+)?\s*$/.test(text) ? text.replace(from, to) : text;
}

function chooseLanguage(next: Language, keep: boolean): void {
  setLanguage(next);
  ui.language.value = next;
  if (keep) store.set('language', next);
  const sep = separator();
  if (run) {
    run.setSeparator(sep);
    run.setLanguage(next);
  }
  for (const field of [ui.crossover, ui.mutation]) field.value = withSeparator(field.value, sep);
  confirmed.min = withSeparator(confirmed.min, sep);
  confirmed.max = withSeparator(confirmed.max, sep);
  showEquation();
  applyTexts();
  if (run) operatorsChanged(false);
}

// ---- Start ----

function wire(): void {
  ui.language.addEventListener('change', () => chooseLanguage(ui.language.value as Language, true));
  ui.ecuacion.addEventListener('click', openEquation);
  ui.equationForm.addEventListener('submit', confirmEquation);
  ui.graficar.addEventListener('click', openPlot);
  ui.inicializar.addEventListener('click', inicializar);
  ui.correr.addEventListener('click', correr);
  ui.interval.addEventListener('change', () => setInterval_(ui.interval.value));
  ui.stepByStep.addEventListener('change', () => showStep(ui.stepByStep.checked));
  ui.escalar.addEventListener('change', () => {
    ui.escalado.checked = ui.escalar.checked;
    operatorsChanged();
  });
  ui.escalado.addEventListener('change', () => {
    ui.escalar.checked = ui.escalado.checked;
    operatorsChanged();
  });
  for (const control of [ui.selection, ui.tournament, ui.pressure, ui.elite, ui.recombination, ui.coding])
    control.addEventListener('change', () => operatorsChanged());
  for (const control of [ui.tournament, ui.pressure]) control.addEventListener('input', describeSelection);
  ui.open.addEventListener('click', () => ui.file.click());
  ui.file.addEventListener('change', () => {
    const file = ui.file.files?.[0];
    ui.file.value = '';
    if (file) void openFile(file);
  });
  ui.save.addEventListener('click', saveRun);
  ui.showNote.addEventListener('click', showNoteWindow);
  ui.copyCommand.addEventListener('click', () => void copyCommand());
  ui.exportRun.addEventListener('click', exportRun);
  ui.copyLink.addEventListener('click', () => void copyLink());
  ui.about.addEventListener('click', () => {
    ui.aboutDialog.showModal();
    ui.ok.focus();
  });
  ui.ok.addEventListener('click', () => ui.aboutDialog.close());
  ui.closeNote.addEventListener('click', () => ui.noteDialog.close());
  ui.closePlot.addEventListener('click', () => ui.plotDialog.close());
  ui.plotDialog.addEventListener('close', () => ui.graficar.focus());
  for (const colour of [ui.curveColour, ui.backgroundColour, ui.gridColour]) colour.addEventListener('change', recolour);
  ui.clipboard.addEventListener('click', () => void copyPlot());
  ui.download.addEventListener('click', () => void downloadPlot());
  ui.equationDialog.addEventListener('close', () => {
    if (!ui.plotDialog.open) ui.ecuacion.focus();
  });

  // A .tolvane file dropped anywhere on the page opens as the file picker's.
  let depth = 0;
  document.addEventListener('dragenter', (event) => {
    if (!event.dataTransfer?.types.includes('Files')) return;
    depth++;
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', () => {
    depth = Math.max(0, depth - 1);
    if (depth === 0) document.body.classList.remove('dragging');
  });
  document.addEventListener('dragover', (event) => {
    if (event.dataTransfer?.types.includes('Files')) event.preventDefault();
  });
  document.addEventListener('drop', (event) => {
    depth = 0;
    document.body.classList.remove('dragging');
    const file = event.dataTransfer?.files[0];
    if (!file) return;
    event.preventDefault();
    void openFile(file);
  });
  // A new link in the address bar (a lesson pasted into an open page).
  window.addEventListener('hashchange', () => void openLink());
}

async function start(): Promise<void> {
  const language = (store.get('language') as Language | null) ?? preferredLanguage(navigator.languages ?? []);
  chooseLanguage(language === 'en' ? 'en' : 'es', false);
  setInterval_(store.get('tick') ?? '500', false);
  showStatus(tr('Pagina', 'Cargando el núcleo…'));
  wire();
  try {
    const core = (await import(new URL('tolvane-core.js', import.meta.url).href)) as { default: () => Promise<CoreModule> };
    const module = await core.default();
    run = new module.Run() as Run;
  } catch (error) {
    showError(tr('Pagina', 'No se pudo cargar el núcleo: %1', String(error)));
    return;
  }
  run.setSeparator(separator());
  run.setLanguage(currentLanguage());
  // The page shows no tick's trace line: Exportar has the core write them.
  run.setTickTrace(false);
  setFields(JSON.parse(run.defaults()) as Fields);
  ui.status.textContent = '';
  for (const control of [ui.inicializar, ui.open, ui.save, ui.copyCommand, ui.exportRun, ui.copyLink])
    control.disabled = false;
  step = new StepView({
    run: () => run,
    // "Siguiente generación": exactly one generation, the run paused first.
    breed: () => {
      if (ui.correr.disabled || !state.initialised) return;
      setRunning(false);
      tick();
    },
    canBreed: () => !ui.correr.disabled && state.initialised,
    curve: stepCurve,
    closed: () => {
      ui.stepByStep.checked = false;
      ui.stepByStep.focus();
    },
  });
  step.relabel();
  await openLink();
  document.body.dataset.ready = 'true';
}

if ('serviceWorker' in navigator && location.protocol !== 'file:')
  navigator.serviceWorker.register('sw.js').catch(() => {
    // Without a service worker the page still works, only not offline.
  });

void start();
