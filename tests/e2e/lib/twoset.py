#!/usr/bin/env python3
"""Korean text as the keys of the standard two-set layout, for xdotool:
twoset.py TEXT prints one xdotool key name a line (shift+r for ㄲ)."""
import sys

INITIALS = ["r", "R", "s", "e", "E", "f", "a", "q", "Q", "t", "T", "d", "w", "W", "c", "z", "x", "v", "g"]
MEDIALS = ["k", "o", "i", "O", "j", "p", "u", "P", "h", "hk", "ho", "hl", "y", "n", "nj", "np", "nl", "b", "m",
           "ml", "l"]
FINALS = ["", "r", "R", "rt", "s", "sw", "sg", "e", "f", "fr", "fa", "fq", "ft", "fx", "fv", "fg", "a", "q", "qt",
          "t", "T", "d", "w", "c", "z", "x", "v", "g"]


def letters(text):
    out = []
    for ch in text:
        code = ord(ch) - 0xAC00
        if 0 <= code < 11172:
            out += INITIALS[code // 588] + MEDIALS[code % 588 // 28] + FINALS[code % 28]
        elif ch == " ":
            out.append(" ")
        else:
            out.append(ch)
    return out


def key_name(letter):
    if letter == " ":
        return "space"
    if letter.isupper():
        return "shift+" + letter.lower()
    return letter


if __name__ == "__main__":
    for letter in letters(sys.argv[1]):
        print(key_name(letter))
