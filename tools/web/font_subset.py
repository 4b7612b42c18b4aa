#!/usr/bin/python3
# font_subset.py -- the face a build ships: IPAGothic cut down to ASCII and every character of the game's texts, renamed, with its licence
#
#   font_subset.py ship FACE COPYRIGHT FOLDER SOURCE...   writes into FOLDER the face, its licence
#                                                         and the note on the original (below)
#   font_subset.py check FONT SOURCE...        exits 1, naming them, when FONT lacks a character
#   font_subset.py check-shipped FOLDER...     exits 1 when a FOLDER lacks the licence or the note,
#                                              or the face in one names the original
#
# The texts are the string literals of the game's sources (comments left out), read at build
# time, so a new text cannot miss its glyphs. The IPA Font License calls the cut-down face a
# Derived Program: shipped, it may not carry the original's name as its font names or file name,
# its licence goes with it, and so does a way to put the original in its place. So FOLDER gets
#   punyura-gothic.ttf          the face, every name in its name table its own
#   punyura-gothic-LICENSE.txt  the licence's text, from Debian's copyright file (COPYRIGHT)
#   punyura-gothic-README.txt   what the face is, the original it comes from, how to use that instead
# Runs with Debian's own python3 and its fontTools.
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ASCII = {chr(c) for c in range(0x20, 0x7F)}
FACE_FILE = 'punyura-gothic.ttf'
LICENSE_FILE = 'punyura-gothic-LICENSE.txt'
NOTE_FILE = 'punyura-gothic-README.txt'
FAMILY = 'Punyura Gothic'
POSTSCRIPT_NAME = 'PunyuraGothic'
ORIGINAL = 'IPA'  # in every name of the original (IPAGothic, IPAゴシック) and of its maker
LICENSE_NAME = 'IPA-1'  # the licence's short name in Debian's copyright file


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


def license_text(copyright_path):
    """The licence's text from a machine-readable Debian copyright file, lines unfolded."""
    with open(copyright_path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    for i, line in enumerate(lines):
        # The stand-alone paragraph, whose text follows on indented lines.
        if line.strip() == 'License: ' + LICENSE_NAME and i + 1 < len(lines) and lines[i + 1].startswith(' '):
            text = []
            for body in lines[i + 1:]:
                if not body.startswith(' '):
                    break
                body = body[1:]
                text.append('' if body.strip() == '.' else body)
            return '\n'.join(text).rstrip() + '\n'
    raise ValueError('%s holds no text of the %s licence' % (copyright_path, LICENSE_NAME))


def original_name(font, name_id):
    record = font['name'].getName(name_id, 3, 1, 0x409) or font['name'].getName(name_id, 1, 0, 0)
    return record.toUnicode() if record else ''


def rename(font, original_version):
    """Every name of the face its own: the original's name and maker's go from its name table."""
    names = {
        0: 'Copyright(c) Information-technology Promotion Agency, Japan, 2003-2011: the outlines of '
           'the font this face is derived from (see %s).' % NOTE_FILE,
        1: FAMILY,
        2: 'Regular',
        3: '%s %s (derived)' % (FAMILY, original_version),
        4: FAMILY,
        5: 'Version %s' % original_version,
        6: POSTSCRIPT_NAME,
        13: 'A derived font program, licensed under the licence whose text is in %s beside it.'
            % LICENSE_FILE,
    }
    table = font['name']
    table.names = []
    for name_id, text in names.items():
        table.setName(text, name_id, 3, 1, 0x409)
    font['OS/2'].achVendID = 'NONE'  # not made by the original's maker


def note(original):
    family, version, copyright_notice = original
    return '\n'.join([
        '%s: the face the game ぷにゅら砲 draws its texts in' % FACE_FILE,
        '',
        'It is a derived font (a Derived Program in the words of its licence, whose text is in',
        '%s beside it): the font %s, version %s, cut down to the characters' % (LICENSE_FILE, family, version),
        'of the game\'s texts and to what drawing them needs, and renamed "%s", as the licence' % FAMILY,
        'asks of a derived font that is passed on.',
        '',
        'The original font:',
        '  %s (IPAゴシック), version %s' % (family, version),
        '  %s' % copyright_notice,
        '  the file ipag.ttf, in Debian\'s package fonts-ipafont-gothic',
        '  (installed as /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf),',
        '  and from https://moji.or.jp/ipafont/',
        '',
        'To use the original instead, copy ipag.ttf over %s, keeping that file name:' % FACE_FILE,
        '  cp /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf %s' % FACE_FILE,
        'The game draws its texts with whatever face that file holds.',
        '',
        'The browser build carries these three files inside punyura.data; there, copy ipag.ttf over',
        'font/%s in the pack folder of a build of the game (BUILD/wasm/platform/web/pack/)' % FACE_FILE,
        'and build the page again (make web).',
        '',
    ])


def ship(face, copyright_path, folder, sources):
    licence = license_text(copyright_path)
    options = subset.Options()
    options.hinting = False           # drawn without hinting
    options.layout_features = []      # laid out glyph by glyph
    options.name_IDs = ['*']
    options.notdef_outline = True
    font = TTFont(face)
    original = (original_name(font, 1), original_name(font, 5).replace('Version ', ''), original_name(font, 0))
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=''.join(sorted(game_characters(sources))))
    subsetter.subset(font)
    rename(font, original[1])
    os.makedirs(folder, exist_ok=True)
    font.save(os.path.join(folder, FACE_FILE))
    with open(os.path.join(folder, LICENSE_FILE), 'w', encoding='utf-8') as f:
        f.write(licence)
    with open(os.path.join(folder, NOTE_FILE), 'w', encoding='utf-8') as f:
        f.write(note(original))


def naming_the_original(font_path):
    """The records of the face's name table (and its vendor) that name the original or its maker."""
    font = TTFont(font_path)
    found = ['name %d (%d, %d, 0x%X): %r' % (r.nameID, r.platformID, r.platEncID, r.langID, r.toUnicode())
             for r in font['name'].names if ORIGINAL.lower() in r.toUnicode().lower()]
    if 'OS/2' in font and ORIGINAL.lower() in font['OS/2'].achVendID.lower():
        found.append('OS/2 vendor %r' % font['OS/2'].achVendID)
    return found


def holds(path, words):
    """Whether the text file is there and holds the words."""
    if not os.path.isfile(path):
        return False
    with open(path, encoding='utf-8', errors='replace') as f:
        return words in f.read()


def check_shipped(folders):
    problems, faces = [], 0
    for folder in folders:
        licence, note_path = os.path.join(folder, LICENSE_FILE), os.path.join(folder, NOTE_FILE)
        if not holds(licence, 'IPA Font License Agreement v1.0'):
            problems.append('%s is missing or holds no IPA Font License Agreement v1.0' % licence)
        if not holds(note_path, 'fonts-ipafont-gothic') or not holds(note_path, 'ipag.ttf'):
            problems.append('%s is missing or names not the original' % note_path)
        face = os.path.join(folder, FACE_FILE)
        if os.path.isfile(face):
            faces += 1
            problems.extend('%s names the original: %s' % (face, record) for record in naming_the_original(face))
    if faces == 0:
        problems.append('no %s in %s' % (FACE_FILE, ', '.join(folders)))
    for problem in problems:
        print(problem)
    if not problems:
        print('%s: the face is renamed, its licence and the note on the original beside it' % ', '.join(folders))
    return 1 if problems else 0


def main(argv):
    if len(argv) >= 5 and argv[1] == 'ship':
        try:
            ship(argv[2], argv[3], argv[4], argv[5:])
        except (OSError, ValueError) as error:
            print('font_subset.py: %s' % error, file=sys.stderr)
            return 1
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
    if len(argv) >= 3 and argv[1] == 'check-shipped':
        return check_shipped(argv[2:])
    print('usage: font_subset.py ship FACE COPYRIGHT FOLDER SOURCE... | check FONT SOURCE... | '
          'check-shipped FOLDER...', file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
