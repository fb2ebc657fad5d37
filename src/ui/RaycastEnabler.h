#pragma once

#include "engine/scene/Component.h"

/// Switches a page's touches on and off. During a backup a wish is only noted, and comes true at the roll-back.
class RaycastEnabler {
public:
    RaycastEnabler(Ref<Component> raycaster = {}) : _raycaster(raycaster) {}
    operator Ref<Component>() const { return _raycaster; }

    /// These two ignore a backup.
    bool enabled() const { return _raycaster && _raycaster->Enabled(); }
    void SetEnabled(bool value) {
        if (_raycaster) _raycaster->SetEnabled(value);
    }

    void SetRaycaster(bool enableTo) {
        if (!_onBackup) return SetEnabled(enableTo);
        _backupValue = enableTo;
    }
    void Backup() {
        _onBackup = true;
        _backupValue = enabled();
    }
    void RollBack() {
        _onBackup = false;
        SetEnabled(_backupValue);
    }

private:
    Ref<Component> _raycaster;
    bool _onBackup = false;
    bool _backupValue = false;
};
