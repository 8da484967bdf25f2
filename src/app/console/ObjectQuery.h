// Finds scene objects by the names the automation console is given. A name may be a path
// "a/b/c": an object named "c" that has an ancestor named "b", which in turn has an ancestor
// named "a" (not necessarily direct parents). When several objects match, a visible one
// (active in the hierarchy) wins, then the first in hierarchy order; kept objects count too.
//
//   SceneObject* btn = ObjectQuery::resolve(engine, "ResultPage/homeBtn");
#pragma once

#include <string>
#include <vector>

namespace plat {
class Engine;
class SceneObject;
}  // namespace plat

namespace console {

class ObjectQuery {
public:
    /// Splits "a/b/c" into its names; empty when the path is empty or has an empty name.
    static std::vector<std::string> splitPath(const std::string& path);
    /// Whether `object` is named by the path `names` (last name = the object, the others
    /// its ancestors from the outermost down).
    static bool matches(const plat::SceneObject& object, const std::vector<std::string>& names);
    /// Every live object the path names, in hierarchy order (scene roots, then kept roots).
    static std::vector<plat::SceneObject*> findAll(const plat::Engine& engine, const std::string& path);
    /// The object the path names: the first visible match, else the first match, else null.
    static plat::SceneObject* resolve(const plat::Engine& engine, const std::string& path);
    /// Every live object with this tag, in hierarchy order.
    static std::vector<plat::SceneObject*> withTag(const plat::Engine& engine, const std::string& tag);
};

}  // namespace console
