#!/usr/bin/env python3
"""Serves a maps list and the packages of one map on 127.0.0.1, then runs
`vellamoor play --map NAME --maps-host http://127.0.0.1:PORT` against it.

usage: serve_maps_and_play.py VELLAMOOR CONTENT_DIR MAPS_LIST_TEMPLATE DATA_DIR
The packages are built from CONTENT_DIR/packages/<name>: each is a ZIP whose one entry <name>
holds the asset bundle (a ZIP of that folder). The template's @HOST@, @MAP_MD5@ and
@LIGHTING_MD5@ are filled in; the files are served under the names the game asks for."""

import functools
import hashlib
import http.server
import io
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import zipfile

MAP = "SnowIsland"
LIGHTING = "SnowIsland_Lighting"
PREFIX = "andr_"
LIST_NAME = "Brisolde.xml"


def zip_bytes(entries):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in entries:
            archive.writestr(name, data)
    return out.getvalue()


def package(content_dir, name):
    folder = os.path.join(content_dir, "packages", name)
    files = []
    for root, _, names in os.walk(folder):
        for file_name in sorted(names):
            path = os.path.join(root, file_name)
            with open(path, "rb") as f:
                files.append((os.path.relpath(path, folder).replace(os.sep, "/"), f.read()))
    return zip_bytes([(name, zip_bytes(files))])


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    vellamoor, content_dir, template, data_dir = sys.argv[1:5]
    shutil.rmtree(data_dir, ignore_errors=True)
    os.makedirs(data_dir)
    site = tempfile.mkdtemp(prefix="vm-maps-host-")
    try:
        server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(QuietHandler, directory=site))
        host = "http://127.0.0.1:%d" % server.server_address[1]
        sums = {}
        for name in (MAP, LIGHTING):
            data = package(content_dir, name)
            sums[name] = hashlib.md5(data).hexdigest()
            with open(os.path.join(site, PREFIX + name + ".zip"), "wb") as f:
                f.write(data)
        with open(template, encoding="utf-8") as f:
            text = f.read()
        text = text.replace("@HOST@", host).replace("@MAP_MD5@", sums[MAP]).replace("@LIGHTING_MD5@", sums[LIGHTING])
        with open(os.path.join(site, LIST_NAME), "w", encoding="utf-8") as f:
            f.write(text)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        result = subprocess.run([vellamoor, "play", "--map", MAP, "--seconds", "0.5", "--maps-host", host,
                                 "--data", data_dir], check=False)
        server.shutdown()
        return result.returncode
    finally:
        shutil.rmtree(site, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
