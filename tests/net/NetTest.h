#pragma once

#include "data/ShippedData.h"
#include "net/ScriptedPeer.h"
#include "net/VChatClient.h"
#include "net/VNetClient.h"
#include "net/VP2PClient.h"
#include "race/Race.h"
#include "support/WorldTest.h"

/// The game's tables, an empty account and a listening socket that stands for the server.
class NetTest : public WorldTest {
protected:
    NetTest();

    ~NetTest() override {
        listener.Close();
        Tolvenmark::VP2PClient::Clear();
        Tolvenmark::VChatClient::Clear();
        Tolvenmark::VNetClient::Clear();
    }

    /// A race that never runs, since its object is inactive.
    static Ref<Race> EnterRace() {
        const auto object = SceneObject::Create("Race");
        object->SetActive(false);
        return Race::single = object->AddComponent<Race>();
    }

    Tolvenmark::PeerSocket listener = Tolvenmark::PeerSocket::Listen();
};
