#pragma once

#include <functional>
#include <unordered_map>

#include "wire/Forward.h"

namespace Tolvenmark {

/// The base of the network clients: which handler serves which event.
///
/// A handler reads its whole body before it changes anything, so that a short one, which throws, leaves no trace.
class VEvtMapper {
public:
    using EvtFun = std::function<void(VEvent&)>;

    VEvtMapper() = default;
    VEvtMapper(const VEvtMapper&) = delete;
    VEvtMapper& operator=(const VEvtMapper&) = delete;
    virtual ~VEvtMapper() = default;

    bool IsRegistered(EEventID id) const { return m_dicEvtMapper.contains(id); }
    /// Null when there is none.
    const EvtFun* GetEvtHandler(EEventID id) const;

protected:
    /// The concrete client calls it from its constructor.
    virtual void InitializeJEvtMapper() = 0;

    template <class Client>
    void Register(EEventID id, void (Client::*handler)(VEvent&)) {
        m_dicEvtMapper[id] = [client = static_cast<Client*>(this), handler](VEvent& event) {
            (client->*handler)(event);
        };
    }

    void Register(EEventID id, EvtFun handler) { m_dicEvtMapper[id] = std::move(handler); }

    /// False, with the reason logged, when the handler threw.
    static bool RunHandler(const EvtFun& handler, VEvent& event);

private:
    std::unordered_map<EEventID, EvtFun> m_dicEvtMapper;
};

}  // namespace Tolvenmark
