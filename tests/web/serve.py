#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 as any static web host would, for the browser tests.

usage: serve.py FOLDER PORT_FILE

Binds a free port, writes it to PORT_FILE once it listens, and logs every request path to
standard error. Nothing but the loopback address is ever bound.
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".woff2": "font/woff2",
    }

    def end_headers(self):
        # As a plain static host sends it: the page's own meta policy is what is tested.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main(argv):
    folder, port_file = argv[1], argv[2]
    handler = functools.partial(Handler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    import os

    os.replace(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main(sys.argv)
