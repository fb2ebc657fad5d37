/*
 * Declares the download page, whose packs pass from a waiting queue to a map of running fetches
 * and end as received bytes.
 */
#pragma once

#include <deque>

#include "engine/assets/PackFetch.h"
#include "startup/VPackInfo.h"
#include "ui/Page.h"

class RawImage;
class Text;
class TextFit;

/// Fetches the packs of the planner's request while the player waits. Those that do not arrive stay asleep.
class PageTrackDownloader : public Page {
public:
    static constexpr float MAX_GAUGE = 428;
    static constexpr size_t MAX_DOWNLOADS = 4;

    static void Describe(::Type<PageTrackDownloader>& type);
    void Cancel();

private:
    using VPackInfo = Tolvenmark::VPackInfo;

    static std::string _Bundle2TrackName(const VPackInfo& pack);

    void OnBegin() override;
    void OnDispose() override;
    void Tick() override;

    void _RefreshProgress();
    Routine _Download(VPackInfo pack);
    Routine ReportFailure(std::string label);
    Routine _Cancel();
    Routine _WaitClose();
    void CloseWithMessage(const std::string& content);

    Ref<RawImage> weatherIcon;
    Ref<TextFit> trackName;
    Ref<Text> percentage;
    Ref<RectTransform> gauge;
    Ref<SceneObject> objProgressGroup, objCancel;
    TexturePtr iconDay, iconNight;

    // `recvBytes` grows by the listed size of each finished pack; the bytes of running fetches are
    // added only for display.
    int64_t totalBytes = 0, recvBytes = 0;
    std::string lastShowBundleName;
    // Holds names for packs that are not shared, so it can be empty while packs wait.
    std::vector<std::string> trkNames;
    std::deque<VPackInfo> waiting;
    std::map<std::string, PackFetch> downloading;  ///< By the pack's name.
    bool occurError = false;
    bool canceled = false;
    // Set when the closing delay begins; `OnDispose` reads it together with `canceled`.
    bool waitClose = false;
};
