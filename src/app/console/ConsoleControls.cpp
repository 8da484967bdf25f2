/*
 * Answers questions about an object's controls by offering its components, in order, to the
 * functions registered through the header's templates; the first function to return a value ends
 * the search. Destroyed components are skipped throughout. Text, flag and fill share one read-only
 * search, while pressing and typing have their own loops because they hand on a component that can
 * be changed.
 */
#include "app/console/ConsoleControls.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Tintable.h"

namespace console {

template <class V>
std::optional<V> ConsoleControls::first(const plat::SceneObject& object, const std::vector<Reader<V>>& readers) {
    for (const auto& c : object.components()) {
        if (c->isDestroyed()) continue;
        // Readers form the inner loop, so component order decides before registration order: if
        // component 1 fits only reader 2 and component 2 fits reader 1, component 1 answers.
        for (const Reader<V>& read : readers)
            if (auto value = read(*c)) return value;
    }
    return std::nullopt;
}

std::optional<std::string> ConsoleControls::text(const plat::SceneObject& object) const {
    return first(object, text_);
}

std::optional<bool> ConsoleControls::interactable(const plat::SceneObject& object) const {
    return first(object, interactable_);
}

std::optional<float> ConsoleControls::fill(const plat::SceneObject& object) const { return first(object, fill_); }

std::optional<plat::Color> ConsoleControls::color(const plat::SceneObject& object) {
    for (const auto& c : object.components())
        if (auto* t = dynamic_cast<const plat::Tintable*>(c.get()); t && !c->isDestroyed()) return t->tint();
    return std::nullopt;
}

std::optional<ConsoleControls::PressTarget> ConsoleControls::pressTarget(const plat::SceneObject& object) const {
    for (const auto& c : object.components()) {
        if (c->isDestroyed()) continue;
        for (const auto& press : press_)
            if (auto target = press(*c)) return target;
    }
    return std::nullopt;
}

// The returned entry pointer refers to an element of type_, so it may dangle once typeInto adds
// another entry; type() uses it at once and does not keep it.
std::optional<std::pair<plat::Component*, const ConsoleControls::TypeInto*>> ConsoleControls::typingTarget(
    const plat::SceneObject& object) const {
    for (const auto& c : object.components()) {
        if (c->isDestroyed()) continue;
        for (const TypeInto& entry : type_)
            if (entry.accepts(*c)) return std::make_pair(c.get(), &entry);
    }
    return std::nullopt;
}

bool ConsoleControls::type(const plat::SceneObject& object, const std::string& value) const {
    const auto target = typingTarget(object);
    if (target) target->second->type(*target->first, value);
    return target.has_value();
}

bool ConsoleControls::takesText(const plat::SceneObject& object) const { return typingTarget(object).has_value(); }

}  // namespace console
