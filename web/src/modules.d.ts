// The English catalogue, read from the Qt Linguist files at build time
// (tools/build.mjs): { context: { Spanish source text: English text } }.
declare module 'virtual:catalogue' {
  const catalogue: Record<string, Record<string, string>>;
  export default catalogue;
}

// Style sheets imported for the bundler, which writes them to page.css.
declare module '*.css';
