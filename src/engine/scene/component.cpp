/*
 * Holds a component's enabled state and passes its routine calls on to the World reached through
 * its node. A component without a node can still be enabled or disabled, but cannot run routines.
 * Cloning goes through a stored function pointer.
 */
#include "engine/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace facet::engine {

Component::~Component() = default;

World& Component::world() const {
    return node_->world();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // The flag is already changed by now, so the World's refresh sees the new state. Without a
    // node only the flag is kept.
    if (node_)
        world().Refresh(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && node_ && node_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!isActiveAndEnabled()) {
        Log::Error(
            "A routine of {} on '{}' was not started: the component is disabled, its node "
            "is inactive or it is being destroyed",
            TypeName(), node_ ? node_->Path() : std::string("(no node)"));
        return {};
    }
    // The check above also proved node_ non-null, which world() relies on.
    return world().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (node_)
        world().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (node_)
        world().routines().StopAll(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return node_ && world().routines().IsRunning(handle);
}

std::unique_ptr<Component> Component::Clone() const {
    return cloner_ ? cloner_(*this) : nullptr;
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Copies the text before the buffer is freed, and falls back to the mangled name if demangling
    // fails; free accepts the null pointer of that case.
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);  // NOLINT: the demangler hands out malloc'd memory
    return name;
}

}  // namespace facet::engine
