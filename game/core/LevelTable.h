#pragma once
#include <algorithm>
#include <cassert>
#include <vector>

namespace Data {

// Level tables: row i holds the value at level i and the price of reaching it; the last
// row is the maximum level. A lookup clamps the level to the table, so a level that is
// stale or was tampered with reads the nearest row instead of memory past the table.
template <class Row> const Row& RowAt(const std::vector<Row>& rows, int level)
{
    assert(!rows.empty() && "a level table needs at least one row: check the tuning data");
    return rows[size_t(std::clamp(level, 0, int(rows.size()) - 1))];
}

template <class Row> int MaxLevel(const std::vector<Row>& rows) { return int(rows.size()) - 1; }

}  // namespace Data
