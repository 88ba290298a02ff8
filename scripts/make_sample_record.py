#!/usr/bin/env python3
"""Writes samples/reducer_housing.QTA, the sample record that shows the viewer at work: a reducer
housing aged in three stages, its sweeps of 401 pairs each with a resonance that moves down and
rises after aging, and aging curves of 300 to 450 pairs that rise and flatten, or rise, fall and
flatten, as the instrument records them (acceleration in hundredths of a G, time in half seconds,
CR LF line ends, the component's name in GBK).

  scripts/make_sample_record.py [OUT]     writes the record (by default the sample's path)
  scripts/make_sample_record.py --check   fails unless the sample is what this script writes

The numbers come from closed formulas and a fixed pseudo-random sequence, so every run writes the
same bytes.
"""
import math
import pathlib
import sys

SAMPLE = pathlib.Path(__file__).resolve().parent.parent / "samples" / "reducer_housing.QTA"

COMPONENT = "减速机箱体"
SWEEP_FROM, SWEEP_TO, SWEEP_STEP = 2000, 6000, 10  # r/min
PAIR_SECONDS = 2  # an aging pair every 2 s
FINISHED = "2024-09-12 14:36"


class Noise:
    """A linear congruential sequence: the same small disturbances on every run."""

    def __init__(self, seed):
        self.state = seed

    def __call__(self, amplitude):
        self.state = (self.state * 1103515245 + 12345) % 2**31
        return amplitude * (2 * self.state / 2**31 - 1)


def resonance(speed, centre, peak, half_width):
    """A resonance peak over a floor that rises slowly with the speed, in G."""
    offset = (speed - centre) / half_width
    return 0.55 + 0.00012 * (speed - SWEEP_FROM) + peak / (1 + offset * offset)


def sweep(centre, peak, half_width, seed):
    """(speed, hundredths of a G) every SWEEP_STEP r/min, with a second, smaller mode higher up."""
    noise = Noise(seed)
    pairs = []
    for speed in range(SWEEP_FROM, SWEEP_TO + 1, SWEEP_STEP):
        g = resonance(speed, centre, peak, half_width) + resonance(speed, 5450, 1.6, 90) - 0.55
        pairs.append((speed, round(100 * (g + noise(0.06)))))
    return pairs


def stage(minutes, shape, seed):
    """(half seconds, hundredths of a G) every PAIR_SECONDS for the stage's time."""
    noise = Noise(seed)
    pairs = []
    for second in range(0, minutes * 60, PAIR_SECONDS):
        pairs.append((2 * second, round(100 * (shape(second) + noise(0.04)))))
    return pairs


def rises_then_flattens(second):
    return 7.4 + 0.9 * (1 - math.exp(-second / 160))


def rises_falls_then_flattens(second):
    return 8.1 + 0.7 * math.exp(-((second - 150) / 90) ** 2) + 0.25 * (1 - math.exp(-second / 200))


def nearly_flat(second):
    return 8.45 + 0.08 * (1 - math.exp(-second / 240))


STAGES = [  # minutes, r/min, curve, seed
    (15, 4310, rises_then_flattens, 11),
    (10, 4290, rises_falls_then_flattens, 12),
    (10, 4270, nearly_flat, 13),
]


def record():
    lines = [str(SWEEP_FROM), str(SWEEP_TO), str(len(STAGES)), "S1_S"]
    before = sweep(4360, 8.1, 62, 1)
    after = sweep(4305, 8.9, 52, 2)
    for speed, g in before:
        lines += [str(speed), str(g)]
    lines.append("S1_E")
    for k, (minutes, speed, shape, seed) in enumerate(STAGES):
        lines += [f"N{k}_S", str(minutes), str(speed)]
        for time, g in stage(minutes, shape, seed):
            lines += [str(time), str(g)]
        lines.append(f"N{k}_E")
    lines.append("S3_S")
    for speed, g in after:
        lines += [str(speed), str(g)]
    lines.append("S3_E")
    peak_before = max(before, key=lambda pair: pair[1])
    peak_after = max(after, key=lambda pair: pair[1])
    lines += ["C_S", COMPONENT, str(SWEEP_FROM), str(SWEEP_TO), "0"]
    lines += [str(peak_before[0]), str(peak_before[1]), str(peak_after[0]), str(peak_after[1])]
    lines += [FINISHED, "C_E"]
    return ("\r\n".join(lines) + "\r\n").encode("gbk")


def main(arguments):
    if arguments == ["--check"]:
        if SAMPLE.read_bytes() != record():
            sys.exit(f"{SAMPLE} is not what {sys.argv[0]} writes: run it again")
        return
    if len(arguments) > 1 or (arguments and arguments[0].startswith("-")):
        sys.exit(__doc__)
    out = pathlib.Path(arguments[0]) if arguments else SAMPLE
    out.write_bytes(record())


if __name__ == "__main__":
    main(sys.argv[1:])
