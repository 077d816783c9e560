"""Checks the page's cut-down fonts against the faces they were cut from: every character of
Windows-1252 (as Python's own codec has it) that a face draws, its cut-down copy draws too, with
the same advance. Usage: check-fonts.py <cut-down folder> <original font>..."""
import os
import sys

from fontTools.ttLib import TTFont

def main():
    folder, originals = sys.argv[1], sys.argv[2:]
    characters = [bytes([code]).decode("cp1252", errors="ignore") for code in range(0x20, 0x100)]
    characters = [c for c in characters if c and (c.isprintable() or c in "\xa0\xad")]
    faults = []
    for original in originals:
        cut = os.path.join(folder, os.path.basename(original))
        full, small = TTFont(original, lazy=True), TTFont(cut, lazy=True)
        full_map, small_map = full.getBestCmap(), small.getBestCmap()
        for c in characters:
            if ord(c) not in full_map:
                continue
            if ord(c) not in small_map:
                faults.append(f"{cut}: U+{ord(c):04X} is missing")
            elif full["hmtx"][full_map[ord(c)]][0] != small["hmtx"][small_map[ord(c)]][0]:
                faults.append(f"{cut}: U+{ord(c):04X} has another advance")
    if faults:
        sys.exit("\n".join(faults))
    print(f"{len(originals)} cut-down fonts draw the {len(characters)} characters of Windows-1252 as their faces do")

main()
