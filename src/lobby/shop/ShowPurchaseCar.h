#pragma once

#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Forward.h"
#include "engine/scene/Component.h"
#include "wire/ItemRecords.h"

class Camera;
class CanvasGroup;
class Cloth;
class Light;
class MeshRenderer;
class RawImage;
class Text;
class TextFit;

/// Reveals the cars of a pull, one after the other, over the lobby: a covered car under a white flash, the cover
/// pulled away, a glow that fades, a burst, a camera that swoops down and then circles, and the car's name, grade and
/// description. With several cars it moves on every 5 s; the last stays until the player closes the reveal, which
/// hands the pull's items to the gained-items page.
class ShowPurchaseCar : public Component {
public:
    static constexpr float FABRIC_FADE_A = 0.5f;
    static constexpr float FABRIC_FADE_B = 1.5f;
    static constexpr float PULL_FABRIC = 1.75f;
    static constexpr float START_GLOW = 1.75f;
    static constexpr float START_GLOW_FADE = 3.25f;
    static constexpr float LIFE_GLOW_FADE = 1.5f;
    static constexpr float END_GLOW = 4.75f;
    static constexpr float GLOW_TEX_GAP = 0.03f;
    static constexpr float MOVING_TIME = 4;
    static constexpr float AUTOMATIC_NEXT = 5;
    static constexpr float POS_S_H = 6, POS_E_H = 2.15f;      // camera height
    static constexpr float POS_S_D = 0.5f, POS_E_D = 2.924f;  // camera distance
    static constexpr float POS_S_A = 0, POS_E_A = 172;        // camera yaw, degrees
    static constexpr float LOOK_S_H = 1, LOOK_E_H = -0.132f;  // height looked at
    static constexpr float MUSIC_START = 2;                   // seconds into the track
    static constexpr float MUSIC_LOOP_END = 25.34f, MUSIC_LOOP_START = 1.72f;
    static constexpr float FLASH_SPEED = 2, SHADOW_SPEED = 2, FADE_SPEED = 2, FADE_IN_SPEED = 4;
    static constexpr float EFFECT_AT = 2.25f, MAIN_TEXT_AT = 2.5f, SUB_TEXT_AT = 3, CLOTH_OFF_AT = 4;
    static constexpr float FABRIC_SOUND_DELAY = 0.5f;
    static constexpr float BODY_HALF_LENGTH = 2.4f;  ///< a longer car is shrunk to it
    static constexpr Vector3 PULL{0, 0, -8};         ///< the cover's acceleration as it is pulled away
    static constexpr Color INCHANT_COLOR{1, 37 / 255.f, 0, 1};
    static constexpr Color INCHANT_BRIGHT{1, 1, 1, 1};
    static constexpr Color GLOW_A_COLOR{1, 148 / 255.f, 0, 1};
    static constexpr Color GLOW_B_COLOR{188 / 255.f, 62 / 255.f, 0, 1};
    static constexpr Color GLOW_C_COLOR{111 / 255.f, 25 / 255.f, 0, 1};

    /// Where the camera stands and what it looks at, that many seconds into a car's reveal.
    struct CameraPlace {
        Vector3 position;
        Vector3 lookAt;
        float yaw = 0;
    };
    static CameraPlace CameraAt(float t);
    /// The car's kind and grade in words, as the reveal describes a car of that type and grade.
    static std::string Description(std::string_view carType, uint8_t grade);
    /// Where the grade's mark stands across, for the grades that have their own place.
    static std::optional<float> GradeMarkX(uint8_t grade);
    /// The cover's colour, whose channels drive its dissolve, and the flash's strength, at that moment.
    static Color FabricColor(float t);
    static float FlashAlpha(float t) { return std::max(0.f, 1 - FLASH_SPEED * t); }
    static float GlowDensity(float t);

    static void Describe(::Type<ShowPurchaseCar>& type);
    /// Hands the pull to the reveal that has just loaded, and starts it.
    static void OnPullComplete(const Tolvenmark::VItemList& itemList);

    void Show();
    void OnClose();
    bool OnClose_();
    void SetPreview(float p);

    static inline Ref<ShowPurchaseCar> single;
    static const char* const descByType[6][2];
    static const char* const descByGrade[7];

    Tolvenmark::RecordList<Tolvenmark::VCarInfo> carInfoes;
    std::optional<Tolvenmark::VItemList> itemList;

private:
    void OnCreate() override;
    void OnDispose() override;

    void BuildCars();
    Routine Reveal();
    void SetUpCar();
    void RevealFrame(float t);
    void PlaceCamera(float t);
    void SetTexts();
    void SetUpEffect();
    void SetGlowDensity(float density);
    void CycleGlowTexture();
    void ShowTitle();

    MaterialPtr skybox, beforeGlow, glowA, glowB, glowC;
    std::vector<TexturePtr> glowTextures;
    Ref<SceneObject> effect;
    Ref<Camera> worldCamera;
    Ref<SceneObject> cameraTransform, carTransform, titleTransform;
    Ref<Cloth> fabric;
    Ref<MeshRenderer> fabricRenderer;
    Ref<Light> light;
    Ref<RawImage> grade;
    Ref<Text> title;
    Ref<TextFit> textCarName;
    Ref<Text> textDesciption;
    Ref<CanvasGroup> cgTotal, cgMain, cgSub;
    Ref<RawImage> transparent;
    Ref<SceneObject> btnSkip, btnConfirm;
    float preview = -1;

    bool ready = false;
    std::vector<Ref<SceneObject>> carGroups, cars, carsBeforeGlow, carsGlowA, carsGlowB, carsGlowC;
    int idxShow = 0;
    int lastGlowTex = 0;
    float elapsedGlowTex = 0;
    bool eventGlow = true, eventFabric = true, eventBright = true;
    bool effectShown = false, clothOff = false;
    std::string templateTitle;
};
