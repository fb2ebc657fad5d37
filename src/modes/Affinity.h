#pragma once

/// What the character stories share.
class Affinity {
public:
    /// The office waits, while this is set, for the reply to a step that it completed.
    static inline bool CheckUpdatableAffinity = false;
};
