#!/usr/bin/python3
"""The page's picture of the form is the form the program drew, made inert and unscaled, with its
styles moved into the style sheet in the form's units and the script that tells them the
viewport's size right after the security policy, allowed by its hash; only the style sheet may
load before that policy; a build whose program drew no form fails instead of shipping a page
without one."""
import base64
import hashlib
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "app", "web"))
from prerender_form import page_with_picture, picture_of_form, styles_to_rules  # noqa: E402

FORM_INNER = ('<div class="label" id="Label2" style="left: 89px; top: 24px;">＋</div>'
              '<div id="announcer" class="announcer" aria-live="polite"></div>')


def dumped(app_inner):
    return ('<html><head><title>t</title></head><body>\n<div id="app">' + app_inner
            + '</div>\n<p id="ended" class="notice" hidden="">end</p>\n</body></html>')


class PictureOfForm(unittest.TestCase):
    def test_the_drawn_form_becomes_an_inert_unscaled_picture(self):
        for transform in ('transform: scale(0.933712);', 'transform: scale(2)'):
            with self.subTest(transform=transform):
                form = ('<div id="Form1" class="form" aria-label="ぽぷらん２" style="width: 377px;'
                        f' height: 528px; {transform}">' + FORM_INNER + '</div>')
                self.assertEqual(
                    picture_of_form(dumped(form)),
                    '<div id="Form1" class="form picture" inert="" aria-label="ぽぷらん２"'
                    ' style="width: 377px; height: 528px;">' + FORM_INNER + '</div>')

    def test_a_page_without_a_drawn_form_fails_the_build(self):
        for name, dom in (
                ("the program never ran", dumped('')),
                ("it drew something else", dumped('<p class="notice">error</p>')),
                ("the page has no form parent", '<html><body><p id="ended"></p></body></html>'),
                ("the parent is cut short", '<div id="app"><div id="Form1" class="form">'
                 '<p id="ended">')):
            with self.subTest(name):
                with self.assertRaises(SystemExit) as raised:
                    picture_of_form(dom)
                self.assertIn("prerender_form:", str(raised.exception))


U = "var(--form-unit)"


class StylesToRules(unittest.TestCase):
    def test_each_style_becomes_a_rule_for_its_element_in_the_forms_units(self):
        picture = ('<div id="Form1" class="form picture" inert="" style="width: 377px;'
                   ' height: 528px;"><div class="label" id="Label1" style="font: bold 24px'
                   ' &quot;Noto 2px&quot;; left: -3px; top: 0.5px; z-index: 9;">'
                   '7</div><span id="Box-text">x</span></div>')
        self.assertEqual(styles_to_rules(picture), (
            '<div id="Form1" class="form picture" inert=""><div class="label" id="Label1">'
            '7</div><span id="Box-text">x</span></div>',
            ['.form.picture#Form1 { --form-unit: calc(min(var(--viewport-width, 377) / 377,'
             ' var(--viewport-height, 528) / 528) * 1px);'
             f' width: calc(377 * {U}); height: calc(528 * {U}); }}',
             f'.form.picture #Label1 {{ font: bold calc(24 * {U}) "Noto 2px";'
             f' left: calc(-3 * {U}); top: calc(0.5 * {U}); z-index: 9; }}']))

    def test_a_style_the_sheet_cannot_name_or_size_fails_the_build(self):
        for name, picture in (
                ("no id", '<div id="Form1" class="form picture" style="width: 9px; height: 9px">'
                 '<i style="left: 1px"></i></div>'),
                ("an id a selector would misread",
                 '<div id="Form1" class="form picture" style="width: 9px; height: 9px">'
                 '<i id="a.b" style="left: 1px"></i></div>'),
                ("a form without a height", '<div id="Form1" class="form picture"'
                 ' style="width: 377px; line-height: 9px;"></div>'),
                ("a form of no width", '<div id="Form1" class="form picture"'
                 ' style="width: 0px; height: 528px;"></div>')):
            with self.subTest(name):
                with self.assertRaises(SystemExit):
                    styles_to_rules(picture)


class PageWithPicture(unittest.TestCase):
    POLICY = """<meta http-equiv="Content-Security-Policy" content="default-src 'self'; script-src 'self' 'wasm-unsafe-eval'">\n"""
    HEAD = ('<!DOCTYPE html>\n<html lang="ja">\n<head>\n<meta charset="utf-8">\n'
            '<meta name="viewport" content="width=device-width">\n'
            '<link rel="stylesheet" href="tallyfox2.css">\n')
    BODY = '<title>t</title>\n<div id="app"></div><p id="ended">'
    PICTURE = '<div id="Form1" class="form picture" inert="">x</div>'

    def test_the_viewport_script_follows_the_policy_and_only_it_is_allowed(self):
        page = page_with_picture(self.HEAD + self.POLICY + self.BODY, self.PICTURE, "tell();\n")
        digest = base64.b64encode(hashlib.sha256(b"tell();\n").digest()).decode()
        self.assertEqual(page, self.HEAD + self.POLICY.replace(
            "'self' 'wasm", f"'self' 'sha256-{digest}' 'wasm") + '<script>tell();\n</script>\n'
            + '<title>t</title>\n<div id="app">' + self.PICTURE + '</div><p id="ended">')

    def test_a_page_or_script_that_cannot_carry_it_fails_the_build(self):
        other_policy = self.POLICY.replace("script-src 'self' ", "")
        for name, page, script in (
                ("no policy", self.HEAD + self.BODY, "tell();"),
                ("a policy without script sources", self.HEAD + other_policy + self.BODY,
                 "tell();"),
                ("two policies", self.HEAD + self.POLICY + self.POLICY + self.BODY, "tell();"),
                ("script sources outside the policy",
                 self.HEAD + self.POLICY + "<p>script-src 'self'</p>" + self.BODY, "tell();"),
                ("a script before the policy",
                 self.HEAD + '<script src="x.js"></script>' + self.POLICY + self.BODY, "tell();"),
                ("another style sheet before it",
                 self.HEAD.replace("tallyfox2.css", "x.css") + self.POLICY + self.BODY, "tell();"),
                ("a script that ends its element", self.HEAD + self.POLICY + self.BODY,
                 "s = '</SCRIPT>';"),
                ("a script that opens a comment", self.HEAD + self.POLICY + self.BODY,
                 "s = '<!--';")):
            with self.subTest(name):
                with self.assertRaises(SystemExit):
                    page_with_picture(page, self.PICTURE, script)


if __name__ == "__main__":
    unittest.main()
