#!/usr/bin/python3
# font_subset.py -- the web build's face: IPAGothic cut down to ASCII and every character of the game's texts
#
#   font_subset.py subset FACE OUT SOURCE...   writes the subset of FACE to OUT
#   font_subset.py check FONT SOURCE...        exits 1, naming them, when FONT lacks a character
#
# The texts are the string literals of the game's sources (comments left out), read at build
# time, so a new text cannot miss its glyphs. Runs with Debian's own python3 and its fontTools.
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ASCII = {chr(c) for c in range(0x20, 0x7F)}


def string_literals(source):
    """The contents of the C++ string literals of a source file, comments skipped."""
    out = []
    i, n = 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith('//', i):
            i = source.find('\n', i)
            i = n if i < 0 else i
        elif source.startswith('/*', i):
            i = source.find('*/', i + 2)
            i = n if i < 0 else i + 2
        elif c == "'":
            j = i + 1
            while j < n and source[j] != "'":
                j += 2 if source[j] == '\\' else 1
            i = j + 1
        elif c == '"':
            j, text = i + 1, []
            while j < n and source[j] != '"':
                if source[j] == '\\' and j + 1 < n:
                    text.append(source[j:j + 2])
                    j += 2
                else:
                    text.append(source[j])
                    j += 1
            out.append(''.join(text))
            i = j + 1
        else:
            i += 1
    return out


def game_characters(paths):
    chars = set(ASCII)
    for path in paths:
        with open(path, encoding='utf-8') as f:
            for literal in string_literals(f.read()):
                chars.update(ch for ch in literal if ord(ch) >= 0x20)
    return chars


def main(argv):
    if len(argv) >= 4 and argv[1] == 'subset':
        face, out, sources = argv[2], argv[3], argv[4:]
        options = subset.Options()
        options.hinting = False           # the module rasterises without hinting
        options.layout_features = []      # laid out glyph by glyph
        options.name_IDs = ['*']
        options.notdef_outline = True
        font = TTFont(face)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=''.join(sorted(game_characters(sources))))
        subsetter.subset(font)
        font.save(out)
        return 0
    if len(argv) >= 3 and argv[1] == 'check':
        cmap = TTFont(argv[2]).getBestCmap()
        lacking = sorted(ch for ch in game_characters(argv[3:]) if ord(ch) not in cmap)
        if lacking:
            print('%s lacks %d character(s) of the game\'s texts: %s' % (
                argv[2], len(lacking), ' '.join('U+%04X %s' % (ord(ch), ch) for ch in lacking)))
            return 1
        print('%s covers every character of the game\'s texts' % argv[2])
        return 0
    print(__doc__ or 'usage: font_subset.py subset FACE OUT SOURCE... | check FONT SOURCE...',
          file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
