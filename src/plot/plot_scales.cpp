#include "plot/plot_scales.h"

#include <string>

#include "core/number_forms.h"
#include "numerics/array_min_max.h"
#include "pc/pc_key.h"
#include "session/prompts.h"
#include "session/screens.h"

namespace kurvato {
namespace {

bool WithinLimit(Real v) {
  return v >= Real::FromInt(-kScaleLimit) && v <= Real::FromInt(kScaleLimit);
}

// A single value v gets 25% on either side of it.
void SingleValueRule(Real& Min, Real& Max, Real v) {
  if (Min != Max) return;
  try {
    Real low = v * Real::Exact(0.75);
    Real high = v * Real::Exact(1.25);
    if (Max >= Real()) {
      Min = low;
      Max = high;
    } else {
      Max = low;
      Min = high;
    }
  } catch (const RealOverflow&) {
    // Far beyond the scale limit: the range check refuses it as it stands.
  }
}

void RangeError(Console& con, const char* variable) {
  con.TextColor(colour::kLightRed);
  con.WriteLine();
  con.WriteLine(ScaleRangeLine(variable));
  con.WriteLine("plotting without first running through LSQFIT");
  con.WriteLine();
  con.TextColor(colour::kLightRed);
  con.WriteLine("HIT ANY KEY TO CONTINUE");
  con.TextColor(colour::kYellow);
}

// Reads one scale value at its prompt until it is valid; the rest of the
// typed line stays for the next read.
template <typename Valid>
void ReadScale(Session& s, const std::string& prompt, Real& value, Valid valid) {
  Console& con = s.con();
  auto row = static_cast<std::uint8_t>(con.WhereY());
  for (;;) {
    con.Write(prompt);
    con.ClearToEndOfLine();
    bool ok = PromptReal(s, value, LineRest::kKeep);
    if (ok && WithinLimit(value) && valid()) return;
    BeepAt(s, 1, row);
  }
}

void ScaleDialogue(Session& s, const char* axis, Real& Min, Real& Max) {
  Console& con = s.con();
  std::string min = std::string("Min ") + axis + ": ";
  std::string max = std::string("Max ") + axis + ": ";
  con.Write(min + RealField(Min, s.build) + " " + max + RealField(Max, s.build) + " change?");
  if (AnswerKey(s) != 'Y') return;
  ReadScale(s, min, Min, [] { return true; });
  // A maximum equal to the minimum (or as good as) leaves nothing to divide
  // the frame by.
  ReadScale(s, max, Max, [&] { return !RangeTooNarrow(Min, Max); });
}

}  // namespace

bool RangeTooNarrow(Real min, Real max) {
  // Every frame is narrower than 1000 pixels.
  return (Abs(max - min) / Real::FromInt(1000)).IsZero();
}

const char* DefaultPlotScales(Workspace& ws) {
  ArrayMinMax(ws.XMin, ws.XMax, ws.X, ws.NumPoints);
  ArrayMinMax(ws.YMin, ws.YMax, ws.Fx, ws.NumPoints);
  int last = ws.NumPoints > 0 ? ws.NumPoints : 1;
  SingleValueRule(ws.XMin, ws.XMax, ws.X[last]);
  SingleValueRule(ws.YMin, ws.YMax, ws.Fx[last]);
  if (!WithinLimit(ws.XMin) || !WithinLimit(ws.XMax)) return "X";
  if (!WithinLimit(ws.YMin) || !WithinLimit(ws.YMax)) return "Y";
  // All values 0 (or too close to tell apart on the screen): a unit range
  // around zero instead of a range that nothing can be divided by.
  if (RangeTooNarrow(ws.XMin, ws.XMax)) {
    ws.XMin = Real::FromInt(-1);
    ws.XMax = Real::FromInt(1);
  }
  if (RangeTooNarrow(ws.YMin, ws.YMax)) {
    ws.YMin = Real::FromInt(-1);
    ws.YMax = Real::FromInt(1);
  }
  return nullptr;
}

std::string ScaleRangeLine(const char* variable) {
  return std::string("ERROR: The ") + variable + " variable must be within -32767 to 32767 when";
}

bool SetPlotScales(Session& s) {
  Workspace& ws = s.ws;
  Console& con = s.con();
  if (!ws.AutoScale) {
    con.Write("Would you like to use existing plot scales (N/Y=CR)? ");
    if (AnswerKey(s) == 'N') ws.AutoScale = true;
  }
  if (!ws.AutoScale) return true;

  if (const char* variable = DefaultPlotScales(ws)) {
    RangeError(con, variable);
    return false;
  }
  ScaleDialogue(s, "X", ws.XMin, ws.XMax);
  ScaleDialogue(s, "Y", ws.YMin, ws.YMax);
  ws.AutoScale = false;
  return true;
}

}  // namespace kurvato
