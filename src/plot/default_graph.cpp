#include "plot/default_graph.h"

#include "pc/front_end.h"
#include "pc/pc.h"
#include "plot/plot_graph.h"
#include "plot/plot_scales.h"
#include "session/screens.h"
#include "session/session.h"

namespace kurvato {
namespace {

// A plot without the cursor reads no key: a wait for one would end the run.
class NoOneAtTheKeys : public FrontEnd {
 public:
  void WaitForKey() override { throw InputExhausted(); }
  void PollKeys() override {}
  void Delay(int) override {}
  void Bell() override {}
};

}  // namespace

DefaultGraph DrawDefaultGraph(const Build& build, const Workspace& data, Adapter adapter) {
  NoOneAtTheKeys keys;
  Pc pc(keys);
  pc.video.adapter = adapter;
  Session s(pc, build);
  Workspace& ws = s.ws;
  ws = data;
  ws.Title.clear();
  ws.HorzGrid = ws.VertGrid = ws.DenseGrid = false;
  ws.ColorDisplay = true;
  ws.AutoScale = true;
  ws.InterpCursor = false;
  // As the Graph command goes to the plot.
  WorkScreen(s);
  pc.console.ClearScreen();
  DefaultGraph graph;
  if (const char* variable = DefaultPlotScales(ws)) {
    graph.refusal = ScaleRangeLine(variable);
    return graph;
  }
  DrawPlot(s, ws.HaveFit);
  graph.video = std::move(pc.video);
  return graph;
}

}  // namespace kurvato
