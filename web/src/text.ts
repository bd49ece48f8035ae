// Writes an element's (or a text node's) text only when it changed, into
// the one text node it keeps: a tick then touches the few cells a
// generation changes, and a changed cell keeps its node instead of having
// it replaced, which keeps the page's work (and what its garbage collector
// must sweep) small.
export function setText(node: Node, text: string): void {
  const only = node.firstChild;
  if (only && only === node.lastChild && only.nodeType === Node.TEXT_NODE) {
    if ((only as Text).data !== text) (only as Text).data = text;
  } else if (node.textContent !== text) {
    node.textContent = text;
  }
}
