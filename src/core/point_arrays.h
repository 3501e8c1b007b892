// The fixed-capacity arrays of points and coefficients, and their limits.
#pragma once

#include <array>
#include <cstddef>

#include "core/real.h"

namespace kurvato {

inline constexpr int kMaxPoints = 300;
inline constexpr int kMaxFitOrder = 14;
inline constexpr int kMaxTerms = kMaxFitOrder + 1;

// A fixed-capacity array indexed from 1, as the data set and the fit are
// numbered. An index outside 1..N is an internal error, never a silent write.
template <typename T, int N>
class OneBased {
 public:
  T& operator[](int i) { return items_.at(static_cast<std::size_t>(i - 1)); }
  const T& operator[](int i) const { return items_.at(static_cast<std::size_t>(i - 1)); }
  // The items from index 1 on, for loops that check their range once.
  const T* Data() const { return items_.data(); }
  void Fill(const T& v) { items_.fill(v); }
  static constexpr int Size() { return N; }
  friend bool operator==(const OneBased&, const OneBased&) = default;

 private:
  std::array<T, N> items_{};
};

using PointArray = OneBased<Real, kMaxPoints>;
using CoefArray = OneBased<Real, kMaxTerms>;

inline constexpr std::size_t kMaxPathLength = 255;
inline constexpr std::size_t kMaxTitleLength = 60;
// A data file's heading line, and a table's header row, as kept.
inline constexpr std::size_t kMaxHeadingLength = 60;

}  // namespace kurvato
