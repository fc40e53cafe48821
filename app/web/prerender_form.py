#!/usr/bin/env python3
"""Writes the page and its style sheet with a picture of the program's first form in them.

usage: prerender_form.py CHROMIUM SITE_DIR PAGE.html STYLE.css VIEWPORT.js OUT_PAGE.html OUT_STYLE.css

The page can show the form as soon as its HTML, style sheet and fonts are in, before the
program's WebAssembly has been compiled and run. The picture is what the program itself draws:
the built site is served on the loopback address with PAGE.html and STYLE.css, headless
Chromium runs it, and the form element it drew is copied from the page's DOM into OUT_PAGE.html,
inert and without the scale the window gave it. The policy refuses inline styles, so each
element's style goes into OUT_STYLE.css as a rule for that element of the picture.

The picture is laid out at its fitted size, not scaled as a whole as the live form is: every
length of its rules is a multiple of the form's unit, the CSS pixel times the fit factor, which
the style sheet works out from the viewport's size. That size comes from VIEWPORT.js, written
into the head right after the page's security policy, which allows that one script by its hash.
Drawn at its size, the picture reaches the screen sooner than the same form under a scaling
transform. The policy element comes after the style sheet's link, and the build refuses a page
where anything else comes before it: Chromium fetches nothing the page names after a policy
element until its parser has applied it, and that held the style sheet, and so the first
picture, back. The program replaces the picture with its live form when it runs.

The output is the same bytes for the same inputs: the program's first form does not depend on
the time, and the scale, the one thing that depends on the window, is removed.
"""
import base64
import functools
import hashlib
import html
import http.server
import re
import subprocess
import sys
import tempfile
import threading

APP_OPEN = '<div id="app">'
APP_EMPTY = APP_OPEN + "</div>"
# What follows the form's parent in the template, and so in the dumped page.
AFTER_APP = '<p id="ended"'
FORM_OPEN = re.compile(r'^<div id="[A-Za-z_][A-Za-z0-9_]*" class="form"([^>]*)>')
START_TAG = re.compile(r"<[a-z][^>]*>")
ID_ATTRIBUTE = re.compile(r' id="([^"]*)"')
STYLE_ATTRIBUTE = re.compile(r' style="([^"]*)"')
QUOTED = re.compile(r"(\"[^\"]*\"|'[^']*')")
PIXELS = re.compile(r"(?<![\w.-])(-?\d+(?:\.\d+)?)px\b")
FORM_SIZE = re.compile(r"(?:^|;)\s*(width|height):\s*(\d+)px\s*(?=;|$)")
PLAIN_ID = re.compile(r"^[A-Za-z][A-Za-z0-9_-]*$")
SCRIPT_SOURCES = "script-src 'self'"
STYLE_SHEET = '<link rel="stylesheet" href="tallyfox2.css">'
POLICY_ELEMENT = re.compile(r'<meta http-equiv="Content-Security-Policy" content="[^"<>]*">\n?')
# What may come before the policy element: nothing that runs, and of what loads only the page's
# own style sheet (which the policy allows anyway).
BEFORE_POLICY = re.compile(r'(?:\s*(?:<!DOCTYPE html>|<html(?: lang="[a-z-]+")?>|<head>'
                           r'|<meta charset="utf-8">|<meta name="viewport" content="[^"<>]*">|'
                           + re.escape(STYLE_SHEET) + r'))*\s*')
UNIT = "--form-unit"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the site, with the given files in place of the site's own."""

    def __init__(self, *args, files: dict, **kwargs):
        self.files = files
        super().__init__(*args, **kwargs)

    def do_GET(self):
        path = "/index.html" if self.path == "/" else self.path
        if path in self.files:
            content_type, body = self.files[path]
            self.send_response(200)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def log_message(self, *args):
        pass


def dump_page(chromium, site_dir, files):
    handler = functools.partial(QuietHandler, directory=site_dir, files=files)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        with tempfile.TemporaryDirectory(prefix="tallyfox2-prerender-") as profile:
            # Virtual time runs the page until it has nothing left to do (the fonts, the
            # WebAssembly, main) and then dumps its DOM; the budget is virtual, not a wait.
            result = subprocess.run(
                [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", f"--user-data-dir={profile}",
                 "--virtual-time-budget=30000", "--dump-dom",
                 f"http://127.0.0.1:{server.server_address[1]}/index.html"],
                capture_output=True, timeout=300, check=False)
    finally:
        server.shutdown()
        server.server_close()
    if result.returncode != 0:
        raise SystemExit(f"prerender_form: {chromium} ended with code {result.returncode}:\n"
                         + result.stderr.decode(errors="replace")[-2000:])
    return result.stdout.decode("utf-8")


def picture_of_form(dom):
    """The form element from the dumped page, made a picture: inert and unscaled."""
    start = dom.find(APP_OPEN)
    end = dom.find(AFTER_APP, start)
    if start < 0 or end < 0:
        raise SystemExit("prerender_form: the dumped page has no form parent")
    inner = dom[start + len(APP_OPEN):end].rstrip()
    if not inner.endswith("</div>"):
        raise SystemExit("prerender_form: the form parent is not closed where expected")
    inner = inner[:-len("</div>")]
    opening = FORM_OPEN.match(inner)
    if not opening:
        raise SystemExit("prerender_form: the program drew no form: " + inner[:200])
    attributes = re.sub(r"\s*transform: [^;\"]*;?", "", opening.group(1))
    tag = opening.group(0)[:opening.start(1) - opening.start(0)]
    tag = tag.replace('class="form"', 'class="form picture" inert=""')
    return tag + attributes + ">" + inner[opening.end():]


def in_form_units(style):
    """The style with each length in CSS pixels made that many of the form's units; quoted
    texts, such as a font's name, stay as they are."""
    parts = QUOTED.split(style)
    for i in range(0, len(parts), 2):
        parts[i] = PIXELS.sub(lambda m: f"calc({m.group(1)} * var({UNIT}))", parts[i])
    return "".join(parts)


def form_unit(style):
    """The declaration of the form's unit: the CSS pixel times the factor that fits the form of
    `style`'s size into the viewport; one pixel while the viewport's size is unknown."""
    size = dict(FORM_SIZE.findall(style))
    if "width" not in size or "height" not in size:
        raise SystemExit("prerender_form: the form has no size in pixels: " + style)
    width, height = size["width"], size["height"]
    if int(width) < 1 or int(height) < 1:
        raise SystemExit("prerender_form: the form has no area: " + style)
    return (f"{UNIT}: calc(min(var(--viewport-width, {width}) / {width},"
            f" var(--viewport-height, {height}) / {height}) * 1px);")


def styles_to_rules(picture):
    """The picture without its style attributes, and a style sheet rule for each of them, its
    lengths in the form's units."""
    rules = []

    def take(match):
        tag = match.group(0)
        style = STYLE_ATTRIBUTE.search(tag)
        if not style:
            return tag
        element_id = ID_ATTRIBUTE.search(tag)
        if not element_id:
            raise SystemExit("prerender_form: an element of the picture has a style but no id")
        if not PLAIN_ID.match(element_id.group(1)):
            raise SystemExit(f"prerender_form: an id the style sheet cannot name: {element_id.group(1)}")
        # The form is the picture itself (its first tag); everything else lies inside it.
        declarations = html.unescape(style.group(1)).strip()
        if match.start() > 0:
            selector = f".form.picture #{element_id.group(1)}"
            rule = in_form_units(declarations)
        else:
            selector = f".form.picture#{element_id.group(1)}"
            rule = form_unit(declarations) + " " + in_form_units(declarations)
        rules.append(f"{selector} {{ {rule} }}")
        return tag[:style.start()] + tag[style.end():]

    return START_TAG.sub(take, picture), rules


def page_with_picture(page, picture, viewport_script):
    """The page with the picture in the form parent, the viewport script right after the
    security policy, and that script's hash among the scripts the policy allows."""
    policies = POLICY_ELEMENT.findall(page)
    if len(policies) != 1 or policies[0].count(SCRIPT_SOURCES) != 1:
        raise SystemExit(f"prerender_form: the page needs one policy element with one {SCRIPT_SOURCES}")
    policy = policies[0]
    if page.count(SCRIPT_SOURCES) != 1:
        raise SystemExit(f"prerender_form: {SCRIPT_SOURCES} stands outside the policy element")
    if not BEFORE_POLICY.fullmatch(page[:page.index(policy)]):
        raise SystemExit("prerender_form: only the charset, the viewport and the style sheet may"
                         " come before the policy element")
    lowered = viewport_script.lower()
    if "</script" in lowered or "<!--" in lowered:
        raise SystemExit("prerender_form: the viewport script would end its element early")
    digest = base64.b64encode(hashlib.sha256(viewport_script.encode("utf-8")).digest()).decode()
    allowed = policy.replace(SCRIPT_SOURCES, f"{SCRIPT_SOURCES} 'sha256-{digest}'")
    if not allowed.endswith("\n"):
        allowed += "\n"
    page = page.replace(policy, allowed + "<script>" + viewport_script + "</script>\n")
    return page.replace(APP_EMPTY, APP_OPEN + picture + "</div>")


def main(argv):
    if len(argv) != 8:
        print(__doc__, file=sys.stderr)
        return 2
    chromium, site_dir, page_path, style_path, viewport_path, out_page, out_style = argv[1:]
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    with open(viewport_path, encoding="utf-8") as f:
        viewport_script = f.read()
    with open(style_path, encoding="utf-8") as f:
        style = f.read()
    if page.count(APP_EMPTY) != 1:
        raise SystemExit(f"prerender_form: {page_path} needs exactly one empty {APP_EMPTY}")
    dom = dump_page(chromium, site_dir, {
        "/index.html": ("text/html; charset=utf-8", page.encode("utf-8")),
        "/tallyfox2.css": ("text/css; charset=utf-8", style.encode("utf-8")),
    })
    picture, rules = styles_to_rules(picture_of_form(dom))
    with open(out_page, "w", encoding="utf-8", newline="\n") as f:
        f.write(page_with_picture(page, picture, viewport_script))
    with open(out_style, "w", encoding="utf-8", newline="\n") as f:
        f.write(style + "\n/* The picture of the first form in the page: where and how the program"
                " drew each element, in the form's units. */\n" + "\n".join(rules) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
