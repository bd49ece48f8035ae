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
  // For bench/web alone: `count` generations of the core without views or records; {error} or RunState.
  benchAdvance(count: number): string;
  // Frees the run (embind).
  delete(): void;
}

export interface CoreModule {
  Run: new () => CoreRun;
}
