#pragma once

#include "lobby/ContentBase.h"

class Text;

/// The lobby's clan tab: the player's clan, or the way into one. It stays blank until the server has said which.
class ContentClan : public ContentBase {
public:
    static void Describe(Type<ContentClan>& type);
    static void OnShowClanGrandPrix();

    void StartPage() override;

    static inline Ref<ContentClan> obj;
    /// Set when a clan-battle race starts, so that the battle's board opens again after it.

private:
    void OnCreate() override;
    void updateClan();

    Ref<SceneObject> objClanInfo, objClanJoin, objClanLock;
    Ref<Text> clanLockDesc;
};
