#include "batch/batch_fit.h"

#include <algorithm>
#include <ostream>

#include "batch/fit_figures.h"
#include "core/cp437_text.h"
#include "formats/fit_json.h"
#include "formats/fit_messages.h"
#include "formats/order_scan_json.h"
#include "formats/order_scan_lines.h"
#include "formats/point_file.h"
#include "formats/report_lines.h"
#include "numerics/order_scan.h"
#include "numerics/point_order.h"
#include "numerics/polynomial_fit.h"
#include "os/text_file_source.h"

namespace kurvato {

int BatchFit(const Build& build, const BatchFitRequest& request, std::ostream& out,
             std::ostream& err) {
  const std::string program(build.programName);
  Workspace ws;
  const SystemNamedText file = OpenSystemNamedText(DataFileNameOf(request.file));
  if (std::optional<std::string> why = LoadPointFile(build, file.name, file.opened, ws)) {
    err << program << ": " << Cp437ToUtf8(RefusalLine(*why)) << '\n';
    return 1;
  }
  const int maxOrder = std::min<int>(kMaxFitOrder, ws.NumPoints - 1);
  const int lastOrder =
      request.scan ? (request.lastOrder != 0 ? request.lastOrder : maxOrder) : request.order;
  if (request.order < 1 || lastOrder > maxOrder) {
    err << program << ": --order must be 1 to " << maxOrder << " for " << ws.NumPoints
        << " points\n";
    return 2;
  }
  SortPoints(ws.X, ws.Fx, ws.NumPoints);
  if (request.scan) {
    OrderScan scan = ScanOrders(build, ws.X, ws.Fx, ws.NumPoints, request.order, lastOrder);
    if (request.json) {
      WriteOrderScanJson(out, scan, ws.NumPoints, build);
    } else {
      for (const std::string& line : OrderScanLines(scan, ws.NumPoints)) out << line << '\n';
    }
    return 0;
  }
  ws.NumTerms = static_cast<std::int16_t>(request.order + 1);
  PolynomialFit fit = FitPolynomial(build, ws.X, ws.Fx, ws.NumPoints, ws.NumTerms);
  const FitOutcome& outcome = fit.outcome;
  if (!outcome.Fitted()) {
    err << program << ": " << FitRefusalLine(outcome, ws.NumTerms) << '\n';
    return 1;
  }
  if (outcome.cautionTerm != 0) {
    for (const std::string& line : CautionLines(build, outcome, ws.NumTerms)) {
      err << program << ": " << line << '\n';
    }
  }
  // The bands are written in the JSON only, and cost an exact solution.
  const FitFigures figures =
      FiguresOf(build, request, fit.result, ws.X, ws.Fx, ws.NumPoints, request.json);
  StoreFit(fit.result, ws);
  ws.HaveFit = true;
  if (request.json) {
    WriteJson(out, ws, build, JsonMembersOf(figures, build));
  } else {
    if (figures.expression) {
      out << *figures.expression << '\n';
    } else {
      for (const std::string& line : ReportLines(ws, build)) out << line << '\n';
    }
    for (const std::string& line : FigureLines(figures, build)) out << line << '\n';
  }
  if (!request.pictures.Wanted()) return 0;
  const std::vector<std::string> failures = WriteBatchPictures(build, ws, request.pictures);
  for (const std::string& failure : failures) err << program << ": " << failure << '\n';
  return failures.empty() ? 0 : 1;
}

}  // namespace kurvato
