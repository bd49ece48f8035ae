// Reads Qt Linguist catalogues (.ts) into plain objects, at build time: the
// page speaks through the same translations/tolvane_en.ts as the desktop,
// so that a text is translated once.
import { readFileSync } from 'node:fs';

const entities = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };

function unescapeXml(text) {
  return text.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|[a-z]+);/g, (whole, name) => {
    if (name.startsWith('#x')) return String.fromCodePoint(parseInt(name.slice(2), 16));
    if (name.startsWith('#')) return String.fromCodePoint(parseInt(name.slice(1), 10));
    if (name in entities) return entities[name];
    throw new Error(`unknown entity ${whole}`);
  });
}

// { context: { source: translation } }; unfinished or empty translations are
// left out, so that the page falls back to the source text for them.
export function readCatalogue(file) {
  const xml = readFileSync(file, 'utf8');
  const catalogue = {};
  for (const context of xml.matchAll(/<context>([\s\S]*?)<\/context>/g)) {
    const name = unescapeXml(/<name>([\s\S]*?)<\/name>/.exec(context[1])[1]);
    const messages = (catalogue[name] ??= {});
    for (const message of context[1].matchAll(/<message[^>]*>([\s\S]*?)<\/message>/g)) {
      const source = /<source>([\s\S]*?)<\/source>/.exec(message[1]);
      const translation = /<translation([^>]*)>([\s\S]*?)<\/translation>/.exec(message[1]);
      if (!source || !translation) continue;
      if (/type="(unfinished|obsolete|vanished)"/.test(translation[1])) continue;
      // A message with plural forms keeps them all, one NUL apart (trn picks).
      const forms = [...translation[2].matchAll(/<numerusform>([\s\S]*?)<\/numerusform>/g)].map((f) => unescapeXml(f[1]));
      const text = forms.length > 0 ? forms.join('\u0000') : unescapeXml(translation[2]);
      if (text !== '') messages[unescapeXml(source[1])] = text;
    }
  }
  return catalogue;
}

// Several catalogues as one: the later ones add contexts and messages.
export function mergeCatalogues(...catalogues) {
  const merged = {};
  for (const catalogue of catalogues)
    for (const [context, messages] of Object.entries(catalogue))
      Object.assign((merged[context] ??= {}), messages);
  return merged;
}
