"""Prints the benchmark figures of a Google Benchmark JSON file as a Markdown table."""
import json
import sys
from collections import namedtuple

# A figure of a benchmark's median: its wall time (real_time), its CPU time (cpu_time) or one of
# its counters, divided by `per` (a benchmark that times n items at once is shown per item).
Figure = namedtuple("Figure", "name field unit per", defaults=("real_time", "ms", 1))


def cpu(name):
    return Figure(name, "cpu_time")


def counter(name, key, unit):
    return Figure(name, key, unit)


# (what, figure, floor or peer, target)
ROWS = [
    ("Open command, 1,000,000 sweep pairs + 5 stages (CPU time)", cpu("BM_OpenCommand"),
     cpu("BM_ReadSplitParseFloor"), "within 1.25x of one fread, a memchr split and from_chars"),
    ("`qta-cli dump` of that record, whole process (CPU time)", Figure("BM_CliDumpOfRecord"),
     Figure("BM_ReadSplitParseFloorProcess"), "within 2.5x of that floor as a process"),
    ("Peak memory of `qta-cli dump` of that record", counter("BM_CliDumpOfRecord", "peak_MB", "MB"),
     counter("BM_CliDumpOfRecord", "budget_MB", "MB"), "below 2 x file size + 30 MB"),
    ("Peak memory of `qta-cli dump` of 15,000,000 one-letter faulty lines",
     counter("BM_CliDumpOfFaultyRecord", "peak_MB", "MB"),
     counter("BM_CliDumpOfFaultyRecord", "budget_MB", "MB"), "below 2 x file size + 30 MB"),
    ("Window repaints while a 4,000,000-pair record loads",
     counter("BM_WindowPaintsWhileLoading/0", "paints_per_s", "per s"), None, "at least 10 per s"),
    ("Drawing a 1,000,000-point sweep at 800 x 500", Figure("BM_DrawMillionPointSweep"),
     Figure("BM_DrawPerPixelPolyline"), "within 1.5x of its min/max polyline"),
    ("The same drawing beside a polyline reduced once beforehand",
     Figure("BM_DrawMillionPointSweep"), Figure("BM_DrawPreparedPolyline"),
     "within 1.5x (see below)"),
    ("Hit test on a 1,000,000-point sweep", Figure("BM_HitTestMillionPointSweep"), None,
     "under 0.05 ms"),
    ("A wheel step on that sweep to the next frame, at home", Figure("BM_WheelStepToNextFrame/0"),
     None, "at most 16 ms"),
    ("The same 8 notches into the resonance (0.17 of the speeds in view)",
     Figure("BM_WheelStepToNextFrame/8"), None, "at most 16 ms"),
    ("The same 20 notches in (0.012 of the speeds in view)", Figure("BM_WheelStepToNextFrame/20"),
     None, "at most 16 ms"),
    ("A pan frame on that sweep, 4 notches in", Figure("BM_PanFrame/4"), None, "at most 16 ms"),
    ("A pan frame, 20 notches in", Figure("BM_PanFrame/20"), None, "at most 16 ms"),
    ("Hit test on that sweep, 20 notches in",
     Figure("BM_HitTestZoomedSweep/20", "real_time", "µs", 0.001), None, "under 50 µs"),
    ("Report of the example to .docx", Figure("BM_ReportOfExampleToDocx"), None, "under 300 ms"),
    ("PNG encoding of the report's four pictures (2x), beside drawing them",
     cpu("BM_ReportPicturesEncoded"), cpu("BM_ReportPicturesDrawn"), ""),
    ("`qta-cli dump` of the example, whole process", Figure("BM_CliDumpOfExample"),
     Figure("BM_ProcessStartFloor"), "under 50 ms"),
    ("`qta-cli batch` of 1,000 copies of an archive-kind record (40-pair sweeps, 5 stages), 1 "
     "job, per record, beside one `qta-cli report` run of it (CPU time)",
     Figure("BM_BatchOfArchiveCopies/1", "cpu_ms", "ms", 1000),
     counter("BM_SeparateReportRun", "cpu_ms", "ms"), "within 0.1x"),
    ("One `qta-cli report` run of that record beside one `qta-cli dump` run of it (CPU time)",
     counter("BM_SeparateReportRun", "cpu_ms", "ms"),
     counter("BM_CliDumpOfArchiveRecord", "cpu_ms", "ms"), "within 2x"),
    ("A process that only starts Qt's GUI and draws one line of chart text, beside that dump run "
     "(CPU time)", counter("BM_GuiTextFloorProcess", "cpu_ms", "ms"),
     counter("BM_CliDumpOfArchiveRecord", "cpu_ms", "ms"), "(the least a report run costs)"),
    ("`qta-cli batch` of those 1,000 copies, 2 jobs beside 1 job (wall time)",
     Figure("BM_BatchOfArchiveCopies/2"), Figure("BM_BatchOfArchiveCopies/1"),
     "at most 1 / 1.8 = 0.56x"),
    ("`IndexRoots` of 10,000 archive-kind records into a new catalogue, 1 worker, per record, "
     "beside loading and evaluating one in process (wall time)",
     Figure("BM_IndexArchiveRecords/1/iterations:1", "real_time", "ms", 10000),
     Figure("BM_LoadAndEvaluateArchiveRecord"), "within 1.5x"),
    ("The same with 2 workers, per record", Figure("BM_IndexArchiveRecords/2/iterations:1",
                                                   "real_time", "ms", 10000),
     Figure("BM_LoadAndEvaluateArchiveRecord"), "within 1.5x"),
    ("The 10,000 records indexed on 2 workers, in all",
     Figure("BM_IndexArchiveRecords/2/iterations:1", "real_time", "s", 1000), None,
     "under 60 s"),
    ("A rescan of those 10,000 records unchanged", Figure("BM_RescanUnchangedArchive"), None,
     "under 1,000 ms"),
]

# The records of 100 MiB made to cost memory and time, by their benchmark argument.
HOSTILE = ["one long component line", "one long completion-time line", "only line feeds"]
BUDGET = "below 2 x file size + 30 MB"
for i, record in enumerate(HOSTILE):
    for benchmark, command in [("BM_HostileDump", "`qta-cli dump`"),
                               ("BM_HostileReportDocx", "`qta-cli report` to .docx"),
                               ("BM_HostileReportPdf", "`qta-cli report` to .pdf"),
                               ("BM_HostileReportEvaluation",
                                "`qta-cli report --evaluation` to .pdf"),
                               ("BM_HostileExport", "`qta-cli export`"),
                               ("BM_HostileCharts", "`qta-cli charts`"),
                               ("BM_HostileViewer", "the viewer")]:
        name = f"{benchmark}/{i}/iterations:1"
        ROWS.append((f"Peak memory of {command}, 100 MiB record of {record}",
                     counter(name, "peak_MB", "MB"), counter(name, "budget_MB", "MB"), BUDGET))
ROWS.append(("Peak memory of `qta-cli batch --jobs 2` of the three 100 MiB records",
             counter("BM_HostileBatch/iterations:1", "peak_MB", "MB"),
             counter("BM_HostileBatch/iterations:1", "budget_MB", "MB"), BUDGET))
for benchmark, command in [("BM_LargeDump", "`qta-cli dump`"),
                           ("BM_LargeReportDocx", "`qta-cli report` to .docx"),
                           ("BM_LargeReportPdf", "`qta-cli report` to .pdf"),
                           ("BM_LargeReportEvaluation", "`qta-cli report --evaluation` to .pdf"),
                           ("BM_LargeEvaluate", "`qta-cli evaluate`"),
                           ("BM_LargeExport", "`qta-cli export`"),
                           ("BM_LargeCharts", "`qta-cli charts`"),
                           ("BM_LargeViewer", "the viewer")]:
    name = f"{benchmark}/iterations:1"
    ROWS.append((f"Peak memory of {command}, well-formed 107 MB record (3,740,000 full-precision sweep pairs)",
                 counter(name, "peak_MB", "MB"), counter(name, "budget_MB", "MB"), BUDGET))
ROWS.append(("Peak memory of `qta-cli batch --format pdf --evaluation --jobs 2` of nine such "
             "records", counter("BM_LargeBatch/iterations:1", "peak_MB", "MB"),
             counter("BM_LargeBatch/iterations:1", "budget_MB", "MB"), BUDGET))
for i, record in enumerate(HOSTILE, start=1):
    name = f"BM_WindowPaintsWhileLoading/{i}"
    ROWS.append((f"Longest the window goes without a paint while the 100 MiB record of {record} "
                 "loads", counter(name, "longest_still_ms", "ms"), None,
                 "under 250 ms (a load within 200 ms is awaited without painting)"))
    ROWS.append((f"Window repaints with that record on view",
                 counter(name, "showing_paints_per_s", "per s"), None, "at least 10 per s"))

SCALE = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def main(path):
    medians = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            name = b["run_name"].removesuffix("/real_time").removesuffix("/manual_time")
            medians[name] = b

    def value(figure):
        b = medians.get(figure.name) if figure else None
        if b is None:
            return None
        if figure.field in ("real_time", "cpu_time"):
            return b[figure.field] * SCALE[b["time_unit"]] / figure.per
        return b[figure.field] / figure.per

    print("| what | median | floor or peer | ratio | target |")
    print("|---|---|---|---|---|")
    for what, figure, floor, target in ROWS:
        shown = value(figure)
        if shown is None:
            continue
        peer = value(floor)
        if peer is not None:
            print(f"| {what} | {shown:.3f} {figure.unit} | {peer:.3f} {floor.unit} | "
                  f"{shown / peer:.2f}x | {target} |")
        else:
            print(f"| {what} | {shown:.3f} {figure.unit} | | | {target} |")


if __name__ == "__main__":
    main(sys.argv[1])
