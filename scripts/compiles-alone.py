#!/usr/bin/env python3
"""Checks that every source and every header of the tree compiles on its own.

The build compiles most sources in batches (quarrow_unity in cmake/Quarrow.cmake), where a file
can lean on an include of the file before it. This pass compiles each batched source alone, and
each header that its own source does not include first through a one-line file that includes
it, syntax only (-fsyntax-only), with the flags of its target from the build's compile commands.
A source that includes its own header first proves that header; one the build compiles alone
needs no pass. Run it after a build:

    python3 scripts/compiles-alone.py [build folder] [--jobs N] [--only FILE...]

A file that passed is remembered with every file it read, in a cache in the user's cache folder
(as ccache keeps its own), keyed by its compile command with the tree's and the build's folders
taken out: a later run, in any clone, compiles again only the files whose text or whose headers
changed. Entries unused for a month are removed. Exits 1 when a file does not compile alone,
after naming each with the compiler's words.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import threading
import time
import zlib

ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
BATCH = re.compile(r"_unity/batch_\d+\.cpp$")
BATCH_INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
CACHE_DAYS = 30


def compile_args(entry):
    """The entry's compiler and flags, without its input, its output and -c."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    kept = []
    skip = False
    for arg in args:
        if skip:
            skip = False
        elif arg == "-o":
            skip = True
        elif arg not in ("-c", entry["file"]):
            kept.append(arg)
    return kept


def first_include(source):
    """The file the source's first preprocessor line includes, as written, else None."""
    try:
        with open(source, encoding="utf-8") as f:
            for line in f:
                line = line.strip()
                if line.startswith("#"):
                    found = re.match(r'#include "([^"]+)"', line)
                    return found.group(1) if found else None
    except OSError:
        pass
    return None


def read_depfile(path, cwd):
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        text = f.read()
    text = text.split(":", 1)[1].replace("\\\n", " ").replace("\\ ", "\0")
    return [os.path.normpath(os.path.join(cwd, p.replace("\0", " "))) for p in text.split() if p != "-"]


class Checker:
    def __init__(self, build, cache):
        self.build = build
        self.cache = cache
        self.hashes = {}
        self.lock = threading.Lock()
        self.compilers = {}

    def normal(self, text):
        return text.replace(self.build, "@BUILD@").replace(ROOT, "@ROOT@")

    def actual(self, text):
        return text.replace("@BUILD@", self.build).replace("@ROOT@", ROOT)

    def file_hash(self, path):
        with self.lock:
            known = self.hashes.get(path)
        if known is None:
            try:
                with open(path, "rb") as f:
                    known = hashlib.sha256(f.read()).hexdigest()
            except OSError:
                known = "missing"
            with self.lock:
                self.hashes[path] = known
        return known

    def digest(self, paths):
        return hashlib.sha256("".join(self.file_hash(p) for p in paths).encode()).hexdigest()

    def compiler_version(self, compiler):
        with self.lock:
            if compiler not in self.compilers:
                run = subprocess.run([compiler, "--version"], capture_output=True, text=True)
                self.compilers[compiler] = run.stdout
            return self.compilers[compiler]

    def manifest_path(self, args, stdin):
        key = json.dumps([self.compiler_version(args[0]), self.normal(json.dumps([args, stdin]))])
        name = hashlib.sha256(key.encode()).hexdigest()
        return os.path.join(self.cache, name[:2], name)

    def remembered(self, manifest):
        try:
            with open(manifest, "rb") as f:
                entry = json.loads(zlib.decompress(f.read()))
        except (OSError, ValueError, zlib.error):
            return False
        if self.digest([self.actual(p) for p in entry["deps"]]) != entry["digest"]:
            return False
        os.utime(manifest)
        return True

    def remember(self, manifest, deps):
        os.makedirs(os.path.dirname(manifest), exist_ok=True)
        entry = {"deps": [self.normal(p) for p in deps], "digest": self.digest(deps)}
        fd, tmp = tempfile.mkstemp(dir=os.path.dirname(manifest))
        with os.fdopen(fd, "wb") as f:
            f.write(zlib.compress(json.dumps(entry).encode(), 9))
        os.replace(tmp, manifest)

    def check(self, job):
        """(name, None or the compiler's words, whether the cache knew it)."""
        name, args, cwd, source, stdin = job
        inputs = ["-x", "c++", "-"] if stdin is not None else [source]
        manifest = self.manifest_path(args + inputs, stdin) if self.cache else None
        if manifest and self.remembered(manifest):
            return name, None, True
        with tempfile.TemporaryDirectory() as tmp:
            depfile = os.path.join(tmp, "deps.d")
            run = subprocess.run(args + ["-fsyntax-only", "-MD", "-MF", depfile, "-MT", "deps"] + inputs,
                                 cwd=cwd, input=stdin, capture_output=True, text=True)
            if run.returncode != 0:
                return name, run.stdout + run.stderr, False
            if manifest:
                self.remember(manifest, read_depfile(depfile, cwd))
        return name, None, False

    def prune(self):
        """Removes the entries no run has used for a month."""
        old = time.time() - CACHE_DAYS * 86400
        for folder, _, files in os.walk(self.cache):
            for name in files:
                path = os.path.join(folder, name)
                try:
                    if os.stat(path).st_mtime < old:
                        os.remove(path)
                except OSError:
                    pass


def tree_headers(build):
    """Every header of the tree, build folders and hidden folders left out."""
    headers = []
    for folder, subfolders, files in os.walk(ROOT):
        subfolders[:] = sorted(d for d in subfolders if not d.startswith(".")
                               and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt"))
                               and os.path.join(folder, d) != build)
        headers += [os.path.join(folder, f) for f in sorted(files) if f.endswith(".h")]
    return headers


def main():
    parser = argparse.ArgumentParser(description="Every source and header compiles on its own.")
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build"))
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument("--only", nargs="+", metavar="FILE", help="check these files alone (paths in the tree)")
    parser.add_argument("--no-cache", action="store_true", help="compile every file again")
    options = parser.parse_args()
    build = os.path.realpath(options.build)
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    cache_home = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    cache = None if options.no_cache else os.environ.get("QUARROW_ALONE_CACHE",
                                                         os.path.join(cache_home, "quarrow-alone"))
    checker = Checker(build, cache)

    jobs = []
    flags_of = {}  # every source of the tree: its flags and folder
    for entry in entries:
        source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        args = compile_args(entry)
        if BATCH.search(source):
            with open(source, encoding="utf-8") as f:
                for relative in BATCH_INCLUDE.findall(f.read()):
                    path = os.path.join(ROOT, relative)
                    flags_of[path] = (args, entry["directory"])
                    jobs.append((relative, args, entry["directory"], path, None))
        elif not source.startswith(build + os.sep):
            flags_of[source] = (args, entry["directory"])  # compiled alone by the build

    sources = sorted(flags_of)
    for header in tree_headers(build):
        relative = os.path.relpath(header, ROOT)
        own = os.path.splitext(header)[0] + ".cpp"
        if not options.only and own in flags_of and first_include(own) == relative:
            continue  # its source, compiled alone, includes it before anything else
        # The flags of its own source, else of the first source under its folder or the
        # nearest folder above it that has one (a folder of headers alone: its neighbours').
        owner, folder = own, os.path.dirname(header)
        while owner not in flags_of and folder.startswith(ROOT):
            owner = next((p for p in sources if p.startswith(folder + os.sep)), "")
            folder = os.path.dirname(folder)
        if owner not in flags_of:
            print(f"{relative}: no compile command under the tree", file=sys.stderr)
            return 1
        args, cwd = flags_of[owner]
        jobs.append((relative, args, cwd, None, f'#include "{header}"\n'))

    if options.only:
        wanted = {os.path.relpath(os.path.realpath(f), ROOT) for f in options.only}
        jobs = [job for job in jobs if job[0] in wanted]

    started = time.monotonic()
    failed = []
    known = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        for name, output, cached in pool.map(checker.check, jobs):
            known += cached
            if output is not None:
                failed.append(name)
                print(f"--- {name} does not compile on its own:\n{output}", file=sys.stderr)
    if cache:
        checker.prune()
    print(f"{len(jobs) - len(failed)} of {len(jobs)} files compile on their own "
          f"({known} known from the cache) in {time.monotonic() - started:.0f} s")
    if failed:
        print("Not on their own: " + " ".join(failed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
