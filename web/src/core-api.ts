// What the page asks of the core (the C++ run compiled to WebAssembly,
// web/binding/Binding.cpp).  Every method takes and gives plain text: JSON
// objects for structured answers, so that the binding stays a few lines per
// method and the page never works out what the algorithm decides.
//
// An answer with an "error" key is a refusal: its text is the message the
// desktop shows for the same input, in the program's language (Spanish
// source texts; the page translates through its catalogue), and nothing of
// the request was applied, but for the desktop's one quirk: "Inicializar"
// and "Correr" put each probability in force once it is read, so a later
// field that does not convert leaves the probabilities read before it in
// the run (as the main window does).
//
// The module: build-web/wasm/web/tolvane-core.js (ES module, default export
// the factory) beside tolvane-core.wasm; `await factory()` in the page
// (the .wasm is fetched beside the .js), `await factory({wasmBinary})` in
// node.  A Run must be freed with run.delete().

// The main window's fields as the user typed them (decimal separator as
// set with setSeparator), and the operator choices by the names the
// command line and run files use.
export interface Fields {
  formula: string; // the confirmed formula
  min: string; // "X Min"
  max: string; // "X Max"
  population: string; // No_ind
  length: string; // Tam_cad
  crossover: string; // Pro_cruce
  mutation: string; // Pro_mut
  generations: string; // Max_gen
  seed: string; // "Semilla": "" for none
  scaling: boolean; // "Escalar"
  selection: string; // "roulette" | "sus" | "tournament:K" | "rank:S"
  elitism: number;
  recombination: string; // "one-point" | "two-point" | "uniform"
  coding: string; // "binary" | "gray"
}

export interface RunState {
  counter: number; // the run's generation counter (the timer's tag)
  paused: boolean; // the tick just made stops the timer
  finished: boolean; // everything the run breeds is bred
  initialised: boolean; // a population exists (Inicializar succeeded)
}

// What the main window shows after Inicializar or a tick.
export interface View {
  state: RunState;
  cromosomas: string[]; // the "Cromosomas" column, one line per individual
  decimal: string[]; // the "Decimal" column
  fitness: string[]; // the "Fitness" column
  statistics: [string, string, string, string]; // the values of "Máximo = ", "Promedio = ", "Mínimo = ", "Suma Fitness = " in the fixed format
  maximum: number; // the same as numbers, for the chart
  average: number;
  best: { x: number; y: number }; // the best individual on the curve
}

export interface Tick extends View {
  trace: string; // the generation's record, the `tolvane-ga --trace` JSON line (without '\n')
}

export interface CoreRun {
  // The decimal separator of the fields and of the fixed format: "." or ",".
  setSeparator(separator: string): void;
  // The page's language ("es" or "en"): a run file's note is shown in it, where the file carries one.
  setLanguage(language: string): void;
  // The fields at start (texts with the separator in force).
  defaults(): string; // JSON Fields
  // The equation window's check of a formula: {} or {error}.
  checkFormula(formula: string): string;
  // "Regresar": the formula, then "X Min" and "X Max" as the equation window checks them: {} or {error}.
  checkEquation(formula: string, min: string, max: string): string;
  // "Inicializar": reads every field; {error} or View (the new population, scored).
  inicializar(fields: string): string;
  // "Correr": the probabilities and the number of generations again, and the formula; {error} or RunState.
  correr(fields: string): string;
  // One tick (a generation); {error} or Tick.
  tick(): string;
  // The choices the next generation is bred with (changed between ticks; the coding applies at the next Inicializar),
  // and the formula and interval confirmed in the equation window, which the next tick takes as the desktop's does:
  // {error} or {}.  The elitism and the tournament are held within the population at each tick, as the window's spin
  // boxes hold them.
  setOperators(fields: string): string;
  // The function over [min, max] at `points` points, as the plot and the curve draw it: {error} or {x: number[], y: number[]}.
  curve(formula: string, min: string, max: string, points: number): string;
  // A run file's text: {error} or {fields: Fields, note: string, noteGiven: boolean}; fields the file leaves out keep
  // the values of `current`, and a file without a note (noteGiven false) leaves the note shown as it was.  The error is
  // the desktop's reason ("population: must be ...", "line 3, column 14: ..."), which the page puts into the desktop's
  // message "No se pudo abrir la corrida «%1»: %2" with the file's name.
  openRunFile(text: string, current: string): string;
  // The run file for the fields and note: {error} or {text}.
  runFileText(fields: string, note: string): string;
  // "Copiar orden": {error} or {text}: the tolvane-ga command that repeats the run made.
  command(): string;
  // "Exportar": {error} or {csv, trace}: the run so far in tolvane-ga's formats.
  exportRun(): string;
  // ---- The step-by-step view (the desktop's "Generación paso a paso"), read from the generations kept ----
  // Every generation a tick breeds is kept (Inicializar empties the history), at most THistoria's 64 MB: past that
  // the oldest are dropped.  JSON History.
  history(): string;
  // The kept generation `index` (0 the oldest): the header, the trace line and the page asked for
  // ("poblacion" | "ruleta" | "parejas" | "diversidad"; any other name: header and trace alone).  {error} or
  // StepGeneration.  Every number the page writes comes as a text (the desktop's format: 4 decimals, tiny values in 4
  // significant digits); numbers come only for drawing.
  generation(index: number, page: string): string;
  // The distinct chromosomes and the mean Hamming distance of every kept generation: DiversityRun.
  diversityRun(): string;
  // The field "Esquema": {error: SchemaError} (the list in force stays) or {schemata: string[]}, then counted in
  // every kept generation and every one bred after.  Read against the run's chromosome length (none before a run).
  setSchemata(text: string): string;
  // The table "Esquemas" for the kept generations `from`..`to` (indexes) and the chart's series over every kept
  // generation: SchemaTable.  The last generation's bound takes the probabilities and choices in force.
  schemaRows(from: number, to: number): string;
  // The individuals (numbers from 1) of kept generation `index` that are instances of schema `k` of the list: number[].
  instances(index: number, k: number): string;
  // For bench/web alone: `count` generations of the core without views or records; {error} or RunState.
  benchAdvance(count: number): string;
  // Frees the run (embind).
  delete(): void;
}

export interface History {
  count: number; // generations kept
  first: number; // the counters of the first and the last kept (0 when none)
  last: number;
  bytes: number; // what they take
  limit: number; // the cap (64 MB)
}

// A point of the population chart: the individuals at one place.
export interface StepPoint {
  x: number | null; // null: not a finite double
  y: number | null;
  xText: string;
  yText: string;
  count: number;
  individuals: number[];
}

// A chromosome cell of "Parejas": the genes, the parent's number before them ("3: "), the cut after gene `cut`
// (and `cut2`; 0 for none), the loci mutation flipped and those a uniform child took from the other parent (from 1),
// the spare child of an odd population and the elite (its parent's number, 0 none) that took the child's place.
export interface GenesCell {
  prefix: string;
  genes: string;
  cut?: number;
  cut2?: number;
  flipped?: number[];
  fromOther?: number[];
  spare?: boolean;
  elite?: number;
}
// A plain cell; `translate`: a caption of the desktop's catalogue, with its arguments.
export interface TextCell {
  text: string;
  translate?: boolean;
  args?: string[];
}

export interface StepGeneration {
  index: number;
  generation: number;
  population: number;
  length: number;
  scaling: boolean;
  a: string; // the scaling coefficients the new generation is scaled with
  b: string;
  selection: 'roulette' | 'sus' | 'tournament' | 'rank';
  tournament: number;
  pressure: string; // S, and 2 − S, in 3 significant digits
  lowest: string;
  elites: number;
  recombination: string;
  coding: string;
  trace: string; // the `tolvane-ga --trace` line
  poblacion?: { previous: StepPoint[]; current: StepPoint[]; best: (StepPoint & { individual: number }) | null; elites: (StepPoint & { individual: number; parent: number })[] };
  ruleta?: {
    columns: string[]; // of individuo cromosoma binario x fitness escalado rango probabilidad parte esperadas obtenidas
    rows: string[][];
    shares: number[]; // each slice, in [0, 1]; empty for a tournament
    spins: number[]; // each target as a share of the wheel, in [0, 1]
    tournaments: [string, string, string][]; // Torneo, Participantes, Ganador
    total: string; // the wheel's total
    walked: string; // the sum of the fitness it walks
    spinCount: number;
    zeroTotal: boolean;
    shortfall: boolean; // the walk does not reach the total: the rest falls to the last individual
    copies: number; // the copies obtained, added up
  };
  parejas?: { columns: string[]; rows: { kind: 'pair' | 'elite'; cells: (GenesCell | TextCell)[] }[] };
  diversidad?: { ones: number[]; onesTexts: string[]; distinct: number; size: number; hamming: string; empty: boolean };
}

export interface DiversityRun {
  generations: number[];
  distinct: number[];
  hamming: number[];
}

export interface SchemaError {
  kind: 'empty' | 'character' | 'length';
  number: number; // the schema's place in the list, from 1
  schema: string;
  position: number; // character: where, from 1
  character: string;
  length: number; // length: the schema's, and the chromosome's
  expected: number;
}

export interface SchemaRow {
  generation: string;
  schema: string;
  order: string;
  definingLength: string;
  instances: string;
  fitness: string; // "-" without instances
  bound: string | null; // null: "no aplica"
  index: number; // the kept generation's index
}

export interface SchemaTable {
  rows: SchemaRow[];
  series: { schema: string; generations: number[]; instances: number[]; boundGenerations: number[]; bound: (number | null)[] }[];
}

export interface CoreModule {
  Run: new () => CoreRun;
}
