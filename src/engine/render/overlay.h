#pragma once

#include <vector>

#include "base/event.h"
#include "engine/render/draw_list.h"

namespace KIVO {

class Camera;

/// Something flat over the scene, such as a canvas. It is asked to draw only in frames that are rendered.
class Overlay {
public:
    virtual void Draw(DrawList& list) = 0;
    /// Higher draws later; equals draw in the order added.
    virtual int SortingOrder() const = 0;
    /// It is drawn right after this camera's scene, so that later cameras draw over it. When that is null or not
    /// enabled it is drawn after all cameras.
    virtual const Camera* DrawnWith() const { return nullptr; }

protected:
    ~Overlay() = default;
};

/// The overlays of the running engine.
class Overlays {
public:
    static Overlays& Current();

    /// It stays until it is removed or `owner` is gone.
    void Add(Owner owner, Overlay& overlay);
    void Remove(const Overlay& overlay);
    /// In drawing order.
    std::vector<Overlay*> Sorted();

    /// Immediate mode: raised in each rendered frame, to draw over everything else.
    Event<DrawList&> immediate;

private:
    std::vector<std::pair<Owner, Overlay*>> _entries;
};

}  // namespace KIVO
