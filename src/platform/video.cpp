#include "platform/video.h"

namespace kurvato {

void Video::DrawTextCell(CellPos, std::uint8_t, std::uint8_t) {}
void Video::FillTextCells(CellPos, CellPos, std::uint8_t) {}
void Video::ScrollTextUp(CellPos, CellPos, std::uint8_t) {}

}  // namespace kurvato
