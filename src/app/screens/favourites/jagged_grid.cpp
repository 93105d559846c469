/*
 * Assigns favourites to cells and keeps the assignments in the settings store. A showing starts
 * with SetNumberOfElements, which fixes the column count and fills distanceQueue nearest first;
 * ReserveRecordedCells then takes recorded cells out of it, and AddElement places the favourites
 * one by one. RemoveElement and Swap later change cells and orders together and rewrite the
 * records. The column count must be set before a record is read, because a cell's index is
 * computed from it.
 */
#include "app/screens/favourites/jagged_grid.h"

#include <algorithm>

#include "app/screens/favourites/list_sort.h"
#include "base/strings.h"
#include "engine/settings/settings_store.h"

namespace KIVO::App {

namespace {

// A record naming a cell this many times beyond the grid's cell count is damaged, not a favourite placed far out:
// using it would grow the slot list without bound.
constexpr int FAR_OUT_FACTOR = 4;

std::string RecordKey(const std::string& productNumber) {
    return JaggedGrid::RECORD_PREFIX + productNumber;
}

}  // namespace

void JaggedGrid::SetDefaultOffsets() {
    sideToAltitude = SIDE_TO_ALTITUDE;
    offsetY = static_cast<float>(cellSize / 2);
}

// `x` scales the horizontal column pitch, while `y` is the drop of shifted columns in content
// units.
void JaggedGrid::SetOffsets(float x, float y) {
    sideToAltitude = x;
    offsetY = y;
}

void JaggedGrid::SetNumberOfElements(int numberOfElements) {
    _numberOfElements = std::max(0, numberOfElements);
    // The count divided by the rows, rounded up: 15 favourites in 3 rows give 5 columns, and the
    // default centre at row 1, column 3 gets index 1 × 5 + 3 = 8.
    columns = std::max(1, (_numberOfElements + rows - 1) / std::max(1, rows));
    const int centreIndex = static_cast<int>(static_cast<float>(centerRow) * static_cast<float>(columns) +
                                             static_cast<float>(centerColumn));
    const GridPosition centre = GridPosition::GetGridPosition(columns, centreIndex);
    std::vector<DistanceVO> cells;
    cells.reserve(static_cast<size_t>(_numberOfElements));
    for (int index = 0; index < _numberOfElements; ++index) {
        const GridPosition cell = GridPosition::GetGridPosition(columns, index);
        cells.push_back({cell, cell.CalculateManhatanDistance(centre)});
    }
    // Equal distances are common here, and their order after this unstable sort decides which cell
    // is handed out first.
    SortList(cells, [](const DistanceVO& a, const DistanceVO& b) { return a.distance - b.distance; });
    distanceQueue.assign(cells.begin(), cells.end());
    _elements.assign(static_cast<size_t>(_numberOfElements), std::nullopt);
}

void JaggedGrid::ReserveRecordedCells(const std::vector<std::string>& productNumbers) {
    for (const std::string& number : productNumbers) {
        const GridPosition cell = GetStoredPosition(number);
        if (!cell.isEmpty()) RemoveFromQueue(cell.index);
    }
}

// The returned reference points into _elements, so it is valid only until a later call grows or
// resets that list.
const JaggedGridElement& JaggedGrid::AddElement(const std::string& productNumber, int order) {
    GridPosition cell = GetStoredPosition(productNumber);
    if (!cell.isEmpty() && Occupied(cell.index)) cell = GridPosition::Empty();  // two records naming one cell
    if (cell.isEmpty()) {
        // Skip cells that recorded favourites already hold; with every cell taken, open one past the end.
        while (!distanceQueue.empty() && Occupied(distanceQueue.front().gridPosition.index)) distanceQueue.pop_front();
        if (distanceQueue.empty()) {
            int index = static_cast<int>(_elements.size());
            while (Occupied(index)) ++index;
            cell = GridPosition::GetGridPosition(columns, index);
        } else {
            cell = distanceQueue.front().gridPosition;
            distanceQueue.pop_front();
        }
        // Written only for a newly chosen cell; a favourite placed from its record leaves that
        // record, with its order, untouched.
        StorePosition(productNumber, cell, order);
    } else {
        RemoveFromQueue(cell.index);
    }
    // A recorded cell may lie past the current count, so the list grows with empty slots up to it.
    if (static_cast<int>(_elements.size()) <= cell.index) _elements.resize(static_cast<size_t>(cell.index) + 1);
    JaggedGridElement element;
    element.productNumber = productNumber;
    element.order = order;
    element.positionData = PositionOf(cell);
    _elements[static_cast<size_t>(cell.index)] = std::move(element);
    return *_elements[static_cast<size_t>(cell.index)];
}

// Fills the gap from the end of the sequence: with orders 0, 1 and 2, removing 0 gives the
// favourite of order 2 both that cell and order 0, leaving 0 and 1. An empty result means either
// that the product was not placed or that it was itself the tail.
std::optional<JaggedGridElement> JaggedGrid::RemoveElement(const std::string& productNumber) {
    int removed = -1;
    int tail = -1;
    for (int slot = static_cast<int>(_elements.size()) - 1; slot >= 0; --slot) {
        const auto& element = _elements[static_cast<size_t>(slot)];
        if (!element) continue;
        if (element->productNumber == productNumber) removed = slot;
        // The first one met from the end wins on equal orders, so the highest slot is the tail.
        if (tail < 0 || element->order > _elements[static_cast<size_t>(tail)]->order) tail = slot;
    }
    // Checked before the delete, so an unplaced product keeps its record.
    if (removed < 0) return std::nullopt;
    SettingsStore::Current().DeleteKey(RecordKey(productNumber));
    if (tail == removed) {
        _elements[static_cast<size_t>(removed)].reset();
        return std::nullopt;
    }
    JaggedGridElement moved = std::move(*_elements[static_cast<size_t>(tail)]);
    _elements[static_cast<size_t>(tail)].reset();
    moved.positionData = _elements[static_cast<size_t>(removed)]->positionData;
    moved.order = _elements[static_cast<size_t>(removed)]->order;
    StorePosition(moved.productNumber, moved.positionData.gridPosition, moved.order);
    _elements[static_cast<size_t>(removed)] = moved;
    return moved;
}

// Afterwards an element's slot index and its gridPosition.index can differ, so look it up by
// product number. Nothing happens if either is missing or both are the same.
void JaggedGrid::Swap(const std::string& receiving, const std::string& dragged) {
    JaggedGridElement* r = Find(receiving);
    JaggedGridElement* d = Find(dragged);
    if (r == nullptr || d == nullptr || r == d) return;
    // The slots stay where they are: only cells and orders change hands, as the records say.
    std::swap(r->positionData, d->positionData);
    std::swap(r->order, d->order);
    StorePosition(r->productNumber, r->positionData.gridPosition, r->order);
    StorePosition(d->productNumber, d->positionData.gridPosition, d->order);
}

// The records stay in the settings; only the working state goes. SetNumberOfElements has to refill
// the queue before the next placement.
void JaggedGrid::RemoveElements() {
    distanceQueue.clear();
    _elements.assign(static_cast<size_t>(_numberOfElements), std::nullopt);
}

JaggedGridElement* JaggedGrid::Find(const std::string& productNumber) {
    for (auto& element : _elements)
        if (element && element->productNumber == productNumber) return &*element;
    return nullptr;
}

// With the default values, row 1, column 1 lies in a shifted odd column: x = 0.866 × 300 + 150 ≈
// 410 and y = -150 - 300 - 150 = -600.
PositionData JaggedGrid::PositionOf(const GridPosition& cell) const {
    const bool shifted = shiftEvenColumns ? cell.j % 2 == 0 : cell.j % 2 != 0;
    PositionData data;
    data.gridPosition = cell;
    data.targetPosition.x = sideToAltitude * static_cast<float>(cellSize * cell.j) + static_cast<float>(cellSize / 2);
    data.targetPosition.y = static_cast<float>(-(cellSize / 2) - cellSize * cell.i) - (shifted ? offsetY : 0.0f);
    return data;
}

GridPosition JaggedGrid::GetStoredPosition(const std::string& productNumber) const {
    const std::string record = SettingsStore::Current().GetString(RecordKey(productNumber));
    if (record.empty()) return GridPosition::Empty();
    const std::vector<std::string> parts = Split(record, ':');
    if (parts.size() < 2) return GridPosition::Empty();
    const std::optional<int> i = ParseInt(parts[0]);
    const std::optional<int> j = ParseInt(parts[1]);
    if (!i || !j || *i < 0 || *j < 0) return GridPosition::Empty();
    // Computed in 64 bits so that a huge recorded row cannot overflow before the limit check. With
    // 15 favourites the limit is 60: index 59 passes and 60 is rejected.
    const long long index = static_cast<long long>(*j) + static_cast<long long>(columns) * *i;
    if (index >= static_cast<long long>(std::max(_numberOfElements, 1)) * FAR_OUT_FACTOR) return GridPosition::Empty();
    return GridPosition::GetGridPosition(columns, *i, *j);
}

void JaggedGrid::StorePosition(const std::string& productNumber, const GridPosition& position, int order) {
    if (position.isEmpty()) {
        SettingsStore::Current().DeleteKey(RecordKey(productNumber));
        return;
    }
    SettingsStore::Current().SetString(
        RecordKey(productNumber),
        std::to_string(position.i) + ":" + std::to_string(position.j) + ":" + std::to_string(order));
}

// Reads the third part: "1:3:4" yields 4, and a record with only a cell yields nothing.
std::optional<int> JaggedGrid::StoredOrder(const std::string& productNumber) {
    const std::vector<std::string> parts = Split(SettingsStore::Current().GetString(RecordKey(productNumber)), ':');
    if (parts.size() < 3) return std::nullopt;
    return ParseInt(parts[2]);
}

void JaggedGrid::RemoveFromQueue(int index) {
    const auto found = std::find_if(distanceQueue.begin(), distanceQueue.end(),
                                    [index](const DistanceVO& entry) { return entry.gridPosition.index == index; });
    if (found != distanceQueue.end()) distanceQueue.erase(found);
}

// An index outside the list counts as free, which lets AddElement probe past the end.
bool JaggedGrid::Occupied(int index) const {
    return index >= 0 && index < static_cast<int>(_elements.size()) && _elements[static_cast<size_t>(index)];
}

}  // namespace KIVO::App
