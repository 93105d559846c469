#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/favourites/grid_position.h"
#include "engine/math.h"

namespace KIVO::App {

/// A bubble's place: its cell and the anchored position of that cell in the scrolling content (y grows upwards).
struct PositionData {
    GridPosition gridPosition;
    Vec2 targetPosition{0};
};

/// One placed favourite.
struct JaggedGridElement {
    std::string productNumber;
    PositionData positionData;
    int order = 0;          ///< rank in the layout sequence
    bool inMotion = false;  ///< its move tween runs; the screen sets and clears it
};

/// The cells of the favourites screen: alternate columns dropped so that bubbles zigzag (one row, phones) or
/// interlock (three rows, tablets). New favourites take the free cell nearest to the centre in grid steps; each keeps
/// its cell between showings in the settings record "storedIndex:" + product number, holding "i:j:order".
/// The grid is pure layout: the screen owns the bubble objects and runs the move tweens.
class JaggedGrid {
public:
    static constexpr const char* RECORD_PREFIX = "storedIndex:";
    static constexpr float SIDE_TO_ALTITUDE = 0.8660254f;

    int rows = 3;
    int columns = 5;
    int cellSize = 300;
    int centerColumn = 3;  ///< centre cell, counted from the top left
    int centerRow = 1;
    float sideToAltitude = SIDE_TO_ALTITUDE;
    float offsetY = 150;
    /// Which columns drop by `offsetY`: the even ones on phones, the odd ones on tablets.
    bool shiftEvenColumns = false;

    void SetDefaultOffsets();
    void SetOffsets(float x, float y);
    /// Rebuilds the queue of free cells and empties the slots; called on each showing.
    void SetNumberOfElements(int numberOfElements);
    int NumberOfElements() const { return _numberOfElements; }

    /// Takes the recorded cells of `productNumbers` out of the queue before any favourite is placed, so that a new
    /// favourite never gets a cell that a later one has recorded.
    void ReserveRecordedCells(const std::vector<std::string>& productNumbers);
    /// Places one favourite with layout rank `order`: at its recorded cell, else at the front of the queue (and records
    /// that). Returns its slot index.
    const JaggedGridElement& AddElement(const std::string& productNumber, int order);
    /// Takes a favourite out; the highest-order favourite moves into the freed cell, and is returned so the screen can
    /// tween it there. Nothing moves when the removed one was the highest.
    std::optional<JaggedGridElement> RemoveElement(const std::string& productNumber);
    /// Swaps the cells and orders of two placed favourites and records both.
    void Swap(const std::string& receiving, const std::string& dragged);
    void RemoveElements();

    const std::vector<std::optional<JaggedGridElement>>& GetElements() const { return _elements; }
    JaggedGridElement* Find(const std::string& productNumber);
    const std::deque<DistanceVO>& Queue() const { return distanceQueue; }

    /// Anchored position of a cell in the content.
    PositionData PositionOf(const GridPosition& cell) const;

    /// The recorded cell of a favourite, or `Empty()` when there is none or it cannot be a cell of this grid.
    GridPosition GetStoredPosition(const std::string& productNumber) const;
    static void StorePosition(const std::string& productNumber, const GridPosition& position, int order);
    /// The recorded order, when the record exists.
    static std::optional<int> StoredOrder(const std::string& productNumber);

private:
    void RemoveFromQueue(int index);
    bool Occupied(int index) const;

    int _numberOfElements = 0;
    std::deque<DistanceVO> distanceQueue;
    std::vector<std::optional<JaggedGridElement>> _elements;
};

}  // namespace KIVO::App
