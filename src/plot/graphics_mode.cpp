#include "plot/graphics_mode.h"

#include <string>

#include "pc/graphics.h"

namespace kurvato {

bool InitPlotGraphics(Session& s, GraphicsState& g) {
  Console& con = s.con();
  Video& video = s.pc.video;
  con.SetDirectVideo(false);
  g.GraphDriver = kDetect;
  InitGraph(video, g.GraphDriver, g.GraphMode, "");
  g.GraphErrorCode = GraphResult(video);
  if (g.GraphErrorCode != kGrOk) {
    con.WriteLine("Graphics error: " + GraphErrorMsg(video, g.GraphErrorCode) + "!");
    if (g.GraphErrorCode == kGrFileNotFound) {
      con.WriteLine("You must have the *.BGI file on the same path as Kurvato.EXE");
    }
    // Ending the program here would lose unsaved data; the key is left for
    // the command loop, as the command that comes next.
    con.WaitForKeyAvailable();
    return false;
  }
  con.BlankCellsForGraphics();
  g.MaxColor = GetMaxColor(video);
  g.ScreenMaxX = GetMaxX(video);
  g.ScreenMaxY = GetMaxY(video);
  return true;
}

void SetFullViewport(Session& s, const GraphicsState& g) {
  SetViewPort(s.pc.video, 0, 0, g.ScreenMaxX, g.ScreenMaxY, true);
}

void FreeCursorImage(GraphicsState& g) {
  g.CursorImage.reset();
  g.CursorImageSize = 0;
}

bool ColourDriver(const GraphicsState& g) {
  return g.GraphDriver == graph_driver::kEga || g.GraphDriver == graph_driver::kEga64 ||
         g.GraphDriver == graph_driver::kVga;
}

}  // namespace kurvato
