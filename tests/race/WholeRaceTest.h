/*
 * Gives tests a loaded page and whole races stepped in simulated time. Enter starts a race and
 * waits until it is ready; AwaitGo and AwaitFinish then follow it, in that order. The race's state
 * is read through race() and info(), which dereference Race::single and so need a race in being.
 */
#pragma once

#include <gmock/gmock.h>

#include "data/LocalSetting.h"
#include "engine/scene/Scenes.h"
#include "net/VChatClient.h"
#include "net/VNetClient.h"
#include "net/VP2PClient.h"
#include "playtest/PracticeRace.h"
#include "race/Handle.h"
#include "race/Race.h"
#include "race/Racer.h"
#include "race/RecordTime.h"
#include "startup/AssetMgr.h"
#include "support/WorldTest.h"
#include "track/CarPhysic.h"
#include "wire/AccountRecords.h"

/// The shipped content, and races run in it as the game runs them. Nobody is logged in, so no finish is reported.
class WholeRaceTest : public WorldTest {
protected:
    static constexpr int16_t ClipField = 2;
    static constexpr float LongestRaceSeconds = 400;

    WholeRaceTest() {
        AssetMgr::LoadLocal();
        Scenes::LoadNow("PageGallery");
        Step();
    }

    ~WholeRaceTest() override {
        // The clients are reached through statics, so what they hold would carry over into the
        // next test of the process.
        World::Reset();
        Tolvenmark::VP2PClient::Clear();
        Tolvenmark::VChatClient::Clear();
        Tolvenmark::VNetClient::Clear();
    }

    static Race& race() { return *Race::single; }
    static RaceInfo& info() { return *race().curRaceInfo; }

    static void LetTheAIDrive(Tolvenmark::ERaceType type) { LocalSetting::SetInt(LSType::ControlType, 1, ToInt(type)); }

    /// For a race whose starter has just run.
    static void AwaitWarmUp() {
        // Until the start info is gone, a ready race may be an earlier one; and Race::single is
        // tested before race() dereferences it.
        if (!StepUntil([] { return Race::IsNullRaceStartInfo() && Race::single && race().ready; }, 30))
            throw std::runtime_error("the race did not load");
    }

    static void Enter(Tolvenmark::ERaceType type = Tolvenmark::ERaceType::Normal, int16_t id = ClipField,
                      Tolvenmark::ETrackDifficulty difficulty = Tolvenmark::ETrackDifficulty::Day) {
        StartPracticeRace(type, id, difficulty);
        AwaitWarmUp();
    }

    static bool AwaitGo() {
        return StepUntil([] { return race().isGo; });
    }

    static bool AwaitFinish() {
        return StepUntil([] { return race().receivedTraceCarFinish; }, LongestRaceSeconds);
    }
};
