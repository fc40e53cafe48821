"""The entry every Wine scenario script shares: its arguments, which scenarios this machine
runs, the skip with its reason, the Wine session, and the program ended after a scenario fails.

Every script is called the same way:
    SCRIPT win32|win64 <tallyfox2.exe> <probe.exe> <work dir> [scenario ...]
and ends with `wine_scenario.main(SCENARIOS, TWIN_SCENARIOS)`. More files a scenario needs
(msaa_probe.exe, planted.dll, ...) lie beside the probe: `probe_file(session, name)`.

A scenario is a function of the session; it fails by raising waiting.Failure, and is skipped,
with the reason, by raising Skip. The exit code is 1 if any scenario failed, 77 (shown by ctest
as skipped) if every scenario that ran was skipped or none may run here, else 0.
"""
import os
import sys
import time

import waiting
from waiting import Failure
from wine_build import SKIP_CODE, WineBuild, wine_plan
from wine_session import WineSession


class Skip(Exception):
    """What a scenario checks cannot be read on this system; the message says why."""


def expect(condition, message):
    if not condition:
        raise Failure(message)


def named(name, scenario):
    """`scenario` under another name, for scenarios made from a table."""
    scenario.__name__ = name
    return scenario


def probe_file(session, name):
    """A file built with the probe, beside it."""
    return os.path.join(os.path.dirname(os.path.abspath(session.probe_exe)), name)


def end_program(session):
    """Kills the program a scenario left running, so that the next one starts afresh."""
    if session.program and session.program.poll() is None:
        session.program.kill()
        session.program.wait(10)


def run_scenarios(session, scenarios):
    """Runs each scenario; returns how many failed and how many were skipped."""
    failed = skipped = 0
    for scenario in scenarios:
        name = scenario.__name__
        started = time.monotonic()
        try:
            scenario(session)
            print('ok %s (%.0f s)' % (name, time.monotonic() - started), flush=True)
        except Skip as reason:
            skipped += 1
            print('SKIPPED %s: %s' % (name, reason), flush=True)
        except Failure as failure:
            failed += 1
            print('FAILED %s: %s' % (name, failure), flush=True)
        end_program(session)
    return failed, skipped


def main(scenarios, twin_scenarios=(), setup=None, teardown=None, argv=None):
    """Runs the scenarios this machine runs for the build the command line names, and exits.

    `twin_scenarios`: what the 64-bit twin runs where the 32-bit file runs too (wine_plan).
    `setup(session)` runs once before the scenarios (a Failure there fails the test),
    `teardown(session)` once after them, whatever happened."""
    argv = sys.argv if argv is None else argv
    usage = sys.modules['__main__'].__doc__
    if len(argv) < 5:
        sys.exit(usage)
    arch, exe, probe, work = argv[1:5]
    chosen = argv[5:]
    unknown = sorted(set(chosen) - {s.__name__ for s in scenarios})
    if unknown:
        sys.exit('no scenario %s; there are: %s'
                 % (', '.join(unknown), ' '.join(s.__name__ for s in scenarios)))
    build = WineBuild(arch, exe, probe)
    plan = wine_plan(build, [s for s in scenarios if not chosen or s.__name__ in chosen],
                     [s for s in twin_scenarios if not chosen or s.__name__ in chosen])
    print(plan.note, flush=True)
    if not plan.scenarios:
        sys.exit(SKIP_CODE)
    failed = skipped = 0
    with WineSession(work, build) as session:
        try:
            if setup:
                setup(session)
            failed, skipped = run_scenarios(session, plan.scenarios)
        except Failure as failure:
            failed = 1
            print('FAILED before the scenarios:', failure, flush=True)
            end_program(session)
        finally:
            if teardown:
                teardown(session)
    print(waiting.headroom())
    sys.exit(1 if failed else SKIP_CODE if skipped == len(plan.scenarios) else 0)
