#!/usr/bin/python3
"""A private FTP server for the tests: one read-only account on 127.0.0.1.

Prints the port it listens on (chosen by the system) as its first line, logs
every command it receives to --log, and serves until it is terminated. With
--gate, a download waits until that file exists (20 seconds at most), so a
test can look at the client while a transfer is still open.
"""
import argparse
import logging
import os
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--home", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--gate")
    args = parser.parse_args()

    logging.basicConfig(filename=args.log, level=logging.DEBUG, format="%(message)s")

    class Handler(FTPHandler):
        def ftp_RETR(self, file):
            deadline = time.monotonic() + 20
            while args.gate and not os.path.exists(args.gate) and time.monotonic() < deadline:
                time.sleep(0.02)
            return FTPHandler.ftp_RETR(self, file)

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.home, perm="elr")
    Handler.authorizer = authorizer
    # A refused log-in is answered at once: the tests refuse many.
    Handler.auth_failed_timeout = 0
    server = FTPServer(("127.0.0.1", 0), Handler)
    print(server.address[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    sys.exit(main())
