// The lint of the web edition's JavaScript: the page's modules, the
// program's worker, the test site's picture module and the unit tests.
import { readFileSync, readdirSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import js from '@eslint/js';
import nodePlugin from 'eslint-plugin-n';
import globals from 'globals';

const here = dirname(fileURLToPath(import.meta.url));

// The modules that node's test runner loads: the unit tests and every page
// module they import, directly or through another. These must run on the
// oldest node that package.json's engines names, as well as in browsers.
function nodeLoaded() {
  const seen = new Set();
  const visit = (file) => {
    if (seen.has(file)) return;
    seen.add(file);
    for (const [, spec] of readFileSync(file, 'utf8').matchAll(/\bfrom\s+'(\.{1,2}\/[^']+\.m?js)'/g)) {
      visit(join(dirname(file), spec));
    }
  };
  const unit = join(here, 'test', 'unit');
  for (const name of readdirSync(unit)) {
    if (name.endsWith('.mjs')) visit(join(unit, name));
  }
  return [...seen].map((file) => relative(here, file));
}

export default [
  { ignores: ['node_modules/'] },
  js.configs.recommended,
  {
    rules: {
      eqeqeq: 'error',
      'no-var': 'error',
      'prefer-const': 'error',
      'no-shadow': 'error',
    },
  },
  {
    files: ['js/**/*.js', 'test/picture_probe.js'],
    languageOptions: { sourceType: 'module', globals: globals.browser },
  },
  {
    // The benchmark page's module comes first as a classic script, which
    // defines createBench.
    files: ['js/bench_page.js'],
    languageOptions: { globals: { createBench: 'readonly' } },
  },
  {
    // A classic worker script: importScripts brings in the program's module,
    // which defines createProgram.
    files: ['js/program_worker.js'],
    languageOptions: { sourceType: 'script', globals: { ...globals.worker, createProgram: 'readonly' } },
  },
  {
    files: ['test/unit/**/*.mjs', 'eslint.config.js'],
    languageOptions: { sourceType: 'module', globals: globals.node },
  },
  {
    // What the oldest supported node lacks (a global, a module's function,
    // a built-in method or syntax), the version read from package.json.
    // Let through: node's test runner, there (if experimental) since node 18,
    // and the browser's navigator, which the tests of program_console.js
    // stand in for themselves, and its fetch and object URLs, used only by
    // the downloads of page_controls.js, which no unit test runs.
    files: [...nodeLoaded(), 'eslint.config.js'],
    plugins: { n: nodePlugin },
    rules: {
      'n/no-unsupported-features/node-builtins': ['error', {
        ignores: ['test', 'navigator', 'fetch', 'URL.createObjectURL', 'URL.revokeObjectURL'],
      }],
      'n/no-unsupported-features/es-builtins': 'error',
      'n/no-unsupported-features/es-syntax': 'error',
    },
  },
];
