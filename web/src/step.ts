// The step-by-step view, the desktop's window "Generación paso a paso": how
// each kept generation of the run was made, in five pages.  Everything shown
// comes from the core's record of the generation (CoreRun.generation and
// friends): the numbers arrive as the desktop writes them, and this module
// only lays them out, in the page's language.  Text is only ever set as
// textContent.
import type uPlot from 'uplot';
import type {
  CoreRun,
  DiversityRun,
  GenesCell,
  History,
  SchemaError,
  SchemaTable,
  StepGeneration,
  StepPoint,
  TextCell,
} from './core-api';
import { StepChart } from './charts';
import { tr, trn } from './i18n';
import { setText } from './text';

type PageName = 'poblacion' | 'ruleta' | 'parejas' | 'diversidad' | 'esquemas';
const pages: PageName[] = ['poblacion', 'ruleta', 'parejas', 'diversidad', 'esquemas'];

const W = 'TFrm_PasoAPaso';
const R = 'TablasTraza::TModeloRuleta';
const P = 'TablasTraza::TModeloParejas';
const E = 'TPaginaEsquemas';

const wheelCaptions: Record<string, string> = {
  individuo: 'Individuo',
  cromosoma: 'Cromosoma',
  binario: 'Binario',
  x: 'x',
  fitness: 'Fitness',
  escalado: 'Fitness escalado',
  rango: 'Rango',
  probabilidad: 'Probabilidad',
  parte: 'Parte %',
  esperadas: 'Copias esperadas',
  obtenidas: 'Copias obtenidas',
};
const pairCaptions: Record<string, string> = {
  pareja: 'Pareja',
  padre1: 'Padre 1',
  padre2: 'Padre 2',
  cruce: 'Cruce',
  mascara: 'Máscara',
  hijo1: 'Hijo 1',
  binario1: 'Binario 1',
  hijo2: 'Hijo 2',
  binario2: 'Binario 2',
  mutados1: 'Mutados 1',
  mutados2: 'Mutados 2',
};

// The schemata the chart draws, each in a colour of its own (the desktop's).
const schemaColours = ['rgb(0,90,200)', 'rgb(210,70,0)', 'rgb(0,140,60)', 'rgb(140,60,170)', 'rgb(150,100,0)', 'rgb(0,140,150)'];
// The schemata's table shows the rows of this many generations up to the one shown.
const schemaGenerations = 10;

// Megabytes in the page's language, one decimal at most.
let megabyteFormat: { language: string; format: Intl.NumberFormat } | null = null;
function megabytes(bytes: number): string {
  const language = document.documentElement.lang;
  if (megabyteFormat?.language !== language) megabyteFormat = { language, format: new Intl.NumberFormat(language, { maximumFractionDigits: 1 }) };
  return megabyteFormat.format.format(bytes / 2 ** 20);
}

function byId<T extends HTMLElement>(id: string): T {
  const element = document.getElementById(id);
  if (!element) throw new Error(`missing #${id}`);
  return element as T;
}

function cell(tag: 'td' | 'th', text: string): HTMLTableCellElement {
  const c = document.createElement(tag);
  c.textContent = text;
  if (tag === 'th') c.scope = 'col';
  return c;
}

function headerRow(captions: string[]): HTMLTableRowElement {
  const row = document.createElement('tr');
  for (const caption of captions) row.append(cell('th', caption));
  return row;
}

// Rows of plain texts into a table's body, keeping the rows and cells it has.
function fillBody(body: HTMLTableSectionElement, rows: string[][]): void {
  while (body.rows.length > rows.length) body.deleteRow(-1);
  rows.forEach((values, i) => {
    const row = body.rows[i] ?? body.insertRow();
    while (row.cells.length > values.length) row.deleteCell(-1);
    values.forEach((text, j) => setText(row.cells[j] ?? row.insertCell(), text));
  });
}

// The header row, replaced only when its captions changed.
function setHeader(head: HTMLTableSectionElement, captions: string[]): void {
  const key = captions.join('\u0000');
  if (head.dataset.key === key) return;
  head.dataset.key = key;
  head.replaceChildren(headerRow(captions));
}

function isGenes(c: GenesCell | TextCell): c is GenesCell {
  return 'genes' in c;
}

// A chromosome's genes: the marked ones an element each (the cut a bar
// after its gene, a flipped gene and one from the other parent marked by
// more than colour), the runs of plain genes as text between them.
interface GenePiece {
  text: string;
  // The marked gene's classes and locus; none for a run of plain genes.
  className?: string;
  locus?: number;
}

function genePieces(c: GenesCell): GenePiece[] {
  const pieces: GenePiece[] = [];
  const flipped = new Set(c.flipped ?? []);
  const other = new Set(c.fromOther ?? []);
  let plain = '';
  for (let i = 0; i < c.genes.length; i++) {
    const bit = c.genes[i];
    const locus = i + 1;
    const cut = (c.cut && locus === c.cut) || (c.cut2 && locus === c.cut2);
    if (!cut && !flipped.has(locus) && !other.has(locus)) {
      plain += bit;
      continue;
    }
    if (plain) pieces.push({ text: plain });
    plain = '';
    let className = 'gene';
    if (cut) className += ' cut';
    if (flipped.has(locus)) className += ' flipped';
    if (other.has(locus)) className += ' other';
    pieces.push({ text: bit, className, locus });
  }
  if (plain) pieces.push({ text: plain });
  return pieces;
}

function pieceNode(piece: GenePiece): Node {
  if (!piece.className) return document.createTextNode(piece.text);
  const gene = document.createElement('span');
  gene.className = piece.className;
  gene.dataset.locus = String(piece.locus);
  gene.textContent = piece.text;
  return gene;
}

// The cell holds its prefix, its genes and its remark as three nodes; a new
// generation's cell of the same shape (its marks in the same places) only
// has its texts written, so that a tick builds few nodes.
function fillGenes(td: HTMLTableCellElement, c: GenesCell): void {
  const pieces = genePieces(c);
  let remark = '';
  if (c.spare) remark += tr(P, ' (no se conserva)');
  if (c.elite) remark += tr(P, ' (su lugar es de la élite %1)', String(c.elite));
  const nodes = td.childNodes;
  let genes = nodes[1] as HTMLElement | undefined;
  if (nodes.length !== 3 || nodes[0].nodeType !== Node.TEXT_NODE || !genes || genes.className !== 'genes' || nodes[2].nodeType !== Node.TEXT_NODE) {
    genes = document.createElement('span');
    genes.className = 'genes';
    td.replaceChildren(document.createTextNode(c.prefix), genes, document.createTextNode(remark));
  } else {
    setText(nodes[0], c.prefix);
    setText(nodes[2], remark);
  }
  const kept = genes.childNodes;
  const sameShape =
    kept.length === pieces.length &&
    pieces.every((piece, i) => {
      const node = kept[i];
      return piece.className ? node.nodeType === Node.ELEMENT_NODE && (node as HTMLElement).className === piece.className : node.nodeType === Node.TEXT_NODE;
    });
  if (sameShape) {
    pieces.forEach((piece, i) => {
      const node = kept[i];
      if (!piece.className) return setText(node, piece.text);
      const gene = node as HTMLElement;
      if (gene.dataset.locus !== String(piece.locus)) gene.dataset.locus = String(piece.locus);
      setText(gene, piece.text);
    });
  } else {
    genes.replaceChildren(...pieces.map(pieceNode));
  }
  const title = c.spare ? tr(P, 'Hijo sobrante de una población impar: se cría pero no se conserva') : '';
  if (td.title !== title) td.title = title;
}

// What each cell of the pairs' table shows now, by the cell's data.
const drawnCells = new WeakMap<HTMLTableCellElement, string>();

function cellText(c: TextCell): string {
  return c.translate ? tr(P, c.text, ...(c.args ?? [])) : c.text;
}

export interface StepHost {
  run(): CoreRun | undefined;
  // "Siguiente generación": the run paused, one generation bred.
  breed(): void;
  canBreed(): boolean;
  // The curve of the formula in force, as the main page draws it.
  curve(): { x: number[]; y: number[] } | null;
  closed(): void;
}

export class StepView {
  private readonly section = byId('Frm_PasoAPaso');
  private readonly previous = byId<HTMLButtonElement>('Anterior');
  private readonly next = byId<HTMLButtonElement>('Siguiente');
  private readonly breedButton = byId<HTMLButtonElement>('SiguienteGeneracion');
  private readonly number = byId<HTMLInputElement>('Generacion');
  private readonly range = byId('rango-generaciones');
  private readonly memory = byId('memoria-paso');
  private readonly summary = byId('Resumen');
  private readonly schemaField = byId<HTMLInputElement>('Esquema');
  private readonly schemaMessage = byId('esquema-mensaje');
  private page: PageName = 'poblacion';
  private index = -1;
  private count = 0;
  private shown: StepGeneration | null = null;
  private schemataText = '';
  private schemata: string[] = [];
  // The schema whose instances "Población" marks: chosen in the list or by
  // a row of the schemata's table, the first by default.
  private marked = 0;
  private readonly markedField = byId<HTMLSelectElement>('EsquemaMarcado');
  private points: { current: StepPoint[]; instances: StepPoint[] } = { current: [], instances: [] };
  private readonly population: StepChart;
  private readonly ones: StepChart;
  private readonly diversity: StepChart;
  private readonly schemaChart: StepChart;
  private schemaSeries = 0;
  // A bred generation waiting for the next frame: whether the view then
  // shows the last one (null: none waits).
  private waiting: boolean | null = null;
  private frame = 0;

  constructor(private readonly host: StepHost) {
    this.population = this.populationChart();
    this.ones = new StepChart(byId('GraficaUnos'), this.onesDesign());
    this.diversity = new StepChart(byId('GraficaDiversidad'), this.diversityDesign());
    this.schemaChart = new StepChart(byId('GraficaEsquemas'), this.schemaDesign(0));
    this.wire();
  }

  get open(): boolean {
    return !this.section.hidden;
  }

  show(): void {
    this.section.hidden = false;
    this.dropWaiting();
    this.refresh(true);
    this.selectPage(this.page, false);
  }

  hide(): void {
    this.section.hidden = true;
    this.dropWaiting();
  }

  // Inicializar: a new run, whose chromosome length the schemata are read
  // against again.
  runStarted(): void {
    this.dropWaiting();
    this.index = -1;
    this.shown = null;
    if (this.schemataText.trim() !== '') this.readSchemata(this.schemataText);
    this.refresh(true);
  }

  // A generation was bred: the view follows the run when it shows the last
  // one.  It is drawn with the page's next frame, as the desktop's window
  // repaints when its event loop comes to it: generations bred before that
  // frame (a run faster than the computer can draw) are drawn once, the
  // last of them, so that the run keeps its pace; every one stays in the
  // history to browse.
  bred(): void {
    if (!this.open) {
      this.index = -1;
      return;
    }
    if (this.waiting !== null) return;
    this.waiting = this.index < 0 || this.index >= this.count - 1;
    this.frame = requestAnimationFrame(() => this.drawWaiting());
  }

  // The generation waiting for a frame drawn now, before what would read
  // the view's state (browsing, another page, another schema).
  private drawWaiting(): void {
    if (this.waiting === null) return;
    const last = this.waiting;
    this.dropWaiting();
    this.refresh(last);
  }

  private dropWaiting(): void {
    if (this.waiting !== null) cancelAnimationFrame(this.frame);
    this.waiting = null;
  }

  relabel(): void {
    this.drawWaiting();
    this.population.relabel('x', tr('TablasTraza::TModeloRuleta', 'Fitness'));
    this.ones.relabel(tr('Pagina', 'Locus'), tr('Pagina', 'Proporción de unos'));
    this.diversity.relabel(tr('TPaginaEsquemas', 'Generación'), tr('Pagina', 'Distintos y Hamming'));
    this.schemaChart.relabel(tr('TPaginaEsquemas', 'Generación'), tr('TPaginaEsquemas', 'Instancias'));
    if (this.open) this.refresh(false);
  }

  allowBreeding(): void {
    this.breedButton.disabled = !this.host.canBreed();
  }

  // ---- Controls ----

  private wire(): void {
    byId('CerrarPaso').addEventListener('click', () => {
      this.hide();
      this.host.closed();
    });
    this.previous.addEventListener('click', () => this.go(this.index - 1));
    this.next.addEventListener('click', () => this.go(this.index + 1));
    this.breedButton.addEventListener('click', () => {
      this.host.breed();
      this.breedButton.focus();
    });
    this.number.addEventListener('change', () => {
      const history = this.history();
      const wanted = Math.round(Number(this.number.value));
      if (!history || history.count === 0 || !Number.isFinite(wanted)) return this.controls();
      const clamped = Math.min(history.last, Math.max(history.first, wanted));
      this.go(clamped - history.first);
    });
    const tabs = pages.map((p) => byId<HTMLButtonElement>(`tab-${p}`));
    tabs.forEach((tab, i) => {
      tab.addEventListener('click', () => this.selectPage(pages[i], true));
      tab.addEventListener('keydown', (event) => {
        let to = -1;
        if (event.key === 'ArrowRight') to = (i + 1) % tabs.length;
        else if (event.key === 'ArrowLeft') to = (i + tabs.length - 1) % tabs.length;
        else if (event.key === 'Home') to = 0;
        else if (event.key === 'End') to = tabs.length - 1;
        if (to < 0) return;
        event.preventDefault();
        this.selectPage(pages[to], true);
      });
    });
    this.schemaField.addEventListener('change', () => this.readSchemata(this.schemaField.value));
    this.markedField.addEventListener('change', () => this.mark(Number(this.markedField.value)));
    // A row of the schemata's table chooses its schema, as on the desktop.
    byId('TablaEsquemas').querySelector('tbody')?.addEventListener('click', (event) => {
      const row = (event.target as Element).closest('tr');
      if (row && row.parentElement) this.mark([...row.parentElement.children].indexOf(row) % Math.max(1, this.schemata.length));
    });
  }

  private selectPage(page: PageName, focus: boolean): void {
    this.drawWaiting();
    this.page = page;
    for (const p of pages) {
      const tab = byId<HTMLButtonElement>(`tab-${p}`);
      const selected = p === page;
      tab.setAttribute('aria-selected', String(selected));
      tab.tabIndex = selected ? 0 : -1;
      byId(`pagina-${p}`).hidden = !selected;
      if (selected && focus) tab.focus();
    }
    this.drawPage();
  }

  private history(): History | null {
    const run = this.host.run();
    return run ? (JSON.parse(run.history()) as History) : null;
  }

  private go(index: number): void {
    this.drawWaiting();
    if (index < 0 || index >= this.count) return;
    this.index = index;
    this.load();
  }

  // The history as it stands; `last`: show its last generation.
  private refresh(last: boolean): void {
    const history = this.history();
    this.count = history?.count ?? 0;
    if (this.count === 0) this.index = -1;
    else if (last || this.index < 0) this.index = this.count - 1;
    else this.index = Math.min(this.index, this.count - 1);
    if (history) {
      this.memory.textContent = tr(
        'Pagina',
        'Se guardan hasta %1 MB de generaciones (unas 20 000 de 100 individuos de 10 genes); pasado ese tope se descartan las más antiguas.  Guardadas: %2 generaciones, %3 MB.',
        megabytes(history.limit),
        String(history.count),
        megabytes(history.bytes),
      );
    }
    this.load(history);
  }

  private load(history: History | null = this.history()): void {
    const run = this.host.run();
    this.shown = null;
    if (run && this.index >= 0) {
      const answer = JSON.parse(run.generation(this.index, this.page)) as StepGeneration & { error?: string };
      if (typeof answer.error !== 'string') this.shown = answer;
    }
    this.controls(history);
    this.writeSummary();
    this.drawPage(true);
  }

  private controls(history: History | null = this.history()): void {
    const any = !!history && history.count > 0 && this.shown !== null;
    this.number.disabled = !any;
    this.number.min = String(any ? history.first : 0);
    this.number.max = String(any ? history.last : 0);
    this.number.value = String(this.shown?.generation ?? 0);
    this.range.textContent = any ? tr(W, 'de %1 a %2', String(history.first), String(history.last)) : '';
    this.previous.disabled = !any || this.index <= 0;
    this.next.disabled = !any || this.index + 1 >= this.count;
    this.allowBreeding();
    // The generation shown, for whoever drives the page (the tests).
    this.section.dataset.generation = String(this.shown?.generation ?? 0);
  }

  private writeSummary(): void {
    const t = this.shown;
    if (!t) {
      this.summary.textContent = tr(W, 'Pulse «Inicializar» en la ventana principal: cada generación de la corrida aparecerá aquí.');
      return;
    }
    const individuals = trn(W, '%n individuo', '%n individuos', t.population);
    const scaling = t.scaling ? tr(W, ', con escalamiento lineal; la generación nueva se escala con a = %1, b = %2', t.a, t.b) : '';
    this.summary.textContent = tr(W, 'Generación %1: %2 de %3 genes%4.', String(t.generation), individuals, String(t.length), scaling);
  }

  // The page in view, from the generation shown (asked for again when the
  // page changed since it was loaded).
  private drawPage(loaded = false): void {
    if (!this.open) return;
    const run = this.host.run();
    if (!loaded && run && this.index >= 0 && this.page !== 'esquemas') {
      const answer = JSON.parse(run.generation(this.index, this.page)) as StepGeneration & { error?: string };
      if (typeof answer.error !== 'string') this.shown = answer;
    }
    const t = this.shown;
    switch (this.page) {
      case 'poblacion':
        this.drawPopulation(t);
        break;
      case 'ruleta':
        this.drawWheel(t);
        break;
      case 'parejas':
        this.drawPairs(t);
        break;
      case 'diversidad':
        this.drawDiversity(t);
        break;
      case 'esquemas':
        this.drawSchemata();
        break;
    }
    this.section.dataset.page = this.page;
  }

  // ---- Población ----

  private populationChart(): StepChart {
    const pointSeries = (stroke: string, fill: string, size: number, width = 1): uPlot.Series => ({
      stroke,
      fill,
      width: 0,
      paths: () => null,
      points: { show: true, size, width, stroke, fill },
    });
    return new StepChart(byId('GraficaPoblacion'), {
      xLabel: 'x',
      yLabel: 'Fitness',
      series: [
        {},
        { stroke: '#e00000', width: 2, points: { show: false }, spanGaps: true },
        pointSeries('rgb(170,170,170)', 'rgb(215,215,215)', 8),
        pointSeries('#0000ff', 'rgb(80,130,255)', 8),
        pointSeries('#000000', '#ffff00', 13),
        pointSeries('rgb(0,150,0)', 'rgba(0,0,0,0)', 17, 2),
      ],
      draw: (u) => this.drawMarks(u),
    });
  }

  // Over the plot: the purple squares of the schema's instances and, beside
  // a point that stands for several individuals, their number.
  private drawMarks(u: uPlot): void {
    const ctx = u.ctx;
    const ratio = devicePixelRatio || 1;
    ctx.save();
    ctx.strokeStyle = 'rgb(150,0,190)';
    ctx.lineWidth = 2 * ratio;
    const place = (p: StepPoint) =>
      p.x === null || p.y === null ? null : [u.valToPos(p.x, 'x', true), u.valToPos(p.y, 'y', true)];
    for (const p of this.points.instances) {
      const at = place(p);
      if (at) ctx.strokeRect(at[0] - 7 * ratio, at[1] - 7 * ratio, 14 * ratio, 14 * ratio);
    }
    ctx.fillStyle = '#000';
    ctx.font = `${12 * ratio}px system-ui, sans-serif`;
    // The largest counts first, each at the first place beside its point
    // (above right, below right, above left, below left) where it covers
    // no count already written.
    const written: [number, number, number, number][] = [];
    const height = 12 * ratio;
    const overlaps = (x: number, y: number, w: number) =>
      written.some(([a, b, c, d]) => x < a + c && a < x + w && y - height < b && b - d < y);
    for (const p of [...this.points.current].sort((a, b) => b.count - a.count)) {
      if (p.count < 2) continue;
      const at = place(p);
      if (!at) continue;
      const text = `×${p.count}`;
      const w = ctx.measureText(text).width;
      const places: [number, number][] = [
        [at[0] + 9 * ratio, at[1] - 6 * ratio],
        [at[0] + 9 * ratio, at[1] + 6 * ratio + height],
        [at[0] - 9 * ratio - w, at[1] - 6 * ratio],
        [at[0] - 9 * ratio - w, at[1] + 6 * ratio + height],
      ];
      const [x, y] = places.find(([x, y]) => !overlaps(x, y, w)) ?? places[0];
      written.push([x, y, w, height]);
      ctx.fillText(text, x, y);
    }
    ctx.restore();
  }

  private drawPopulation(t: StepGeneration | null): void {
    const body = byId('TablaPuntos').querySelector('tbody') as HTMLTableSectionElement;
    const note = byId('NotaInstancias');
    const p = t?.poblacion;
    if (!t || !p) {
      body.replaceChildren();
      this.points = { current: [], instances: [] };
      this.population.set([[], [], [], [], [], []] as unknown as uPlot.AlignedData);
      note.hidden = true;
      return;
    }
    const run = this.host.run();
    const instances = new Set<number>(
      run && this.schemata.length > 0 ? (JSON.parse(run.instances(this.index, this.marked)) as number[]) : [],
    );
    this.points = {
      current: p.current,
      instances: p.current.filter((point) => point.individuals.some((i) => instances.has(i))),
    };
    // One x axis for the curve and every point, in ascending order.
    const rows: { x: number; v: (number | null)[] }[] = [];
    const curve = this.host.curve();
    if (curve) curve.x.forEach((x, i) => rows.push({ x, v: [Number.isFinite(curve.y[i]) ? curve.y[i] : null, null, null, null, null] }));
    const add = (points: StepPoint[], k: number) => {
      for (const q of points) {
        if (q.x === null) continue;
        const v: (number | null)[] = [null, null, null, null, null];
        v[k] = q.y;
        rows.push({ x: q.x, v });
      }
    };
    add(p.previous, 1);
    add(p.current, 2);
    if (p.best) add([p.best], 3);
    add(p.elites, 4);
    rows.sort((a, b) => a.x - b.x);
    const data = [rows.map((r) => r.x), ...[0, 1, 2, 3, 4].map((k) => rows.map((r) => r.v[k]))];
    this.population.set(data as unknown as uPlot.AlignedData);

    // The same in a table, for whoever does not see the chart.
    const elites = new Set(p.elites.map((e) => e.individual));
    fillBody(
      body,
      p.current.map((point) => {
        const marks: string[] = [];
        if (p.best && point.individuals.includes(p.best.individual)) marks.push(tr('Pagina', 'el mejor'));
        if (point.individuals.some((i) => elites.has(i))) marks.push(tr('Pagina', 'élite'));
        if (point.individuals.some((i) => instances.has(i))) marks.push(tr('Pagina', 'instancia del esquema %1', this.schemata[this.marked] ?? ''));
        return [point.xText, point.yText, point.individuals.join(', '), String(point.count), marks.join(', ')];
      }),
    );
    if (this.schemata.length > 0) {
      let text = tr(E, 'Cuadrados morados: las instancias del esquema %1 (página «Esquemas»).', this.schemata[this.marked]);
      if (t.coding === 'gray') text += `  ${tr(E, 'Con codificación Gray, el esquema se compara con el cromosoma Gray, no con su binario.')}`;
      note.textContent = text;
      note.hidden = false;
    } else {
      note.hidden = true;
    }
  }

  // ---- Ruleta ----

  private drawWheel(t: StepGeneration | null): void {
    const table = byId('TablaRuleta');
    const head = table.querySelector('thead') as HTMLTableSectionElement;
    const body = table.querySelector('tbody') as HTMLTableSectionElement;
    const w = t?.ruleta;
    const tournament = t?.selection === 'tournament';
    byId('RuedaCaja').hidden = tournament;
    byId('TorneosCaja').hidden = !tournament;
    if (!t || !w) {
      setHeader(head, []);
      body.replaceChildren();
      clearWheelPicture(byId<HTMLCanvasElement>('Rueda'));
      byId('ResumenRuleta').textContent = '';
      return;
    }
    setHeader(head, w.columns.map((c) => (c === 'x' ? 'x' : tr(R, wheelCaptions[c] ?? c))));
    fillBody(body, w.rows);
    if (tournament) {
      fillBody(byId('TablaTorneos').querySelector('tbody') as HTMLTableSectionElement, w.tournaments);
    } else {
      drawWheelPicture(byId<HTMLCanvasElement>('Rueda'), w.shares, w.spins);
    }
    byId('ResumenRuleta').textContent = wheelNote(t);
  }

  // ---- Parejas ----

  private drawPairs(t: StepGeneration | null): void {
    const table = byId('TablaParejas');
    const head = table.querySelector('thead') as HTMLTableSectionElement;
    const body = table.querySelector('tbody') as HTMLTableSectionElement;
    const p = t?.parejas;
    if (!t || !p) {
      setHeader(head, []);
      body.replaceChildren();
      byId('NotaParejas').textContent = '';
      return;
    }
    setHeader(head, p.columns.map((c) => tr(P, pairCaptions[c] ?? c)));
    // The rows and cells kept; a cell is written again only when what it
    // shows changed.
    const language = document.documentElement.lang;
    while (body.rows.length > p.rows.length) body.deleteRow(-1);
    p.rows.forEach((r, i) => {
      const row = body.rows[i] ?? body.insertRow();
      const elite = r.kind === 'elite';
      row.classList.toggle('elite', elite);
      const title = elite ? tr(P, 'Élite: el padre pasa sin cambios a la generación nueva, en el lugar de uno de los peores hijos') : '';
      if (row.title !== title) row.title = title;
      while (row.cells.length > r.cells.length) row.deleteCell(-1);
      r.cells.forEach((c, j) => {
        const td = row.cells[j] ?? row.insertCell();
        const key = language + JSON.stringify(c);
        if (drawnCells.get(td) === key) return;
        drawnCells.set(td, key);
        if (isGenes(c)) fillGenes(td, c);
        else {
          setText(td, cellText(c));
          if (td.title) td.title = '';
        }
      });
    });
    byId('NotaParejas').textContent = pairsNote(t);
  }

  // ---- Diversidad ----

  private onesDesign() {
    return {
      xLabel: 'Locus',
      yLabel: 'Proporción de unos',
      yFixed: [0, 1] as [number, number],
      xWhole: true,
      series: [{}, { stroke: '#0000ff', fill: 'rgb(80,130,255)', width: 0, paths: () => null, points: { show: true, size: 9, width: 1, stroke: '#0000ff', fill: 'rgb(80,130,255)' } }],
    };
  }

  private diversityDesign() {
    return {
      xLabel: 'Generación',
      yLabel: 'Distintos y Hamming',
      yFromZero: true,
      xWhole: true,
      series: [
        {},
        { stroke: '#0000ff', width: 2, points: { show: false } },
        { stroke: 'rgb(0,150,0)', width: 1.5, dash: [6, 4], points: { show: false } },
      ],
    };
  }

  private drawDiversity(t: StepGeneration | null): void {
    const d = t?.diversidad;
    const summary = byId('ResumenDiversidad');
    if (!t || !d || d.empty) {
      summary.textContent = '';
      this.ones.set([[], []] as unknown as uPlot.AlignedData);
    } else {
      const perLocus = d.onesTexts.map((text, i) => `${i + 1}: ${text}`).join('; ');
      summary.textContent = tr(
        W,
        'Cromosomas distintos = %1 de %2.  Distancia de Hamming media = %3.  Proporción de unos por locus: %4.',
        String(d.distinct),
        String(d.size),
        d.hamming,
        perLocus,
      );
      this.ones.set([d.ones.map((_, i) => i + 1), d.ones] as unknown as uPlot.AlignedData);
    }
    const run = this.host.run();
    const over = run ? (JSON.parse(run.diversityRun()) as DiversityRun) : { generations: [], distinct: [], hamming: [] };
    this.diversity.set([over.generations, over.distinct, over.hamming] as unknown as uPlot.AlignedData);
  }

  // ---- Esquemas ----

  private mark(k: number): void {
    this.drawWaiting();
    if (!(k >= 0 && k < this.schemata.length)) return;
    this.marked = k;
    this.markedField.value = String(k);
    this.drawPage();
  }

  private readSchemata(text: string): void {
    this.drawWaiting();
    const run = this.host.run();
    if (!run) return;
    this.schemataText = text;
    const answer = JSON.parse(run.setSchemata(text)) as { error?: SchemaError; schemata?: string[] };
    if (answer.error) {
      this.schemaMessage.textContent = schemaRefusal(answer.error);
      this.schemaField.setAttribute('aria-invalid', 'true');
    } else {
      this.schemaMessage.textContent = '';
      this.schemaField.removeAttribute('aria-invalid');
      const schemata = answer.schemata ?? [];
      // The same list read again (a new run) keeps the schema chosen.
      if (schemata.join(',') !== this.schemata.join(',')) {
        this.schemata = schemata;
        this.marked = 0;
        this.markedField.replaceChildren(...schemata.map((schema, k) => new Option(schema, String(k))));
        this.markedField.disabled = schemata.length === 0;
      }
    }
    this.drawPage();
  }

  private schemaDesign(count: number) {
    const series: uPlot.Series[] = [{}];
    for (let k = 0; k < count; k++) {
      const colour = schemaColours[k];
      series.push({ stroke: colour, width: 2, points: { show: false } });
      series.push({ stroke: colour, width: 1.5, dash: [6, 4], points: { show: false } });
    }
    return { xLabel: 'Generación', yLabel: 'Instancias', yFromZero: true, xWhole: true, series };
  }

  private drawSchemata(): void {
    const run = this.host.run();
    const body = byId('TablaEsquemas').querySelector('tbody') as HTMLTableSectionElement;
    const legend = byId('LeyendaEsquemas');
    const rowsNote = byId('esquemas-filas');
    if (!run || this.schemata.length === 0) {
      body.replaceChildren();
      rowsNote.textContent = '';
      legend.textContent = tr(E, 'Escriba uno o más esquemas para seguirlos durante la corrida.');
      return;
    }
    const from = Math.max(0, this.index - schemaGenerations + 1);
    const table = JSON.parse(run.schemaRows(from, this.index)) as SchemaTable;
    const shown = this.shown?.generation;
    fillBody(
      body,
      table.rows.map((r) => [r.generation, r.schema, r.order, r.definingLength, r.instances, r.fitness, r.bound ?? tr(E, 'no aplica')]),
    );
    table.rows.forEach((r, i) => {
      body.rows[i].classList.toggle('shown', String(shown) === r.generation);
      body.rows[i].classList.toggle('marked', i % this.schemata.length === this.marked);
    });
    // The shown generation's rows in sight, as the desktop scrolls to them.
    const box = body.closest('.table-box') as HTMLElement;
    const shownRows = body.querySelectorAll<HTMLElement>('tr.shown');
    const lastRow = shownRows[shownRows.length - 1];
    if (lastRow) box.scrollTop = Math.max(0, lastRow.offsetTop + lastRow.offsetHeight - box.clientHeight);
    const history = this.history();
    rowsNote.textContent =
      table.rows.length > 0 && history
        ? tr('Pagina', 'Filas de las generaciones %1 a %2; se guardan de la %3 a la %4.', table.rows[0].generation, table.rows[table.rows.length - 1].generation, String(history.first), String(history.last))
        : '';
    let text = tr(E, 'Línea continua: instancias; a trazos: la cota, en la generación que predice.');
    if (this.schemata.length > schemaColours.length) text += `\n${tr(E, 'El gráfico muestra los primeros %1 esquemas.', String(schemaColours.length))}`;
    legend.textContent = text;
    // Each schema's colour, named.
    const keys = document.createElement('span');
    keys.className = 'schema-keys';
    table.series.slice(0, schemaColours.length).forEach((series, k) => {
      const key = document.createElement('span');
      key.className = 'schema-key';
      const line = document.createElement('span');
      line.className = 'key';
      line.style.background = schemaColours[k];
      key.append(line, series.schema);
      keys.append(key);
    });
    legend.append('\n', keys);

    const drawn = table.series.slice(0, schemaColours.length);
    if (drawn.length !== this.schemaSeries) {
      this.schemaSeries = drawn.length;
      this.schemaChart.redesign(this.schemaDesign(drawn.length));
    }
    // The instances at their generations, each bound at the one it predicts.
    const xs = drawn.length > 0 ? [...drawn[0].generations] : [];
    if (xs.length > 0) xs.push(xs[xs.length - 1] + 1);
    const data: (number | null)[][] = [xs];
    for (const s of drawn) {
      data.push([...s.instances, null]);
      data.push([null, ...s.bound]);
    }
    this.schemaChart.set(data as unknown as uPlot.AlignedData);
  }
}

// ---- Texts made of the desktop's texts ----

function wheelNote(t: StepGeneration): string {
  const w = t.ruleta;
  if (!w) return '';
  let text = '';
  switch (t.selection) {
    case 'roulette':
    case 'sus':
      text =
        t.selection === 'sus'
          ? tr(W, 'Muestreo universal: un solo giro y %1 punteros separados por 1/%1 de la ruleta (total %2); cada individuo recibe sus copias esperadas redondeadas hacia abajo o hacia arriba, y los padres se emparejan en orden aleatorio.', String(w.spinCount), w.total)
          : tr(W, 'Total de la ruleta = %1.  Suma de los fitness que recorre = %2.  %3 giros.', w.total, w.walked, String(w.spinCount));
      if (w.zeroTotal) text += tr(W, '  Con total 0 todos los giros caen en 0 y eligen al individuo 1.');
      else if (w.shortfall) text += tr(W, '  Lo que la suma recorrida no alcanza cae en el último individuo.');
      break;
    case 'tournament':
      text = tr(W, 'Torneos de %1: cada padre es el de mayor fitness entre %1 participantes sorteados, que pueden repetirse; en un empate gana el primero sorteado.', String(t.tournament));
      break;
    case 'rank':
      text = tr(W, 'Rango lineal con presión %1: el peor (rango 1) espera %2 copias y el mejor %1; la ruleta recorre esas copias esperadas (total %3), no el fitness.  Los empatados comparten la media de sus rangos.', t.pressure, t.lowest, w.total);
      break;
  }
  if (t.scaling)
    text += tr(W, '  La ruleta recorre el fitness sin escalar de cada padre, recién calculado: de él salen las partes.  La columna «Fitness escalado» es el valor escalado que cada padre tenía antes de calcularse de nuevo, con los coeficientes de la generación anterior, no con los del encabezado.');
  if (t.population % 2 === 1)
    text += tr(W, '  Población impar: las copias obtenidas suman %1, una más que la población, porque cuentan también los padres del hijo sobrante, que se cría pero no se conserva.', String(w.copies));
  return text;
}

function pairsNote(t: StepGeneration): string {
  let text: string;
  if (t.recombination === 'two-point')
    text = tr(W, 'Las dos barras azules marcan los cortes: el hijo 1 lleva los extremos del padre 1 y el tramo de en medio del padre 2, el hijo 2 al revés.  En rojo, los genes que la mutación invirtió (contados desde 1 a la izquierda).');
  else if (t.recombination === 'uniform')
    text = tr(W, 'Cruce uniforme: la máscara tiene un 1 donde el hijo 1 toma el gen del padre 2 (y el hijo 2 el del padre 1); esos genes van subrayados en azul.  En rojo, los genes que la mutación invirtió (contados desde 1 a la izquierda).');
  else
    text = tr(W, 'La barra azul marca el corte: el hijo 1 lleva la cabeza del padre 1 y la cola del padre 2, el hijo 2 al revés.  En rojo, los genes que la mutación invirtió (contados desde 1 a la izquierda).  El sitio del corte va de 1 a la longitud − 2: el corte puede caer tras el primer gen, pero nunca justo antes del último.');
  if (t.elites === 1) text += tr(W, '  Élite: el mejor padre pasa sin cambios, en el lugar del peor hijo.');
  else if (t.elites > 1) text += tr(W, '  Élite: los %1 mejores padres pasan sin cambios, en el lugar de los peores hijos.', String(t.elites));
  if (t.coding === 'gray') text += tr(W, '  Codificación Gray: los cromosomas se leen pasando primero a binario (columnas «Binario»).');
  return text;
}

export function schemaRefusal(e: SchemaError): string {
  switch (e.kind) {
    case 'empty':
      return tr(E, 'El esquema %1 está vacío.', String(e.number));
    case 'character':
      return tr(E, 'El esquema %1 («%2») tiene «%3» en la posición %4: solo se admiten 0, 1 y *.', String(e.number), e.schema, e.character, String(e.position));
    default:
      return tr(E, 'El esquema %1 («%2») tiene %3 posiciones, pero el cromosoma tiene %4 genes.', String(e.number), e.schema, String(e.length), String(e.expected));
  }
}

// ---- The wheel, on a canvas ----

// The wheel's size in the page's pixels: a radius of 95 and room for the
// spin marks outside it.
const wheelSize = 220;
const wheelRadius = 95;

// The angle, clockwise from the top, and the point at `radius` there.
function onWheel(share: number, radius: number): [number, number] {
  const angle = 2 * Math.PI * share;
  return [radius * Math.sin(angle), -radius * Math.cos(angle)];
}

// One slice per individual, as wide as its share, from the top clockwise,
// its number inside where it has room, and a red mark at every spin.  A
// canvas, drawn anew at each generation at a cost that does not grow with
// what the page holds; the figure is named by its caption, the numbers are
// in the table beside it.
function drawWheelPicture(canvas: HTMLCanvasElement, shares: number[], spins: number[]): void {
  const ratio = devicePixelRatio || 1;
  const side = Math.round(wheelSize * ratio);
  if (canvas.width !== side) canvas.width = side;
  if (canvas.height !== side) canvas.height = side;
  const ctx = canvas.getContext('2d');
  if (!ctx) return;
  ctx.setTransform(ratio, 0, 0, ratio, (wheelSize / 2) * ratio, (wheelSize / 2) * ratio);
  ctx.clearRect(-wheelSize / 2, -wheelSize / 2, wheelSize, wheelSize);
  ctx.lineWidth = 0.6;
  ctx.strokeStyle = '#000';
  let from = 0;
  shares.forEach((share, j) => {
    if (share > 0) {
      ctx.fillStyle = `hsl(${(j * 137.508) % 360} 65% 78%)`;
      ctx.beginPath();
      if (share >= 1 - 1e-12) {
        ctx.arc(0, 0, wheelRadius, 0, 2 * Math.PI);
      } else {
        // Angles from the top, clockwise, as the canvas counts them from
        // the right.
        ctx.moveTo(0, 0);
        ctx.arc(0, 0, wheelRadius, 2 * Math.PI * from - Math.PI / 2, 2 * Math.PI * (from + share) - Math.PI / 2);
        ctx.closePath();
      }
      ctx.fill();
      ctx.stroke();
    }
    from += share;
  });
  ctx.fillStyle = '#000';
  ctx.font = '11px system-ui, sans-serif';
  ctx.textAlign = 'center';
  from = 0;
  shares.forEach((share, j) => {
    if (share >= 0.04) {
      const [x, y] = onWheel(from + share / 2, wheelRadius * 0.66);
      ctx.fillText(String(j + 1), x, y + 4);
    }
    from += share;
  });
  ctx.strokeStyle = 'rgb(200,0,0)';
  ctx.lineWidth = 2;
  ctx.beginPath();
  for (const spin of spins) {
    const [x0, y0] = onWheel(spin, wheelRadius - 6);
    const [x1, y1] = onWheel(spin, wheelRadius + 12);
    ctx.moveTo(x0, y0);
    ctx.lineTo(x1, y1);
  }
  ctx.stroke();
  canvas.dataset.slices = String(shares.filter((s) => s > 0).length);
  canvas.dataset.spins = String(spins.length);
}

function clearWheelPicture(canvas: HTMLCanvasElement): void {
  canvas.getContext('2d')?.clearRect(0, 0, canvas.width, canvas.height);
  canvas.dataset.slices = '0';
  canvas.dataset.spins = '0';
}
