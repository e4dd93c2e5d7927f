"""Headless Chromium driven over its DevTools protocol (python3-websocket).

Chromium is found in MAA_CHROMIUM or on PATH; each Browser is a fresh one in a
scratch profile, with --no-sandbox only when running as root."""
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time

import websocket

FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--remote-debugging-port=0", "--window-size=1280,1000"]


def find_chromium():
    named = os.environ.get("MAA_CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    raise SystemExit("no Chromium: install Debian's chromium (tools/setup web) or set MAA_CHROMIUM")


def why_not_started(log):
    """One line that says why Chromium did not start, from what it printed."""
    if any("No usable sandbox" in line for line in log):
        return ("Chromium cannot start: it finds no usable sandbox here (a container or chroot?);"
                " install Debian's chromium-sandbox as root (tools/setup web does)")
    fatal = [line.strip() for line in log if "FATAL" in line or "ERROR" in line]
    last = (fatal or [line.strip() for line in log if line.strip()] or ["it printed nothing"])[0]
    return f"Chromium did not start its DevTools server: {last}"


class Browser:
    """One headless Chromium; its pages are reached through sessions."""

    def __init__(self):
        self.profile = tempfile.TemporaryDirectory(prefix="maa-chromium-")
        flags = FLAGS + [f"--user-data-dir={self.profile.name}"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to run as root with its sandbox
        self.process = subprocess.Popen([find_chromium(), *flags, "about:blank"], stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        address = self._devtools_address()
        self.socket = websocket.create_connection(address, suppress_origin=True, timeout=60)
        self.next_id = 0
        self.events = []

    def _devtools_address(self):
        self.log = []
        for line in self.process.stderr:
            self.log.append(line)
            if line.startswith("DevTools listening on "):
                # The rest is read on, so that Chromium never blocks on a full pipe.
                threading.Thread(target=self.log.extend, args=(self.process.stderr,), daemon=True).start()
                return line.split(" ", 3)[3].strip()
        raise SystemExit(why_not_started(self.log))

    def call(self, method, params=None, session=None):
        """Sends one command and returns its result; events meanwhile are kept."""
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply["result"]
            self.events.append(reply)

    def call_all(self, calls, session=None):
        """Sends the commands (method, params) at once, for Chromium to take
        in order, then waits for all their results, which it returns."""
        first = self.next_id + 1
        for method, params in calls:
            self.next_id += 1
            message = {"id": self.next_id, "method": method, "params": params}
            if session:
                message["sessionId"] = session
            self.socket.send(json.dumps(message))
        results = {}
        while len(results) < len(calls):
            reply = json.loads(self.socket.recv())
            if first <= reply.get("id", 0) <= self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{calls[reply['id'] - first][0]}: {reply['error']}")
                results[reply["id"]] = reply["result"]
            else:
                self.events.append(reply)
        return [results[n] for n in range(first, self.next_id + 1)]

    def new_page(self):
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        return self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]

    def close(self):
        try:
            self.call("Browser.close")
        except (RuntimeError, websocket.WebSocketException, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.profile.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def wait_until(check, timeout, what):
    """Polls check() until it gives a true value, which it returns."""
    end = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            raise TimeoutError(f"timed out waiting for {what}")
        time.sleep(0.005)
