// The page's two languages.  Spanish is the program's own: its texts are
// the source texts of the catalogue; English comes from the catalogue the
// desktop uses (translations/tolvane_en.ts), so that a text is translated
// once.  A caption's mnemonic ('&') is the desktop's; the page drops it.
import catalogue from 'virtual:catalogue';

export type Language = 'es' | 'en';

let language: Language = 'es';

export function setLanguage(next: Language): void {
  language = next;
}

export function currentLanguage(): Language {
  return language;
}

// The decimal separator the fields and the core's fixed format use.
export function separator(): string {
  return language === 'es' ? ',' : '.';
}

// "&&" is a literal '&'; a single '&' marks the mnemonic.
export function withoutMnemonic(text: string): string {
  return text.replace(/&(&?)/g, (_, literal: string) => literal);
}

function lookUp(context: string, source: string): string | undefined {
  const own = catalogue[context]?.[source];
  if (own !== undefined) return own;
  for (const messages of Object.values(catalogue)) if (source in messages) return messages[source];
  return undefined;
}

// A text in the current language, mnemonic dropped.
export function tr(context: string, source: string, ...args: string[]): string {
  const text = language === 'en' ? (lookUp(context, source) ?? source) : source;
  return withoutMnemonic(fill(text, args));
}

// A text with a count (Qt's tr with %n): the singular source for 1, the
// plural otherwise; English takes the form from the catalogue's plural forms.
export function trn(context: string, singular: string, plural: string, n: number): string {
  const source = n === 1 ? singular : plural;
  let text = source;
  if (language === 'en') {
    const forms = (lookUp(context, source) ?? source).split('\u0000');
    text = forms[Math.min(n === 1 ? 0 : 1, forms.length - 1)];
  }
  return withoutMnemonic(text.replaceAll('%n', String(n)));
}

// Qt's arg(): %1, %2 … replaced in one pass, so that an argument holding
// "%2" is not replaced again.
export function fill(text: string, args: string[]): string {
  return text.replace(/%(\d)/g, (whole, n: string) => {
    const i = Number(n) - 1;
    return i >= 0 && i < args.length ? args[i] : whole;
  });
}

interface Template {
  pattern: RegExp;
  translation: string;
}

let templates: Template[] | null = null;

function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

// Every catalogued message with arguments, as a pattern that recognises it
// filled in: the core words its refusals as the desktop does, in Spanish.
function messageTemplates(): Template[] {
  if (templates) return templates;
  templates = [];
  for (const messages of Object.values(catalogue)) {
    for (const [source, translation] of Object.entries(messages)) {
      if (!/%\d/.test(source) || source.includes('&')) continue;
      const order: number[] = [];
      const body = source
        .split(/(%\d)/)
        .map((part) => {
          if (/^%\d$/.test(part)) {
            order.push(Number(part.slice(1)));
            return '([\\s\\S]*?)';
          }
          return escapeRegExp(part);
        })
        .join('');
      const pattern = new RegExp(`^${body}$`);
      // Arguments by their number, whatever order the source puts them in.
      templates.push({
        pattern,
        translation: translation.replace(/%(\d)/g, (_, n: string) => `%${order.indexOf(Number(n)) + 1}`),
      });
    }
  }
  return templates;
}

// A message of the core (or of the page) in the current language: a text of
// the catalogue as it stands, one of its messages with the arguments filled
// in (arguments that are captions translated too), or "Caption: reason".
// What the catalogue does not hold stays as written: the formula engine's
// own messages are English in both languages.
export function translateMessage(message: string): string {
  if (language === 'es') return message;
  const whole = lookUp('TVentana_ppal', message);
  if (whole !== undefined) return withoutMnemonic(whole);
  for (const template of messageTemplates()) {
    const match = template.pattern.exec(message);
    if (!match) continue;
    const args = match.slice(1).map((arg) => {
      const caption = lookUp('TVentana_ppal', arg);
      return caption !== undefined ? withoutMnemonic(caption) : translateMessage(arg);
    });
    return fill(template.translation, args);
  }
  const colon = message.indexOf(': ');
  if (colon > 0) {
    const caption = lookUp('TVentana_ppal', message.slice(0, colon));
    if (caption !== undefined)
      return `${withoutMnemonic(caption)}: ${translateMessage(message.slice(colon + 2))}`;
  }
  return message;
}

// The language the browser prefers, of the two: the first of its
// languages that is Spanish or English; Spanish otherwise, as the desktop
// chooses for a language without a catalogue.
export function preferredLanguage(languages: readonly string[]): Language {
  for (const tag of languages) {
    const primary = tag.toLowerCase().split('-')[0];
    if (primary === 'es' || primary === 'en') return primary;
  }
  return 'es';
}
