#!/usr/bin/env python3
"""The report gallery: the example and 48 generated records (1 to 5 stages, short and long texts,
faulty lines) reported by qta-cli in the plain and the test-report form, with and without the
evaluation, as PDF and as .docx, the .docx laid out by LibreOffice; then what can be checked
without looking:

- both formats of a report have as many pages;
- no text of a test report's body stands in its header, on any page, at the longest texts the
  settings and fields take;
- the end of a test report (the statements, the signatures, the end mark) is whole on its last
  page;
- a table that goes on to another page repeats its header row there.

Usage: report_gallery.py QTA_CLI OUTDIR [--jobs N] [--pages]
OUTDIR receives the records (records/), the settings and fields (form/), the reports (reports/,
LibreOffice's PDFs in reports/office/) and with --pages every page as PNG at 50 dpi (pages/).
Prints one line per failed check and a summary; exits 1 when a check failed.
"""

import argparse
import concurrent.futures
import json
import os
import pathlib
import random
import re
import shutil
import subprocess
import sys

SAMPLES = pathlib.Path(__file__).resolve().parent.parent / "samples"

REALISTIC_LAB = {
    "name": "中国机械工业联合会华东地区机械振动时效检测中心（常州）",
    "address": "江苏省常州市武进区常武中路18号常州科教城天润科技大厦B座2楼",  # 40 characters
    "telephone": "0519-86339000",
}
LONGEST_LAB = {
    "name": ("中国机械工业联合会华东地区机械振动时效检测中心常州分中心"
             "（江苏省常州市武进区国家高新技术产业开发区）振动时效实验室")[:60],
    "address": ("江苏省常州市武进区国家高新技术产业开发区常武中路18号常州科教城天润科技大厦B座"
                "二楼东侧振动时效实验室，邮政编码213164，请从科教城南门进入后沿常武中路向北行驶"
                "约三百米即到")[:100],
    "telephone": "0519-86339000 转 8001、8002（传真同号）1380"[:40],
}
LABS = [REALISTIC_LAB, LONGEST_LAB, REALISTIC_LAB, None]  # None: samples/lab.ini

WORKPIECES = ["齿轮箱体", "焊接支架", "大型轧机机架", "桥式起重机主梁", "压力容器筒体"]
LONG_WORKPIECE = ("大型焊接结构件（汽轮发电机组定子机座，分段焊接后整体振动时效处理，"
                  "编号见随附清单）")[:60]
# Each key at the length the report takes at most.
LONGEST_FIELDS = {
    "customer": ("中国第一重型机械集团有限公司华东分公司常州重型装备制造基地焊接结构件事业部"
                 "质量管理处（委托方联系人见下栏），地址见下栏，发票抬头同上，合同编号HT-2024-"
                 "0521-0001")[:100],
    "customer_address": ("江苏省常州市新北区黄河西路666号常州重型装备制造基地三号联合厂房东跨"
                         "焊接车间北侧办公楼二层质量管理处（邮编213022，请走北门）") * 2,
    "customer_contact": "李建国（质量管理处副处长）0519-85123456 转 8021，手机 13801234567"[:60],
    "workpiece_number": "HZ-2024-0521-0001-A/B/C（共三件，本报告为A件）"[:40],
    "material": "Q345B 与 Q235B 组合焊接（主体 Q345B，筋板 Q235B）"[:40],
    "weight": "约 12.5 t（含工装）"[:20],
    "sample_condition": "焊后未经机加工，外观完好，焊缝无可见裂纹，表面有轻微锈蚀，已除锈并清理焊渣"[:60],
    "equipment": "QTA-50 振动时效设备（编号 QTA50-0123，检定有效期至2025-06-30）"[:60],
    "location": "委托单位焊接车间三号工位（现场检测，环境温度 18 ℃，相对湿度 65%）"[:60],
    "inspector": "王建华、张晓明、李国强、赵立新（实习）"[:40],
}
LONGEST_FIELDS["customer_address"] = LONGEST_FIELDS["customer_address"][:100]
LONG_CONCLUSION = ("经振动时效处理，工件的时效曲线先升后平，时效后扫频曲线的谐振峰升高、谐振频率降低、"
                   "半功率带宽变窄，按 JB/T 5926-2005 第5.1条参数曲线观测法评定，达到振动时效工艺效果。"
                   "建议委托单位在后续机加工前复测关键尺寸。\n"
                   "本结论仅对本次所检工件有效。")


def gbk_lines(lines):
    return ("\r\n".join(lines) + "\r\n").encode("gb18030")


def sweep(rng, start, end, resonance, peak, width):
    """Pairs of speed and hundredths of a G with a resonance peak."""
    pairs = []
    for rpm in range(start, end + 1, 20):
        g = 0.6 + peak / (1 + ((rpm - resonance) / width) ** 2) + rng.uniform(-0.05, 0.05)
        pairs.append((rpm, max(1, round(g * 100))))
    return pairs


def stage(rng, minutes, shape):
    """Pairs of half-seconds and hundredths of a G: a rise to a plateau, or a rise, a fall and a
    plateau."""
    pairs = []
    total = minutes * 120
    for t in range(0, total + 1, 10):
        x = t / total
        g = 2.8 + 0.8 * min(1.0, x / 0.3)
        if shape == "rise-fall" and 0.25 < x < 0.6:
            g += 0.6 * (1 - abs(x - 0.42) / 0.17)
        pairs.append((t, round((g + rng.uniform(-0.03, 0.03)) * 100)))
    return pairs


def record(index):
    """The lines of generated record `index` and what it was made with."""
    rng = random.Random(index)
    stages = 1 + index % 5
    long_texts = (index // 5) % 2 == 1
    faulty = (index // 10) % 3  # 0 none, 1 a few, 2 many
    start, end = 2000 + 500 * (index % 3), 8000 - 500 * (index % 2)
    resonance = rng.randrange(start + 600, end - 1200, 10)
    before = sweep(rng, start, end, resonance, rng.uniform(2.5, 4.5), 120)
    after = sweep(rng, start, end, resonance - rng.choice([0, 20, 40]), rng.uniform(2.5, 5), 100)
    lines = [str(start), str(end), str(stages), "S1_S"]
    for rpm, g in before:
        lines += [str(rpm), str(g)]
    lines.append("S1_E")
    for k in range(stages):
        lines += ["N%d_S" % k, str(rng.choice([10, 15, 20, 30])), str(resonance - 200 + 50 * k)]
        for t, g in stage(rng, int(lines[-2]), "rise-fall" if (index + k) % 2 else "rise"):
            lines += [str(t), str(g)]
        lines.append("N%d_E" % k)
    lines.append("S3_S")
    for rpm, g in after:
        lines += [str(rpm), str(g)]
    lines.append("S3_E")
    # The summary states the peaks of the curves, or (every other record) values beside them.
    peak_before = max(before, key=lambda p: p[1])
    peak_after = max(after, key=lambda p: p[1])
    offset = (10, 10) if index % 2 else (0, 0)
    name = LONG_WORKPIECE if long_texts else WORKPIECES[index % len(WORKPIECES)]
    day = 1 + index % 28
    lines += ["C_S", name, str(start), str(end), "0",
              str(peak_before[0]), str(peak_before[1]),
              str(peak_after[0] + offset[0]), str(peak_after[1] + offset[1]),
              "2024-05-%02d 14:%02d" % (day, index % 60), "C_E"]
    # Faulty lines: a few in the sweep, a stage and the re-scan, or many with a header line.
    if faulty:
        sweep_lines = [i for i in range(5, 5 + 2 * len(before), 2)]
        chosen = rng.sample(sweep_lines, 3 if faulty == 1 else 25)
        for i in chosen:
            lines[i] = lines[i] + "x"
        stage_start = lines.index("N0_S")
        lines[stage_start + 4] = "1O5"
        lines[lines.index("S3_S") + 2] = "2,5"
        if faulty == 2:
            lines[1] = "800O"
    return lines, {"stages": stages, "long": long_texts, "faulty": faulty, "name": name,
                   "date": "2024-05-%02d" % day}


def lab_ini(folder, lab, number):
    """A lab's settings in `folder`; returns its path."""
    path = folder / ("lab-%d.ini" % number)
    if lab is None:
        text = (SAMPLES / "lab.ini").read_text(encoding="utf-8")
        text = text.replace("logo=lab_logo.png", "logo=" + str(SAMPLES / "lab_logo.png"))
    else:
        text = ("[lab]\nname=%s\naddress=%s\ntelephone=%s\nlogo=%s\n[report]\nform=true\n"
                "number_pattern=VSR-{yyyy}{MM}-{seq:4}\ncounter_file=report-numbers.txt\n"
                % (lab["name"], lab["address"], lab["telephone"], SAMPLES / "lab_logo.png"))
    path.write_text(text, encoding="utf-8")
    return path


def fields_json(folder, index, made):
    """The fields of a generated record's test report; returns the file's path."""
    if made["long"]:
        fields = dict(LONGEST_FIELDS)
        if index % 10 == 5:
            fields["conclusion"] = (LONG_CONCLUSION * 8)[:1000]
        elif index % 10 == 7:
            fields["conclusion"] = LONG_CONCLUSION
    else:
        fields = json.loads((SAMPLES / "fields.json").read_text(encoding="utf-8"))
    if index % 7 == 3:  # a name that is not the record's: told on standard error
        fields["workpiece_name"] = "另一工件"
    path = folder / ("fields-%02d.json" % index)
    path.write_text(json.dumps(fields, ensure_ascii=False, indent=1), encoding="utf-8")
    return path


def run(command, env):
    return subprocess.run(command, env=env, capture_output=True, text=True)


def page_texts(pdf):
    """Each page's words with their boxes (pdftotext -bbox): (x_min, y_min, x_max, y_max, text)."""
    html = subprocess.run(["pdftotext", "-bbox", str(pdf), "-"], capture_output=True,
                          text=True).stdout
    pages = []
    for page in html.split("<page ")[1:]:
        pages.append([(float(m[0]), float(m[1]), float(m[2]), float(m[3]), m[4]) for m in
                      re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" '
                                 r'yMax="([\d.]+)">([^<]*)</word>', page)])
    return pages


def unescaped(text):
    return (text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">")
            .replace("&quot;", '"').replace("&apos;", "'"))


def header_collisions(pages, header_texts):
    """The pages whose body stands in the header: a word above the bottom of the header's last
    line (its telephone) that is no part of the header's texts."""
    joined = "".join(header_texts)
    found = []
    for number, words in enumerate(pages, 1):
        telephone = [w for w in words if w[1] < 200 and unescaped(w[4]).startswith("电话")]
        if not telephone:
            found.append("page %d: no header" % number)
            continue
        line = [w for w in words if abs(w[1] - telephone[0][1]) < 2]
        bottom = max(w[3] for w in line)
        body = [w for w in words if w not in line and w[1] < bottom - 0.5 and w[1] < 780 and
                unescaped(w[4]) not in joined and not unescaped(w[4]).startswith("报告编号")]
        if body:
            word = min(body, key=lambda w: w[1])
            found.append("page %d: body at %.1f, header down to %.1f (%s)"
                         % (number, word[1], bottom, word[4]))
    return found


def plain(words):
    return "".join(unescaped(w[4]) for w in words).replace(" ", "")


END_BLOCK = ["声明", "本报告结果仅对所检工件有效。", "未经本实验室书面批准，不得部分复制本报告。",
             "报告无批准人签字或未加盖本实验室专用章无效。",
             "对本报告有异议，应于收到报告之日起十五日内向本实验室提出。", "检测：", "审核：", "批准：",
             "（检验检测专用章）", "（以下空白）"]


def end_block_whole(pages):
    last = plain(pages[-1]) if pages else ""
    missing = [text for text in END_BLOCK if text not in last]
    return ["the last page lacks " + "、".join(missing)] if missing else []


def headers_repeated(pages):
    """A page that holds rows of the process table or of the annex but not the table's caption
    must hold its header row."""
    problems = []
    for number, words in enumerate(pages, 1):
        text = plain(words)
        for caption, row, header in (("表2时效工艺参数", re.compile(r"第\d阶时效\d|时效后谐振点\d"),
                                      "项目转速"),
                                     ("附表1", re.compile(r"（扫频数据）错误|（复扫数据）错误"),
                                      "序号行号")):
            if row.search(text) and caption not in text and header not in text:
                problems.append("page %d: table rows without the header row %s" % (number, header))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("cli")
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--pages", action="store_true")
    args = parser.parse_args()
    for tool in ("soffice", "pdftotext", "pdfinfo", "pdftoppm"):
        if shutil.which(tool) is None:
            sys.exit("report_gallery: %s is missing (scripts/install-deps.sh installs it)" % tool)
    out = args.out.resolve()
    shutil.rmtree(out, ignore_errors=True)
    for folder in ("records", "form", "reports/office", "config"):
        (out / folder).mkdir(parents=True)
    env = dict(os.environ, XDG_CONFIG_HOME=str(out / "config"), QT_QPA_PLATFORM="offscreen")
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")

    labs = [lab_ini(out / "form", lab, i) for i, lab in enumerate(LABS)]
    jobs = []  # (name, record, settings, fields, header texts)
    shutil.copy(SAMPLES / "example.QTA", out / "records" / "example.QTA")
    jobs.append(("example", out / "records" / "example.QTA", SAMPLES / "lab.ini",
                 SAMPLES / "fields.json", None))
    for index in range(48):
        lines, made = record(index)
        path = out / "records" / ("r%02d-%ds%s%s.QTA" % (index, made["stages"],
                                                        "-long" if made["long"] else "",
                                                        "-faulty%d" % made["faulty"]
                                                        if made["faulty"] else ""))
        path.write_bytes(gbk_lines(lines))
        lab = LABS[index % len(LABS)]
        jobs.append((path.stem, path, labs[index % len(LABS)],
                     fields_json(out / "form", index, made), lab))

    variants = [(form, evaluation, fmt) for form in ("plain", "test") for evaluation in (False, True)
                for fmt in ("pdf", "docx")]
    failures = []

    def report(job, variant):
        name, path, settings, fields, _ = job
        form, evaluation, fmt = variant
        stem = "%s-%s%s" % (name, form, "-eval" if evaluation else "")
        target = out / "reports" / (stem + "." + fmt)
        command = [args.cli, "report", str(path), str(target), "--force"]
        if evaluation:
            command.append("--evaluation")
        if form == "test":
            command += ["--settings", str(settings), "--fields", str(fields)]
        result = run(command, env)
        if result.returncode != 0:
            return "%s: qta-cli exit %d: %s" % (target.name, result.returncode,
                                                result.stderr.strip()[-300:])
        return None

    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for failure in pool.map(lambda pair: report(*pair),
                                [(job, variant) for job in jobs for variant in variants]):
            if failure:
                failures.append(failure)
    docx = sorted(str(p) for p in (out / "reports").glob("*.docx"))
    office = ["soffice", "-env:UserInstallation=file://" + str(out / "config" / "office"),
              "--headless", "--convert-to", "pdf", "--outdir", str(out / "reports" / "office")]
    for start in range(0, len(docx), 40):
        subprocess.run(office + docx[start:start + 40], capture_output=True)

    checked = 0
    for name, path, settings, fields, lab in jobs:
        for form in ("plain", "test"):
            for evaluation in (False, True):
                stem = "%s-%s%s" % (name, form, "-eval" if evaluation else "")
                ours = out / "reports" / (stem + ".pdf")
                theirs = out / "reports" / "office" / (stem + ".pdf")
                if not ours.exists() or not theirs.exists():
                    failures.append("%s: a format is missing" % stem)
                    continue
                checked += 1
                pages = {"pdf": page_texts(ours), "docx": page_texts(theirs)}
                if len(pages["pdf"]) != len(pages["docx"]):
                    failures.append("%s: %d pages, LibreOffice's .docx %d"
                                    % (stem, len(pages["pdf"]), len(pages["docx"])))
                if form != "test":
                    continue
                lab_texts = lab or {"name": "华东机械振动时效检测中心",
                                    "address": "江苏省常州市武进区工业大道88号",
                                    "telephone": "0519-86000000"}
                header = [lab_texts["name"], "地址：" + lab_texts["address"],
                          "电话：" + lab_texts["telephone"]]
                for fmt, fmt_pages in pages.items():
                    for problem in (header_collisions(fmt_pages, header) +
                                    end_block_whole(fmt_pages) + headers_repeated(fmt_pages)):
                        failures.append("%s (%s): %s" % (stem, fmt, problem))
    if args.pages:
        (out / "pages").mkdir()
        for pdf in sorted((out / "reports").glob("*.pdf")) + sorted(
                (out / "reports" / "office").glob("*.pdf")):
            prefix = pdf.stem + ("-office" if pdf.parent.name == "office" else "")
            subprocess.run(["pdftoppm", "-r", "50", "-png", str(pdf), str(out / "pages" / prefix)])
    for failure in failures:
        print(failure)
    print("report_gallery: %d records, %d reports in both formats checked, %d problems"
          % (len(jobs), checked, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
