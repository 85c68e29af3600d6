#!/usr/bin/env python3
"""Checks that `vellamoor play` asks no host for the maps list while the maps host is the
placeholder, and that an unknown --map then names the maps there are and why the list is missing.

usage: count_maps_requests.py VELLAMOOR DATA_DIR
A local server counts every request it gets, sent to it directly or as the proxy of any http or
https address (the game's HTTP client takes the proxy from the environment). A run with the
server as the maps host shows that the count sees the game's requests."""

import http.server
import os
import shutil
import subprocess
import sys
import threading

requests = []


class CountingHandler(http.server.BaseHTTPRequestHandler):
    def count(self):
        requests.append(self.command + " " + self.path)
        self.send_error(404)

    do_GET = count
    do_CONNECT = count

    def log_message(self, *args):
        pass


def play(vellamoor, data_dir, env, *extra):
    result = subprocess.run([vellamoor, "play", "--seconds", "0", "--data", data_dir, *extra],
                            env=env, capture_output=True, text=True, check=False)
    return result.returncode, result.stdout + result.stderr


def main():
    vellamoor, data_dir = sys.argv[1:3]
    shutil.rmtree(data_dir, ignore_errors=True)
    os.makedirs(data_dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), CountingHandler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    address = "http://127.0.0.1:%d" % server.server_address[1]
    env = {k: v for k, v in os.environ.items() if k.lower() not in ("no_proxy", "http_proxy", "https_proxy", "all_proxy")}
    env.update({"http_proxy": address, "https_proxy": address, "HTTPS_PROXY": address, "all_proxy": address})
    failures = []

    code, output = play(vellamoor, data_dir, env)
    if code != 0 or requests:
        failures.append("placeholder host: exit %d, requests %s" % (code, requests))
    if output.count("the maps list is not fetched") != 1:
        failures.append("placeholder host: the info line shows %d times" % output.count("the maps list is not fetched"))

    code, output = play(vellamoor, data_dir, env, "--map", "Nowhere")
    wanted = "no map named Nowhere; the maps are "
    if code != 1 or requests or wanted not in output or "TestMap" not in output or "no maps host is set" not in output:
        failures.append("unknown map: exit %d, requests %s, output:\n%s" % (code, requests, output))

    # The same count sees the requests of a run that has a host.
    code, output = play(vellamoor, data_dir, env, "--maps-host", address)
    if not requests:
        failures.append("with a maps host nothing was counted: exit %d\n%s" % (code, output))
    server.shutdown()

    for failure in failures:
        print("count_maps_requests: " + failure)
    print("count_maps_requests: %d problem(s); requests with a host: %d" % (len(failures), len(requests)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
