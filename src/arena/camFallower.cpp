/*
 * Each physics step takes one piece's position, or the midpoint of the first two, limits it to the
 * camera area and moves its own object there. If a needed piece no longer resolves, the camera
 * holds still and the host is told once, until start() clears the flag. The zoom runs on its own
 * after that, with or without pieces.
 */
#include "arena/camFallower.h"

#include "arena/ArenaHost.h"
#include "platform/render/Camera.h"
#include "platform/core/SceneObject.h"

namespace arena {

namespace {
// Where the camera's centre may go: the arena's camera limit, at the camera's depth.
plat::Vec3 clampToArena(plat::Vec2 p) {
    const ArenaSettings& settings = ArenaHost::settings();
    const plat::Vec2 c = settings.within(p, settings.cameraLimit());
    return {c.x, c.y, -10.0f};
}
}  // namespace

void camFallower::fixedUpdate() {
    ArenaHost* host = ArenaHost::current();
    if (host && !host->playerPieces().empty()) {
        const auto& pieces = host->playerPieces();
        bool missing = false;
        if (pieces.size() == 1) {
            if (plat::SceneObject* piece = pieces[0].get())
                camPosition = clampToArena(piece->position().xy());
            else
                missing = true;
        } else {
            plat::SceneObject* a = pieces[0].get();
            plat::SceneObject* b = pieces[1].get();
            if (a && b)
                camPosition = clampToArena((a->position().xy() + b->position().xy()) * 0.5f);
            else
                missing = true;
        }
        if (!missing) {
            object().setPosition(camPosition);
        } else if (!moveToMenuForcefullyInNoNetCase) {
            host->followedPieceVanished();
            moveToMenuForcefullyInNoNetCase = true;
        }
    }
    const CameraZoom& zoom = ArenaHost::settings().zoomOut;
    // The size is tested before the step is added, so the last step may end slightly past
    // zoom.size.
    if (auto* cam = object().get<plat::Camera>(); cam && isZoomOut && cam->orthographicSize < zoom.size)
        cam->orthographicSize += zoom.step;
}

}  // namespace arena
