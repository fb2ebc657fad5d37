#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/render/Forward.h"
#include "engine/scene/Component.h"

class RawImage;

/// Shows a picture from the web on a raw image. Requests for one address share a download, and a small cache.
/// The addresses come from other players, so only small pictures over http and https are fetched.
class UITextureFromURL : public Component {
public:
    static constexpr size_t MAX_CACHE = 16;
    static constexpr float CACHE_TIMEOUT = 8;
    static constexpr int MAX_WORK = 10;

    /// `callback` runs once the picture is shown; a failure leaves the image as it was.
    static void Set(Ref<RawImage> target, const std::string& url, std::function<void()> callback = {});
    /// Ends the download that would paint this image, if there is one.
    static void Cancel(Ref<RawImage> target);
    static TexturePtr GetFromCached(const std::string& url);
    static void PushCached(const std::string& url);
    static void DownloadedCached(const std::string& url, TexturePtr texture);

private:
    /// Without a texture it says that somebody is downloading, or has tried.
    struct CachedTexture {
        float timeUsing = Time::Real();
        TexturePtr texture;

        bool IsAbandoned() const { return !texture && timeUsing + CACHE_TIMEOUT <= Time::Real(); }
    };

    static void _DietCachedForPush();
    void OnBegin() override;
    void OnActivate() override;
    Routine Fetch();
    Routine Download();
    void Apply(TexturePtr texture);

    static OrderedMap<std::string, CachedTexture> cached;
    static inline int numWorking = 0;

    Ref<RawImage> target;
    std::string url;
    bool ready = false;
    bool isDone = false;
    RoutineHandle fetching;
    std::function<void()> callbackCompleted;
};
