#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1 and prints its address as the first line.

Usage: serve.py PAGE_DIR [--port N] [--isolated] [--lifetime SECONDS] [--checks DIR]
  --port N          the port (0, the default, takes a free one)
  --isolated        adds the cross-origin isolation headers (COOP/COEP) that threads would need
  --lifetime S      stops by itself after S seconds (for tests); otherwise runs until stopped
  --checks DIR      also serves DIR under /checks/, with two test answers: /checks/slow (after
                    3 s) and /checks/unsized (64 KiB with no declared length)
"""
import argparse
import functools
import http.server
import sys
import threading
import time


class PageHandler(http.server.SimpleHTTPRequestHandler):
    isolated = False
    checks = None
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream'}

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        if self.isolated:
            self.send_header('Cross-Origin-Opener-Policy', 'same-origin')
            self.send_header('Cross-Origin-Embedder-Policy', 'require-corp')
        super().end_headers()

    def do_GET(self):
        if self.checks and self.path == '/checks/slow':
            time.sleep(3)
            return self.answer(b'late\n', declared=True)
        if self.checks and self.path == '/checks/unsized':
            return self.answer(b'x' * 65536, declared=False)
        return super().do_GET()

    def answer(self, body, declared):
        self.send_response(200)
        self.send_header('Content-Type', 'application/octet-stream')
        if declared:
            self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up, as a size or time limit does
        self.close_connection = True

    def translate_path(self, path):
        if self.checks and path.startswith('/checks/'):
            page, self.directory = self.directory, self.checks   # this request's handler only
            try:
                return super().translate_path(path[len('/checks'):])
            finally:
                self.directory = page
        return super().translate_path(path)

    def log_message(self, format, *args):  # quiet: the page's requests are not news
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('page')
    parser.add_argument('--port', type=int, default=0)
    parser.add_argument('--isolated', action='store_true')
    parser.add_argument('--lifetime', type=float, default=0)
    parser.add_argument('--checks')
    args = parser.parse_args()
    PageHandler.isolated = args.isolated
    PageHandler.checks = args.checks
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
