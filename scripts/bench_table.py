"""Prints the benchmark figures of a Google Benchmark JSON file as a Markdown table."""
import json
import sys

# (what, benchmark, floor or peer, target); a benchmark given as (name, n) is shown per one of
# its n items.
ROWS = [
    ("Open command, 1,000,000 sweep pairs + 5 stages", "BM_OpenCommand", "BM_ReadSplitParseFloor",
     "within 3x of read-split-parse"),
    ("Drawing a 1,000,000-point sweep at 800 x 500", "BM_DrawMillionPointSweep",
     "BM_DrawPerPixelPolyline", "within 1.5x of its min/max polyline"),
    ("The same drawing beside a polyline reduced once beforehand", "BM_DrawMillionPointSweep",
     "BM_DrawPreparedPolyline", "within 1.5x (see below)"),
    ("Hit test on a 1,000,000-point sweep", "BM_HitTestMillionPointSweep", None, "under 0.05 ms"),
    ("Report of the example to .docx", "BM_ReportOfExampleToDocx", None, "under 300 ms"),
    ("`qta-cli dump` of the example, whole process", "BM_CliDumpOfExample", "BM_ProcessStartFloor",
     "under 50 ms"),
    ("`qta-cli batch` of 1,000 example copies (2 jobs), per record, beside one `qta-cli report` run",
     ("BM_BatchOfExampleCopies/2", 1000), "BM_SeparateReportRun", "within 0.1x"),
    ("`qta-cli batch` of 1,000 example copies, 2 jobs beside 1 job", "BM_BatchOfExampleCopies/2",
     "BM_BatchOfExampleCopies/1", "at most 1 / 1.7 = 0.59x"),
]


def main(path):
    medians = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
            medians[b["run_name"].removesuffix("/real_time")] = b["real_time"] * scale
    print("| what | median | floor or peer | ratio | target |")
    print("|---|---|---|---|---|")
    for what, name, floor, target in ROWS:
        name, items = name if isinstance(name, tuple) else (name, 1)
        if name not in medians:
            continue
        value = medians[name] / items
        if floor and floor in medians:
            peer = medians[floor]
            print(f"| {what} | {value:.3f} ms | {peer:.3f} ms | {value / peer:.2f}x | {target} |")
        else:
            print(f"| {what} | {value:.3f} ms | | | {target} |")


if __name__ == "__main__":
    main(sys.argv[1])
