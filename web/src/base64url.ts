// A run in a link: the run file's UTF-8 text in base64url (RFC 4648,
// section 5) without padding, after "#run=" in the page's address.
export function encodeBase64Url(text: string): string {
  const bytes = new TextEncoder().encode(text);
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// The text, or null when it is not base64url of UTF-8 text: a character
// outside the alphabet, padding, a length no encoding gives, or bytes that
// are not UTF-8.
export function decodeBase64Url(encoded: string): string | null {
  if (!/^[A-Za-z0-9_-]*$/.test(encoded) || encoded.length % 4 === 1) return null;
  const padded = encoded.replace(/-/g, '+').replace(/_/g, '/') + '='.repeat((4 - (encoded.length % 4)) % 4);
  let binary: string;
  try {
    binary = atob(padded);
  } catch {
    return null;
  }
  const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
  try {
    return new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(bytes);
  } catch {
    return null;
  }
}

// The run a page address carries: {kind: 'run', text} for "#run=…",
// {kind: 'lesson', name} for "?lesson=NAME", null for none.  A lesson's
// name is [a-z0-9-]+ only, so that a link reaches nothing but the lessons
// beside the page.
export type LinkedRun =
  | { kind: 'run'; text: string | null }
  | { kind: 'lesson'; name: string; valid: boolean }
  | null;

export function linkedRun(search: string, hash: string): LinkedRun {
  if (hash.startsWith('#run=')) return { kind: 'run', text: decodeBase64Url(hash.slice(5)) };
  const lesson = new URLSearchParams(search).get('lesson');
  if (lesson !== null) return { kind: 'lesson', name: lesson, valid: /^[a-z0-9-]+$/.test(lesson) };
  return null;
}
