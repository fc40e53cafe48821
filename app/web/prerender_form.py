#!/usr/bin/env python3
"""Writes the page and its style sheet with a picture of the program's first form in them.

usage: prerender_form.py CHROMIUM SITE_DIR PAGE.html STYLE.css FIT.js OUT_PAGE.html OUT_STYLE.css

The page can show the form as soon as its HTML, style sheet and fonts are in, before the
program's WebAssembly has been compiled and run. The picture is what the program itself draws:
the built site is served on the loopback address with PAGE.html and STYLE.css, headless
Chromium runs it, and the form element it drew is copied from the page's DOM into OUT_PAGE.html,
inert and without the scale the window gave it. FIT.js, which fits it to the viewport and lets it
show, is written right after it, so that it runs before the first frame with no file to wait for;
the page's security policy allows that one script by its hash. The policy refuses inline styles,
so each element's style goes into OUT_STYLE.css as a rule for that element of the picture. The
program replaces the picture with its live form when it runs.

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
PLAIN_ID = re.compile(r"^[A-Za-z][A-Za-z0-9_-]*$")
SCRIPT_SOURCES = "script-src 'self'"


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


def styles_to_rules(picture):
    """The picture without its style attributes, and a style sheet rule for each of them."""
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
        inside = " " if match.start() > 0 else ""
        selector = f".form.picture{inside}#{element_id.group(1)}"
        rules.append(f"{selector} {{ {html.unescape(style.group(1)).strip()} }}")
        return tag[:style.start()] + tag[style.end():]

    return START_TAG.sub(take, picture), rules


def page_with_picture(page, picture, fit_script):
    """The page with the picture in the form parent, the fitting script right after it, and
    that script's hash among the scripts its security policy allows."""
    if page.count(SCRIPT_SOURCES) != 1:
        raise SystemExit(f"prerender_form: the page's policy needs exactly one {SCRIPT_SOURCES}")
    lowered = fit_script.lower()
    if "</script" in lowered or "<!--" in lowered:
        raise SystemExit("prerender_form: the fitting script would end its element early")
    digest = base64.b64encode(hashlib.sha256(fit_script.encode("utf-8")).digest()).decode()
    page = page.replace(SCRIPT_SOURCES, f"{SCRIPT_SOURCES} 'sha256-{digest}'")
    return page.replace(APP_EMPTY, APP_OPEN + picture + "</div><script>" + fit_script
                        + "</script>")


def main(argv):
    if len(argv) != 8:
        print(__doc__, file=sys.stderr)
        return 2
    chromium, site_dir, page_path, style_path, fit_path, out_page, out_style = argv[1:]
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    with open(fit_path, encoding="utf-8") as f:
        fit_script = f.read()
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
        f.write(page_with_picture(page, picture, fit_script))
    with open(out_style, "w", encoding="utf-8", newline="\n") as f:
        f.write(style + "\n/* The picture of the first form in the page: where and how the program"
                " drew each element. */\n" + "\n".join(rules) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
