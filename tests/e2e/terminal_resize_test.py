#!/usr/bin/env python3
"""The program in a terminal smaller than 80x25 asks it to grow.

It sends xterm's window-size request (CSI 8;rows;columns t). Here the
terminal is a fake one on a pseudo-terminal: one kind honours the request as
xterm does, setting the new size (TIOCSWINSZ, which sends the program
SIGWINCH), and the program starts on a whole screen; the other ignores it,
and the program shows its notice until the user enlarges the window.
  tests/e2e/terminal_resize_test.py PROGRAM
"""
import os
import pty
import re
import select
import signal
import struct
import sys
import tempfile
import time
import fcntl
import termios

REQUEST = re.compile(rb"\x1b\[8;(\d+);(\d+)t")
DEVICE_ATTRIBUTES = b"\x1b[c"
PLAIN_ANSWER = b"\x1b[?62;22c"  # a terminal that shows no pictures
NOTICE = b"needs a terminal of at least 80x25 characters"
STARTED = b"least-squares"  # the start-up notice
FAREWELL = b"Thank YOU for using Kurvato!"


def set_size(fd, columns, rows):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))


class FakeTerminal:
    """Runs the program on a pseudo-terminal of the given size, answers its
    device attributes request, and (when it honours them) its requests for
    another size."""

    def __init__(self, program, columns, rows, honours, workdir):
        self.honours = honours
        self.shown = b""
        self.requests = []
        self.scanned = 0
        self.pid, self.master = pty.fork()
        if self.pid == 0:
            try:
                set_size(0, columns, rows)
                os.chdir(workdir)
                env = {"PATH": "/usr/bin:/bin", "TERM": "xterm-256color", "LANG": "C.UTF-8",
                       "HOME": workdir}
                for name in ("LSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS"):
                    if name in os.environ:
                        env[name] = os.environ[name]
                os.execve(program, [program], env)
            finally:
                os._exit(127)

    def pump(self, seconds):
        """Takes what the program writes for up to `seconds`, answering it."""
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return
            ready, _, _ = select.select([self.master], [], [], left)
            if not ready:
                return
            try:
                data = os.read(self.master, 65536)
            except OSError:  # the program has ended and closed its side
                return
            if not data:
                return
            self.shown += data
            self.answer()

    def answer(self):
        fresh = self.shown[self.scanned:]
        self.scanned = len(self.shown)
        for _ in range(fresh.count(DEVICE_ATTRIBUTES)):
            os.write(self.master, PLAIN_ANSWER)
        for match in REQUEST.finditer(fresh):
            rows, columns = int(match.group(1)), int(match.group(2))
            self.requests.append((columns, rows))
            if self.honours:
                set_size(self.master, columns, rows)

    def wait_for(self, text, seconds=10):
        end = time.monotonic() + seconds
        while text not in self.shown and time.monotonic() < end:
            self.pump(0.05)
        return text in self.shown

    def resize(self, columns, rows):
        set_size(self.master, columns, rows)

    def type(self, keys):
        os.write(self.master, keys)

    def finish(self, seconds=10):
        """The program's exit status once it has ended (killed after `seconds`)."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.pump(0.05)
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                os.close(self.master)
                return os.waitstatus_to_exitcode(status)
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)
        os.close(self.master)
        return None


def run_case(program, workdir, what, columns, rows, honours, asked):
    """One start: `asked` is the size the program must ask for, or None."""
    failures = []
    term = FakeTerminal(program, columns, rows, honours, workdir)
    try:
        if asked is None or honours:
            if not term.wait_for(STARTED):
                failures.append("the start-up notice never came")
            if NOTICE in term.shown:
                failures.append("the too-small notice was shown")
        else:
            notice = NOTICE + b"; this one is %dx%d" % (columns, rows)
            if not term.wait_for(notice):
                failures.append("no notice '%s'" % notice.decode())
            # As a user who then enlarges the window.
            term.resize(max(columns, 80), max(rows, 25))
            if not term.wait_for(STARTED):
                failures.append("the start-up notice never came after the resize")
        expected = [] if asked is None else [asked]
        if term.requests != expected:
            failures.append("asked for %s, not %s" % (term.requests, expected))
        term.type(b"Q")
        if not term.wait_for(FAREWELL):
            failures.append("Q did not end the program")
    finally:
        status = term.finish()
    if status != 0:
        failures.append("exit status %s" % status)
    for failure in failures:
        print("FAIL [%s]: %s" % (what, failure))
    if failures:
        print("---- what the program wrote ----")
        print(term.shown.decode("utf-8", "replace"))
    return len(failures)


def main():
    if len(sys.argv) != 2:
        print("usage: terminal_resize_test.py PROGRAM")
        return 2
    program = os.path.abspath(sys.argv[1])
    cases = [
        # what, columns, rows, the terminal honours the request, the size asked for
        ("24 rows, a terminal that grows", 80, 24, True, (80, 25)),
        ("24 rows, a terminal that does not: the notice", 80, 24, False, (80, 25)),
        ("narrow and short, a terminal that grows", 60, 20, True, (80, 25)),
        ("wide but short: the width is kept", 120, 20, True, (120, 25)),
        ("narrow, a terminal that does not", 79, 30, False, (80, 30)),
        ("80x25 asks for nothing", 80, 25, True, None),
    ]
    failures = 0
    with tempfile.TemporaryDirectory() as workdir:
        for case in cases:
            failures += run_case(program, workdir, *case)
    if failures:
        print("%d failure(s)" % failures)
        return 1
    print("all cases passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
