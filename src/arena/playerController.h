// One piece of the player's spinner: the body the player steers with the joystick. It follows
// the shared spinner model and rules (Spinner) and adds continuous steering along the
// joystick's last direction, the heading arrow, the images and labels that follow the body,
// the pay for coins, the food ghosts, the match's counters and the hand-over when one of two
// pieces is lost.
#pragma once

#include <string>
#include <vector>

#include "arena/Spinner.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace arena {

class playerController : public Spinner {
public:
    PLAT_COMPONENT(playerController)

    // The first piece, published for the camera, the pages and the console.
    static inline playerController* mee = nullptr;
    /// The last joystick reading that was not (0, 0).
    static inline plat::Vec2 joystickVector{};
    /// False until the first joystick reading that is not (0, 0).
    static inline bool isStartMoving = false;
    /// How much a boosted spin winds down each physics step.
    static constexpr int kSpinWindDown = 10;

    // The piece's objects: the spinner image and its head, the label holder, the heading arrow
    // and the direction arrow, the split marker and the blast effect.
    plat::Ref<plat::SceneObject> playerQuad, playerHead, playerNameParent;
    plat::Ref<plat::SceneObject> PlayerArrow, playerDirectionArrow;
    plat::Ref<plat::SceneObject> dummyPlayerHead, blastParticles;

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
    void onCollisionEnter(plat::SceneObject& other) override;
    void onCollisionStay(plat::SceneObject& other) override;

    /// Recomputes defalutScaleValue from mass (the shared rule) and resizes the direction arrow.
    void setScaleValue();
    /// Recomputes speedValue from mass.
    void setSpeedValue();
    /// Sends a ghost of the eaten item into this piece.
    void setFoodPickup(plat::SceneObject& obj);
    void setReadyToCollide();
    void setStartReverseMove();
    /// Removes this piece (more than one piece) or ends the match (the last one).
    void destroyThisPlayer();

    bool isPlayerPiece() const override { return true; }
    /// The physics body's position.
    plat::Vec2 bodyPosition() const;
    /// Puts the spinner image, the labels and the direction arrow on the body.
    void followBody();

private:
    /// The merge rule against another piece of the player's spinner.
    void mergeContact(plat::SceneObject& other, bool begin);
    /// This piece was eaten: hand over to the other piece or end the match.
    void loseThisPiece();
    /// Takes this piece off the match's list while other pieces remain; false for the last one.
    bool leavePieces(std::vector<plat::Ref<plat::SceneObject>>& pieces);
    /// Destroys this piece's body and the objects that follow it.
    void destroyPieceObjects();
    void steer();
    void windSpin();

protected:
    /// Label, scale, drawn size (not yet at a spawn) and speed from the new mass.
    void deriveFromMass(MassChange cause) override;
    plat::SceneObject* spinImage() const override { return playerQuad.get(); }
    /// The fight's rule against a computer-driven spinner: only the piece's side acts, for
    /// both spinners.
    void fight(plat::SceneObject& enemy) override;
    void eaten() override { loseThisPiece(); }
    /// The match counts the opponent eaten.
    void ateSpinner() override;
    /// The eating sound and the food's ghost.
    void eatingFood(plat::SceneObject& item) override;
    /// The coin's sound and its pay.
    void coinTaken() override;
};

}  // namespace arena
