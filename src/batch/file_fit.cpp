#include "batch/file_fit.h"

#include <algorithm>

#include "batch/batch_pictures.h"
#include "formats/csv_table.h"
#include "formats/data_file_lines.h"
#include "formats/fit_messages.h"
#include "formats/point_file.h"
#include "formats/smoothing_messages.h"
#include "numerics/point_order.h"
#include "numerics/polynomial_fit.h"
#include "numerics/smoothing.h"
#include "os/dos_path.h"
#include "os/text_file.h"
#include "os/text_file_source.h"

namespace kurvato {
namespace {

// Standard input has no name to tell its kind: it is a data file when it
// reads as one, and otherwise a table in whatever separator it uses.
PointFile ReadInputPoints(const Build& build, const std::string& name, const StandardInput& input) {
  if (!input.error.empty()) {
    PointFile out;
    out.refusal = "Cannot read " + name + ": " + input.error;
    return out;
  }
  TextFileSource source;
  source.file.OpenBytes(input.bytes);
  PointFile dataFile = ReadPointsAs(build, name, source, TableKind::kNone);
  if (!dataFile.refusal) return dataFile;
  source.file.OpenBytes(input.bytes);
  return ReadPointsAs(build, name, source, TableKind::kCsv);
}

// What S writes after this fit, to a new file or over an old one; Save's
// line when it could not.
std::string SaveFit(const Build& build, const Workspace& ws, const std::string& name) {
  std::vector<std::string> lines;
  try {
    lines = SavedLines(ws, build, TableKindOf(name), true);
  } catch (const RealOverflow&) {
    return kSaveTooLargeLine;
  }
  std::optional<std::string> path = NativePathForFile(name);
  if (!path) return SaveFailureLine(name, "Path not found");
  TextFileWriter out;
  out.Create(*path);
  for (const std::string& line : lines) out.WriteLine(line);
  if (!out.Commit()) return SaveFailureLine(name, out.Error());
  return "";
}

}  // namespace

FileFit FitFile(const Build& build, const BatchRequest& request, const std::string& file,
                const StandardInput& standardInput) {
  FileFit fit;
  fit.ws = std::make_unique<Workspace>();
  Workspace& ws = *fit.ws;
  const bool fromInput = file == kStandardInputName;
  PointFile points;
  if (fromInput) {
    fit.name = file;
    points = ReadInputPoints(build, fit.name, standardInput);
  } else {
    // A name the system gives: opened as it stands, shown as names from the disk are.
    SystemNamedText named = OpenSystemNamedText(DataFileNameOf(file));
    fit.name = named.name;
    points = ReadPointFile(build, fit.name, named.opened);
  }
  TakePoints(points, fit.name, ws);
  if (points.refusal) {
    fit.message = RefusalLine(*points.refusal);
    return fit;
  }
  fit.status = FileStatus::kRefused;
  if (request.smoothOrder != 0) {
    if (!AcceptedSmoothOrder(request.smoothOrder, ws.NumPoints)) {
      fit.message = SmoothOrderRefusalLine(ws.NumPoints);
      return fit;
    }
    if (!SmoothArray(build, ws.NumPoints, request.smoothOrder, ws.Fx)) {
      fit.message = kSmoothingTooLargeLine;
      return fit;
    }
  }
  const int maxOrder = std::min<int>(kMaxFitOrder, ws.NumPoints - 1);
  const int lastOrder =
      request.scan ? (request.lastOrder != 0 ? request.lastOrder : maxOrder) : request.order;
  if (request.order < 1 || lastOrder > maxOrder) {
    fit.orderBeyondPoints = true;
    fit.message = "--order must be 1 to " + std::to_string(maxOrder) + " for " +
                  std::to_string(ws.NumPoints) + " points";
    return fit;
  }
  SortPoints(ws.X, ws.Fx, ws.NumPoints);
  if (request.scan) {
    fit.scan = ScanOrders(build, ws.X, ws.Fx, ws.NumPoints, request.order, lastOrder);
    fit.status = FileStatus::kScanned;
    return fit;
  }
  ws.NumTerms = static_cast<std::int16_t>(request.order + 1);
  PolynomialFit result = FitPolynomial(build, ws.X, ws.Fx, ws.NumPoints, ws.NumTerms);
  if (!result.Fitted()) {
    fit.message = FitRefusalLine(result.outcome, ws.NumTerms);
    return fit;
  }
  if (result.outcome.cautionTerm != 0)
    fit.caution = CautionLines(build, result.outcome, ws.NumTerms);
  // The bands are written in the JSON only, and cost an exact solution.
  const bool bands = !request.at.empty() && request.output != BatchOutput::kReport;
  fit.figures = FiguresOf(build, request, result.result, ws.X, ws.Fx, ws.NumPoints, bands);
  StoreFit(result.result, ws);
  ws.HaveFit = true;
  fit.status = FileStatus::kFitted;
  if (!request.at.empty()) {
    const FitResult inForce = FitInForce(ws);
    for (std::size_t i = 0; i < request.at.size(); ++i) {
      const Real X = request.at[i];
      fit.at.push_back(
          {X, FitValueAt(inForce, X), bands, bands ? fit.figures.bands[i] : std::nullopt});
    }
  }
  if (!request.saveName.empty()) {
    fit.saveFailure = SaveFit(build, ws, SaveNameFor(request.saveName, file));
  }
  if (request.pictures.Wanted()) {
    BatchPictures pictures = request.pictures;
    if (!pictures.pngFile.empty()) pictures.pngFile = PictureNameFor(pictures.pngFile, file);
    if (!pictures.svgFile.empty()) pictures.svgFile = PictureNameFor(pictures.svgFile, file);
    fit.pictureFailures = WriteBatchPictures(build, ws, pictures);
  }
  return fit;
}

}  // namespace kurvato
