#!/usr/bin/python3
"""Reads and drives a running program through AT-SPI, as a screen reader would.

Runs with Debian's /usr/bin/python3 (python3-gi, gir1.2-atspi-2.0) on the session bus of the
environment (tests/support/harness.py starts a private one).

  atspi_tool.py [--app NAME] [--timeout S] tree
      the application's accessible tree, one object a line, indented by depth:
      role "name" [states] @x,y wxh (extents relative to the window)
  atspi_tool.py [...] wait ROLE NAME [--state STATE]...
      polls until an object of that role and name (and those states) is there
  atspi_tool.py [...] do ROLE NAME [ACTION] [--state STATE]...
      waits for the object, then does ACTION through its Action interface (default: its first)
  atspi_tool.py [...] labels
      the names of the labels, in tree order, one a line

ROLE is an AT-SPI role name such as "push button", "label", "frame", "list". Waiting covers the
program still starting up: every command polls for the application until the deadline. Exit
code 0 on success, 1 when the deadline passes or the action fails, 2 on bad usage.
"""

import argparse
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# libatspi 2.46 marks Action.get_action_name deprecated but its typelib offers no successor.
warnings.filterwarnings("ignore", category=DeprecationWarning, module=__name__)

POLL_SECONDS = 0.05


class NotYet(Exception):
    """What a poll was looking for is not there (yet)."""


def find_application(name):
    desktop = Atspi.get_desktop(0)
    # Nothing here runs the GLib main loop, so no change event ever refreshes libatspi's
    # cache: drop it, so every poll reads the program's current tree over D-Bus.
    desktop.clear_cache()
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == name:
            return app
    raise NotYet(f'no application "{name}" on the accessibility bus')


def walk(node, depth=0):
    yield node, depth
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child, depth + 1)


def state_names(node):
    return sorted(s.value_nick for s in node.get_state_set().get_states())


def extents(node):
    if "Component" not in node.get_interfaces():
        return ""
    r = Atspi.Component.get_extents(node, Atspi.CoordType.WINDOW)
    return f" @{r.x},{r.y} {r.width}x{r.height}"


def describe(node):
    return f'{node.get_role_name()} "{node.get_name()}" [{",".join(state_names(node))}]{extents(node)}'


def find_object(app, role, name, states):
    for node, _ in walk(app):
        if node.get_role_name() == role and node.get_name() == name:
            if set(states) <= set(state_names(node)):
                return node
    wanted = f" with states {','.join(states)}" if states else ""
    raise NotYet(f'no {role} "{name}"{wanted}')


def poll(deadline, attempt):
    """attempt() until it returns without NotYet or a D-Bus error, or the deadline passes."""
    while True:
        try:
            return attempt()
        except (NotYet, GLib.Error) as error:
            if time.monotonic() >= deadline:
                raise TimeoutError(str(error)) from None
        time.sleep(POLL_SECONDS)


def do_action(node, action):
    if "Action" not in node.get_interfaces():
        raise RuntimeError(f"{describe(node)} has no Action interface")
    names = [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]
    if not names:
        raise RuntimeError(f"{describe(node)} offers no action")
    index = 0
    if action is not None:
        lowered = [n.lower() for n in names]
        if action.lower() not in lowered:
            raise RuntimeError(f"{describe(node)} has no action {action!r}, only {names}")
        index = lowered.index(action.lower())
    if not Atspi.Action.do_action(node, index):
        raise RuntimeError(f"{describe(node)} refused {names[index]!r}")
    return names[index]


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--app", default="tallyfox2", help="application name on the bus")
    # Reads of over 5 s have been seen on a loaded machine: the suite's 60 s limit.
    parser.add_argument("--timeout", type=float, default=60.0, help="seconds to wait at most")
    commands = parser.add_subparsers(dest="command", required=True)
    commands.add_parser("tree")
    commands.add_parser("labels")
    for command in ("wait", "do"):
        sub = commands.add_parser(command)
        sub.add_argument("role")
        sub.add_argument("name")
        if command == "do":
            sub.add_argument("action", nargs="?")
        sub.add_argument("--state", action="append", default=[])
    return parser.parse_args(argv)


def main(argv):
    args = parse_arguments(argv)
    sys.stdout.reconfigure(encoding="utf-8")
    deadline = time.monotonic() + args.timeout
    try:
        app = poll(deadline, lambda: find_application(args.app))
        if args.command == "tree":
            lines = poll(deadline, lambda: [("  " * d) + describe(n) for n, d in walk(app)])
            print("\n".join(lines))
        elif args.command == "labels":
            names = poll(deadline, lambda: [n.get_name() for n, _ in walk(app)
                                            if n.get_role_name() == "label"])
            print("\n".join(names))
        else:
            node = poll(deadline, lambda: find_object(app, args.role, args.name, args.state))
            if args.command == "wait":
                print(describe(node))
            else:
                # Described first: the action may end the program.
                description = describe(node)
                print(f"{do_action(node, args.action)}: {description}")
    except (TimeoutError, RuntimeError, GLib.Error) as error:
        print(f"atspi_tool: {args.command}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
