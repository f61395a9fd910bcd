"""The ways real clients end a session, in real frames on the server's standard
input: params left out, null, {} or [] on the methods that take none, and an
"exit" that ends the process whatever else is wrong with it.

Each dialect runs its own `scenario lsp`; standard input stays open, so only
the "exit" message can end the process. Usage: client_dialects_test.py SCENARIO
"""
import json
import subprocess
import sys

ABSENT = object()  # a message without "params"


def frame(message):
    body = json.dumps(message).encode()
    return b"Content-Length: %d\r\n\r\n" % len(body) + body


def message(method, params=ABSENT, id=None, jsonrpc="2.0"):
    m = {"method": method}
    if jsonrpc is not None:
        m["jsonrpc"] = jsonrpc
    if id is not None:
        m["id"] = id
    if params is not ABSENT:
        m["params"] = params
    return m


def responses(stdout):
    """Every message the server wrote, in order."""
    out, at = [], 0
    while at < len(stdout):
        head_end = stdout.index(b"\r\n\r\n", at)
        length = next(int(line.split(b":")[1]) for line in stdout[at:head_end].split(b"\r\n")
                      if line.lower().startswith(b"content-length"))
        out.append(json.loads(stdout[head_end + 4:head_end + 4 + length]))
        at = head_end + 4 + length
    return out


INITIALIZE = message("initialize", {"processId": None, "rootUri": None, "capabilities": {}}, id=1)

# name, what follows initialize, the exit status, the ids answered with a result.
DIALECTS = [
    ("params left out", [message("initialized"), message("shutdown", id=2), message("exit")], 0, [1, 2]),
    ("params null on shutdown and exit",
     [message("initialized", {}), message("shutdown", None, id=2), message("exit", None)], 0, [1, 2]),
    ("params null everywhere",
     [message("initialized", None), message("shutdown", None, id=2), message("exit", None)], 0, [1, 2]),
    ("params {} everywhere",
     [message("initialized", {}), message("shutdown", {}, id=2), message("exit", {})], 0, [1, 2]),
    ("params [] on shutdown and exit",
     [message("initialized", {}), message("shutdown", [], id=2), message("exit", [])], 0, [1, 2]),
    ("exit with null params and no shutdown", [message("initialized", None), message("exit", None)], 1, [1]),
    ("exit sent as a request", [message("shutdown", None, id=2), message("exit", None, id=3)], 0, [1, 2, 3]),
    ("exit with a number for params and no jsonrpc",
     [message("shutdown", id=2), message("exit", 7, jsonrpc=None)], 0, [1, 2]),
    ("exit with a string id and params of the wrong kind, no shutdown",
     [message("exit", "now", id="bye")], 1, [1, "bye"]),
]


def run(scenario, name, messages, status, answered):
    server = subprocess.Popen([scenario, "lsp"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    server.stdin.write(b"".join(frame(m) for m in [INITIALIZE] + messages))
    server.stdin.flush()
    # Input stays open: a server that ignores "exit" waits here until killed.
    try:
        server.wait(timeout=30)
    except subprocess.TimeoutExpired:
        server.kill()
        server.wait()
        return ["%s: still running after exit" % name]
    faults = []
    if server.returncode != status:
        faults.append("%s: exit status %d, not %d" % (name, server.returncode, status))
    sent = responses(server.stdout.read())
    errors = [m for m in sent if "error" in m]
    if errors:
        faults.append("%s: errors %s" % (name, json.dumps(errors)))
    ids = [m["id"] for m in sent if "result" in m]
    if ids != answered:
        faults.append("%s: answered %s, not %s" % (name, ids, answered))
    shutdown = [m for m in sent if m.get("id") == 2]
    if shutdown and shutdown[0].get("result", "missing") is not None:
        faults.append("%s: shutdown answered %s" % (name, json.dumps(shutdown[0])))
    server.stdin.close()
    server.stdout.close()
    return faults


def main():
    scenario = sys.argv[1]
    faults = []
    for name, messages, status, answered in DIALECTS:
        faults += run(scenario, name, messages, status, answered)
    for f in faults:
        print(f)
    print("%d dialects, %d faults" % (len(DIALECTS), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
