/*
 * Turns the viewer held by a loaded record into one JSON object through the writer's Begin, Key
 * and End calls, which must pair up in order for the output to nest correctly. WriteDump writes
 * the load outcome and texts first, then the stage table, the work data it bounds, each stage
 * redrawn into a scratch series, the three charts and the paging labels. Most helpers write one
 * value right after the caller's Key, while WriteChart and WriteLabel write their own key.
 */
#include "app/cli/dump_json.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display/stage_view.h"

namespace qta::cli {
namespace {

void WriteLines(JsonWriter& json, const std::vector<std::string>& lines) {
  json.BeginArray();
  for (const std::string& line : lines) json.String(line);
  json.EndArray();
}

void WritePoint(JsonWriter& json, double x, double y) {
  json.BeginArray();
  json.Number(x);
  json.Number(y);
  json.EndArray();
}

// A point with a label becomes a three-element array of x, y and label, and a point without one
// goes through NumberPair instead, so a reader must accept both shapes in one series.
void WriteSeries(JsonWriter& json, const Series& series) {
  json.BeginArray();
  for (int i = 0; i < series.Count(); ++i) {
    if (series.Label(i).empty()) {
      json.NumberPair(series.X(i), series.Y(i));
      continue;
    }
    json.BeginArray();
    json.Number(series.X(i));
    json.Number(series.Y(i));
    json.String(series.Label(i));
    json.EndArray();
  }
  json.EndArray();
}

void WriteChart(JsonWriter& json, const Chart& chart) {
  json.Key(chart.name);
  json.BeginObject();
  json.Key("bottom");
  // The bottom axis range reuses WritePoint, giving a two-number array of minimum then maximum.
  WritePoint(json, chart.bottom.Minimum(), chart.bottom.Maximum());
  json.Key("bottom_title");
  json.String(chart.bottom.title);
  json.Key("series");
  json.BeginObject();
  for (const Series* series : chart.series) {
    json.Key(series->Name());
    WriteSeries(json, *series);
  }
  json.EndObject();
  json.EndObject();
}

void WriteLabel(JsonWriter& json, const char* name, const Label& label) {
  json.Key(name);
  json.BeginObject();
  json.Key("text");
  json.String(label.text);
  json.Key("visible");
  json.Bool(label.visible);
  json.EndObject();
}

// Work_Data from position 0 up to the largest end of a stage of the load.
void WriteWorkData(JsonWriter& json, const Viewer& v) {
  std::int32_t end = 0;
  // Stage k's end sits at Stage_Span[2k+1]; with spans 0,120 and 120,300 the end becomes 300 and
  // values 0 to 299 are written.
  for (int k = 0; k < StagesOfLoad(v); ++k) end = std::max(end, v.Stage_Span[2 * k + 1]);
  // Clamping keeps the reads inside Work_Data: a negative end gives an empty array and an end past
  // kWorkCapacity stops at the capacity.
  end = std::clamp(end, 0, kWorkCapacity);
  json.BeginArray();
  for (std::int32_t i = 0; i < end; ++i) json.Number(v.Work_Data[i]);
  json.EndArray();
}

void WriteStages(JsonWriter& json, const Viewer& v) {
  json.BeginArray();
  for (int k = 0; k < StagesOfLoad(v); ++k) {
    const StageView stage = ViewOfStage(v, k);
    json.BeginObject();
    json.Key("time");
    json.Number(stage.time);
    json.Key("speed");
    json.Number(stage.speed);
    // Drawn as ShowStage draws it: the points kept by the series' storage rule.
    Series drawn("stage", SeriesKind::Line, clWindowText);
    // The scratch series is built fresh for each stage, so no stage's points carry over into the
    // next.
    DrawStageCurve(stage, drawn);
    json.Key("points");
    WriteSeries(json, drawn);
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace

void WriteDump(JsonWriter& json, const LoadedRecord& record) {
  const Viewer& v = record.viewer();
  json.BeginObject();
  json.Key("loaded");
  json.Bool(record.Loaded());
  json.Key("messages");
  WriteLines(json, record.Messages());
  const std::optional<LoadFailure>& failure = record.Outcome().failure;
  // Only a failure of the General kind adds "reason"; with no failure or another kind the key is
  // absent, so readers must treat it as optional.
  if (failure && failure->kind == LoadFailure::Kind::General) {
    json.Key("reason");
    json.String(ReasonText(*failure));
  }
  json.Key("caption");
  json.String(v.Caption);
  json.Key("notes");
  WriteLines(json, v.Memo_Notes.lines);
  json.Key("notes_visible");
  json.Bool(v.Image_Notes.visible);
  json.Key("summary");
  WriteLines(json, v.Memo.lines);

  json.Key("stage_count");
  json.Integer(v.Stage_Count);
  json.Key("stage_now");
  json.Integer(v.Stage_Now);
  json.Key("work_pos");
  json.Integer(v.Work_Pos);
  json.Key("stage_span");
  json.BeginArray();
  // The whole Stage_Span array is written, while work_data and stages stop at the stages of the
  // load.
  for (const std::int32_t bound : v.Stage_Span) json.Integer(bound);
  json.EndArray();
  json.Key("work_data");
  WriteWorkData(json, v);
  json.Key("stages");
  WriteStages(json, v);

  json.Key("charts");
  json.BeginObject();
  // Each chart writes its own key from its name, so the keys of "charts" are the chart names, in
  // this order.
  for (const Chart* chart : {&v.Chart_Scan, &v.Chart_Work_0, &v.Chart_Check}) {
    WriteChart(json, *chart);
  }
  json.EndObject();

  json.Key("labels");
  json.BeginObject();
  WriteLabel(json, "Label_Time", v.Label_Time);
  WriteLabel(json, "Label_Sv", v.Label_Sv);
  WriteLabel(json, "Label_n", v.Label_n);
  // The speed buttons go through WriteLabel too, so only their text and visibility are written.
  WriteLabel(json, "SpeedButton_Left", v.SpeedButton_Left);
  WriteLabel(json, "SpeedButton_Reft", v.SpeedButton_Reft);
  json.EndObject();

  json.Key("timer_enabled");
  json.Bool(v.Time_Move.enabled);
  json.Key("move_ready");
  // Move_Ready is an integer flag, and any nonzero value is written as true.
  json.Bool(v.Move_Ready != 0);
  json.EndObject();
}

}  // namespace qta::cli
