#include "platform/core/PageInspector.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace plat {

namespace {

PageInspector& current() {
    static PageInspector inspector;
    return inspector;
}

}  // namespace

#ifdef __EMSCRIPTEN__
bool pageInspectorWanted() { return true; }
#else
bool pageInspectorWanted() { return false; }
#endif

void offerPageInspector(PageInspector inspector) {
    if (!pageInspectorWanted()) return;
    current() = std::move(inspector);
}

}  // namespace plat

#ifdef __EMSCRIPTEN__
// Called by the page (web/storage.js wraps it as Module.spinnerInspect); the answer stays valid
// until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* plat_page_inspect(const char* line) {
    static std::string answer;
    answer = plat::current() ? plat::current()(line) : std::string(R"({"ok":false,"error":"nothing to inspect"})");
    return answer.c_str();
}
#endif
