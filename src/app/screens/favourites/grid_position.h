#pragma once

#include <cstdlib>

namespace KIVO::App {

/// One cell of the jagged grid: row `i`, column `j` and the cell index i × columns + j. `empty` marks "no cell".
struct GridPosition {
    int i = -1;
    int j = -1;
    int index = -1;
    bool empty = true;

    static GridPosition Empty() { return {}; }
    /// The cell of a cell index.
    static GridPosition GetGridPosition(int columns, int index) {
        return {index / columns, index % columns, index, false};
    }
    /// The cell at row `i`, column `j`.
    static GridPosition GetGridPosition(int columns, int i, int j) { return {i, j, j + columns * i, false}; }

    bool isEmpty() const { return empty; }
    /// Distance in grid steps, as the grid counts nearness to its centre.
    int CalculateManhatanDistance(const GridPosition& target) const {
        return std::abs(target.i - i) + std::abs(target.j - j);
    }
    bool operator==(const GridPosition&) const = default;
};

/// A free cell in the grid's queue with its distance to the centre cell.
struct DistanceVO {
    GridPosition gridPosition;
    int distance = 0;
};

}  // namespace KIVO::App
