// The keys a typed or pasted text is split into.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { splitKeys } from '../../js/key_split.js';

const cases = [
  { what: 'plain characters, one key each', data: 'ab1', keys: ['a', 'b', '1'] },
  { what: 'nothing', data: '', keys: [] },
  { what: 'a pasted session keeps its Enters', data: '12\r34\r', keys: ['1', '2', '\r', '3', '4', '\r'] },
  { what: 'a cursor key (ESC [ B)', data: 'a\x1b[Bb', keys: ['a', '\x1b[B', 'b'] },
  { what: 'a sequence with parameters', data: '\x1b[1;5C\x1b[3~x', keys: ['\x1b[1;5C', '\x1b[3~', 'x'] },
  { what: 'a function key (ESC O P)', data: '\x1bOPq', keys: ['\x1bOP', 'q'] },
  { what: 'Alt and a letter (ESC x)', data: '\x1bxy', keys: ['\x1bx', 'y'] },
  { what: 'ESC alone at the end', data: 'a\x1b', keys: ['a', '\x1b'] },
  { what: 'two ESCs in a row', data: '\x1b\x1b', keys: ['\x1b\x1b'] },
  { what: 'a sequence cut short at the end', data: 'a\x1b[12', keys: ['a', '\x1b[12'] },
  { what: 'ESC O cut short', data: '\x1bO', keys: ['\x1bO'] },
  { what: 'a letter with an accent', data: 'é1', keys: ['é', '1'] },
  { what: 'a character outside the basic plane is one key', data: 'a😀b', keys: ['a', '😀', 'b'] },
  { what: 'a combining accent is a key of its own', data: 'e\u0301', keys: ['e', '\u0301'] },
  { what: 'Alt and a character outside the basic plane', data: '\x1b😀x', keys: ['\x1b😀', 'x'] },
  { what: 'control characters', data: '\x03\x04\x15', keys: ['\x03', '\x04', '\x15'] },
];

for (const c of cases) {
  test(c.what, () => {
    assert.deepEqual(splitKeys(c.data), c.keys);
  });
}

test('the keys put together give the text back', () => {
  const data = 'x\x1b[A\x1bOQ😀\x1bz\r\x1b[';
  assert.equal(splitKeys(data).join(''), data);
});
