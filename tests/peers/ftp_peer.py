#!/usr/bin/python3
"""A loopback FTP server for tests: ftp_peer.py ROOT USER PASSWORD [FAIL-STORES [ENDLESS]].

Listens on 127.0.0.1 on a free port, prints the port on the first line of
stdout and serves until its standard input closes (the test ended or died).
With FAIL-STORES N, the first N uploads are refused with a transient 426, as
a busy server does. ENDLESS is a comma-separated list of file names whose
download never ends: the server sends bytes until the client hangs up, as a
hostile server would.
"""
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    root, user, password = sys.argv[1:4]
    fail_stores = [int(sys.argv[4]) if len(sys.argv) > 4 else 0]
    endless = set(filter(None, sys.argv[5].split(","))) if len(sys.argv) > 5 else set()
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmwMT")

    class Handler(FTPHandler):
        def ftp_STOR(self, file, mode="w"):
            if fail_stores[0] > 0:
                fail_stores[0] -= 1
                self.respond("426 Connection closed; transfer aborted.")
                return
            return super().ftp_STOR(file, mode)

        def ftp_SIZE(self, path):
            if os.path.basename(path) in endless:
                self.respond("502 Command not implemented.")
                return
            return super().ftp_SIZE(path)

        def ftp_RETR(self, file):
            if os.path.basename(file) not in endless:
                return super().ftp_RETR(file)

            class Endless:
                def more(self):
                    return b"\0" * 65536

            self.push_dtp_data(Endless(), isproducer=True, cmd="RETR")
            return file

    handler = Handler
    handler.authorizer = authorizer
    handler.banner = "test peer ready"
    logging.basicConfig(level=logging.CRITICAL)
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.address[1], flush=True)

    def watch_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
