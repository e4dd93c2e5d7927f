#!/usr/bin/env python3
"""Names in each program page the chunks that its entry module imports at
once, as module preloads beside the entry's own: without them the browser
learns of a chunk only once the entry has arrived and been parsed, a second
round trip before the page's script can run.
`preload_chunks.py METAFILE ENTRY PAGE...`: METAFILE is esbuild's metafile
of the bundle, ENTRY the entry's file name in the site (terminal_page.js);
each PAGE gets a <link rel="modulepreload"> for every chunk the entry
imports statically, directly or through another chunk, after the entry's
own preload."""
import json
import pathlib
import sys


def static_chunks(outputs, entry):
    """The bundled files the entry imports statically, in the order met;
    external modules (the terminal component) are not among the outputs."""
    by_name = {pathlib.Path(path).name: output for path, output in outputs.items()}
    found = []
    pending = [entry]
    while pending:
        for imported in by_name[pending.pop(0)].get("imports", []):
            name = pathlib.Path(imported["path"]).name
            if imported["kind"] == "import-statement" and not imported.get("external") \
                    and name in by_name and name not in found:
                found.append(name)
                pending.append(name)
    return found


def main(metafile, entry, *pages):
    outputs = json.loads(pathlib.Path(metafile).read_text())["outputs"]
    chunks = static_chunks(outputs, entry)
    own = f'<link rel="modulepreload" href="{entry}">'
    for page in map(pathlib.Path, pages):
        text = page.read_text(encoding="utf-8")
        if own not in text:
            raise SystemExit(f"preload_chunks.py: {page} has no {own}")
        links = "".join(f'\n<link rel="modulepreload" href="{chunk}">' for chunk in chunks)
        page.write_text(text.replace(own, own + links, 1), encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) < 4:
        raise SystemExit("usage: preload_chunks.py METAFILE ENTRY PAGE...")
    main(*sys.argv[1:])
