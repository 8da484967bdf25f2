// One piece of the player's spinner: the body the player steers with the joystick. It follows
// the shared spinner model (mass, size curve, speed, spin) and adds continuous steering along
// the joystick's last direction, the heading arrow, the images and labels that follow the
// body, coins, the food ghosts and the hand-over when one of two pieces is lost.
#pragma once

#include <string>

#include "arena/SpinnerState.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Signal.h"

namespace arena {

class playerController : public plat::Component, public SpinnerState {
public:
    PLAT_COMPONENT(playerController)

    // The first piece, published for the camera, the pages and the console.
    static inline playerController* mee = nullptr;
    /// The last joystick reading that was not (0, 0).
    static inline plat::Vec2 joystickVector{};
    /// False until the first joystick reading that is not (0, 0).
    static inline bool isStartMoving = false;
    /// Announced once whenever a piece's mass has changed and everything that follows from it
    /// has been derived: the match listens (the player's latest mass, the camera, the split
    /// button, the size challenge).
    static inline plat::Signal<playerController&, MassChange> pieceMassChanged;

    playerController() {
        defalutScaleValue = 0.3f;
        minScale = 0.3f;
        maxSpeed = 0.08f;
        speedValue = 0.08f;
    }

    // The piece's objects.
    plat::Ref<plat::SceneObject> playerQuad;
    plat::Ref<plat::SceneObject> playerHead;
    plat::Ref<plat::SceneObject> playerNameParent;
    plat::Ref<plat::SceneObject> PlayerArrow;
    plat::Ref<plat::SceneObject> playerDirectionArrow;
    plat::Ref<plat::SceneObject> dummyPlayerHead;
    plat::Ref<plat::SceneObject> blastParticles;

    // Piece state.
    bool readyToCollide = false;
    int playerID = 0;
    plat::Vec3 splitTargetPos{};
    int collisionCount = 0;
    int splitCase = -1;
    /// Sets the movement state. A piece flying out after a split (0) passes through the
    /// player's other pieces, so it leaves them instead of pushing them and no contact with
    /// them counts towards the merge; from the fly-back on they touch again.
    void setSplitCase(int value);

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void onTriggerEnter(plat::SceneObject& other) override { onPickupContact(other); }
    void onTriggerStay(plat::SceneObject& other) override { onPickupContact(other); }
    void onCollisionEnter(plat::SceneObject& other) override;
    void onCollisionStay(plat::SceneObject& other) override;

    /// Recomputes defalutScaleValue from mass (the shared rule) and resizes the direction arrow.
    void setScaleValue();
    /// Recomputes speedValue from mass.
    void setSpeedValue();
    /// Entry point of every growth event: 1 ate the food item `obj`, 5 touched the spinner `obj`.
    void changeScaleNSpeed(int massValue, plat::SceneObject& obj);
    void setPlayerValues(int massValue, plat::SceneObject& obj);
    /// Raises the spin speed by the booster's tag and restarts the 10-second wait.
    void collectSpeedBooster(plat::SceneObject& obj);
    /// Starts winding the spin speed back down.
    void resetFidgetSpeed();
    void collectCoin(plat::SceneObject& obj);
    /// Sends a ghost of the eaten item into this piece.
    void setFoodPickup(plat::SceneObject& obj);
    void setReadyToCollide();
    void setStartReverseMove();
    /// Removes this piece (more than one piece) or ends the match (the last one).
    void destroyThisPlayer();

    /// Draws the body at defalutScaleValue.
    void applyScale();
    /// Sets the turning rate of the spinner image from speedOfFidget.
    void applySpinRate();
    /// The physics body's position.
    plat::Vec2 bodyPosition() const;
    /// Puts the spinner image, the labels and the direction arrow on the body.
    void followBody();

private:
    void onPickupContact(plat::SceneObject& other);
    /// The eat rule against a computer-driven spinner.
    void fightWith(plat::SceneObject& enemy);
    /// The merge rule against another piece of the player's spinner.
    void mergeContact(plat::SceneObject& other, bool begin);
    /// This piece was eaten: hand over to the other piece or end the match.
    void loseThisPiece();
    /// Destroys this piece's body and the objects that follow it.
    void destroyPieceObjects();
    void steer();
    void windSpin();

protected:
    /// Label, scale, drawn size (not yet at a spawn) and speed from the new mass, then
    /// pieceMassChanged.
    void massChanged(MassChange cause) override;
};

}  // namespace arena
