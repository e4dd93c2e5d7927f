#!/usr/bin/env python3
"""Serves a folder over HTTP on 127.0.0.1, as any static web host would serve
the site: `serve.py FOLDER [--port N]` (0, the default, takes a free port)
prints the address and serves until interrupted. The tests use serve() in a
thread of their own.

A connection has --timeout seconds to send its request line and headers, and
each later read or write waits that long at most; at most --max-connections
are served at once, and one past that is answered 503 at once. Only files
inside FOLDER are served: a path that leads out of it, through a symbolic
link too (a folder's index included), is not found, and so is a folder
without an index (none is listed); FOLDER is found once, as the server
starts. A path that no file can have (a NUL byte, bytes that are not UTF-8,
raw or escaped) is a bad request. A client that goes away costs nothing
but its connection. A refusal to start (a port in use or out of range, a
folder that is not there) is one line on standard error: status 2 for a bad
argument, 1 for a port that cannot be had."""
import argparse
import errno
import functools
import http.server
import os
import signal
import socket
import sys
import threading
import urllib.parse

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".mjs": "text/javascript",
         ".css": "text/css", ".html": "text/html", ".txt": "text/plain; charset=utf-8",
         ".screen": "text/plain; charset=utf-8"}

TIMEOUT_SECONDS = 10
MAX_CONNECTIONS = 32
# Connections the system holds before they are accepted: a page opens a
# dozen at once, and the old default of 5 made a burst wait a second.
BACKLOG = 128

BUSY_ANSWER = (b"HTTP/1.0 503 Service Unavailable\r\n"
               b"Content-Type: text/plain; charset=utf-8\r\n"
               b"Content-Length: 26\r\n"
               b"Retry-After: 1\r\n"
               b"Connection: close\r\n\r\n"
               b"Too many connections now.\n")


# http.server reads the request line as Latin-1, a character for each byte
# sent: encoded so again, the path is the client's bytes, raw or escaped.
PRINTABLE_ASCII = "".join(chr(c) for c in range(0x21, 0x7F))
INDEX_NAMES = ("index.html", "index.htm")


def bad_path(path):
    """Whether the request's path, decoded, is one that no file can have: not
    UTF-8 (whether its bytes come raw or escaped), or holding a NUL or another
    control character."""
    path = path.split("?", 1)[0].split("#", 1)[0]
    if not path.startswith("/"):
        return True
    try:
        decoded = urllib.parse.unquote_to_bytes(path.encode("latin-1")).decode("utf-8")
    except (UnicodeEncodeError, UnicodeDecodeError):
        return True
    return any(ord(c) < 0x20 or ord(c) == 0x7F for c in decoded)


def inside(path, root):
    """Whether `path`, its links followed, is the folder `root` (a real path,
    without links) or in it."""
    real = os.path.realpath(path)
    return real == root or real.startswith(root.rstrip(os.sep) + os.sep)


def index_of(folder):
    """The folder's index page, or None when it has none."""
    for name in INDEX_NAMES:
        index = os.path.join(folder, name)
        if os.path.isfile(index):
            return index
    return None


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def setup(self):
        self.timeout = self.server.timeout_seconds  # each read and write of the connection
        super().setup()
        # The request's head must come whole in time, however slowly it trickles.
        self.head_limit = threading.Timer(self.server.timeout_seconds, self.cut_off)
        self.head_limit.daemon = True
        self.head_limit.start()

    def cut_off(self):
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    def parse_request(self):
        whole = super().parse_request()
        self.head_limit.cancel()
        return whole

    def finish(self):
        self.head_limit.cancel()
        try:
            super().finish()
        except OSError:
            pass  # the client went away: what was left to send goes nowhere

    def translate_path(self, path):
        # Raw bytes escaped, so that the base class decodes them with the
        # escapes, as UTF-8.
        return super().translate_path(urllib.parse.quote(path.encode("latin-1"), safe=PRINTABLE_ASCII))

    def send_head(self):
        if bad_path(self.path):
            self.send_error(400, "Bad path")
            return None
        # What would be sent: the file, or a folder's index; a folder
        # without one is not found, never listed.
        served = self.translate_path(self.path)
        if os.path.isdir(served):
            served = index_of(served)
        if served is None or not inside(served, self.server.root):
            self.send_error(404, "File not found")
            return None
        return super().send_head()

    def list_directory(self, path):
        self.send_error(404, "File not found")
        return None

    def log_message(self, format, *args):  # noqa: A002 - the name the base class uses
        pass


class SiteServer(http.server.ThreadingHTTPServer):
    request_queue_size = BACKLOG
    daemon_threads = True

    def __init__(self, folder, port, max_connections, timeout_seconds):
        self.slots = threading.BoundedSemaphore(max_connections)
        self.timeout_seconds = timeout_seconds
        # Found once: a link put in the folder's place later leads nowhere.
        self.root = os.path.realpath(folder)
        super().__init__(("127.0.0.1", port), functools.partial(SiteHandler, directory=self.root))

    def process_request(self, request, client_address):
        if not self.slots.acquire(blocking=False):
            self.refuse(request)
            return
        try:
            super().process_request(request, client_address)
        except BaseException:
            self.slots.release()
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.slots.release()

    def refuse(self, request):
        """Answers 503 without waiting on the client: what it has sent is
        taken so that closing does not reset the connection."""
        try:
            request.setblocking(False)
            request.sendall(BUSY_ANSWER)
            while request.recv(65536):
                pass
        except OSError:
            pass
        self.shutdown_request(request)

    def handle_error(self, request, client_address):
        error = sys.exc_info()[1]
        if isinstance(error, OSError):
            return  # a client that hung up or stalled: its connection is closed
        print(f"serve.py: a request from port {client_address[1]} failed: {error!r}", file=sys.stderr)


def make_server(folder, port=0, max_connections=MAX_CONNECTIONS, timeout_seconds=TIMEOUT_SECONDS):
    return SiteServer(folder, port, max_connections, timeout_seconds)


def serve(folder, port=0, **limits):
    """Starts serving in a background thread; returns the server and its address."""
    server = make_server(folder, port, **limits)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def refuse(message, status):
    print(f"serve.py: {message}", file=sys.stderr)
    sys.exit(status)


def whole_number(text, name, low, high):
    if not text.isdigit() or not low <= int(text) <= high:
        refuse(f"{name} must be a whole number from {low} to {high}, not '{text}'", 2)
    return int(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--port", default="0", help="0 (the default) takes a free port")
    parser.add_argument("--timeout", default=str(TIMEOUT_SECONDS), help="seconds a connection may wait")
    parser.add_argument("--max-connections", default=str(MAX_CONNECTIONS))
    parser.add_argument("--check-port", action="store_true",
                        help="only check that the port is free, then stop (tools/web, before it builds)")
    args = parser.parse_args()
    port = whole_number(args.port, "the port", 0, 65535)
    timeout = whole_number(args.timeout, "the timeout", 1, 3600)
    connections = whole_number(args.max_connections, "the number of connections", 1, 1024)
    if not os.path.isdir(args.folder):
        refuse(f"there is no folder {args.folder} to serve", 2)
    try:
        server = make_server(args.folder, port, connections, timeout)
    except OSError as error:
        if error.errno == errno.EADDRINUSE:
            refuse(f"port {port} on 127.0.0.1 is in use; choose another with --port, or 0 for a free one", 1)
        refuse(f"cannot listen on port {port} of 127.0.0.1: {error.strerror}", 1)
    if args.check_port:
        server.server_close()
        return
    # SIGTERM stops as Ctrl-C does: the loop is told to end, from a thread
    # of its own, so the handler interrupts nothing half done.
    signal.signal(signal.SIGTERM, lambda *_: threading.Thread(target=server.shutdown, daemon=True).start())
    print(f"Serving {args.folder} at http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
