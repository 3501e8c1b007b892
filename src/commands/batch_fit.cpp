/*
 * Runs one polynomial fit from file to report with no Session or console. A local Workspace
 * carries the data through the steps: the loader fills it, the order is checked against its point
 * count, the points are sorted, the fit stores its results beside them, and either the JSON writer
 * or the report formatter reads them back. Nothing reaches out until the fit has succeeded;
 * refusals and warnings go to err.
 */
#include "commands/batch_fit.h"

#include <algorithm>
#include <ostream>
#include <string_view>

#include "commands/lsq_fit_command.h"
#include "core/number_forms.h"
#include "data/fit_report.h"
#include "data/point_file.h"
#include "numerics/point_order.h"
#include "numerics/polynomial_fit.h"

namespace kurvato {
namespace {

// A Real as JSON: the digits of the standard real field, without its
// padding. The field's forms (d.dddE+dd) are JSON numbers as they stand.
std::string JsonNumber(Real value, const Build& build) {
  std::string field = RealField(value, build);
  field.erase(0, field.find_first_not_of(' '));
  return field;
}

// A value in data units that may lie beyond the Real range (the report's
// field of stars): null then.
std::string JsonDataUnits(Real normalised, Real favg, const Build& build) {
  // The product throws RealOverflow when it leaves the Real range. Catching it for each value
  // turns just that one into null, and the rest of the row and the later rows are still written.
  try {
    return JsonNumber(normalised * favg, build);
  } catch (const RealOverflow&) {
    return "null";
  }
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

void WriteJson(std::ostream& out, const Workspace& ws, const Build& build) {
  auto list = [&](const CoefArray& values) {
    std::string s = "[";
    // Coefficients count from 1: a fit of order 2 has NumTerms 3 and lists values[1] to values[3].
    for (int k = 1; k <= ws.NumTerms; ++k) {
      if (k > 1) s += ", ";
      s += JsonNumber(values[k], build);
    }
    return s + "]";
  };
  out << "{\n"
      << "  \"program\": " << JsonString(build.programName) << ",\n"
      << "  \"version\": " << JsonString(FixedPoint(build.version, 4, 2)) << ",\n"
      << "  \"points\": " << ws.NumPoints << ",\n"
      << "  \"order\": " << ws.NumTerms - 1 << ",\n"
      << "  \"xavg\": " << JsonNumber(ws.Xavg, build) << ",\n"
      << "  \"favg\": " << JsonNumber(ws.Favg, build) << ",\n"
      << "  \"coefficients\": " << list(ws.A) << ",\n"
      << "  \"errors\": " << list(ws.CoefErrors) << ",\n"
      << "  \"correlation\": " << JsonNumber(ws.CorrCoef, build) << ",\n"
      << "  \"rows\": [";
  for (int i = 1; i <= ws.NumPoints; ++i) {
    out << (i > 1 ? ",\n    " : "\n    ") << "{\"x\": " << JsonNumber(ws.X[i], build)
        << ", \"f\": " << JsonNumber(ws.Fx[i], build)
        << ", \"fcalc\": " << JsonDataUnits(ws.FCalc[i], ws.Favg, build)
        << ", \"resid\": " << JsonDataUnits(ws.Resid[i], ws.Favg, build) << "}";
  }
  out << "\n  ]\n}\n";
}

}  // namespace

int BatchFit(const Build& build, const BatchFitRequest& request, std::ostream& out,
             std::ostream& err) {
  const std::string program(build.programName);
  Workspace ws;
  if (std::optional<std::string> why = LoadPointFile(build, request.file, ws)) {
    err << program << ": " << RefusalLine(*why) << '\n';
    return 1;
  }
  // A polynomial of order n has n + 1 coefficients and needs at least as many points, so 5 points
  // allow order 4 at most. A single point makes maxOrder 0, and every order is then refused.
  const int maxOrder = std::min<int>(kMaxFitOrder, ws.NumPoints - 1);
  if (request.order < 1 || request.order > maxOrder) {
    err << program << ": --order must be 1 to " << maxOrder << " for " << ws.NumPoints
        << " points\n";
    return 2;
  }
  SortPoints(ws.X, ws.Fx, ws.NumPoints);
  // One term for each power from 0 up to the order; the range check above keeps the sum well
  // inside int16_t.
  ws.NumTerms = static_cast<std::int16_t>(request.order + 1);
  FitOutcome outcome = FitPolynomial(build, ws.Xavg, ws.Favg, ws.X, ws.Fx, ws.FCalc, ws.Resid, ws.A,
                                     ws.CoefErrors, ws.CorrCoef, ws.NumPoints, ws.NumTerms);
  if (!outcome.Fitted()) {
    err << program << ": " << FitRefusalLine(outcome, ws.NumTerms) << '\n';
    return 1;
  }
  if (outcome.cautionTerm != 0) {
    for (const std::string& line : CautionLines(build, outcome, ws.NumTerms)) {
      err << program << ": " << line << '\n';
    }
  }
  ws.HaveFit = true;
  if (request.json) {
    WriteJson(out, ws, build);
  } else {
    for (const std::string& line : ReportLines(ws, build)) out << line << '\n';
  }
  return 0;
}

}  // namespace kurvato
