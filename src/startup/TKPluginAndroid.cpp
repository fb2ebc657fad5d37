/*
 * Passes restart, device names and the installation of an APK on to the current activity.
 * InstallApk picks one of two ways to address the file by API level, and both hand a function that
 * builds the intent to StartInstaller, which turns an exception into false. The component is made
 * on first use and kept across scenes.
 */
#include "startup/TKPluginAndroid.h"

#include "engine/scene/Reflection.h"
#include "startup/PlatformServices.h"

REGISTER_COMPONENT(TKPluginAndroid, Component);

namespace {

constexpr int32_t firstFileProviderLevel = 24;
constexpr const char* packageType = "application/vnd.android.package-archive";

Platform::Activity& CurrentActivity() { return Platform::Current().activity; }

// The intent is built inside the try block, so a failure to make the content address is logged and
// reported just like a failure to start the activity.
bool StartInstaller(const std::function<Platform::ViewIntent()>& makeIntent) {
    try {
        CurrentActivity().Start(makeIntent());
        return true;
    } catch (const std::exception& failure) {
        Log::Error("Install Error\n{}", failure.what());
        return false;
    }
}

}  // namespace

Ref<TKPluginAndroid> TKPluginAndroid::Obj() {
    return mInstance ? mInstance : SceneObject::Create("TKPluginAndroid")->AddComponent<TKPluginAndroid>();
}

void TKPluginAndroid::OnCreate() {
    // A second component removes its own object and leaves the recorded instance alone.
    if (mInstance) return Destroy(Owner());
    mInstance = this;
    Owner()->KeepAcrossScenes();
}

void TKPluginAndroid::AN_AppRestart() { CurrentActivity().Restart(); }
std::string TKPluginAndroid::AN_GetSystemProduct() { return CurrentActivity().Product(); }
std::string TKPluginAndroid::AN_GetSystemBoard() { return CurrentActivity().Board(); }
std::string TKPluginAndroid::AN_GetCountryCode() { return CurrentActivity().CountryCode(); }
int32_t TKPluginAndroid::GetAndroidAPILevel() { return CurrentActivity().ApiLevel(); }

bool TKPluginAndroid::InstallApk(const std::string& path) {
    // Level 23 still takes the file path, level 24 the content address.
    return GetAndroidAPILevel() < firstFileProviderLevel ? AndroidAPI24Lower(path) : AndroidAPI24Upper(path);
}

bool TKPluginAndroid::AndroidAPI24Upper(const std::string& apkPath) {
    return StartInstaller([&] {
        // The authority has to match the provider declared in the app's manifest: package
        // com.example.game gives com.example.game.fileprovider. The installer is another app,
        // hence the read permission on the intent.
        const std::string authority = CurrentActivity().PackageName() + ".fileprovider";
        return Platform::ViewIntent{.address = CurrentActivity().ContentAddress(authority, apkPath),
                                    .type = packageType,
                                    .newTask = true,
                                    .grantReadPermission = true};
    });
}

bool TKPluginAndroid::AndroidAPI24Lower(const std::string& apkPath) {
    return StartInstaller([&] {
        // Naming the package and the activity sends the intent to that one installer screen.
        return Platform::ViewIntent{.address = "file://" + apkPath,
                                    .type = packageType,
                                    .newTask = true,
                                    .package = "com.android.packageinstaller",
                                    .activity = "com.android.packageinstaller.PackageInstallerActivity"};
    });
}
