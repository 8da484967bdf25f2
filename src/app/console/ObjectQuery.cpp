/*
 * Turns a console name into scene objects by splitting the path once and testing each object the
 * engine lists against the pieces. resolve builds on findAll and narrows its result to one object,
 * while tags go straight to the engine's own lookup.
 */
#include "app/console/ObjectQuery.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace console {

std::vector<std::string> ObjectQuery::splitPath(const std::string& path) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // One empty piece voids the whole path, so "", "/a", "a//b" and "a/" give no names, and
        // findAll then finds nothing.
        if (name.empty()) return {};
        names.push_back(name);
        if (slash == std::string::npos) return names;
        start = slash + 1;
    }
}

bool ObjectQuery::matches(const plat::SceneObject& object, const std::vector<std::string>& names) {
    // The empty test must come first, since back() on an empty vector is undefined.
    if (names.empty() || object.name() != names.back()) return false;
    // Taking the nearest ancestor with each name, innermost first, finds a chain whenever one exists.
    std::size_t next = names.size() - 1;
    // next counts the ancestor names still unmatched. For a/b/c and an object at a/b/x/c it starts
    // at 2, stays there at x, drops to 1 at b and to 0 at a.
    for (const plat::SceneObject* a = object.parent(); a && next > 0; a = a->parent())
        if (a->name() == names[next - 1]) --next;
    return next == 0;
}

std::vector<plat::SceneObject*> ObjectQuery::findAll(const plat::Engine& engine, const std::string& path) {
    const std::vector<std::string> names = splitPath(path);
    std::vector<plat::SceneObject*> found;
    if (names.empty()) return found;
    for (plat::SceneObject* o : engine.allObjects())
        if (matches(*o, names)) found.push_back(o);
    return found;
}

plat::SceneObject* ObjectQuery::resolve(const plat::Engine& engine, const std::string& path) {
    const std::vector<plat::SceneObject*> found = findAll(engine, path);
    for (plat::SceneObject* o : found)
        if (o->activeInHierarchy()) return o;
    return found.empty() ? nullptr : found.front();
}

std::vector<plat::SceneObject*> ObjectQuery::withTag(const plat::Engine& engine, const std::string& tag) {
    return engine.findWithTag(tag);
}

}  // namespace console
