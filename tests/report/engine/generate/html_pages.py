#!/usr/bin/env python3
"""Reads HTML pages as a browser would, strictly: any parse error fails.

For each page given, prints one JSON line: the page's DIV blocks in document order,
each with its text and the source of its image (null without one). The page's own
META declaration names its code page; nothing is assumed here.
"""
import json
import sys

import html5lib


def blocks(path):
    parser = html5lib.HTMLParser(strict=True, tree=html5lib.getTreeBuilder("etree"),
                                 namespaceHTMLElements=False)
    with open(path, "rb") as page:
        document = parser.parse(page)
    found = []
    for div in document.iter("div"):
        image = div.find(".//img")
        found.append({"text": "".join(div.itertext()),
                      "img": image.get("src") if image is not None else None})
    return {"encoding": parser.documentEncoding, "divs": found}


def main():
    for path in sys.argv[1:]:
        try:
            print(json.dumps(blocks(path), ensure_ascii=False))
        except html5lib.html5parser.ParseError as error:
            print(f"{path}: {error}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
