/*
 * Writes an Evaluation, together with the record's load outcome, as one JSON object through the
 * writer's nested calls. WriteEvaluation puts each key in a fixed order and calls a helper that
 * emits exactly one value after it. Absent measures become null instead of being left out. A
 * missing sweep is null in place of its whole object, while a stage without figures still writes
 * every key, each null.
 */
#include "app/cli/evaluation_json.h"

#include <optional>
#include <string>
#include <utility>

#include "evaluation/evaluation_text.h"

namespace qta::cli {
namespace {

// The double and bool overloads write an empty value as JSON null, so a reader can tell an
// unmeasured result from zero or false.
void WriteOptional(JsonWriter& json, const std::optional<double>& value) {
  if (value) {
    json.Number(*value);
  } else {
    json.Null();
  }
}

void WriteOptional(JsonWriter& json, const std::optional<bool>& value) {
  if (value) {
    json.Bool(*value);
  } else {
    json.Null();
  }
}

void WriteSweep(JsonWriter& json, const std::optional<SweepMeasure>& sweep) {
  if (!sweep) {
    json.Null();
    return;
  }
  json.BeginObject();
  json.Key("resonance_rpm");
  json.Number(sweep->resonance_rpm);
  json.Key("peak_g");
  json.Number(sweep->peak_g);
  json.Key("bandwidth_rpm");
  // The bandwidth can be missing even when the sweep itself was measured, and is then null.
  WriteOptional(json, sweep->bandwidth_rpm);
  json.Key("peaks");
  json.Integer(sweep->peaks);
  json.EndObject();
}

void WriteStage(JsonWriter& json, const StageMeasure& stage) {
  const std::optional<StageFigures>& f = stage.figures;
  json.BeginObject();
  json.Key("start_g");
  // Each figure is rewrapped as an optional so that a stage without figures falls through to null
  // for every key.
  WriteOptional(json, f ? std::optional(f->start_g) : std::nullopt);
  json.Key("end_g");
  WriteOptional(json, f ? std::optional(f->end_g) : std::nullopt);
  json.Key("max_g");
  WriteOptional(json, f ? std::optional(f->max_g) : std::nullopt);
  json.Key("flat");
  WriteOptional(json, f ? std::optional(f->flat) : std::nullopt);
  json.Key("shape");
  // The shape is written by its key name from NamesOf, and is null when either the figures or the
  // shape are missing.
  if (f && f->shape) {
    json.String(NamesOf(*f->shape).key);
  } else {
    json.Null();
  }
  json.EndObject();
}

void WriteItems(JsonWriter& json, const EvaluationItems& items) {
  json.BeginObject();
  // The fixed table makes the item keys come out in order a to f, each null where the item was not
  // measured.
  const std::pair<const char*, std::optional<bool>> lettered[] = {{"a", items.a}, {"b", items.b},
                                                                  {"c", items.c}, {"d", items.d},
                                                                  {"e", items.e}, {"f", items.f}};
  for (const auto& [letter, result] : lettered) {
    json.Key(letter);
    WriteOptional(json, result);
  }
  json.EndObject();
}

}  // namespace

void WriteEvaluation(JsonWriter& json, const LoadedRecord& record, const Evaluation& e) {
  json.BeginObject();
  json.Key("loaded");
  json.Bool(record.Loaded());
  json.Key("messages");
  json.BeginArray();
  for (const std::string& message : record.Messages()) json.String(message);
  json.EndArray();
  json.Key("before");
  WriteSweep(json, e.before);
  json.Key("after");
  WriteSweep(json, e.after);
  json.Key("stages");
  json.BeginArray();
  for (const StageMeasure& stage : e.stages) WriteStage(json, stage);
  json.EndArray();
  json.Key("items");
  WriteItems(json, e.items);
  json.Key("achieved");
  json.Bool(e.achieved);
  // What could not be measured, and why, in the texts the evaluation view shows.
  json.Key("unmeasured");
  json.BeginObject();
  // Each entry becomes a key named by its what, holding its why as the text; an empty list leaves
  // an empty object.
  for (const Unmeasured& value : UnmeasuredValues(e)) {
    json.Key(value.what);
    json.String(value.why);
  }
  json.EndObject();
  json.EndObject();
}

}  // namespace qta::cli
