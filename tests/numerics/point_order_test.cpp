/*
 * Checks that SortPoints puts the first n keys in ascending order and carries each companion along
 * with its key. A table of small cases pins the exact permutation, ties included, and the elements
 * past n. A second test fills the arrays to kMaxPoints and checks order and pairing by a formula
 * instead of a stored result. SwapReals is checked apart from the sort, on stored bytes.
 */
#include "numerics/point_order.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kurvato {
namespace {

// The test indexes the other three sequences by the length of keys, so all four must be equally
// long.
struct SortCase {
  const char* name;
  std::vector<double> keys;
  std::string companions;  // one letter per point, to follow each point
  std::vector<double> sortedKeys;
  // Tells tied points apart: in ManyRepeats a stable sort would leave bdgcfhae, not gbdcfhae.
  std::string sortedCompanions;
};

const SortCase kSortCases[] = {
    {"Empty", {}, "", {}, ""},
    {"One", {5}, "a", {5}, "a"},
    {"TwoInOrder", {1, 2}, "ab", {1, 2}, "ab"},
    {"TwoEqual", {2, 2}, "ab", {2, 2}, "ab"},
    {"TwoExchanged", {2, 1}, "ab", {1, 2}, "ba"},
    {"Sorted", {1, 2, 3, 4, 5}, "abcde", {1, 2, 3, 4, 5}, "abcde"},
    {"Descending", {9, 7, 5, 3, 1, 0}, "abcdef", {0, 1, 3, 5, 7, 9}, "fedcba"},
    // Not stable: the two points at 1 change places on the way.
    {"EqualKeysReordered", {2, 1, 1, 0}, "abcd", {0, 1, 1, 2}, "dcba"},
    // Repeated keys leave in the order these exact passes give, which neither
    // a stable sort nor another gap sequence reproduces.
    {"ManyRepeats", {3, 1, 2, 1, 3, 2, 1, 2}, "abcdefgh", {1, 1, 1, 2, 2, 2, 3, 3}, "gbdcfhae"},
    {"ManyRepeatsTen",
     {5, 3, 3, 1, 3, 5, 1, 1, 3, 5},
     "abcdefghij",
     {1, 1, 1, 3, 3, 3, 3, 5, 5, 5},
     "hgdebcifaj"},
    {"SignsAndZero", {3, -1, 0, -5}, "abcd", {-5, -1, 0, 3}, "dbca"},
};

class SortTable : public ::testing::TestWithParam<SortCase> {};

// GoogleTest finds this through the namespace of SortCase, so it must stay beside that type.
void PrintTo(const SortCase& tc, std::ostream* os) {
  *os << tc.name;
}

TEST_P(SortTable, SortsByKeyWithCompanions) {
  const SortCase& tc = GetParam();
  PointArray key, companion;
  // Beyond N the arrays hold values that must stay where they are.
  key.Fill(Real::FromInt(-100));
  // Neither fill value occurs among the keys or letter codes, so an element crossing the boundary
  // at n shows.
  companion.Fill(Real::FromInt(-200));
  auto n = static_cast<std::int16_t>(tc.keys.size());
  for (int i = 1; i <= n; ++i) {
    key[i] = Real::FromDouble(tc.keys[i - 1]);
    companion[i] = Real::FromInt(tc.companions[i - 1]);
  }
  SortPoints(key, companion, n);
  for (int i = 1; i <= n; ++i) {
    EXPECT_EQ(key[i].ToDouble(), tc.sortedKeys[i - 1]) << "point " << i;
    EXPECT_EQ(static_cast<char>(companion[i].ToDouble()), tc.sortedCompanions[i - 1])
        << "point " << i;
  }
  // For Empty, n is 0 and this covers the whole of both arrays.
  for (int i = n + 1; i <= kMaxPoints; ++i) {
    ASSERT_EQ(key[i], Real::FromInt(-100));
    ASSERT_EQ(companion[i], Real::FromInt(-200));
  }
}

// Case names become test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(SortPoints, SortTable, ::testing::ValuesIn(kSortCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SortPoints, FullTableEndsAscendingWithItsPairs) {
  PointArray key, companion;
  for (int i = 1; i <= kMaxPoints; ++i) {
    int k = (i * 7907) % 311 - 150;  // scattered, with repeats
    key[i] = Real::FromInt(k);
    // The companion is computable from its key: i = 1 gives k = 132 - 150 = -18 and companion -53.
    companion[i] = Real::FromInt(k * 3 + 1);
  }
  SortPoints(key, companion, kMaxPoints);
  for (int i = 1; i <= kMaxPoints; ++i) {
    if (i > 1) {
      ASSERT_LE(key[i - 1], key[i]);
    }
    ASSERT_EQ(companion[i], key[i] * Real::FromInt(3) + Real::FromInt(1));
  }
}

TEST(SwapReals, ExchangesBitForBit) {
  Real a = Real::FromDouble(0.1), b = -Real::Max();
  std::uint8_t before[2][6], after[2][6];
  // Taken before the call, because SwapReals changes both operands in place.
  a.ToBytes(before[0]);
  b.ToBytes(before[1]);
  SwapReals(a, b);
  a.ToBytes(after[0]);
  b.ToBytes(after[1]);
  EXPECT_EQ(std::memcmp(after[0], before[1], 6), 0);
  EXPECT_EQ(std::memcmp(after[1], before[0], 6), 0);
}

}  // namespace
}  // namespace kurvato
