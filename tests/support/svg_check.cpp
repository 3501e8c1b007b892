#include "support/svg_check.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kurvato::testing {
namespace {

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

bool HaveSvgRenderer() {
  return std::system("command -v rsvg-convert > /dev/null 2>&1") == 0;
}

bool RenderSvg(const std::string& svgPath, int width, int height, RgbPicture& picture) {
  const std::string png = svgPath + ".rendered.png";
  const std::string command = "rsvg-convert -b none -w " + std::to_string(width) + " -h " +
                              std::to_string(height) + " -o " + Quoted(png) + " " + Quoted(svgPath);
  if (std::system(command.c_str()) != 0) return false;
  const bool ok = ReadPng(png, picture);
  std::filesystem::remove(png);
  return ok;
}

SvgFacts ReadSvgFacts(const std::string& svgPath) {
  SvgFacts facts;
  const std::string out = svgPath + ".facts";
  const std::string command = "python3 " +
                              Quoted(KURVATO_SOURCE_DIR "/tests/support/svg_facts.py") + " " +
                              Quoted(svgPath) + " > " + Quoted(out);
  const bool parsed = std::system(command.c_str()) == 0;
  std::ifstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "size") {
      words >> facts.width >> facts.height;
    } else if (key == "background") {
      words >> facts.background;
    } else if (key == "markers") {
      words >> facts.markers;
    } else if (key == "text") {
      SvgFacts::Text t{};
      words >> t.baseline;
      std::string rest;
      std::getline(words, rest);
      const std::size_t bar = rest.find('|');
      t.x = std::atoi(rest.substr(0, bar).c_str());
      t.content = rest.substr(bar + 1);
      facts.texts.push_back(t);
    }
  }
  std::filesystem::remove(out);
  facts.parsed = parsed;
  return facts;
}

std::vector<bool> TextCells(const SvgFacts& facts, int width, int height, int cellWidth,
                            int cellHeight) {
  std::vector<bool> mask(static_cast<std::size_t>(width) * height, false);
  for (const SvgFacts::Text& t : facts.texts) {
    int characters = 0;
    for (unsigned char c : t.content) characters += (c & 0xC0) != 0x80;
    const int top = t.baseline / cellHeight * cellHeight;
    const int left = t.x / cellWidth * cellWidth;
    for (int y = top; y < std::min(top + cellHeight, height); ++y) {
      for (int x = left; x < std::min(left + characters * cellWidth, width); ++x) {
        mask[static_cast<std::size_t>(y) * width + x] = true;
      }
    }
  }
  return mask;
}

}  // namespace kurvato::testing
