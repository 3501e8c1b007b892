#include "front_ends/terminal/picture_updates.h"

#include "pc/video.h"

namespace kurvato {

bool PictureUpdates::Shows(const Video& video, const TextScreen& text) const {
  if (!shownValid_ || video.Width() != shownWidth_ || video.Height() != shownHeight_ ||
      video.Pixels() != shownPixels_) {
    return false;
  }
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) {
      if (!(text.At({c, r}) == shownCells_[(r - 1) * kScreenColumns + (c - 1)])) return false;
    }
  }
  return true;
}

PictureUpdates::Step PictureUpdates::Consider(Moment moment, TimePoint now, const Video& video,
                                              const TextScreen& text) {
  if (moment == Moment::kWait) {
    waited_ = true;
    lastWait_ = now;
  } else if (waited_ && now - lastWait_ < kPollsAlone) {
    return Step::kNone;
  }
  if (Shows(video, text)) return Step::kNone;
  if (now < NextChance()) return Step::kLater;
  shownValid_ = true;
  shownWidth_ = video.Width();
  shownHeight_ = video.Height();
  shownPixels_ = video.Pixels();
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) {
      shownCells_[(r - 1) * kScreenColumns + (c - 1)] = text.At({c, r});
    }
  }
  return Step::kSend;
}

}  // namespace kurvato
