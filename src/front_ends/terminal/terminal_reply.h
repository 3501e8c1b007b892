// What a terminal says about itself when asked before the program starts:
// whether it shows kitty or sixel pictures, and how big its cells are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kurvato {

enum class PictureProtocol { kKitty, kSixel, kBlocks };

struct TerminalReplies {
  bool kittyGraphics = false;  // the kitty query was answered OK
  bool answeredDeviceAttributes = false;
  std::vector<int> deviceAttributes;          // the DA1 parameters after "?"
  bool sixel = false;                         // DA1 parameter 4
  int cellWidth = 0, cellHeight = 0;          // pixels of one cell; 0 when not told
  int textAreaWidth = 0, textAreaHeight = 0;  // pixels of the whole text area
};

// The image id the kitty query asks about.
inline constexpr int kKittyQueryId = 31;

// The bytes that ask: a kitty graphics query (a one-pixel image the terminal
// checks but does not keep), the cell size and the text area's size in
// pixels, and last the primary device attributes, which every terminal
// answers, so that their reply marks the end of all the others.
std::string TerminalQueryText();

// Reads whatever the terminal sent back, in any order, with any unrelated
// bytes between the replies (keys typed meanwhile, replies to other queries).
TerminalReplies ParseTerminalReplies(std::string_view bytes);

// True when bytes hold the end of the device attributes reply, after which
// no more replies are coming.
bool RepliesComplete(std::string_view bytes);

struct TerminalEnvironment {
  bool insideTmux = false;    // TMUX is set: images do not pass through
  bool insideScreen = false;  // TERM starts with "screen" and TMUX is not set
};

TerminalEnvironment EnvironmentFromVariables(const char* tmux, const char* term);

// The best way to show the graphics screen: kitty pictures, then sixel,
// then characters. Under a multiplexer that would swallow the pictures,
// always characters.
PictureProtocol ChooseProtocol(const TerminalReplies& replies, const TerminalEnvironment& env);

struct PixelSize {
  int width = 0;
  int height = 0;
};

// The pixel size of one cell: as told, else from the text area's size over
// its columns and rows; zero when neither is known.
PixelSize CellPixels(const TerminalReplies& replies, int columns, int rows);

}  // namespace kurvato
