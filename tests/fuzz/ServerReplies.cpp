// What the servers send, as the client handles it: the game's replies and refusals, the chat's and the PvP server's
// events, each through its handler into the account and the pages that it opens, in a scene with a page manager.
//
// The input is a run of messages, each a byte that picks the game, chat or PvP client (or a refusal of the game's,
// whose code is the first int16 of the body), an int16 id, an int16 size and the body. An id that nothing handles
// stands for the next one that something does. Each input starts from an account that nobody has logged in to.

#include <algorithm>
#include <cstdlib>

#include "account/AccountData.h"
#include "account/AccountDataRecord.h"
#include "data/ShippedData.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "net/GameReplies.h"
#include "net/VChatClient.h"
#include "net/VNetClient.h"
#include "net/VP2PClient.h"
#include "startup/AssetMgr.h"
#include "ui/PageMgr.h"
#include "wire/AccountRecords.h"
#include "wire/VEvent.h"
#include "wire/VUtil.h"

using namespace Tolvenmark;

namespace {

constexpr float frameSeconds = 1 / 60.f;
constexpr int highestID = std::numeric_limits<int16_t>::max();  // the wire's width

/// The page manager of the lobby's scenes, made from the shipped templates.
Ref<SceneObject> ManagerTemplate() {
    static const Ref<SceneObject> made = [] {
        const auto shipped = [](const std::string& name) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator("content"))
                if (const std::string file = entry.path(); file.ends_with("/" + name + ".yaml"))
                    return Node::ParseYaml(Files::Read(file).value(), file);
            return Node();
        };
        const TemplateExpander expander(shipped("theme"), shipped);
        const Node manager =
            Node::ParseYaml("Manager: {use: kit/Screen, +PageMgr: {escapeEvent: Page.Back}}", "fuzzing");
        return Templates::Build(expander.Expand(manager), /*isScene*/ false).front();
    }();
    return made;
}

/// The ids that a client handles, in order.
std::vector<EEventID> HandledBy(const VEvtMapper& client) {
    std::vector<EEventID> ids;
    for (int id = 0; id <= highestID; ++id)
        if (client.IsRegistered(static_cast<EEventID>(id))) ids.push_back(static_cast<EEventID>(id));
    return ids;
}

std::vector<EEventID> Refused() {
    std::vector<EEventID> ids;
    for (const auto& entry : GameRefusals::All())
        if (const auto* id = std::get_if<EEventID>(&entry.refused)) ids.push_back(*id);
    std::ranges::sort(ids);
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

struct Clients {
    std::vector<EEventID> game = HandledBy(VNetClient::Obj());
    std::vector<EEventID> chat = HandledBy(VChatClient::Obj());
    std::vector<EEventID> pvp = HandledBy(VP2PClient::Obj());
    std::vector<EEventID> refused = Refused();
};

const Clients& Handled() {
    static const Clients clients;
    return clients;
}

/// The one listed at or after that id, round to the first.
EEventID Nearest(const std::vector<EEventID>& ids, int16_t id) {
    const auto found = std::ranges::lower_bound(ids, static_cast<EEventID>(id));
    return found == ids.end() ? ids.front() : *found;
}

ByteList AccountBytes() {
    VEventBuff bytes;
    bytes.Put(AccountData::AccountInfo());
    return {bytes.Bytes().begin(), bytes.Bytes().end()};
}

/// As the clients run a handler: what it throws ends it, and is logged. A body that is cut short or unreadable must
/// leave the account as it was, since a handler reads all of it first.
void Handle(const VEvtMapper& client, EEventID id, std::span<const uint8_t> body) {
    VEvent event(id);
    VEventBuff nested;
    nested.Put(VEventBuff(ByteList(body.begin(), body.end())));
    nested.Get(event.m_vBuff);
    const ByteList before = AccountBytes();
    try {
        (*client.GetEvtHandler(id))(event);
    } catch (const WireError&) {
        if (AccountBytes() != before) std::abort();
    } catch (const std::exception&) {
    }
}

/// As the game's client serves a refusal: the entries of its id, then those of its code.
void Refuse(EEventID id, std::span<const uint8_t> body) {
    const auto code = static_cast<VError>(body.size() >= 2 ? static_cast<int16_t>(body[0] | body[1] << 8) : 0);
    for (const auto& [refused, handler] : GameRefusals::All())
        if (const auto* listed = std::get_if<EEventID>(&refused); listed && *listed == id) handler(code);
    for (const auto& [refused, handler] : GameRefusals::All())
        if (const auto* listed = std::get_if<VError>(&refused); listed && *listed == code) handler(code);
}

void Dispatch(uint8_t client, int16_t id, std::span<const uint8_t> body) {
    const Clients& handled = Handled();
    switch (client % 4) {
        case 0: return Handle(VNetClient::Obj(), Nearest(handled.game, id), body);
        case 1: return Handle(VChatClient::Obj(), Nearest(handled.chat, id), body);
        case 2: return Handle(VP2PClient::Obj(), Nearest(handled.pvp, id), body);
        default: return Refuse(Nearest(handled.refused, id), body);
    }
}

/// A frame after each message, so that what it opened is made, laid out and ticked.
void Run(std::span<const uint8_t> input) {
    constexpr size_t headerBytes = 5;
    while (input.size() >= headerBytes) {
        const auto id = static_cast<int16_t>(input[1] | input[2] << 8);
        const size_t size = std::min<size_t>(input[3] | input[4] << 8, input.size() - headerBytes);
        Dispatch(input[0], id, input.subspan(headerBytes, size));
        World::Step(frameSeconds);
        input = input.subspan(headerBytes + size);
    }
}

/// What the set-up made, which outlives every input; all else goes with it.
std::vector<Ref<SceneObject>> lasting;

void ClearScene() {
    for (const Ref<SceneObject>& root : World::Roots())
        if (std::ranges::find(lasting, root) == lasting.end()) DestroyImmediate(root);
    World::Step(frameSeconds);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    VUtil::SetKeys(std::string(VUtil::payloadKeyBytes, '\0'), std::string(VUtil::cipherKeyBytes, '\0'));
    Log::PrintFrom(LogLevel::Error);
    World::Reset();
    AssetMgr::LoadLocal();
    LoadShippedTexts();
    Handled();
    lasting = World::Roots();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AccountData::Init();
    Instantiate(ManagerTemplate());
    World::Step(frameSeconds);
    Run({data, size});
    // The pages go before the account that they show.
    ClearScene();
    VNetClient::Clear();
    VChatClient::Clear();
    VP2PClient::Clear();
    return 0;
}
