#pragma once

#include "engine/math/Color.h"
#include "lobby/ModelViewer.h"
#include "wire/Forward.h"

class CarRendering;

/// A car on a stand behind a lobby tab: it is painted from the colour table, scaled to fit, seen from higher up when it
/// is tall, and tilted by vertical drags that level out by themselves.
class CarModelViewer : public ModelViewer {
public:
    static constexpr float START_YAW = -165;
    static constexpr float MIN_PITCH = -22.5f, MAX_PITCH = 7.5f;
    static constexpr float LEVELLING = 0.008f;
    /// After a drag, the levelling waits this long, and even pulls a little the wrong way meanwhile.
    static constexpr float LEVELLING_DELAY_SECONDS = 0.1f;
    /// A body this long (metres) fills the stand.
    static constexpr float FIT_LENGTH = 4.5f;
    static constexpr float TALL_HEIGHT = 2.9f;
    static constexpr float CAMERA_RISE = 1;
    static constexpr float FIT_SECONDS = 2;

    static void Describe(Type<CarModelViewer>& type);
    /// The uniform scale that fits a body of that length.
    static float FitScale(float length);

    /// The garage's.
    static inline Ref<CarModelViewer> single;

    void OnDragVertical(float delta, bool isDrag);
    void SelectCar(const std::string& carAsset, int16_t carColorID);
    void SetCarMesh(const std::string& carAsset);
    void SetCarColor(int16_t carColorID, bool painting);
    // The result of an evolution or over-limit (CarModelViewerEffect.cpp)

    static constexpr float GLOW_TEX_GAP = 0.03f;  ///< real seconds that each glow texture shows
    static constexpr float FADE_IN = 1, FADE_OUT = 2, DURATION = 3;

    /// Glowing copies of the car pulse, particles stream off it, it turns to the player and a message says how it
    /// went. The lobby's touches stay off all the while, and come back at the end.
    Routine ShowCarEffect(std::shared_ptr<const Tolvenmark::VCarInfo> mainCar,
                          std::shared_ptr<const Tolvenmark::VCarInfo> subCar, bool isOverlimit, bool success);
    /// Each turns the lobby's touches back on a frame later.
    Routine ShowSuccessTrade(std::shared_ptr<const Tolvenmark::VCarInfo> carInfo);
    Routine ShowLostCar(std::shared_ptr<const Tolvenmark::VCarInfo> carInfo);

    /// Scales the stand to a body of that size (metres), and raises the camera for a tall one.
    void FitTo(Vector3 bodySize);

    const std::string& Asset() const { return asset; }
    int16_t ColorID() const { return colorID; }
    bool ZoomedOut() const { return zoomOut; }
    float AngleV() const { return curAngleV; }
    float AngleH() const { return curAngleH; }

    std::vector<TexturePtr> painingTex;

protected:
    void OnCreate() override;
    void OnDispose() override;
    void Tick() override;

private:
    void FitViewport();
    void FitToBody();
    void PrepareGlow();
    Ref<SceneObject> ShowParticles(bool isOverlimit, bool success);
    void CycleGlowTexture();
    void ApplyGlow(int index, float density);
    void Paint(Color color, bool painting);

    Ref<SceneObject> carPlate;
    Ref<SceneObject> touchArea;  ///< With one drag across, and one up.
    Color testColor = Color::White;
    std::string asset;
    int16_t colorID = -1;
    Ref<CarRendering> carRendering;
    bool zoomOut = false;
    Vector3 originCamPos;

    // The effect's instances and material copies live with the viewer; its glowing copies only while it runs.
    Ref<SceneObject> templateEffectYellow, templateEffectGreen, templateEffectFail;
    Ref<SceneObject> effectYellow, effectGreen, effectFail;
    bool matGlowReady = false;
    MaterialPtr matBeforeGlow, matGlowA, matGlowB, matGlowC;
    std::vector<TexturePtr> glowTextures;
    Ref<SceneObject> glowGroup, beforeGlow, glowA, glowB, glowC;
    int lastGlowTex = 0;
    float elapsedGlowTex = 0;
};

/// The show room's car.
class CarShowRoomViewer : public CarModelViewer {
public:
    static inline Ref<CarShowRoomViewer> single;

private:
    void OnCreate() override;
};
