#pragma once

#include "engine/scene/Component.h"

/// The bridge to the application's activity: restart, the device's names, and the package installer.
class TKPluginAndroid : public Component {
public:
    static Ref<TKPluginAndroid> Obj();

    void AN_AppRestart();
    std::string AN_GetSystemProduct();
    std::string AN_GetSystemBoard();
    std::string AN_GetCountryCode();
    int32_t GetAndroidAPILevel();

    /// True when the installer was started. The caller answers for the package being genuine.
    bool InstallApk(const std::string& path);

private:
    void OnCreate() override;

    static bool AndroidAPI24Upper(const std::string& apkPath);
    static bool AndroidAPI24Lower(const std::string& apkPath);

    static inline Ref<TKPluginAndroid> mInstance;
};
