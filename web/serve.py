#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1 and prints its address as the first line.

Usage: serve.py PAGE_DIR [--port N] [--isolated] [--lifetime SECONDS]
  --port N          the port (0, the default, takes a free one)
  --isolated        adds the cross-origin isolation headers (COOP/COEP) that threads would need
  --lifetime S      stops by itself after S seconds (for tests); otherwise runs until stopped
"""
import argparse
import functools
import http.server
import sys
import threading


class PageHandler(http.server.SimpleHTTPRequestHandler):
    isolated = False
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream'}

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        if self.isolated:
            self.send_header('Cross-Origin-Opener-Policy', 'same-origin')
            self.send_header('Cross-Origin-Embedder-Policy', 'require-corp')
        super().end_headers()

    def log_message(self, format, *args):  # quiet: the page's requests are not news
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('page')
    parser.add_argument('--port', type=int, default=0)
    parser.add_argument('--isolated', action='store_true')
    parser.add_argument('--lifetime', type=float, default=0)
    args = parser.parse_args()
    PageHandler.isolated = args.isolated
    handler = functools.partial(PageHandler, directory=args.page)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', args.port), handler)
    server.daemon_threads = True
    print(f'http://127.0.0.1:{server.server_address[1]}/', flush=True)
    if args.lifetime > 0:
        threading.Timer(args.lifetime, server.shutdown).start()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()
    return 0


if __name__ == '__main__':
    sys.exit(main())
