#!/usr/bin/env python3
"""Builds the word lists that prose detection reads from Debian's English
word lists, and copies each list's copyright notice beside them.

english.words holds every word of three letters or more of the American and
the British lists (packages wamerican-huge and wbritish-huge, with the
common list wamerican), in small letters, once each, sorted by their UTF-8
bytes, one to a line: the program searches this text where it is compiled
in, without reading it into a table. A possessive ("Planck's") is left out,
as the reader takes it off a word itself. These words match in any
capitalisation.

short.words holds the two-letter words of the common American list as it
spells them ("if", "Hz", "TV") and, in small letters, those it writes in
capitals only where it also conjugates them ("OK" beside "OKed" and
"OKing"), sorted likewise. The larger lists' two-letter entries are left
out: they add abbreviations and the notation's own names ("ln", "al",
"et", "dx"), no words.

COPYING.<package> is each package's copyright notice, which goes with every
copy of the program.

Usage: scripts/make-wordlist.py [dictionary folder [documentation folder]]
       (by default /usr/share/dict and /usr/share/doc)
"""
import pathlib
import re
import shutil
import sys

dictionaries = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/dict")
documentation = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else "/usr/share/doc")
target = pathlib.Path(__file__).resolve().parent.parent / "src" / "paragraphs" / "words"

# Each package and the list it installs.
common = ("wamerican", "american-english")
larger = [("wamerican-huge", "american-english-huge"), ("wbritish-huge", "british-english-huge")]


def entries(list_name):
    text = (dictionaries / list_name).read_text(encoding="utf-8")
    return [w for w in text.split("\n") if w and "'" not in w and all(c.isalpha() for c in w)]


def small_letters(word):
    # Letter by letter, as the program lowers a word: one letter for one.
    return "".join(c.lower() if len(c.lower()) == 1 else c for c in word)


def write_sorted(name, words):
    lines = sorted(words, key=lambda w: w.encode("utf-8"))
    (target / name).write_text("\n".join(lines) + "\n", encoding="utf-8")
    return len(lines)


long_words = {small_letters(w) for _, list_name in [common] + larger for w in entries(list_name) if len(w) >= 3}

common_words = entries(common[1])
conjugated = {w[:2] for w in common_words if re.fullmatch(r"[A-Z]{2}(ed|ing)", w)}
short_words = {w for w in common_words if len(w) == 2} | {w.lower() for w in conjugated}

for package, _ in [common] + larger:
    shutil.copyfile(documentation / package / "copyright", target / f"COPYING.{package}")

print(f"{write_sorted('english.words', long_words)} words, "
      f"{write_sorted('short.words', short_words)} short words")
