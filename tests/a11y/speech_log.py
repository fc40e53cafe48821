#!/usr/bin/python3
"""Waits for a text in the speech log that the test's speech-dispatcher module writes.

Each line of the log is "SECONDS.NANOS TEXT": the time the text was spoken and the text, as
speech-dispatcher handed it over (it folds full-width characters, so both sides are compared
after NFKC folding).

  speech_log.py LOG FROM_LINE DEADLINE TEXT [--exact]

polls until a line after FROM_LINE, spoken no later than DEADLINE (seconds since the epoch),
names TEXT, and prints that line's number. A line names TEXT when TEXT is in it between word
boundaries; with --exact, when the line is TEXT alone, after the role word Orca puts before a
notification and the full stop it puts after a phrase. Exit code 1 when DEADLINE has passed.
"""

import re
import sys
import time
import unicodedata


def fold(text):
    return unicodedata.normalize("NFKC", text)


def names(spoken, text, exact):
    spoken = fold(spoken).strip()
    if exact:
        spoken = re.sub(r"^notification\s+", "", spoken)
        spoken = re.sub(r"\s*\.$", "", spoken)
        return spoken == text
    return re.search(r"(^|[\s.,])" + re.escape(text) + r"($|[\s.,])", spoken) is not None


def main():
    log, first, deadline, text = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
    exact = "--exact" in sys.argv[5:]
    text = fold(text)
    while True:
        with open(log, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
        for number, line in enumerate(lines[first:], start=first + 1):
            stamp, _, spoken = line.partition(" ")
            try:
                when = float(stamp)
            except ValueError:
                continue
            if when <= deadline and names(spoken, text, exact):
                print(number)
                return 0
        # The time is taken just before the line is written: a little slack for the write.
        if time.time() > deadline + 0.2:
            return 1
        time.sleep(0.05)


if __name__ == "__main__":
    sys.exit(main())
