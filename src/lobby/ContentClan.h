#pragma once

/// The lobby's clan tab.
class ContentClan {
public:
    /// Set when a clan-battle race starts, so that the battle's board opens again after it.
    static inline bool lastClanBattle = false;
};
