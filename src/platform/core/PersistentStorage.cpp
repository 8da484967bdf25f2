#include "platform/core/PersistentStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace plat {

void noteDataWritten(WriteUrgency urgency) {
#ifdef __EMSCRIPTEN__
    // web/storage.js owns the copy: it coalesces requests and never runs two copies at once.
    const int delayMs = urgency == WriteUrgency::Acknowledged ? 0 : 2000;
    EM_ASM({ if (Module.spinnerStorage) Module.spinnerStorage.requestSync($0); }, delayMs);
#else
    (void)urgency;
#endif
}

}  // namespace plat
