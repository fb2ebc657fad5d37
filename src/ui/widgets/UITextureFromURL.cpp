/*
 * Downloads pictures for raw images through a shared cache. Set answers from the cache at once, or
 * adds a component to the image's object that fetches when it begins and then destroys itself. An
 * entry without a texture is a claim: it makes other components wanting the same address wait
 * instead of downloading too. A static counter limits how many downloads run together.
 */
#include "ui/widgets/UITextureFromURL.h"

#include "engine/assets/WebRequest.h"
#include "engine/canvas/Image.h"
#include "engine/core/Device.h"
#include "engine/core/ScopeExit.h"
#include "engine/render/Texture.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(UITextureFromURL, Component);

namespace {

constexpr int64_t MaxPictureBytes = 2 << 20;

// A failed request and an undecodable body both give null, which leaves the image untouched.
TexturePtr ReadPicture(const WebRequest& request) {
    if (request.Failed()) return nullptr;
    try {
        return std::make_shared<Texture>(Bitmap::Decode(request.Body()));
    } catch (const std::exception& error) {
        Log::Warning("A downloaded picture cannot be read: {}", error.what());
        return nullptr;
    }
}

}  // namespace

OrderedMap<std::string, UITextureFromURL::CachedTexture> UITextureFromURL::cached;

void UITextureFromURL::Set(Ref<RawImage> target, const std::string& url, std::function<void()> callback) {
    if (!target || url.empty()) return;
    const auto running = target->GetComponent<UITextureFromURL>();
    // The running download carries on with the callback it was given first.
    if (running && running->url == url && !running->isDone) return;
    Cancel(target);
    if (!Device::IsWebAddress(url)) return;

    if (const TexturePtr texture = GetFromCached(url)) {
        target->SetTexture(texture);
        if (callback) callback();
        return;
    }
    const auto downloader = target->Owner()->AddComponent<UITextureFromURL>();
    downloader->target = target;
    downloader->url = url;
    downloader->callbackCompleted = std::move(callback);
}

void UITextureFromURL::Cancel(Ref<RawImage> target) { DestroyImmediate(target->GetComponent<UITextureFromURL>()); }

TexturePtr UITextureFromURL::GetFromCached(const std::string& url) {
    auto entry = cached.find(url);
    if (entry == cached.end()) return nullptr;
    // The time decides which entry is evicted first, so every hit renews it.
    entry.value().timeUsing = Time::Real();
    return entry->second.texture;
}

void UITextureFromURL::PushCached(const std::string& url) {
    if (cached.contains(url)) return;
    _DietCachedForPush();
    cached[url] = {};
}

void UITextureFromURL::DownloadedCached(const std::string& url, TexturePtr texture) {
    // An entry evicted during the download is not added again; the picture is still applied to its
    // own image.
    if (cached.contains(url)) cached[url] = {.texture = std::move(texture)};
}

void UITextureFromURL::_DietCachedForPush() {
    // Abandoned claims go first, then the least recently used entries until 15 remain, leaving
    // room for the one about to be added.
    for (auto entry = cached.begin(); entry != cached.end();)
        entry = entry->second.IsAbandoned() ? cached.erase(entry) : std::next(entry);
    const auto usedEarlier = [](const auto& a, const auto& b) { return a.second.timeUsing < b.second.timeUsing; };
    while (cached.size() >= MAX_CACHE) cached.erase(std::min_element(cached.begin(), cached.end(), usedEarlier));
}

void UITextureFromURL::OnBegin() {
    ready = true;
    OnActivate();
}

void UITextureFromURL::OnActivate() {
    // Activation can come before Set has filled in the address, so nothing starts until OnBegin
    // has set ready.
    if (ready && !isDone && !fetching.IsRunning()) fetching = Start(Fetch());
}

Routine UITextureFromURL::Fetch() {
    // Goes on when the picture has arrived, the entry is gone, or a claim has stayed empty for 8
    // seconds. A failed download leaves its claim behind, which holds back the next try in the
    // same way.
    co_await Until([this] { return !cached.contains(url) || cached.at(url).texture || cached.at(url).IsAbandoned(); });
    if (const TexturePtr texture = GetFromCached(url)) {
        Apply(texture);
    } else {
        // PushCached ignores an address it already holds, so the stale claim must go for a fresh
        // one to be made.
        cached.erase(url);
        PushCached(url);
        co_await Download();
    }
    // Set checks this flag, so a finished component is not mistaken for a running download.
    isDone = true;
    Destroy(this);
}

Routine UITextureFromURL::Download() {
    co_await Until([] { return numWorking < MAX_WORK; });
    ++numWorking;
    const ScopeExit freeSlot([] { --numWorking; });  // also when the routine is stopped with its object

    const WebRequest request(url, {.maxBytes = MaxPictureBytes});
    co_await Until([&request] { return request.IsDone(); });
    if (const TexturePtr texture = ReadPicture(request)) {
        DownloadedCached(url, texture);
        Apply(texture);
    }
}

void UITextureFromURL::Apply(TexturePtr texture) {
    target->SetTexture(std::move(texture));
    if (callbackCompleted) callbackCompleted();
}
