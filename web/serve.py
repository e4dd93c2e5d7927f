#!/usr/bin/env python3
"""Serves a folder over HTTP on 127.0.0.1, as any static web host would serve
the site: `serve.py FOLDER [--port N]` (0, the default, takes a free port)
prints the address and serves until interrupted. The tests use serve() in a
thread of their own."""
import argparse
import functools
import http.server
import threading

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".mjs": "text/javascript",
         ".css": "text/css", ".html": "text/html", ".txt": "text/plain; charset=utf-8",
         ".screen": "text/plain; charset=utf-8"}


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def log_message(self, format, *args):  # noqa: A002 - the name the base class uses
        pass


def make_server(folder, port=0):
    handler = functools.partial(QuietHandler, directory=str(folder))
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


def serve(folder, port=0):
    """Starts serving in a background thread; returns the server and its address."""
    server = make_server(folder, port)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()
    server = make_server(args.folder, args.port)
    print(f"Serving {args.folder} at http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
