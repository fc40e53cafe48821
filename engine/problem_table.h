// The problems of the drill: a fixed table of 900 rows numbered from 1, and the six kinds of
// set that fill it.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <string_view>

struct ProblemRow {
  std::int32_t Operand1 = 0;
  std::int32_t Operand2 = 0;
  std::int32_t Answer = 0;

  friend bool operator==(const ProblemRow&, const ProblemRow&) = default;
  friend auto operator<=>(const ProblemRow&, const ProblemRow&) = default;
};

// Fixed storage, never allocated or freed: the largest sets fill every row.
class ProblemTable {
 public:
  static constexpr std::int32_t kRows = 900;

  ProblemRow& operator[](std::int32_t n) {
    assert(n >= 1 && n <= kRows);
    return rows_[static_cast<std::size_t>(n - 1)];
  }
  const ProblemRow& operator[](std::int32_t n) const {
    assert(n >= 1 && n <= kRows);
    return rows_[static_cast<std::size_t>(n - 1)];
  }

 private:
  std::array<ProblemRow, kRows> rows_{};
};

enum class ProblemKind {
  AddOneOne,
  AddTwoOne,
  SubEasy,
  SubOneDigit,
  TimesTable,
  TimesTableReverse
};

// Writes the set of `kind` into rows 1.. of `table` in its fixed order; returns the row count.
std::int32_t FillProblemRows(ProblemKind kind, ProblemTable& table);

// The sign shown between the operands. The two addition sets differ on purpose: the
// one-digit set shows the full-width plus, the two-digit set the narrow one.
std::u16string_view ProblemSign(ProblemKind kind);
