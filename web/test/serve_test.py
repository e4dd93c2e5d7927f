"""The local server, web/serve.py, as a program on 127.0.0.1: its refusals to
start, the paths it serves and refuses, its time limits and bound on
connections, clients that stall or go away, and a site put in place under it
by place_site.py. No browser: raw sockets and http.client.

MAA_SERVE_PY names another serve.py to run these against (an older one, to
compare)."""
import http.client
import os
import pathlib
import shutil
import socket
import subprocess
import sys
import threading
import time

import pytest

HERE = pathlib.Path(__file__).resolve().parent
SERVE_PY = pathlib.Path(os.environ.get("MAA_SERVE_PY", HERE.parent / "serve.py"))
PLACE_SITE_PY = HERE.parent / "place_site.py"

INDEX = b"<!doctype html><title>index</title>\n"
BIG = bytes(range(256)) * 4096  # 1 MB, more than a socket takes at once


class Server:
    """serve.py running on a folder, with its standard error kept."""

    def __init__(self, folder, *args, tmp):
        self.err_path = tmp / f"serve-{time.monotonic_ns()}.err"
        self.err = open(self.err_path, "w+")
        self.process = subprocess.Popen([sys.executable, str(SERVE_PY), str(folder), *args],
                                        stdout=subprocess.PIPE, stderr=self.err, text=True)
        line = self.process.stdout.readline()
        if "http://127.0.0.1:" not in line:
            self.stop()
            raise AssertionError(f"serve.py did not start: {line!r} {self.errors()!r}")
        self.port = int(line.split("http://127.0.0.1:")[1].split("/")[0])

    def get(self, path, timeout=5):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        try:
            connection.request("GET", path)
            response = connection.getresponse()
            return response.status, response.read()
        finally:
            connection.close()

    def raw(self, data=b"", timeout=5):
        """A connection that has sent `data` and nothing more."""
        s = socket.create_connection(("127.0.0.1", self.port), timeout=timeout)
        if data:
            s.sendall(data)
        return s

    def status_field(self, name):
        """A field of /proc/PID/status for the server, as a number (kB for memory)."""
        for line in pathlib.Path(f"/proc/{self.process.pid}/status").read_text().splitlines():
            if line.startswith(name + ":"):
                return int(line.split()[1])
        raise KeyError(name)

    def errors(self):
        self.err.flush()
        return self.err_path.read_text()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                assert self.process.wait(10) == 0, "SIGTERM ends serve.py with status 0"
            finally:
                if self.process.poll() is None:
                    self.process.kill()
                    self.process.wait()
        self.process.stdout.close()
        self.err.close()


@pytest.fixture
def site(tmp_path):
    """A small site, with a file and a folder outside it beside it."""
    root = tmp_path / "site"
    (root / "sub").mkdir(parents=True)
    (root / "index.html").write_bytes(INDEX)
    (root / "big.bin").write_bytes(BIG)
    (root / "sub" / "page.txt").write_text("inside\n")
    (tmp_path / "secret.txt").write_text("outside the site\n")
    (tmp_path / "elsewhere").mkdir()
    (tmp_path / "elsewhere" / "other.txt").write_text("outside too\n")
    return root


@pytest.fixture
def start(site, tmp_path):
    servers = []

    def started(*args, folder=site):
        servers.append(Server(folder, *args, tmp=tmp_path))
        return servers[-1]

    yield started
    for server in servers:
        server.stop()


def closed_by_server(connection, within):
    """Whether the server closes the connection within `within` seconds
    (what it sends first, an error page say, is read and let go)."""
    connection.settimeout(within)
    begun = time.monotonic()
    try:
        while connection.recv(65536):
            if time.monotonic() - begun > within:
                return False
        return True
    except ConnectionResetError:
        return True
    except socket.timeout:
        return False
    finally:
        connection.close()


def run_script(*args):
    return subprocess.run([sys.executable, str(SERVE_PY), *args], capture_output=True, text=True, timeout=10)


# -- refusals to start ---------------------------------------------------------

@pytest.mark.parametrize("args, status, says", [
    (["--port", "99999"], 2, "the port must be a whole number from 0 to 65535, not '99999'"),
    (["--port", "-1"], 2, "the port must be a whole number from 0 to 65535, not '-1'"),
    (["--port", "http"], 2, "the port must be a whole number from 0 to 65535, not 'http'"),
    (["--timeout", "0"], 2, "the timeout must be a whole number from 1 to 3600, not '0'"),
    (["--max-connections", "0"], 2, "the number of connections must be a whole number from 1 to 1024"),
], ids=["port_too_big", "port_negative", "port_not_a_number", "no_time", "no_connections"])
def test_a_bad_argument_is_one_line_and_status_2(site, args, status, says):
    result = run_script(str(site), *args)
    assert result.returncode == status
    assert result.stderr.count("\n") == 1 and says in result.stderr, result.stderr
    assert result.stdout == ""


@pytest.mark.parametrize("folder", ["missing", "secret.txt"], ids=["not_there", "a_file"])
def test_a_folder_that_is_not_there_is_refused(site, folder):
    path = site.parent / folder
    result = run_script(str(path))
    assert result.returncode == 2
    assert result.stderr == f"serve.py: there is no folder {path} to serve\n"


def test_it_runs_as_a_program_as_the_guide_writes_it(site):
    """`web/serve.py FOLDER`, without naming python3: executable, with its #! line."""
    path = site.parent / "missing"
    result = subprocess.run([str(SERVE_PY), str(path)], capture_output=True, text=True, timeout=10)
    assert (result.returncode, result.stderr) == (2, f"serve.py: there is no folder {path} to serve\n")


@pytest.mark.parametrize("check", [[], ["--check-port"]], ids=["serving", "checking"])
def test_a_port_in_use_is_one_line_and_status_1(site, check):
    with socket.socket() as taken:
        taken.bind(("127.0.0.1", 0))
        taken.listen()
        port = taken.getsockname()[1]
        result = run_script(str(site), "--port", str(port), *check)
    assert result.returncode == 1
    assert result.stderr == (f"serve.py: port {port} on 127.0.0.1 is in use; choose another with --port,"
                             " or 0 for a free one\n")


def test_check_port_on_a_free_port_says_nothing_and_stops(site):
    """What tools/web asks before it builds: status 0, nothing printed, the port free again."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    result = run_script(str(site), "--port", str(port), "--check-port")
    assert (result.returncode, result.stdout, result.stderr) == (0, "", "")
    with socket.socket() as again:
        again.bind(("127.0.0.1", port))


# -- what is served -----------------------------------------------------------

@pytest.mark.parametrize("path, status, body", [
    ("/index.html", 200, INDEX),
    ("/", 200, INDEX),
    ("/sub/page.txt", 200, b"inside\n"),
    ("/sub/page.txt?v=2", 200, b"inside\n"),
    ("/inner-link.txt", 200, b"inside\n"),
    ("/nothing.html", 404, None),
    ("/../secret.txt", 404, None),
    ("/%2e%2e/secret.txt", 404, None),
    ("/out-link.txt", 404, None),
    ("/out-folder/other.txt", 404, None),
    ("/absolute-link.txt", 404, None),
    ("/a%00b", 400, None),
    ("/sub/page.txt%00.html", 400, None),
    ("/%ff%fe", 400, None),
    ("/a%01b", 400, None),
    ("/a%0ab", 400, None),
    ("/caf%C3%A9.txt", 200, b"inside\n"),
    ("/sub/", 404, None),
    ("/sub", 404, None),
    ("/in-index/", 200, INDEX),
    ("/in-index", 301, None),
    ("/out-index/", 404, None),
    ("/out-index", 404, None),
    ("/out-index/index.html", 404, None),
], ids=lambda value: value if isinstance(value, str) else None)
def test_only_the_site_is_served_and_a_bad_path_is_400(site, start, path, status, body):
    """A folder is served by its index alone (no listing), and an index that
    is a link is followed only as far as the site."""
    (site / "inner-link.txt").symlink_to("sub/page.txt")
    (site / "out-link.txt").symlink_to("../secret.txt")
    (site / "out-folder").symlink_to(site.parent / "elsewhere")
    (site / "absolute-link.txt").symlink_to(site.parent / "secret.txt")
    (site / "caf\u00e9.txt").write_text("inside\n")
    (site / "in-index").mkdir()
    (site / "in-index" / "index.html").symlink_to("../index.html")
    (site / "out-index").mkdir()
    (site / "out-index" / "index.html").symlink_to(site.parent / "secret.txt")
    server = start()
    got_status, got_body = server.get(path)
    assert got_status == status
    if body is not None:
        assert got_body == body
    assert b"outside" not in got_body
    assert server.get("/index.html") == (200, INDEX)
    assert "Traceback" not in server.errors()


@pytest.mark.parametrize("request_bytes", [
    b"GET /a\x00b HTTP/1.0\r\n\r\n",
    b"GET a.html HTTP/1.0\r\n\r\n",
    b"GET http://127.0.0.1/index.html HTTP/1.0\r\n\r\n",
    b"GET /\xff\xfe HTTP/1.0\r\n\r\n",
    b"GET /caf\xc3 HTTP/1.0\r\n\r\n",
    b"GET /caf\xe9.txt HTTP/1.0\r\n\r\n",
], ids=["raw_nul", "no_slash", "absolute_form", "raw_not_utf8", "raw_cut_utf8", "raw_latin1"])
def test_a_raw_bad_path_is_400_not_a_dropped_connection(site, start, request_bytes):
    (site / "caf\u00e9.txt").write_text("inside\n")
    server = start()
    assert answer_of(server, request_bytes).startswith(b"HTTP/1.0 400 ")
    assert "Traceback" not in server.errors()


def answer_of(server, request_bytes):
    with server.raw(request_bytes) as s:
        answer = b""
        while chunk := s.recv(65536):
            answer += chunk
    return answer


def test_a_name_in_utf8_is_served_sent_raw(site, start):
    (site / "caf\u00e9.txt").write_text("inside\n")
    server = start()
    answer = answer_of(server, b"GET /caf\xc3\xa9.txt HTTP/1.0\r\n\r\n")
    assert answer.startswith(b"HTTP/1.0 200 ") and answer.endswith(b"\r\n\r\ninside\n")


def test_a_site_replaced_by_a_link_out_while_serving_serves_nothing_outside(site, start, tmp_path):
    """The site's folder is found once, as the server starts: a link put in
    its place later leads nowhere."""
    server = start()
    assert server.get("/index.html") == (200, INDEX)
    site.rename(tmp_path / "site.away")
    site.symlink_to(tmp_path)  # the folder that holds secret.txt and elsewhere/
    for path in ("/secret.txt", "/elsewhere/other.txt", "/site.away/index.html", "/"):
        status, body = server.get(path)
        assert status == 404, path
        assert b"outside" not in body
    assert "Traceback" not in server.errors()


# -- clients that stall or go away ------------------------------------------------

@pytest.mark.parametrize("sent", [
    b"",
    b"GET /index.html HTTP/1.0\r\n",
    b"GET /x",
    b"\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03",  # the start of a TLS hello
], ids=["idle", "no_blank_line", "half_a_request_line", "tls_hello"])
def test_a_stalled_connection_is_closed_in_its_time(start, sent):
    server = start("--timeout", "1")
    assert closed_by_server(server.raw(sent), within=3)
    assert server.get("/index.html") == (200, INDEX)


def test_a_trickled_request_head_is_closed_in_its_time(start):
    server = start("--timeout", "1")
    s = server.raw()
    begun = time.monotonic()
    closed = False
    try:
        for byte in b"GET /index.html HTTP/1.0\r\nX-Slow: " + b"a" * 100:
            s.sendall(bytes([byte]))
            time.sleep(0.1)
            if time.monotonic() - begun > 4:
                break
    except (BrokenPipeError, ConnectionResetError):
        closed = True
    assert closed or closed_by_server(s, within=1)
    assert time.monotonic() - begun < 4


def test_a_client_that_stops_reading_is_let_go(site, start):
    """A download larger than the system's buffers hold, never read: the
    server's write gives up in its time and the one connection allowed is
    free again."""
    (site / "huge.bin").write_bytes(BIG * 24)
    server = start("--timeout", "1", "--max-connections", "1")
    s = socket.socket()
    s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    s.connect(("127.0.0.1", server.port))
    s.sendall(b"GET /huge.bin HTTP/1.0\r\n\r\n")
    time.sleep(0.5)
    assert server.get("/index.html")[0] == 503
    time.sleep(2.5)  # reads nothing
    assert server.get("/index.html") == (200, INDEX)
    s.close()
    assert "Traceback" not in server.errors()


def test_clients_that_hang_up_early_leave_no_traceback(start):
    server = start()
    for k in range(40):
        s = server.raw(b"GET /big.bin HTTP/1.0\r\n\r\n")
        if k % 2:
            s.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, b"\x01\x00\x00\x00\x00\x00\x00\x00")  # reset
        s.recv(10)
        s.close()
    assert server.get("/big.bin") == (200, BIG)
    time.sleep(0.3)
    assert server.errors() == ""


# -- how many at once -------------------------------------------------------------

def test_a_burst_of_connections_is_taken_at_once(start):
    server = start("--max-connections", "100")
    times = []

    def connect():
        begun = time.monotonic()
        s = socket.create_connection(("127.0.0.1", server.port), timeout=5)
        times.append(time.monotonic() - begun)
        s.sendall(b"GET /index.html HTTP/1.0\r\n\r\n")
        s.recv(65536)
        s.close()

    threads = [threading.Thread(target=connect) for _ in range(60)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert len(times) == 60
    assert max(times) < 0.5, sorted(times)[-5:]


def test_connections_past_the_bound_are_answered_503(start):
    server = start("--max-connections", "4", "--timeout", "5")
    stalled = [server.raw() for _ in range(4)]
    time.sleep(0.2)
    begun = time.monotonic()
    assert server.get("/index.html")[0] == 503
    assert time.monotonic() - begun < 0.5
    for s in stalled:
        s.close()
    time.sleep(0.2)
    assert server.get("/index.html") == (200, INDEX)


def test_a_stalled_client_delays_no_one_and_the_server_stays_bounded(start):
    bound = 16
    server = start("--max-connections", str(bound), "--timeout", "2")
    threads_before, memory_before = server.status_field("Threads"), server.status_field("VmRSS")
    stalled = [server.raw(b"GET /x") for _ in range(bound // 2)]
    slowest = 0.0
    for _ in range(50):
        begun = time.monotonic()
        assert server.get("/index.html") == (200, INDEX)
        slowest = max(slowest, time.monotonic() - begun)
    assert slowest < 0.3
    # Ten times the bound of stalled connections more: those past it are
    # turned away, and the server's threads and memory stay within bounds.
    crowd = []
    for _ in range(10 * bound):
        try:
            crowd.append(server.raw(b"GET /x"))
        except OSError:
            pass
    time.sleep(0.5)
    threads = server.status_field("Threads")
    assert threads <= threads_before + 2 * bound, threads
    assert server.status_field("VmRSS") - memory_before < 20_000
    # Once the time limit has passed, every stalled one is gone and the
    # server serves again.
    for s in stalled + crowd:
        assert closed_by_server(s, within=4)
    assert server.get("/index.html") == (200, INDEX)
    assert server.status_field("Threads") <= threads_before + 1


# -- the site put in place under a running server -----------------------------

def test_a_site_put_in_place_is_served_whole(site, start, tmp_path):
    """Requests go on while the site is replaced twenty times: each file is
    found, and each page comes whole from one build or the next."""
    for name in ("a.txt", "b.txt", "c.txt"):
        (site / name).write_text(f"{name} build 0\n" * 1000)
    server = start()
    answers, stop = [], threading.Event()

    def fetch(name):
        while not stop.is_set():
            answers.append((name,) + server.get("/" + name))

    fetchers = [threading.Thread(target=fetch, args=(name,)) for name in ("a.txt", "b.txt", "c.txt")]
    for t in fetchers:
        t.start()
    for build in range(1, 21):
        new = tmp_path / "site.new"
        shutil.copytree(site, new, symlinks=True)
        for name in ("a.txt", "b.txt", "c.txt"):
            (new / name).write_text(f"{name} build {build}\n" * 1000)
        subprocess.run([sys.executable, str(PLACE_SITE_PY), str(new), str(site)], check=True)
        assert not new.exists()
        time.sleep(0.02)
    stop.set()
    for t in fetchers:
        t.join()
    assert len(answers) > 60
    failed = [(name, status) for name, status, _ in answers if status != 200]
    assert failed == []
    for name, _, body in answers:
        lines = body.decode().splitlines()
        assert len(lines) == 1000 and len(set(lines)) == 1 and lines[0].startswith(name + " build ")
    assert (site / "a.txt").read_text().startswith("a.txt build 20\n")
