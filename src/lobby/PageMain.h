#pragma once

#include <set>

#include "ui/PageMgr.h"

/// The lobby's page manager. It keeps the account current while the player sits in the lobby and, whenever nothing
/// else is showing, opens in turn the pages that must be seen once.
class PageMain : public PageMgr {
public:
    static void Describe(::Type<PageMain>& type);

    /// Opens the page the next time the lobby is idle.
    static void ReservePage(const std::string& pageName);

    TexturePtr fuelIcon;

    /// Forgets the pages that this launch reserved and showed, and the review it asked for, as a new launch does.
    static void ForgetLaunch();

private:
    /// Stored in the preferences.
    enum class Review { NotDue, Due, Answered };

    void OnBegin() override;
    void Tick() override;
    void OnAppPause(bool paused) override;

    void SendPeriodicRequests();
    static bool IsIdle();
    static void RunIdleStep();
    static void AskForReview();
    static void AnswerReview();

    static inline std::vector<std::string> listReservedPage;
    static inline Review stateMoveReview = Review::NotDue;
    static inline std::set<std::string> alreadyShow;

    bool onP2PDisconnected = false;
};
