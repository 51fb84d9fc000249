#!/usr/bin/env python3
"""Cross-checks the calculator against Python's math module.

Every row pairs a linear text, evaluated by the calculator in degrees or
radians, with the same expression written for Python. One evaluator process
runs the whole table; each value must agree to 12 significant digits.
Usage: crosscheck.py <calc_eval executable>
"""

import math
import os
import subprocess
import sys
import tempfile

d = math.radians  # an angle in degrees, for Python's functions
deg = math.degrees  # an angle from Python's inverse functions, in degrees

# (mode, linear text, the value by Python's math module)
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
]


def main():
    evaluator = sys.argv[1]
    lines = "".join(f"{mode}\t{text}\n" for mode, text, _ in TABLE)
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
    for (mode, text, expected), answer in zip(TABLE, answers):
        value = None if answer == "error" else float(answer)
        if value is None or not math.isclose(value, expected, rel_tol=1e-12, abs_tol=1e-15):
            failures += 1
            print(f"FAIL {mode} {text!r}: calculator {answer}, Python {expected!r}")
    print(f"{len(TABLE) - failures} of {len(TABLE)} expressions agree to 12 significant digits")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
