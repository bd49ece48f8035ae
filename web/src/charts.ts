// The page's three charts, drawn by uPlot: the maximum and average fitness
// per generation, the curve with the best individual on it, and the plot of
// the function (recoloured, copied and downloaded as a picture).  Every
// value a formula can give must be drawable: huge, tiny, negative, zero,
// all equal; the axes' steps and labels are the page's own for that.
import uPlot from 'uplot';
import { separator } from './i18n';

// Steps for the axes' ticks, 1, 2 and 5 times every power of ten from
// 1e-280 to 1e300 (uPlot's own steps stop at 1e±16).  uPlot rounds a tick
// to the step's decimals through 10^decimals, so a step must keep that
// power finite: data narrower than the smallest step is drawn on a range
// of its own (axisRange).
const smallest = 1e-280;
export const steps: number[] = (() => {
  const list: number[] = [];
  for (let e = -280; e <= 300; e++) for (const m of [1, 2, 5]) list.push(Number(`${m}e${e}`));
  return list;
})();

// An axis label: up to 6 significant digits, in exponent form beyond the
// fixed form's reach, with the language's decimal separator.
export function axisLabel(value: number): string {
  if (!Number.isFinite(value)) return '';
  const magnitude = Math.abs(value);
  let text: string;
  if (value === 0) text = '0';
  else if (magnitude >= 1e7 || magnitude < 1e-4) text = value.toExponential(3).replace(/\.?0+e/, 'e');
  else text = String(Number(value.toPrecision(6)));
  return separator() === ',' ? text.replace('.', ',') : text;
}

// The range of an axis: the data's, widened where it is a single value or
// too narrow to split, and kept within the doubles.
export function axisRange(min: number | null, max: number | null): [number, number] {
  if (min === null || max === null || !Number.isFinite(min) || !Number.isFinite(max)) return [0, 1];
  if (min > max) [min, max] = [max, min];
  const scale = Math.max(Math.abs(min), Math.abs(max));
  // Values all within a few steps of 0 (subnormal ones too) draw at 0.
  if (scale < smallest * 1e3) return [min < 0 ? -1 : 0, 1];
  const span = max - min;
  if (span <= scale * 1e-12 || span < smallest * 1e3) {
    const pad = scale > 0 ? scale * 0.1 : 1;
    min -= pad;
    max += pad;
  } else {
    min -= span * 0.05;
    max += span * 0.05;
  }
  const limit = Number.MAX_VALUE / 4;
  return [Math.max(min, -limit), Math.min(max, limit)];
}

function finiteOrNull(v: number): number | null {
  return Number.isFinite(v) ? v : null;
}

export interface Colours {
  curve: string;
  background: string;
  grid: string;
}

interface ChartDesign {
  series: uPlot.Series[];
  xLabel?: string;
  yLabel?: string;
  colours?: Colours;
}

const height = 230;

function axis(label: string | undefined, colour: string): uPlot.Axis {
  return {
    label,
    stroke: colour,
    grid: { stroke: colour === '#000000' ? 'rgba(0,0,0,0.25)' : colour, width: 1 },
    ticks: { stroke: colour, width: 1 },
    incrs: steps,
    values: (_u, splits) => splits.map(axisLabel),
    size: 56,
  };
}

// What every chart of the page shares: as wide as its box (200 pixels at
// least), the fixed height, no legend, cursor or selection, and x a plain
// number axis fitted as the desktop fits it.
function boxWidth(box: HTMLElement): number {
  return Math.max(box.clientWidth, 200);
}

function commonOptions(box: HTMLElement, yRange: uPlot.Scale.Range): uPlot.Options {
  return {
    width: boxWidth(box),
    height,
    legend: { show: false },
    cursor: { show: false },
    select: { show: false, left: 0, top: 0, width: 0, height: 0 },
    scales: {
      x: { time: false, range: (_u, min, max) => axisRange(min, max) },
      y: { range: yRange },
    },
    series: [],
  };
}

// Data of no point for each series.
function noData(series: uPlot.Series[]): uPlot.AlignedData {
  return [[], ...series.slice(1).map(() => [])] as unknown as uPlot.AlignedData;
}

// The chart drawn again at its box's new width when the box changes width.
function followWidth(box: HTMLElement, plot: () => uPlot | null): void {
  new ResizeObserver(() => {
    const p = plot();
    if (!p) return;
    const width = boxWidth(box);
    if (width !== p.width) p.setSize({ width, height });
  }).observe(box);
}

// A chart in `box`, as wide as the box, redrawn when the box changes width.
// While the box is out of sight (the page scrolled to the step-by-step
// view, say) new data waits and is drawn when the box comes into sight, so
// that a tick does not draw what nobody sees.
class Chart {
  plot: uPlot;
  private data: uPlot.AlignedData;
  private inSight = true;
  private waiting = false;

  constructor(
    private readonly box: HTMLElement,
    private design: ChartDesign,
  ) {
    this.data = noData(design.series);
    this.plot = this.make();
    followWidth(box, () => this.plot);
    new IntersectionObserver((entries) => {
      this.inSight = entries[entries.length - 1].isIntersecting;
      if (this.inSight) this.drawWaiting();
    }).observe(box);
  }

  private drawWaiting(): void {
    if (!this.waiting) return;
    this.waiting = false;
    this.plot.setData(this.data);
  }

  private make(): uPlot {
    const colours = this.design.colours ?? { curve: '#e00000', background: '#ffffff', grid: '#000000' };
    const opts: uPlot.Options = {
      ...commonOptions(this.box, (_u, min, max) => axisRange(min, max)),
      axes: [axis(this.design.xLabel, colours.grid), axis(this.design.yLabel, colours.grid)],
      series: this.design.series,
      hooks: {
        // The background as a colour of the picture, so that a copy of the
        // canvas carries it.
        drawClear: [
          (u) => {
            u.ctx.save();
            u.ctx.fillStyle = colours.background;
            u.ctx.fillRect(0, 0, u.ctx.canvas.width, u.ctx.canvas.height);
            u.ctx.restore();
          },
        ],
      },
    };
    const plot = new uPlot(opts, this.data, this.box);
    // The picture is named by the chart's box (role img); its canvas is a
    // part without a name of its own.
    plot.root.setAttribute('aria-hidden', 'true');
    return plot;
  }

  set(data: uPlot.AlignedData): void {
    this.data = data;
    if (this.inSight) this.plot.setData(data);
    else this.waiting = true;
  }

  relabel(xLabel: string, yLabel: string): void {
    this.design = { ...this.design, xLabel, yLabel };
    this.plot.destroy();
    this.plot = this.make();
    this.waiting = false;
  }

  recolour(colours: Colours): void {
    this.design = { ...this.design, colours };
    this.design.series = this.design.series.map((s, i) => (i === 1 ? { ...s, stroke: colours.curve } : s));
    this.plot.destroy();
    this.plot = this.make();
    this.waiting = false;
  }

  // The chart with its latest data, in a PNG (the drawing is done in a
  // microtask the data queues, before this one goes on).
  async picture(): Promise<Blob> {
    this.drawWaiting();
    await Promise.resolve();
    const canvas = this.plot.ctx.canvas;
    return new Promise((resolve, reject) =>
      canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('toBlob'))), 'image/png'),
    );
  }
}

const red = '#e00000';
const blue = '#0000e0';

// The maximum (red) and the average (blue) per generation; points are only
// ever added, and a run's new start clears them.
export class FitnessChart {
  private readonly chart: Chart;
  private readonly box: HTMLElement;
  private generations: number[] = [];
  private maxima: (number | null)[] = [];
  private averages: (number | null)[] = [];

  constructor(box: HTMLElement, xLabel: string, yLabel: string) {
    this.box = box;
    this.chart = new Chart(box, {
      xLabel,
      yLabel,
      series: [{}, { stroke: red, width: 2, points: { show: false } }, { stroke: blue, width: 2, points: { show: false } }],
    });
  }

  clear(): void {
    this.generations = [];
    this.maxima = [];
    this.averages = [];
    this.draw();
  }

  add(generation: number, maximum: number, average: number): void {
    this.generations.push(generation);
    this.maxima.push(finiteOrNull(maximum));
    this.averages.push(finiteOrNull(average));
    this.draw();
  }

  relabel(xLabel: string, yLabel: string): void {
    this.chart.relabel(xLabel, yLabel);
  }

  get points(): number {
    return this.generations.length;
  }

  private draw(): void {
    this.chart.set([this.generations, this.maxima, this.averages] as uPlot.AlignedData);
    // The generations drawn, for whoever drives the page (the tests).
    this.box.dataset.generations = this.generations.join(' ');
  }
}

// The function's curve (a red line) and one point, the best individual (a
// blue circle with a green rim).
export class CurveChart {
  private readonly chart: Chart;

  constructor(box: HTMLElement, colours?: Colours) {
    this.chart = new Chart(box, {
      colours,
      series: [
        {},
        { stroke: colours?.curve ?? red, width: 2, points: { show: false }, spanGaps: true },
        { stroke: 'green', fill: blue, width: 0, paths: () => null, points: { show: true, size: 11, width: 2, stroke: 'green', fill: '#0000ff' } },
      ],
    });
  }

  clear(): void {
    this.chart.set([[], [], []] as unknown as uPlot.AlignedData);
  }

  // The curve's points in ascending x, with the best individual's x among
  // them where it is given.
  draw(xs: number[], ys: number[], best?: { x: number; y: number }): void {
    const points = xs.map((x, i) => ({ x, y: finiteOrNull(ys[i]), best: null as number | null }));
    if (best && Number.isFinite(best.x)) points.push({ x: best.x, y: null, best: finiteOrNull(best.y) });
    points.sort((a, b) => a.x - b.x);
    this.chart.set([points.map((p) => p.x), points.map((p) => p.y), points.map((p) => p.best)] as uPlot.AlignedData);
  }

  recolour(colours: Colours): void {
    this.chart.recolour(colours);
  }

  picture(): Promise<Blob> {
    return this.chart.picture();
  }
}

// A chart of the step-by-step view: any series, axis titles, a left axis
// kept from `yFrom` at least (0 to 1 for a proportion), and a hook that
// draws over the plot (the counts beside the population's points).
export interface StepChartDesign {
  series: uPlot.Series[];
  xLabel: string;
  yLabel: string;
  yFixed?: [number, number];
  yFromZero?: boolean;
  xWhole?: boolean;
  draw?: (u: uPlot) => void;
}

export class StepChart {
  private plot: uPlot | null = null;
  private data: uPlot.AlignedData;
  private drawn = false;

  constructor(
    private readonly box: HTMLElement,
    private design: StepChartDesign,
  ) {
    this.data = noData(design.series);
    followWidth(box, () => this.plot);
  }

  private make(): uPlot {
    const design = this.design;
    const grid = '#000000';
    const x = axis(design.xLabel, grid);
    if (design.xWhole) x.incrs = steps.filter((s) => s >= 1);
    const opts: uPlot.Options = {
      ...commonOptions(this.box, (_u, min, max): [number, number] => {
        if (design.yFixed) return design.yFixed;
        const [low, high] = axisRange(min, max);
        return design.yFromZero ? [Math.min(0, low), Math.max(high, 1)] : [low, high];
      }),
      axes: [x, axis(design.yLabel, grid)],
      series: design.series,
      hooks: { draw: design.draw ? [design.draw] : [] },
    };
    const plot = new uPlot(opts, this.data, this.box);
    plot.root.setAttribute('aria-hidden', 'true');
    return plot;
  }

  // The data, drawn now: the view hands data only to the charts of the page
  // in view (asking whether the box shows would lay the page out again at
  // every tick).
  set(data: uPlot.AlignedData): void {
    this.data = data;
    this.drawn = false;
    this.show();
  }

  show(): void {
    if (this.drawn) return;
    this.drawn = true;
    if (!this.plot) this.plot = this.make();
    else this.plot.setData(this.data);
  }

  // Other series (the schemata's chart, one pair of lines per schema).
  redesign(design: StepChartDesign): void {
    this.design = { ...design, xLabel: this.design.xLabel, yLabel: this.design.yLabel };
    this.data = noData(design.series);
    this.plot?.destroy();
    this.plot = null;
    this.drawn = false;
  }

  relabel(xLabel: string, yLabel: string): void {
    this.design = { ...this.design, xLabel, yLabel };
    this.plot?.destroy();
    this.plot = null;
    this.drawn = false;
    if (this.box.offsetParent !== null) this.show();
  }
}
