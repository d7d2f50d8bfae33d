#!/usr/bin/env python3
"""Times commands whole-process in interleaved rounds (the first, the second, ..., then the first again), so that
whatever else loads the machine weighs on each alike, and prints each command's median wall time and median processor
time (user and system) in seconds, one line each, in the order given.

Usage: interleaved_runs.py ROUNDS OUTPUT -- COMMAND... [-- COMMAND...]...
Each command's standard output goes to OUTPUT, as a script's would; its standard error is kept and shown if it
fails. Commands are started with posix_spawn, so that the helper adds as little as it can to each run.
"""

import os
import shutil
import statistics
import sys
import tempfile
import time


def split_commands(words):
    commands = []
    for word in words:
        if word == "--":
            commands.append([])
        else:
            commands[-1].append(word)
    return [command for command in commands if command]


def run_once(command, output, errors):
    errors.seek(0)
    errors.truncate()
    actions = [
        (os.POSIX_SPAWN_OPEN, 1, output, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644),
        (os.POSIX_SPAWN_DUP2, errors.fileno(), 2),
    ]
    start = time.perf_counter()
    pid = os.posix_spawn(shutil.which(command[0]) or command[0], command, os.environ, file_actions=actions)
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        errors.seek(0)
        sys.exit(f"{' '.join(command)} failed: {errors.read().decode(errors='replace').strip()}")
    return elapsed, usage.ru_utime + usage.ru_stime


def main():
    if len(sys.argv) < 5 or sys.argv[3] != "--":
        sys.exit(__doc__)
    rounds = int(sys.argv[1])
    output = sys.argv[2]
    commands = split_commands(sys.argv[3:])
    times = [[] for _ in commands]
    with tempfile.TemporaryFile() as errors:
        for _ in range(rounds):
            for index, command in enumerate(commands):
                times[index].append(run_once(command, output, errors))
    for taken in times:
        print(f"{statistics.median(wall for wall, _ in taken):.6f} {statistics.median(cpu for _, cpu in taken):.6f}")


if __name__ == "__main__":
    main()
