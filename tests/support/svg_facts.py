#!/usr/bin/env python3
"""Reads an SVG picture with Python's XML parser (so a file that is not
well-formed XML fails here, status 1) and prints what the tests look at, one
fact a line:

  size W H             the viewBox
  background COLOUR    the fill of the screen's rectangle
  markers N            the data markers
  text Y X|CONTENT     each text element: its baseline, its first x, its text
"""
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"


def main():
    try:
        root = ET.parse(sys.argv[1]).getroot()
    except (ET.ParseError, OSError) as e:
        print("not XML:", e, file=sys.stderr)
        return 1
    if root.tag != SVG + "svg":
        print("not an SVG document:", root.tag, file=sys.stderr)
        return 1
    box = root.get("viewBox", "").split()
    print("size", box[2] if len(box) == 4 else "?", box[3] if len(box) == 4 else "?")
    for rect in root.iter(SVG + "rect"):
        if rect.get("class") == "screen":
            print("background", rect.get("fill"))
            break
    markers = [g for g in root.iter(SVG + "g") if g.get("class") == "marker"]
    print("markers", len(markers))
    for text in root.iter(SVG + "text"):
        print("text", text.get("y"), text.get("x", "").split()[0] + "|" + (text.text or ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
