#!/usr/bin/env python3
"""Checks the manual as the build lays it out: check_help.py HELP_FOLDER.

Every picture is well-formed XML (a hand-written SVG with a typo shows nothing), every page
parses, and every local link or picture a page names exists in the folder.
"""
import sys
import xml.etree.ElementTree as ET
from html.parser import HTMLParser
from pathlib import Path
from urllib.parse import urlsplit


class Links(HTMLParser):
    def __init__(self):
        super().__init__()
        self.targets = []

    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if name in ("src", "href") and value:
                self.targets.append(value)


def main(folder: Path) -> int:
    faults = []
    pages = sorted(folder.glob("*.html"))
    if not pages:
        faults.append(f"no pages in {folder}")
    for svg in sorted(folder.glob("*.svg")):
        try:
            ET.parse(svg)
        except ET.ParseError as error:
            faults.append(f"{svg.name}: {error}")
    for page in pages:
        links = Links()
        links.feed(page.read_text(encoding="utf-8"))
        for target in links.targets:
            parts = urlsplit(target)
            if parts.scheme or parts.netloc or not parts.path:
                continue  # another site, or a place on the same page
            if not (folder / parts.path).is_file():
                faults.append(f"{page.name}: {target} is missing")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1])))
