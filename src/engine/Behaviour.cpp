/*
 * Implements the enabled state of a behaviour and the routines it hosts. Every StartCoroutine
 * overload ends in StartTask, which checks the object and passes the routine to the runtime's
 * scheduler. Running tasks are held in tasks_, which the stop, count and forget methods work from,
 * while enabling and stopping everything go through Lifecycle.
 */
#include "engine/Behaviour.h"

#include <string>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/RoutineScheduler.h"
#include "engine/Runtime.h"

namespace engine {

Behaviour::Behaviour() {
    isBehaviour_ = true;
}

Behaviour::~Behaviour() {
    for (auto& t : tasks_) {
        t->Abandon();
    }
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    // The flag changes before Sync, so code run from there already sees the new value through
    // isActiveAndEnabled.
    enabled_ = value;
    detail::Lifecycle::Sync(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() != nullptr && gameObject()->activeInHierarchy() &&
           !IsDestroyed();
}

Coroutine Behaviour::StartTask(Routine routine, std::string name) {
    GameObject* go = gameObject();
    // The null test comes first because activeInHierarchy is called on the pointer last.
    if (go == nullptr || IsDestroyed() || tearingDown_ || !go->activeInHierarchy()) {
        core::Log::Error("engine", "a routine cannot start on the inactive object '" +
                                       (go != nullptr ? go->name() : std::string()) + "'");
        return {};
    }
    auto task = Runtime::Get().scheduler().Start(std::move(routine), this, std::move(name));
    return Coroutine(task);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    // The empty name means that a stop by a real name passes this routine by.
    return StartTask(std::move(routine), {});
}

Coroutine Behaviour::StartCoroutine(std::string_view name) {
    return StartCoroutine(name, core::Value());
}

Coroutine Behaviour::StartCoroutine(std::string_view name, const core::Value& arg) {
    const MethodTable::Entry* entry = Methods().Find(name);
    if (entry == nullptr || !entry->routine) {
        core::Log::Error("engine",
                         "no routine named '" + std::string(name) + "' on '" + this->name() + "'");
        return {};
    }
    Routine routine;
    try {
        // Only making the routine is guarded here; an exception is logged and the caller gets an
        // empty handle.
        routine = entry->routine(*this, arg);
    } catch (...) {
        detail::Lifecycle::LogHookException(*this, "StartCoroutine");
        return {};
    }
    return StartTask(std::move(routine), std::string(name));
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
    auto task = routine.task().lock();
    // An expired handle locks to null and is ignored, as is a routine hosted by another behaviour.
    if (task && task->host == this) {
        Runtime::Get().scheduler().Stop(*task);
    }
}

void Behaviour::StopCoroutine(std::string_view name) {
    // Walks a copy, so the loop stays valid and each task stays alive even if tasks_ changes while
    // one is being stopped.
    std::vector<std::shared_ptr<detail::RoutineTask>> tasks = tasks_;
    for (auto& t : tasks) {
        if (t->name == name) {
            Runtime::Get().scheduler().Stop(*t);
        }
    }
}

void Behaviour::StopAllCoroutines() {
    detail::Lifecycle::StopRoutines(*this);
}

int Behaviour::RunningCoroutineCount() const {
    return static_cast<int>(tasks_.size());
}

void Behaviour::ForgetTask(detail::RoutineTask* task) {
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
        if (it->get() == task) {
            tasks_.erase(it);
            // Leaves at once, since erase has invalidated the iterator.
            return;
        }
    }
}

}  // namespace engine
