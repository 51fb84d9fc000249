#!/usr/bin/env python3
"""Cross-checks the calculator against Python's math module.

Every row pairs a linear text, evaluated by the calculator in degrees or
radians, with the same expression written for Python (None where the text
has no value and the calculator must fail). One evaluator process runs the
whole table; each value must agree to 12 significant digits, and the text
that "Evaluate Selection" prints must be Python's value written by exact
decimal arithmetic: a whole number in the shortest digits that read back as
the same double, in fixed notation; any other rounded once to 15 significant
digits and at most 8 decimals, but never above its units (a value exactly
halfway may go either way). Where a row gives a fourth field, that text must
be one of those.
Usage: crosscheck.py <calc_eval executable>
"""

import math
import os
import subprocess
import sys
import tempfile
from decimal import ROUND_HALF_DOWN, ROUND_HALF_UP, Context, Decimal

d = math.radians  # an angle in degrees, for Python's functions
deg = math.degrees  # an angle from Python's inverse functions, in degrees

# (mode, linear text, the value by Python's math module[, printed text])
TABLE = [
    # Arithmetic and nested brackets.
    ("rad", "2+3*4", 2 + 3 * 4),
    ("rad", "((1+2)*(3+4))/7", (1 + 2) * (3 + 4) / 7),
    ("rad", "(1+(2*(3+(4*(5+6)))))", 1 + 2 * (3 + 4 * (5 + 6))),
    ("rad", "((((2+3))))*2", 10),
    ("rad", "1/3+1/6", 1 / 3 + 1 / 6),
    ("rad", "7-2-1.5", 7 - 2 - 1.5),
    ("rad", "2 3/4", 2.75),
    ("rad", "-2 3/4", -2.75),
    ("rad", "12345.678*9", 12345.678 * 9),
    # Powers and roots.
    ("rad", "2^10", 2 ** 10),
    ("rad", "2^0.5", math.pow(2, 0.5)),
    ("rad", "2^(-3)", 2 ** -3),
    ("rad", "3^2^2", 3 ** (2 ** 2)),
    ("rad", "(-2)^3", (-2) ** 3),
    ("rad", "(-8)^(1/3)", -math.pow(8, 1 / 3)),
    ("rad", "(-32)^(3/5)", math.pow(32, 3 / 5) * -1),
    ("rad", "10^(-5)*3", 1e-5 * 3),
    ("rad", "1.5^20", math.pow(1.5, 20)),
    ("rad", "sr(2)", math.sqrt(2)),
    ("rad", "sr(sr(16))", 2),
    ("rad", "sr(3^2+4^2)", 5),
    ("rad", "(3)root(27)", math.pow(27, 1 / 3)),
    ("rad", "(5)root(100)", math.pow(100, 0.2)),
    # Factorials.
    ("rad", "5!", math.factorial(5)),
    ("rad", "10!", math.factorial(10)),
    ("rad", "20!", math.factorial(20)),
    ("rad", "170!", float(math.factorial(170))),
    ("rad", "3!+4!", math.factorial(3) + math.factorial(4)),
    ("rad", "(2+1)!*2", math.factorial(3) * 2),
    # Functions in radians.
    ("rad", "sin(1)", math.sin(1)),
    ("rad", "cos(2)", math.cos(2)),
    ("rad", "tan(0.5)", math.tan(0.5)),
    ("rad", "sin(pi/6)", math.sin(math.pi / 6)),
    ("rad", "atan(1)", math.atan(1)),
    ("rad", "asin(0.3)", math.asin(0.3)),
    ("rad", "sec(1)", 1 / math.cos(1)),
    ("rad", "cosec(1)", 1 / math.sin(1)),
    ("rad", "cot(1)", 1 / math.tan(1)),
    ("rad", "sinh(1)", math.sinh(1)),
    ("rad", "cosh(2)", math.cosh(2)),
    ("rad", "tanh(0.5)", math.tanh(0.5)),
    ("rad", "e^2", math.e ** 2),
    ("rad", "ln(10)", math.log(10)),
    ("rad", "log(1000)", math.log10(1000)),
    ("rad", "log\\2 1024", math.log2(1024)),
    ("rad", "|-7.5|", 7.5),
    ("rad", "2 pi", 2 * math.pi),
    ("rad", "sin^2 1 + cos^2 1", math.sin(1) ** 2 + math.cos(1) ** 2),
    # Functions in degrees.
    ("deg", "sin 30", math.sin(d(30))),
    ("deg", "cos 60", math.cos(d(60))),
    ("deg", "tan 45", math.tan(d(45))),
    ("deg", "tan 89", math.tan(d(89))),
    ("deg", "2sin(30)cos(30)", 2 * math.sin(d(30)) * math.cos(d(30))),
    ("deg", "asin(0.5)", deg(math.asin(0.5))),
    ("deg", "asin(1)", 90),
    ("deg", "acos(-0.5)", deg(math.acos(-0.5))),
    ("deg", "acos(-1)", 180),
    ("deg", "atan(2)", deg(math.atan(2))),
    ("deg", "sec(60)", 1 / math.cos(d(60))),
    ("rad", "sin(90`)", 1),
    # Powers with a whole exponent are exact wherever a double holds them.
    ("rad", "10^15+1", 10 ** 15 + 1, "1000000000000001"),
    ("rad", "10^12", 10 ** 12, "1000000000000"),
    ("rad", "10^20", 10 ** 20, "100000000000000000000"),
    ("rad", "10^21", 10 ** 21, "1000000000000000000000"),
    ("rad", "2^70", 2 ** 70, "1180591620717411300000"),
    ("rad", "2^1000", float(2 ** 1000)),
    ("rad", "2^1023", float(2 ** 1023)),
    ("rad", "(-2)^63", float((-2) ** 63), "-9223372036854776000"),
    ("rad", "3^40", float(3 ** 40)),
    ("rad", "10^(-3)", 10 ** -3, "0.001"),
    ("rad", "10^(-20)", 1e-20, "0"),
    ("rad", "1E-20", 1e-20, "0"),  # 8 decimals round it to 0
    ("rad", "0^0", math.pow(0, 0), "1"),
    ("rad", "10^(-400)", 0.0, "0"),
    # Large whole results show no digit beyond the 17th significant one,
    # others none beyond the 15th, or beyond their units.
    ("rad", "123456789*987654321", float(123456789 * 987654321), "121932631112635260"),
    ("rad", "10^15+0.3", 1e15 + 0.3, "1000000000000000"),
    ("rad", "10^15+2.5", 1e15 + 2.5),
    ("rad", "10^15+2.75", 1e15 + 2.75, "1000000000000003"),
    ("rad", "2^51+0.5", 2 ** 51 + 0.5),
    ("rad", "-(2^51+0.5)", -(2 ** 51 + 0.5)),
    ("rad", "1234567890123456.5", 1234567890123456.5),
    ("rad", "999999999999999.875", 999999999999999.875, "1000000000000000"),
    ("rad", "10000000000/3", 1e10 / 3, "3333333333.33333"),
    ("rad", "1.15*10^8", 1.15 * 10 ** 8, "115000000"),
    ("rad", "(0.1+0.2)*10^9", (0.1 + 0.2) * 10 ** 9, "300000000"),
    # A number in E notation is the one decimal number that Python reads.
    ("rad", "6.022E23*2", 6.022e23 * 2, "1204400000000000000000000"),
    ("rad", "7.5E+2", 7.5e2, "750"),
    ("rad", "1.2E-3", 1.2e-3, "0.0012"),
    ("rad", "6E2/2", 6e2 / 2, "300"),
    ("rad", "1.7976931348623157E308", 1.7976931348623157e308),
    ("rad", "1.8E308", None),
    # Powers of e are the exponential function's values.
    ("rad", "e^20", math.exp(20), "485165195.40979"),
    ("rad", "e^35", math.exp(35), "1586013452313431"),
    ("rad", "-e^35", -math.exp(35), "-1586013452313431"),
    ("rad", "e^709", math.exp(709), "8218407461554972" + "0" * 292),
    ("rad", "e^(-1)", math.exp(-1), "0.36787944"),
    ("rad", "1" * 309, float("1" * 309)),
    # Overflow, and numbers that do not fit a double, are errors.
    ("rad", "2^1024", None),
    ("rad", "2^1023*2", None),
    ("rad", "(-2)^1025", None),
    ("rad", "10^308*10", None),
    ("rad", "e^710", None),
    ("rad", "1" * 310, None),
    ("rad", "1E400", None),
    ("rad", "1" * 310 + "+5", None),
    ("rad", "-" + "1" * 310 + "+5", None),
    # The default function list has no "exp" and no "normal": the parser
    # reads them as letters, which have no value.
    ("rad", "exp(1)", None),
    ("rad", "normal(0)", None),
]


def printed(value):
    """The texts "Evaluate Selection" may print for a value: one, or two for
    a value exactly halfway between the last digits it prints."""
    if value == math.trunc(value):
        texts = {format(Decimal(repr(value)), "f")}
    else:
        exact = Decimal(value)
        exponent = Context(prec=15).plus(exact).adjusted()
        unit = Decimal(1).scaleb(-max(0, min(8, 14 - exponent)))
        texts = {format(exact.quantize(unit, rounding=way), "f") for way in (ROUND_HALF_DOWN, ROUND_HALF_UP)}
    return {trimmed(text) for text in texts}


def trimmed(text):
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def main():
    evaluator = sys.argv[1]
    lines = "".join(f"{row[0]}\t{row[1]}\n" for row in TABLE)
    with tempfile.TemporaryDirectory() as settings:
        env = dict(os.environ, LC_ALL="C", XDG_CONFIG_HOME=settings, HOME=settings,
                   QT_QPA_PLATFORM="offscreen")
        run = subprocess.run([evaluator], input=lines, capture_output=True, text=True,
                             env=env, timeout=60, check=True)
    answers = run.stdout.splitlines()
    if len(answers) != len(TABLE):
        print(f"expected {len(TABLE)} answers, got {len(answers)}:\n{run.stdout}{run.stderr}")
        return 1

    failures = 0
    for row, answer in zip(TABLE, answers):
        mode, text, expected = row[:3]
        if expected is None:
            wanted = {"error"}
        else:
            expected = float(expected)
            wanted = printed(expected)
            if len(row) > 3 and row[3] not in wanted:
                print(f"TABLE {text!r}: Python's value {expected!r} prints {wanted}, not {row[3]}")
                return 1
        if answer == "error" or expected is None:
            agrees = answer in wanted
        else:
            value, text_printed = answer.split("\t")
            agrees = (math.isclose(float(value), expected, rel_tol=1e-12, abs_tol=1e-15)
                      and text_printed in wanted)
        if not agrees:
            failures += 1
            print(f"FAIL {mode} {text[:40]!r}: calculator {answer[:60]}, Python {' or '.join(wanted)[:60]}")
    print(f"{len(TABLE) - failures} of {len(TABLE)} expressions agree to 12 significant digits"
          " and print the same text")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
