// A word in precomposed Hangul syllables as the two-set keys that type it ("크레용" ->
// "zmfpdyd"), so the test can touch the game's own keyboard key by key.
const INITIAL = ['r', 'R', 's', 'e', 'E', 'f', 'a', 'q', 'Q', 't', 'T', 'd', 'w', 'W', 'c', 'z', 'x', 'v', 'g'];
const MEDIAL = ['k', 'o', 'i', 'O', 'j', 'p', 'u', 'P', 'h', 'hk', 'ho', 'hl', 'y', 'n', 'nj', 'np', 'nl', 'b', 'm', 'ml', 'l'];
const FINAL = ['', 'r', 'R', 'rt', 's', 'sw', 'sg', 'e', 'f', 'fr', 'fa', 'fq', 'ft', 'fx', 'fv', 'fg', 'a', 'q', 'qt',
  't', 'T', 'd', 'w', 'c', 'z', 'x', 'v', 'g'];

export function twoSetKeys(word) {
  let keys = '';
  for (const ch of word) {
    const code = ch.codePointAt(0);
    if (code >= 0xac00 && code <= 0xd7a3) {
      const i = code - 0xac00;
      keys += INITIAL[Math.floor(i / 588)] + MEDIAL[Math.floor((i % 588) / 28)] + FINAL[i % 28];
    } else if (ch === ' ') {
      keys += ' ';
    } else {
      throw new Error(`cannot type ${ch} on the two-set keyboard`);
    }
  }
  return keys;
}
