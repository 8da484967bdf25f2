/*
 * Puts a timed invoke between the scene's start and OnJoinedRoom(); if OnJoinedInstantiate::mee is
 * null when it fires, nothing happens.
 */
#include "match/ConnectAndJoinRandom.h"

#include "match/OnJoinedInstantiate.h"

namespace match {

void ConnectAndJoinRandom::start() {
    invoke("createPlayerInOfflineMode", 0.5f, [this] { createPlayerInOfflineMode(); });
}

void ConnectAndJoinRandom::createPlayerInOfflineMode() {
    if (OnJoinedInstantiate::mee) OnJoinedInstantiate::mee->OnJoinedRoom();
}

}  // namespace match
