// The lint of the web edition's JavaScript: the page's modules, the
// program's worker, the test site's picture module and the unit tests.
import js from '@eslint/js';
import globals from 'globals';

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
];
