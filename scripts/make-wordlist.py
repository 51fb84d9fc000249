#!/usr/bin/env python3
"""Builds the word lists that prose detection reads from Debian's American
English word list (package wamerican).

english.words holds the words of three letters or more, one to a line, as
the list spells them; a possessive ("Planck's") is left out, as the reader
takes it off a word itself. short.words holds the two-letter words as the
list spells them, those with a small letter ("if", "Hz", "dB"), and, in
small letters, those it writes in capitals only where it also conjugates
them ("OK" beside "OKed" and "OKing"), which marks a word rather than an
abbreviation ("AB", "TV"). The words of three letters or more are
matched in any capitalisation, the short ones as spelt here.

Usage: scripts/make-wordlist.py [/usr/share/dict/american-english]
"""
import pathlib
import re
import sys

source = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/dict/american-english")
target = pathlib.Path(__file__).resolve().parent.parent / "src" / "paragraphs" / "words"

entries = source.read_text(encoding="utf-8").split("\n")
words = [w for w in entries if w and "'" not in w]


def has_small_letter(word):
    return any(c.islower() for c in word)


def is_letters(word):
    return all(c.isalpha() for c in word)


long_words = sorted({w for w in words if len(w) >= 3 and is_letters(w)})
conjugated = {w[:2] for w in words if re.fullmatch(r"[A-Z]{2}(ed|ing)", w)}
short_words = sorted({w if has_small_letter(w) else w.lower() for w in words
                      if len(w) == 2 and is_letters(w) and (has_small_letter(w) or w in conjugated)})

(target / "english.words").write_text("\n".join(long_words) + "\n", encoding="utf-8")
(target / "short.words").write_text("\n".join(short_words) + "\n", encoding="utf-8")
print(f"{len(long_words)} words, {len(short_words)} short words")
