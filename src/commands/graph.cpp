#include "commands/graph.h"

#include <algorithm>
#include <iterator>

#include "pc/pc_key.h"
#include "plot/plot_graph.h"
#include "session/prompts.h"
#include "session/screens.h"

namespace kurvato {
namespace {

// A grid option: its key, the line that confirms it, and what it sets.
struct GridOption {
  char key;
  const char* confirmation;
  void (*apply)(Workspace& ws);
};

constexpr GridOption kGridOptions[] = {
    {'H', "Horizontal Grid Selected", [](Workspace& ws) { ws.HorzGrid = true; }},
    {'V', "Vertical Grid Selected", [](Workspace& ws) { ws.VertGrid = true; }},
    {'B', "Horizontal and Vertical Grid Selected",
     [](Workspace& ws) { ws.HorzGrid = ws.VertGrid = true; }},
    {'N', "No Grids Selected", [](Workspace& ws) { ws.HorzGrid = ws.VertGrid = false; }},
    {'D', "Dense Grid Selected", [](Workspace& ws) { ws.DenseGrid = true; }},
    {'S', "Sparse Grid Selected", [](Workspace& ws) { ws.DenseGrid = false; }},
};

// How long a confirmation stays before the options line comes back.
constexpr int kConfirmationMs = 500;

}  // namespace

void Graph(Session& s) {
  Workspace& ws = s.ws;
  Console& con = s.con();
  TopLineScreen(s);
  con.ClearToEndOfLine();
  for (;;) {
    con.GotoXY(1, 1);
    con.Write("Go=C/R  Title  Horz-Grid  Vert-Grid  Both-Grid  No-Grid  Sparse  Dense   Quit");
    con.GotoXY(1, 1);
    const char k = UpperKey(con.ReadCharKey());
    con.ClearToEndOfLine();
    con.GotoXY(1, 1);
    const auto* grid = std::find_if(std::begin(kGridOptions), std::end(kGridOptions),
                                    [k](const GridOption& o) { return o.key == k; });
    if (grid != std::end(kGridOptions)) {
      con.Write(grid->confirmation);
      grid->apply(ws);
      con.Delay(kConfirmationMs);
    } else if (k == 'T') {
      con.Write("TITLE: ");
      ws.Title.clear();
      ws.Title = PromptLine(s, kMaxTitleLength);
    } else if (k == 'G' || k == key::kEnter) {
      WorkScreen(s);
      con.ClearScreen();
      ws.InterpCursor = false;
      PlotGraph(s, ws.HaveFit);
      con.Write("\a");
      return;
    } else if (k == 'Q' || k == key::kEsc) {
      MenuScreen(s);
      return;
    }
  }
}

}  // namespace kurvato
