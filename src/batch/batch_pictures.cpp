#include "batch/batch_pictures.h"

#include "pictures/snapshot.h"
#include "pictures/svg_picture.h"
#include "plot/default_graph.h"

namespace kurvato {

std::vector<std::string> WriteBatchPictures(const Build& build, const Workspace& ws,
                                            const BatchPictures& pictures) {
  const DefaultGraph graph = DrawDefaultGraph(build, ws, Adapter::kEga);
  if (!graph.refusal.empty()) return {"cannot plot: " + graph.refusal};
  std::vector<std::string> failures;
  if (!pictures.pngFile.empty() && !WriteScreenPng(pictures.pngFile, graph.video)) {
    failures.push_back("cannot write " + pictures.pngFile);
  }
  const SvgColours colours = pictures.light ? SvgColours::kLight : SvgColours::kScreen;
  if (!pictures.svgFile.empty() && !WriteSvg(pictures.svgFile, graph.video, colours)) {
    failures.push_back("cannot write " + pictures.svgFile);
  }
  return failures;
}

}  // namespace kurvato
