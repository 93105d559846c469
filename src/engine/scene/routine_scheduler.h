#pragma once

#include <memory>
#include <vector>

#include "engine/routine.h"

namespace KIVO {

/// Holds the started routines and resumes them, in the order started.
class RoutineScheduler {
public:
    static RoutineScheduler& Current();

    RoutineHandle Start(Routine routine, Owner owner, const SceneObject* object);
    void StopOn(const SceneObject& object);
    void StopOwnedBy(const Owner& owner);
    void StopAll();

    void ResumeDue();
    void ResumeAtEndOfFrame();
    /// Frees the routines that have ended or lost their owner.
    void DropEnded();

private:
    static void Resume(Detail::RoutineTask& task);

    std::vector<std::shared_ptr<Detail::RoutineTask>> _tasks;
};

}  // namespace KIVO
