#include "arena/camFallower.h"

#include "match/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/core/SceneObject.h"

namespace {
plat::Vec3 clampToArena(plat::Vec2 p) {
    return {plat::clampf(p.x, -24.0f, 24.0f), plat::clampf(p.y, -26.5f, 26.5f), -10.0f};
}
}  // namespace

void camFallower::fixedUpdate() {
    GameManager* gm = GameManager::mee;
    if (gm && !gm->myPlayerList.empty()) {
        bool missing = false;
        if (gm->myPlayerList.size() == 1) {
            if (plat::SceneObject* piece = gm->myPlayerList[0].get())
                camPosition = clampToArena(piece->position().xy());
            else
                missing = true;
        } else {
            plat::SceneObject* a = gm->myPlayerList[0].get();
            plat::SceneObject* b = gm->myPlayerList[1].get();
            if (a && b)
                camPosition = clampToArena((a->position().xy() + b->position().xy()) * 0.5f);
            else
                missing = true;
        }
        if (!missing) {
            object().setPosition(camPosition);
        } else if (!moveToMenuForcefullyInNoNetCase) {
            gm->timeOutNGoBackToMenu();
            moveToMenuForcefullyInNoNetCase = true;
        }
    }
    if (auto* cam = object().get<plat::Camera>(); cam && isZoomOut && cam->orthographicSize < 6.0f)
        cam->orthographicSize += 0.01f;
}
