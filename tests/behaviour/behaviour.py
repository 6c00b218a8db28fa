#!/usr/bin/env python3
"""Records and replays the behaviour corpus (tests/behaviour/cases.txt).

  behaviour.py record --cli CLI --setups DRIVER --cases FILE --expected DIR --work DIR
  behaviour.py check  (the same options)

`record` runs every case and writes its outputs under DIR/<case>/; `check`
runs them again and compares, printing a diff for the first mismatches.

What a case leaves, per case folder:
  command      the arguments the run was given
  status       the exit status
  stdout       standard output, stderr standard error (normalised)
  files/...    every file the run created or changed in its folder (its own
               home, config, cache and program folders included), normalised
               when it is text; gzip-compressed (.gz) when over 16 KB
  removed      the input files the run deleted, if any
  trace.vcd.xz the socket trace, byte for byte
A run stopped at an unrepeatable moment keeps only its status and the
tool's own closing lines on stderr (summary).

Normalised, and nothing else: the run's folder path (<work>), the name of a
temporary folder the program makes under TMPDIR (<tmpdir>), the time of
day (<time>) and the date (<date>) the program writes into its log lines and
its port/model file, since these come from the real clock.
"""

import argparse
import concurrent.futures
import difflib
import gzip
import lzma
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

COMPRESS_OVER = 16 * 1024
MAX_REPORTED = 5  # mismatching cases shown in full
DIFF_LINES = 60  # lines of one diff shown
RECORD_JOBS = 4  # the machine's build limit
RUN_TIMEOUT = 600  # seconds; only a hung run reaches it
INPUT_WAIT = 60  # seconds for a run to block on standard input

TIME_RE = re.compile(rb"\b\d{1,2}:\d{2}:\d{2}\b(?: ?[AaPp][Mm]\b)?")
TEMP_RE = re.compile(rb"<work>/tmp/[^/\s]+")
DATE_RE = re.compile(rb"\b\d{1,2}([-/.])\d{1,2}\1\d{4}\b|\b\d{4}-\d{2}-\d{2}\b")


class Case:
    def __init__(self, name, prepare, stop, args, line):
        self.name, self.prepare, self.stop, self.args, self.line = name, prepare, stop, args, line


def read_cases(path):
    cases = []
    for number, raw in enumerate(Path(path).read_text().splitlines(), 1):
        text = raw.strip()
        if not text or text.startswith("#"):
            continue
        fields = shlex.split(text)
        if len(fields) < 4:
            sys.exit(f"{path}:{number}: NAME PREPARE STOP ARGUMENTS... expected")
        name, prepare, stop, args = fields[0], fields[1], fields[2], fields[3:]
        if any(c.name == name for c in cases):
            sys.exit(f"{path}:{number}: case {name} given twice")
        cases.append(Case(name, [] if prepare == "-" else prepare.split(","),
                          None if stop == "-" else stop, args, number))
    return cases


def pattern(size, seed):
    """A patterned image: every byte value, no two pages alike, seeded."""
    return bytes(((i * 7) + (i >> 8) * 13 + (i >> 12) * 5 + seed * 41) & 0xFF for i in range(size))


def prepare_inputs(case, folder):
    for item in case.prepare:
        kind, _, recipe = item.partition("=")
        fields = recipe.split(":")
        target = folder / fields[0]
        if kind == "image":
            target.write_bytes(pattern(int(fields[1], 0), int(fields[2], 0)))
        elif kind in ("hex", "srec"):
            fmt = "-intel" if kind == "hex" else "-motorola"
            subprocess.run(["srec_cat", fields[1], "-binary", "-o", fields[0], fmt], cwd=folder,
                           check=True)
        elif kind == "copy":
            shutil.copyfile(folder / fields[1], target)
        elif kind == "patch":
            data = bytearray(target.read_bytes())
            data[int(fields[1], 0)] = int(fields[2], 0)
            target.write_bytes(bytes(data))
        else:
            sys.exit(f"case {case.name}: unknown input {item}")


def snapshot(folder):
    return {p.relative_to(folder).as_posix(): p.read_bytes()
            for p in sorted(folder.rglob("*")) if p.is_file()}


def normalise(data, folder):
    data = data.replace(str(folder).encode(), b"<work>")
    # A temporary folder the program made (mkdtemp: a random name).
    data = TEMP_RE.sub(b"<tmpdir>", data)
    data = DATE_RE.sub(b"<date>", data)
    return TIME_RE.sub(b"<time>", data)


def is_text(data):
    if b"\0" in data:
        return False
    try:
        data.decode("utf-8")
    except UnicodeDecodeError:
        return False
    return True


def blocked_reading_stdin(pid):
    try:
        fields = Path(f"/proc/{pid}/syscall").read_text().split()
    except OSError:
        return False
    return fields[:2] == ["0", "0x0"]  # read(0, ...)


def run_case(case, args, work):
    """Runs one case in a fresh folder; returns {relative name: bytes}."""
    folder = (Path(work) / case.name).resolve()
    shutil.rmtree(folder, ignore_errors=True)
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TZ": "UTC", "LC_ALL": "C",
           "LANG": "C"}
    for key, sub in (("TMPDIR", "tmp"), ("HOME", "home"), ("XDG_CONFIG_HOME", "config"),
                     ("XDG_CACHE_HOME", "cache"), ("VOLTRIX_PROGRAM_DIR", "program")):
        (folder / sub).mkdir(parents=True)
        env[key] = str(folder / sub)
    for key in ("ASAN_OPTIONS", "UBSAN_OPTIONS"):
        if key in os.environ:
            env[key] = os.environ[key]
    prepare_inputs(case, folder)
    before = snapshot(folder)

    if case.args[0] == "@setups":
        command = [args.setups, "trace.vcd"] + case.args[1:]
    else:
        command = [args.cli, "--trace", "trace.vcd"] + case.args
    stop_kind, _, stop_signal = (case.stop or "").partition(":")
    stdin = subprocess.PIPE if stop_kind == "input" else subprocess.DEVNULL
    process = subprocess.Popen(command, cwd=folder, env=env, stdin=stdin,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    deadline = time.monotonic() + RUN_TIMEOUT
    if stop_kind == "input":
        # The run copies standard input to a file before it opens the board:
        # the signal meets it in that read, the same moment every time.
        process.stdin.write(pattern(256, 0))
        process.stdin.flush()
        waited = time.monotonic() + INPUT_WAIT
        while not blocked_reading_stdin(process.pid) and time.monotonic() < waited:
            time.sleep(0.005)
        process.send_signal(getattr(signal, stop_signal))
    elif stop_kind == "running":
        seen = b""
        while b"Programming Started" not in seen:
            line = process.stdout.readline()
            if not line:
                break
            seen += line
        process.send_signal(getattr(signal, stop_signal))
    try:
        out, err = process.communicate(timeout=max(1.0, deadline - time.monotonic()))
    except subprocess.TimeoutExpired:
        process.kill()
        out, err = process.communicate()
        err += b"\n(behaviour.py: the run did not end and was killed)\n"

    result = {"command": (shlex.join(case.args) + "\n").encode(),
              "status": f"{process.returncode}\n".encode()}
    if stop_kind == "running":
        lines = [l for l in normalise(err, folder).splitlines(True) if l.startswith(b"voltrix-cli:")]
        result["summary"] = b"".join(lines)
        return result
    result["stdout"] = normalise(out, folder) if is_text(out) else out
    result["stderr"] = normalise(err, folder)
    after = snapshot(folder)
    trace = after.pop("trace.vcd", None)
    if trace is not None:
        result["trace.vcd"] = trace
    for name, data in after.items():
        if before.get(name) != data:
            result["files/" + name] = normalise(data, folder) if is_text(data) else data
    removed = [name for name in before if name not in after]
    if removed:
        result["removed"] = "".join(name + "\n" for name in removed).encode()
    return result


def stored_name(name, data):
    if name == "trace.vcd":
        return name + ".xz"
    if len(data) > COMPRESS_OVER:
        return name + ".gz"
    return name


def write_expected(folder, result):
    shutil.rmtree(folder, ignore_errors=True)
    for name, data in result.items():
        path = folder / stored_name(name, data)
        path.parent.mkdir(parents=True, exist_ok=True)
        if path.suffix == ".xz":
            data = lzma.compress(data)
        elif path.suffix == ".gz":
            data = gzip.compress(data, compresslevel=9, mtime=0)
        path.write_bytes(data)


def read_expected(folder):
    result = {}
    for path in sorted(folder.rglob("*")):
        if not path.is_file():
            continue
        name = path.relative_to(folder).as_posix()
        data = path.read_bytes()
        if name == "trace.vcd.xz":
            name, data = "trace.vcd", lzma.decompress(data)
        elif name.endswith(".gz"):
            name, data = name[:-3], gzip.decompress(data)
        result[name] = data
    return result


def describe(name, expected, actual):
    """The difference of one output, for a person to read."""
    if expected is None:
        return [f"  {name}: written by the run, not in the recording ({len(actual)} bytes)"]
    if actual is None:
        return [f"  {name}: in the recording, not written by the run"]
    if is_text(expected) and is_text(actual) and name != "trace.vcd":
        diff = list(difflib.unified_diff(expected.decode().splitlines(),
                                         actual.decode().splitlines(),
                                         f"expected/{name}", f"actual/{name}", lineterm=""))
        shown = diff[:DIFF_LINES]
        if len(diff) > DIFF_LINES:
            shown.append(f"... {len(diff) - DIFF_LINES} more diff lines")
        return [f"  {name}:"] + ["    " + line for line in shown]
    first = next((i for i, (a, b) in enumerate(zip(expected, actual)) if a != b),
                 min(len(expected), len(actual)))
    lines = [f"  {name}: {len(expected)} bytes recorded, {len(actual)} written; "
             f"first difference at byte {first}"]
    if name == "trace.vcd":
        # The trace lines around the first difference.
        start = expected.rfind(b"\n", 0, first) + 1
        line_no = expected.count(b"\n", 0, start) + 1
        context_e = expected[start:].splitlines()[:8]
        context_a = actual[start:].splitlines()[:8]
        lines.append(f"    from trace line {line_no}:")
        lines += ["    " + line for line in difflib.unified_diff(
            [l.decode(errors="replace") for l in context_e],
            [l.decode(errors="replace") for l in context_a], "expected", "actual", lineterm="")]
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("mode", choices=["record", "check"])
    for option in ("--cli", "--setups", "--cases", "--expected", "--work"):
        parser.add_argument(option, required=True)
    parser.add_argument("--only", help="run the cases whose names hold this text")
    args = parser.parse_args()
    args.cli, args.setups = os.path.abspath(args.cli), os.path.abspath(args.setups)
    cases = read_cases(args.cases)
    if args.only:
        cases = [c for c in cases if args.only in c.name]
    expected_root = Path(args.expected)

    if args.mode == "record":
        names = {c.name for c in cases}
        if not args.only and expected_root.exists():
            for old in expected_root.iterdir():
                if old.name not in names:
                    shutil.rmtree(old)
        def record(case):
            result = run_case(case, args, args.work)
            write_expected(expected_root / case.name, result)
            return f"recorded {case.name}: status {result['status'].decode().strip()}"

        # Each case has its own folder; the trace compression is what takes time.
        with concurrent.futures.ThreadPoolExecutor(RECORD_JOBS) as pool:
            for line in pool.map(record, cases):
                print(line, flush=True)
        return 0

    failed = []
    for case in cases:
        folder = expected_root / case.name
        if not folder.is_dir():
            failed.append((case, [f"  no recording under {folder}"]))
            continue
        expected = read_expected(folder)
        actual = run_case(case, args, args.work)
        report = []
        for name in sorted(set(expected) | set(actual)):
            if expected.get(name) != actual.get(name):
                report += describe(name, expected.get(name), actual.get(name))
        if report:
            failed.append((case, report))
    for case, report in failed[:MAX_REPORTED]:
        print(f"MISMATCH {case.name} (cases.txt line {case.line}: {shlex.join(case.args)})")
        print("\n".join(report))
    if len(failed) > MAX_REPORTED:
        print("also mismatching: " + ", ".join(c.name for c, _ in failed[MAX_REPORTED:]))
    print(f"behaviour corpus: {len(cases) - len(failed)} of {len(cases)} runs as recorded")
    if failed:
        print("A change meant to alter behaviour re-records with `make behaviour-record`; "
              "any other mismatch is a regression.")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
